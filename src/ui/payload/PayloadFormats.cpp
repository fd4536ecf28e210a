#include "ui/payload/PayloadFormats.h"

#include <cctype>
#include <tuple>

namespace payload {

namespace {

char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i])) return false;
    return true;
}

bool eqNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && startsWithNoCase(a, b); }

bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Lines of a text whose line ends may be CR LF, CR or LF.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// A content line "NAME;PARAM;PARAM:value": the name and parameters in upper
// case, and the value after the first colon.
struct ContentLine {
    std::string name;
    std::vector<std::string> params;
    std::string value;
};
std::optional<ContentLine> contentLine(const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return std::nullopt;
    ContentLine cl;
    std::string head;
    for (char c : line.substr(0, colon)) head += char(std::toupper(static_cast<unsigned char>(c)));
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t semi = head.find(';', start);
        const std::string piece = head.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (first)
            cl.name = piece;
        else
            cl.params.push_back(piece);
        first = false;
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    cl.value = line.substr(colon + 1);
    return cl;
}

bool hasParam(const ContentLine& cl, const std::string& p) {
    for (const std::string& q : cl.params)
        if (q == p || q == "TYPE=" + p || q == "ENCODING=" + p || q == "VALUE=" + p) return true;
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string quotedPrintableDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string quotedPrintableEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c == '=' || c < 0x20 || c >= 0x7F) {
            out += '=';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Leading decimal number of a text, 0 when it does not begin with one.
int leadingNumber(const std::string& s) {
    int v = 0;
    size_t i = 0;
    for (; i < s.size() && i < 9 && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace

// ---------------------------------------------------------------- shared

bool hasScheme(const std::string& address) {
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    size_t i = 1;
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    if (i >= address.size() || address[i] != ':') return false;
    // "example.com:8080/path" is a host and a port, not a scheme: a scheme is
    // followed by "//", or is one of the schemes that never are.
    if (address.compare(i, 3, "://") == 0) return true;
    const std::string scheme = address.substr(0, i);
    for (const char* s : {"mailto", "tel", "sms", "geo", "urn", "data"})
        if (eqNoCase(scheme, s)) return true;
    return false;
}

std::string webAddress(const std::string& address) { return hasScheme(address) ? address : "http://" + address; }

std::string escapeDoCoMo(const std::string& text, bool url) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ';' || (!url && (c == ':' || c == ','))) out += '\\';
        out += c;
    }
    return out;
}

std::string unescapeDoCoMo(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

std::vector<std::string> splitUnescaped(const std::string& text, char sep) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out.back() += text[i];
            out.back() += text[++i];
        } else if (text[i] == sep) {
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------- bookmark

std::string composeBookmark(const Bookmark& b) {
    return "MEBKM:TITLE:" + escapeDoCoMo(b.title) + ";URL:" + escapeDoCoMo(webAddress(b.url), true) + ";;";
}

std::optional<Bookmark> parseBookmark(const std::string& data) {
    if (!startsWithNoCase(data, "MEBKM:TITLE:")) return std::nullopt;
    Bookmark b;
    const std::vector<std::string> fields = splitUnescaped(data.substr(6), ';');
    for (const std::string& f : fields) {
        if (startsWithNoCase(f, "TITLE:")) {
            b.title = unescapeDoCoMo(f.substr(6));
        } else if (startsWithNoCase(f, "URL:")) {
            std::string url = unescapeDoCoMo(f.substr(4));
            // The editor shows the address without the scheme it adds itself.
            if (startsWithNoCase(url, "http://")) url = url.substr(7);
            b.url = url;
        }
    }
    return b;
}

// ---------------------------------------------------------------- telephone, URL

std::string composeTelephone(const std::string& number) { return "TEL:" + number; }

std::optional<std::string> parseTelephone(const std::string& data) {
    if (!startsWithNoCase(data, "TEL:")) return std::nullopt;
    return data.substr(4);
}

std::string composeURL(const std::string& address) { return webAddress(address); }

std::optional<std::string> parseURL(const std::string& data) {
    if (startsWithNoCase(data, "http://")) return data.substr(7);
    if (hasScheme(data)) return data;
    return std::nullopt;
}

// ---------------------------------------------------------------- SMS, e-mail

namespace {
std::optional<Message> parseMessage(const std::string& data, const std::string& prefix) {
    if (!startsWithNoCase(data, prefix)) return std::nullopt;
    const std::string rest = data.substr(prefix.size());
    const size_t colon = rest.find(':');
    Message m;
    m.to = rest.substr(0, colon);
    if (colon != std::string::npos) m.text = rest.substr(colon + 1);
    return m;
}
}  // namespace

std::string composeSMS(const Message& m) { return "SMSTO:" + m.to + ":" + m.text; }
std::string composeEmail(const Message& m) { return "SMTP:" + m.to + ":" + m.text; }
std::optional<Message> parseSMS(const std::string& data) { return parseMessage(data, "SMSTO:"); }
std::optional<Message> parseEmail(const std::string& data) { return parseMessage(data, "SMTP:"); }

// ---------------------------------------------------------------- MECARD

const std::array<const char*, 8> kMeCardKindTexts = {"-blank-",  "Tel", "email",    "Address",
                                                     "Birthday", "URL", "Nickname", "Memo"};
const std::array<const char*, 8> kMeCardPrefixes = {
    "", "TEL:", "EMAIL:", "ADR:", "BDAY:", "URL:", "NICKNAME:", "NOTE:"};

int meCardKindOfPrefix(const std::string& prefix) {
    for (size_t k = 1; k < kMeCardPrefixes.size(); ++k)
        if (eqNoCase(prefix, kMeCardPrefixes[k])) return int(k);
    return 0;
}

std::string composeMeCard(const MeCard& card) {
    std::string name;
    if (!card.first.empty() && !card.last.empty())
        name = escapeDoCoMo(card.last) + "," + escapeDoCoMo(card.first);
    else
        name = escapeDoCoMo(card.first.empty() ? card.last : card.first);
    std::string out = "MECARD:N:" + name + ";";
    for (const MeCardItem& item : card.items) {
        if (item.text.empty() || item.kind <= 0 || item.kind >= int(kMeCardPrefixes.size())) continue;
        out += std::string(kMeCardPrefixes.at(size_t(item.kind))) + escapeDoCoMo(item.text, item.kind == 5) + ";";
    }
    return out + ";";
}

std::optional<MeCardReading> parseMeCard(const std::string& data) {
    if (!startsWithNoCase(data, "MECARD:")) return std::nullopt;
    MeCardReading r;
    const std::vector<std::string> fields = splitUnescaped(data.substr(7), ';');
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& item = fields[i];
        const int position = int(i) + 1;
        if (startsWithNoCase(item, "N:")) {
            const std::vector<std::string> parts = splitUnescaped(item.substr(2), ',');
            r.hasName = true;
            if (parts.size() == 2) {
                r.last = unescapeDoCoMo(parts[0]);
                r.first = unescapeDoCoMo(parts[1]);
            } else {
                r.first = unescapeDoCoMo(item.substr(2));
                r.last.clear();
            }
            continue;
        }
        const size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        const int kind = meCardKindOfPrefix(item.substr(0, colon + 1));
        // Rows 3 to 11 take the items at positions 2 to 10: the name comes first.
        if (kind == 0 || position < 2 || position > 10) continue;
        r.rows.at(size_t(position - 2)) = MeCardItem{kind, unescapeDoCoMo(item.substr(colon + 1))};
    }
    return r;
}

// ---------------------------------------------------------------- vCard 2.1

namespace {

std::string escapeVCard(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '\\' || c == ';') out += '\\';
        out += c;
    }
    return out;
}

// One property line: the parameters a value needs by vCard 2.1 (a line break
// only quoted-printable). A character set is named only where it is the one
// the value's bytes are in: a value written as it stands is carried in the
// symbol's own bytes (ISO 8859-1, or UTF-8 under its ECI designator where a
// character lies beyond it), which the reader decodes before the card is
// read, so a label there could only disagree with them (a "Müller" labelled
// UTF-8 and carried as ISO 8859-1 met a phone's UTF-8 decoder with a byte
// 0xFC). Quoted-printable writes the UTF-8 bytes themselves, and says so.
std::string vcardLine(const std::string& name, const std::vector<std::string>& components) {
    std::string value;
    for (size_t i = 0; i < components.size(); ++i) value += (i ? ";" : "") + escapeVCard(components[i]);
    std::string head = name;
    if (value.find_first_of("\r\n") != std::string::npos) {
        if (!isAscii(value)) head += ";CHARSET=UTF-8";
        head += ";ENCODING=QUOTED-PRINTABLE";
        value = quotedPrintableEncode(value);
    }
    return head + ":" + value + "\r\n";
}

}  // namespace

std::string composeVCard(const VCard& c) {
    std::string out = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    out += vcardLine("N", {c.last, c.first});
    out += vcardLine("FN", {c.first + " " + c.last});
    if (!c.org.empty()) out += vcardLine("ORG", {c.org});
    if (!c.title.empty()) out += vcardLine("TITLE", {c.title});
    if (!c.phone.empty()) out += vcardLine("TEL;WORK;VOICE", {c.phone});
    if (!c.mobile.empty()) out += vcardLine("TEL;CELL", {c.mobile});
    if (!c.email.empty()) out += vcardLine("EMAIL", {c.email});
    if (!c.web.empty()) out += vcardLine("URL", {c.web});
    if (!c.street.empty() || !c.city.empty() || !c.state.empty() || !c.zip.empty() || !c.country.empty())
        out += vcardLine("ADR;WORK", {"", "", c.street, c.city, c.state, c.zip, c.country});
    return out + "END:VCARD";
}

std::optional<VCardReading> parseVCard(const std::string& data) {
    if (!startsWithNoCase(data, "BEGIN:VCARD")) return std::nullopt;
    VCardReading r;
    const std::vector<std::string> all = lines(data);
    for (size_t i = 0; i < all.size(); ++i) {
        std::string line = all[i];
        std::optional<ContentLine> cl = contentLine(line);
        if (!cl) continue;
        if (hasParam(*cl, "QUOTED-PRINTABLE")) {
            // A soft line break ("=" at the end) continues the value on the next line.
            while (!cl->value.empty() && cl->value.back() == '=' && i + 1 < all.size()) {
                cl->value.pop_back();
                cl->value += all[++i];
            }
            cl->value = quotedPrintableDecode(cl->value);
        }
        std::vector<std::string> parts = splitUnescaped(cl->value, ';');
        for (std::string& p : parts) p = unescapeDoCoMo(p);
        auto part = [&](size_t k) { return k < parts.size() ? parts[k] : std::string(); };
        const std::string whole = unescapeDoCoMo(cl->value);
        if (cl->name == "N") {
            r.last = part(0);
            r.first = part(1);
        } else if (cl->name == "ORG") {
            r.org = whole;
        } else if (cl->name == "TITLE") {
            r.title = whole;
        } else if (cl->name == "TEL") {
            if (hasParam(*cl, "CELL"))
                r.mobile = whole;
            else
                r.phone = whole;
        } else if (cl->name == "EMAIL") {
            r.email = whole;
        } else if (cl->name == "URL") {
            r.web = whole;
        } else if (cl->name == "ADR") {
            r.hasAddress = true;
            r.street = part(2);
            r.city = part(3);
            r.state = part(4);
            r.zip = part(5);
            r.country = part(6);
        }
    }
    return r;
}

// ---------------------------------------------------------------- vCalendar

namespace {

std::string escapeCalText(const std::string& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "\\n";
            if (c == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescapeCalText(const std::string& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char n = v[++i];
            out += (n == 'n' || n == 'N') ? '\r' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

bool leapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int daysIn(int month, int year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return leapYear(year) ? 29 : 28;
        default:
            return 31;
    }
}

bool validDateTime(const CalDateTime& d) {
    if (d.year.size() != 4 || !allDigits(d.year)) return false;
    if (d.month < 1 || d.month > 12 || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59) return false;
    return d.day >= 1 && d.day <= daysIn(d.month, std::stoi(d.year));
}

std::string calValue(const CalDateTime& d, bool utc) {
    return d.year + twoDigits(d.month) + twoDigits(d.day) + "T" + twoDigits(d.hour) + twoDigits(d.minute) + "00" +
           (utc ? "Z" : "");
}

CalDateTime readCalValue(const std::string& v) {
    CalDateTime d;
    d.year = v.substr(0, 4);
    auto num = [&](size_t at) { return at + 2 <= v.size() ? leadingNumber(v.substr(at, 2)) : -1; };
    d.month = num(4);
    d.day = num(6);
    if (d.month < 1 || d.month > 12) d.month = 0;
    if (d.day < 1 || d.day > 31) d.day = 0;
    if (v.size() > 8 && (v[8] == 'T' || v[8] == 't')) {
        d.hour = num(9);
        d.minute = num(11);
        if (d.hour < 0 || d.hour > 23) d.hour = -1;
        if (d.minute < 0 || d.minute > 59) d.minute = -1;
    } else {
        // A date without a time: the whole day, from its first minute.
        d.hour = 0;
        d.minute = 0;
    }
    return d;
}

}  // namespace

std::string checkEvent(const CalEvent& e) {
    if (!validDateTime(e.start)) return "Bad start date";
    if (!validDateTime(e.end)) return "Bad end date";
    const auto key = [](const CalDateTime& d) { return std::make_tuple(d.year, d.month, d.day, d.hour, d.minute); };
    if (key(e.end) < key(e.start)) return "The event ends before it starts";
    return "";
}

std::string composeEvent(const CalEvent& e) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:" + escapeCalText(e.summary) +
           "\r\nDESCRIPTION:" + escapeCalText(e.description) + "\r\nLOCATION:" + escapeCalText(e.location) +
           "\r\nDTSTART:" + calValue(e.start, e.utc) + "\r\nDTEND:" + calValue(e.end, e.utc) +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR";
}

std::optional<CalEvent> parseEvent(const std::string& data) {
    if (!startsWithNoCase(data, "BEGIN:VCALENDAR")) return std::nullopt;
    CalEvent e;
    e.start = CalDateTime{"", 0, 0, 0, 0};
    e.end = e.start;
    for (const std::string& line : lines(data)) {
        const std::optional<ContentLine> cl = contentLine(line);
        if (!cl) continue;
        if (cl->name == "SUMMARY")
            e.summary = unescapeCalText(cl->value);
        else if (cl->name == "DESCRIPTION")
            e.description = unescapeCalText(cl->value);
        else if (cl->name == "LOCATION")
            e.location = unescapeCalText(cl->value);
        else if (cl->name == "DTSTART" || cl->name == "DTEND") {
            const CalDateTime d = readCalValue(cl->value);
            if (!cl->value.empty() && lower(cl->value.back()) == 'z') e.utc = true;
            (cl->name == "DTSTART" ? e.start : e.end) = d;
        }
    }
    return e;
}

std::string dateVerifier(const std::string& date, const std::string& separator, int64_t order) {
    if (order < 1 || order > 3) return "bad format";
    std::vector<std::string> f;
    size_t start = 0;
    while (f.size() < 3) {
        const size_t at = separator.empty() ? std::string::npos : date.find(separator, start);
        f.push_back(start <= date.size() ? date.substr(start, at == std::string::npos ? std::string::npos : at - start)
                                         : std::string());
        if (at == std::string::npos) {
            start = date.size() + 1;
        } else {
            start = at + separator.size();
        }
    }
    int day = 0, month = 0, year = 0;
    if (order == 1)
        std::tie(day, month, year) = std::make_tuple(leadingNumber(f[0]), leadingNumber(f[1]), leadingNumber(f[2]));
    if (order == 2)
        std::tie(year, month, day) = std::make_tuple(leadingNumber(f[0]), leadingNumber(f[1]), leadingNumber(f[2]));
    if (order == 3)
        std::tie(month, day, year) = std::make_tuple(leadingNumber(f[0]), leadingNumber(f[1]), leadingNumber(f[2]));
    if (month < 1 || month > 12) return "bad month";
    if (day < 1 || day > daysIn(month, year)) return "bad day";
    return "OK";
}

// ---------------------------------------------------------------- Intelligent Mail

std::string imFieldCheck(const std::string& barcodeId, const std::string& service, const std::string& mailer,
                         const std::string& serial, const std::string& zip) {
    std::string out;
    auto add = [&](const char* m) { out += std::string(m) + ". "; };
    if (barcodeId.size() != 2)
        add("Barcode Identifier must be 2 digits long");
    else if (barcodeId[1] < '0' || barcodeId[1] > '4')
        add("2nd digit of Barcode Identifier must be 0-4");
    if (service.size() != 3) add("Service Type Identifier must be 3 digits long");
    if (mailer.size() == 6) {
        if (mailer[0] == '9') add("Six-digit Mailer Identifier must be in the range 000000-899999");
        if (serial.size() != 9) add("When Mailer Identifier field is 6 digits long, Serial Number must be 9 digits");
    } else if (mailer.size() == 9) {
        if (mailer[0] != '9') add("Nine-digit Mailer Identifier must be in the range 900000000-999999999");
        if (serial.size() != 6) add("When Mailer Identifier field is 9 digits long, Serial Number must be 6 digits");
    } else {
        add("Mailer Identifier must be 6 or 9 digits long");
    }
    if (serial.size() != 6 && serial.size() != 9) add("Serial Number must be 6 or 9 digits long");
    if (zip.size() != 0 && zip.size() != 5 && zip.size() != 9 && zip.size() != 11)
        add("ZIP Code must be 0, 5, 9 or 11 digits");
    return out;
}

}  // namespace payload
