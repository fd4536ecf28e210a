// The dialogs name file kinds by the program's own type names; each name must
// filter the files that kind is written or read as.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FileTypes.h"
#include "framework/dialogs.h"

namespace {

bool has(const std::vector<std::string>& v, const std::string& e) {
    return std::find(v.begin(), v.end(), e) != v.end();
}

TEST(FileTypes, EachDialogNameFiltersItsFiles) {
    FileTypes::_Initialize();
    const struct {
        const char* name;
        std::vector<std::string> offered;
        std::vector<std::string> notOffered;
    } cases[] = {
        // Not ".vrx": the program opens no other name than ".eps".
        {"VRX4 EPS (*.EPS)", {"EPS"}, {"VRX", "PDF", "TXT"}},
        {"vrx4 eps (*.eps)", {"EPS"}, {"VRX"}},
        {"VRX4 PDF (*.PDF)", {"PDF"}, {"EPS"}},
        {"VRX4 JPG (*.JPG)", {"JPG"}, {"TIF"}},
        {"VRX4 TIFF (*.TIF)", {"TIF"}, {"JPG"}},
        {"text/plain", {"TXT", "CSV", "TEXT"}, {"EPS"}},
        {"postscript/generic", {"EPS"}, {"VRX"}},
        {"EPSF/VRX3", {}, {"EPS"}},
        {"Pictures (*.PNG *.BMP)", {"PNG", "BMP"}, {}},  // not a registered kind: its brackets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> ext = fw::fileTypeExtensions(c.name);
        for (const std::string& e : c.offered) EXPECT_TRUE(has(ext, e)) << e;
        for (const std::string& e : c.notOffered) EXPECT_FALSE(has(ext, e)) << e;
    }
    // The table is built once: a second build keeps the same rows.
    const size_t rows = FileTypes::pAllFileTypes().size();
    FileTypes::_Initialize();
    EXPECT_EQ(FileTypes::pAllFileTypes().size(), rows);
    EXPECT_EQ(&FileTypes::VRX4EPSEPS(), &FileTypes::pAllFileTypes().front());
}

}  // namespace
