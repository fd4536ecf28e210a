#include "batch/LindqvelOrders.h"

#include <cctype>
#include <cstdlib>

#include "framework/text.h"

namespace LindqvelOrders {

namespace {

fw::FolderItem fromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    if (v && *v) return fw::FolderItem(std::string(v));
    return {};
}

// Field n (from 1) of a line, "" past its last field.
std::string field(const OrderLine& line, size_t n) {
    return n >= 1 && n <= line.fields.size() ? line.fields.at(n - 1) : std::string();
}

std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

fw::FolderItem OrdersFolder() {
    if (!theOrdersFolder.IsNull()) return theOrdersFolder;
    const fw::FolderItem env = fromEnvironment("VRX_ORDERS");
    if (!env.IsNull()) return env;
    return fw::SpecialFolder::Documents().Child("ORDERS");
}

fw::FolderItem ConstantsFolder() {
    if (!theConstantsFolder.IsNull()) return theConstantsFolder;
    const fw::FolderItem env = fromEnvironment("VRX_CONSTANTS");
    if (!env.IsNull()) return env;
    return fw::SpecialFolder::Bundle().Child("Constants");
}

std::vector<OrderLine> myOrderLines(const std::string& text) {
    std::vector<OrderLine> lines;
    std::string current;
    int64_t number = 1;
    auto finish = [&] {
        if (!current.empty()) {
            OrderLine line;
            line.number = number;
            line.fields = splitAt(current, '\t');
            lines.push_back(std::move(line));
        }
        current.clear();
        ++number;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            finish();
        } else if (c == '\n') {
            finish();
        } else {
            current += c;
        }
    }
    if (!current.empty()) finish();
    return lines;
}

bool myCodeKindIsValid(const std::string& kind) {
    if (kind.size() < 2 || kind.size() > 8) return false;
    for (unsigned char c : kind)
        if (!std::isalnum(c)) return false;
    return true;
}

std::string myConstantName(const std::string& kind, const std::string& font) {
    return kind + (fw::eq(font, "O") ? ",Dellimar.eps" : ",Hel.eps");
}

std::optional<std::string> myOutputName(const std::string& field) {
    const std::string name = fw::Trim(field);
    if (name.empty() || name.size() > 200 || name.front() == '.') return std::nullopt;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return std::nullopt;
    return name;
}

double myISBNTextSize(double mag) {
    if (mag > 115) return 8.5;
    if (mag > 105) return 8.25;
    if (mag > 95) return 7.25;
    if (mag > 85) return 6.5;
    return 6;
}

std::optional<OrderValues> myReadLine(const OrderLine& line, const std::string& lastExtraText, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<OrderValues> {
        if (error) *error = why;
        return std::nullopt;
    };
    OrderValues v;
    v.kind = fw::Trim(field(line, 1));
    if (!myCodeKindIsValid(v.kind)) return refuse("unknown code kind \"" + fw::Left(v.kind, 20) + "\"");
    v.interleaved = fw::eq(v.kind, "I5");
    const size_t needed = 8;  // "I5" has eight fields; a general line may leave out its last two
    if (line.fields.size() < needed) return refuse("too few fields");
    if (v.interleaved) {
        v.ratio = fw::Val(field(line, 2));
        v.narrowBar = fw::Val(field(line, 3));
        v.height = fw::Val(field(line, 4));
        v.data = field(line, 5);
        v.reduction = fw::Val(field(line, 6));
        v.bearer = field(line, 7) == "5.00";
        v.output = field(line, 8);
        v.extraText = lastExtraText;
    } else {
        v.mag = fw::Val(field(line, 2));
        v.data = field(line, 3);
        v.addon = field(line, 4);
        v.reduction = fw::Val(field(line, 5));
        v.height = fw::Val(field(line, 6));
        v.bearer = field(line, 7) == "5.00";
        v.output = field(line, 8);
        v.extraText = field(line, 9);
        v.lmi = fw::eq(fw::Left(field(line, 10), 4), "True");
        if (fw::Len(v.addon) == 2) {
            if (fw::eq(v.kind, "ER"))
                v.kind = "E2";
            else if (fw::eq(v.kind, "UA"))
                v.kind = "U2";
        }
        if (fw::eq(v.kind, "UE")) v.data = fw::Mid(v.data, 2);
    }
    const auto out = myOutputName(v.output);
    if (!out) return refuse("the output name \"" + fw::Left(v.output, 60) + "\" is not a plain file name");
    v.output = *out;
    return v;
}

}  // namespace LindqvelOrders
