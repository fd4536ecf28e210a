#include "resources/ResourceText.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "framework/files.h"
#include "framework/text.h"

namespace res {

namespace fs = std::filesystem;

namespace {

struct Slot {
    bool loaded = false;
    std::string permaText;
};

std::mutex& loadMutex() {
    static std::mutex m;
    return m;
}

// Node-based, so a reference to a slot's text stays valid for the whole run.
std::map<std::string, Slot, std::less<>>& slots() {
    static std::map<std::string, Slot, std::less<>> s;
    return s;
}

}  // namespace

std::string ResourcesFolderPath() {
    fw::FolderItem f = fw::SpecialFolder::Resources();
    return f.IsNull() ? std::string() : f.NativePath();
}

const std::string& ResourceText(std::string_view fileName) {
    // The whole first call is exclusive, so no caller can see the text half read.
    std::lock_guard<std::mutex> lock(loadMutex());
    auto& all = slots();
    auto it = all.find(fileName);
    if (it == all.end()) it = all.emplace(std::string(fileName), Slot{}).first;
    Slot& slot = it->second;
    if (slot.loaded) return slot.permaText;
    // Marked before the file is looked for: a missing table is not looked for again.
    slot.loaded = true;

    std::string folder = ResourcesFolderPath();
    if (folder.empty()) return slot.permaText;
    std::error_code ec;
    fs::path file = fs::path(folder) / std::string(fileName);
    // Links in place of the folder or the file are followed by the open.
    if (!fs::is_regular_file(file, ec)) return slot.permaText;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return slot.permaText;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw std::runtime_error("read error in resource \"" + std::string(fileName) + "\"");
    slot.permaText = buf.str();
    return slot.permaText;
}

// After its first call an accessor hands back the kept text without a lookup or a lock.
#define VRX_RES_TEXT_DEF(name, file)                          \
    namespace _x_##name {                                     \
        const std::string& name() {                           \
            static const std::string& t = ResourceText(file); \
            return t;                                         \
        }                                                     \
    }

VRX_RES_TEXT_DEF(validChars, "validCha.txt")
VRX_RES_TEXT_DEF(barpatternsc39, "bpC39.txt")
VRX_RES_TEXT_DEF(barpatternsC128, "bpC128.txt")
VRX_RES_TEXT_DEF(barpatternsCodabar, "bpCodaba.txt")
VRX_RES_TEXT_DEF(barpatternsEAN, "bpEAN.txt")
VRX_RES_TEXT_DEF(barpatternsITF, "bapITF.txt")
VRX_RES_TEXT_DEF(barpatternsIntelligentMail, "bpPstNET.txt")
VRX_RES_TEXT_DEF(barpatterns4SCC, "bp4SCC.txt")
VRX_RES_TEXT_DEF(plrmCharSet, "plrmCharSet.txt")
VRX_RES_TEXT_DEF(APArraySource, "APArraySource.txt")
VRX_RES_TEXT_DEF(AIList, "AIList.tab.txt")
VRX_RES_TEXT_DEF(CodeDat, "CodeDat.txt")
VRX_RES_TEXT_DEF(theHRCData, "theHRCDa.txt")
VRX_RES_TEXT_DEF(IMBarChar, "IMBarChar.txt")
VRX_RES_TEXT_DEF(FiveOf13, "FiveOf13.txt")
VRX_RES_TEXT_DEF(TwoOf13, "TwoOf13.txt")
VRX_RES_TEXT_DEF(DBlayouts, "DBlayouts.txt")
VRX_RES_TEXT_DEF(Coefs, "Coefs.txt")
VRX_RES_TEXT_DEF(ECC200attributesSquare, "ECC200attributesSquare.txt")
VRX_RES_TEXT_DEF(ECC200attributesRectangle, "ECC200attributesRectangle.txt")

VRX_RES_TEXT_DEF(PSChunks, "PSChunks.txt")
VRX_RES_TEXT_DEF(PSSeps, "PSSeps.txt")
VRX_RES_TEXT_DEF(PSProcs, "PSProcs.txt")
VRX_RES_TEXT_DEF(PSProcsOutlines, "PSProcsOutlines.txt")
VRX_RES_TEXT_DEF(PSSetup, "PSSetup.txt")
VRX_RES_TEXT_DEF(PSTrail, "PSTrail.txt")
VRX_RES_TEXT_DEF(WenlowBoldEPSLib, "WenlowBoldEPSLib.txt")
VRX_RES_TEXT_DEF(WenlowCondensedEPSLib, "WenlowCondensedEPSLib.txt")
VRX_RES_TEXT_DEF(VRX3SymbolsEPSLib, "VRX3SymbolsEPSLib.txt")
VRX_RES_TEXT_DEF(RovenaEPSLib, "RovenaEPSLib.txt")
VRX_RES_TEXT_DEF(DellimarEPSLib, "DellimarEPSLib.txt")
VRX_RES_TEXT_DEF(TrevanorEPSLib, "TrevanorEPSLib.txt")

#undef VRX_RES_TEXT_DEF

std::string PSChunk(int64_t n) {
    // The text is read once for the run, so its pieces are split once too.
    static const std::vector<std::string> chunks = fw::SplitB(_x_PSChunks::PSChunks(), "|");
    return n >= 1 && n <= int64_t(chunks.size()) ? chunks.at(size_t(n - 1)) : std::string();
}

}  // namespace res
