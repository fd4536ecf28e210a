// A document's text as the openers take it: what a transfer as text does to its
// line ends, and whether the file is whole.
//
// A document's lines end in CR. Copied as text between systems, its CRs may
// become LFs or CR LFs (or some of each); the settings block then reads as
// one line. Where the block, with its CRs back, matches its closing checksum,
// nothing else was changed and it is read as written.

#include <cstdint>
#include <string>

#include "document/DocumentModule.h"
#include "document/Opening.h"
#include "framework/text.h"

namespace document {

namespace {

constexpr char kBinaryMagic[] = "\xC5\xD0\xD3\xC6";

uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string withSettingsLineEnds(const std::string& fileText, std::string* problem) {
    if (problem) problem->clear();
    const size_t begin = fileText.find("%%BeginProlog");
    if (begin == std::string::npos) return fileText;
    const size_t from = begin + 13;
    const size_t end = fileText.find("%%BeginResource", from);
    if (end == std::string::npos) return fileText;
    const std::string region = fileText.substr(from, end - from);
    if (region.find('\n') == std::string::npos) return fileText;
    std::string fixed;
    fixed.reserve(region.size());
    for (size_t i = 0; i < region.size(); ++i) {
        if (region[i] == '\r' && i + 1 < region.size() && region[i + 1] == '\n') ++i;
        fixed += region[i] == '\n' ? '\r' : region[i];
    }
    std::string text = fileText.substr(0, from) + fixed + fileText.substr(end);
    std::string mismatch;
    if (checkedSettingsBlock(text, mismatch)) return text;
    if (problem)
        *problem =
            "its line ends were changed (as a transfer as text changes them) and its settings do not read "
            "back whole";
    return fileText;
}

bool beginsAsPostScript(const std::string& fileText) {
    return fileText.compare(0, 4, kBinaryMagic) == 0 || fileText.compare(0, 4, "%!PS") == 0;
}

std::string documentCutProblem(const std::string& fileText) {
    const std::string cut = "it is cut short: its PostScript ends before its last line";
    std::string ps = fileText;
    if (fileText.size() >= 28 && fileText.compare(0, 4, kBinaryMagic) == 0) {
        // The header gives where the PostScript lies and how long it is.
        // The preview stands before the PostScript in the documents the program
        // writes, and the PostScript runs to the end of the file (a document
        // edited as text has another length than its header says); a preview
        // after it ends the PostScript where the header says.
        const uint64_t offset = le32(fileText, 4), length = le32(fileText, 8), preview = le32(fileText, 20);
        if (offset > fileText.size() || (preview > offset && offset + length > fileText.size())) return cut;
        ps = preview > offset ? fileText.substr(size_t(offset), size_t(length)) : fileText.substr(size_t(offset));
    }
    size_t last = ps.find_last_not_of(std::string("\r\n \t\x04\0", 6));
    if (last == std::string::npos || last < 4 || ps.compare(last - 4, 5, "%%EOF") != 0) return cut;
    return "";
}

}  // namespace document

namespace APP {

std::string mySettingsBlock(const std::string& text) {
    std::string block = fw::NthField(text, "%%BeginProlog", 2);
    const size_t end = block.find("\r%%BeginResource");
    if (end != std::string::npos) block.erase(end);
    if (block.size() >= 15 && block.substr(block.size() - 8).find('\r') == std::string::npos)
        block.erase(block.size() - 15);
    return block;
}

}  // namespace APP
