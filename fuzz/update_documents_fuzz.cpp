// libFuzzer target: what the update server sends. The first byte chooses the
// reader: the application update document (in reminder or new-version mode,
// then its offer), the range-list document (then its offer window), or a
// downloaded range list to install. Any bytes are read without a fault; a
// document that is refused changes nothing it promises to keep, an offer never
// shows more rows than the tables hold, and a list is installed exactly as sent
// or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
// The offer windows' close events bring back the program's palettes.
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void applicationDocument(const std::string& doc, bool reminder) {
    using namespace UpdateModule;
    theCheckOne = reminder;
    theCheckTwo = !reminder;
    theCheckVersionOld = "4.8.0";
    const std::string count = fw::Trim(returnValue(doc, "VersionCount"));
    const bool told = myParseXML(doc);
    const double n = fw::Val(count);
    if (count.empty() || !(n >= 1 && n < double(kMaxVersionCount + 1)))
        fuzzsupport::require(!told && theCheckVersionOld == "4.8.0", "a refused document changed the reference");
    fuzzsupport::require(theXMLversion.Ubound2() <= kMaxVersionCount + 2, "the version table grew past its cap");
    myCheckXMLstructure(doc);
    if (!told) return;
    myXMLpopulator();
    fuzzsupport::require(DownloadWindow::instance().DownloadListBox.rowCount() <= 2, "more offers than releases");
}

void rangeListDocument(const std::string& doc) {
    const bool shown = UpdateModule::myParseISBNXML(doc);
    fuzzsupport::require(shown == ISBNDownloadWindow::exists(), "the offer window does not match the reading");
    if (shown)
        fuzzsupport::require(ISBNDownloadWindow::instance().DownloadListBox.rowCount() == 2, "not the two lists");
}

void downloadedList(const std::string& bytes, int64_t list) {
    namespace fs = std::filesystem;
    static const fs::path bundle = fuzzsupport::scratch("update-bundle");
    const fs::path file = bundle / "Data" / (list == 1 ? "978RangeList.tab" : "979RangeList.tab");
    const std::string installed = "2020\t1\t1\r0\t00\t19\t1\t2\t6\r";
    fuzzsupport::writeFile(file, installed);
    // Only the Data folder is switched: the windows' pictures stay where they are.
    const char* before = std::getenv("VRX_BUNDLE");
    const std::string saved = before ? before : "";
    setenv("VRX_BUNDLE", bundle.c_str(), 1);
    const auto& table = list == 1 ? ISBNModule::theISBNRange : ISBNModule::theNSBNRange;
    const auto tableBefore = table;
    const bool ok = UpdateModule::myInstallRangeList(list, bytes);
    fuzzsupport::require(ok || table == tableBefore, "a refused list changed the ranges in use");
    const std::string now = readFile(file);
    if (saved.empty())
        unsetenv("VRX_BUNDLE");
    else
        setenv("VRX_BUNDLE", saved.c_str(), 1);
    fuzzsupport::require(now == (ok ? bytes : installed), "a list was installed half or in part");
    if (ok) fuzzsupport::require(ISBNModule::theRangeListProblem.at(size_t(list)).empty(), "a damaged list went in");
    // Back to the program's own list for whatever runs next (a refused list
    // has put it back).
    if (!ok) return;
    ISBNModule::myLoadRangeFiles(list == 1 ? "978RangeList" : "979RangeList");
    ISBNModule::myBuildRange(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    if (size == 0) return 0;
    const std::string doc(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            applicationDocument(doc, true);
            break;
        case 1:
            applicationDocument(doc, false);
            break;
        case 2:
            rangeListDocument(doc);
            break;
        default:
            downloadedList(doc, data[0] % 5 - 2);
            break;
    }
    // Each input meets new windows, as each check does.
    if (DownloadWindow::exists()) DownloadWindow::instance().Close();
    if (ISBNDownloadWindow::exists()) ISBNDownloadWindow::instance().Close();
    fw::collectClosedWindows();
    fw::clearShownMessages();
    return 0;
}
