// What a document opens with is the design the next start brings back: every
// setting its block holds, at the edges of what the prefs take back, survives
// a quit and a restart (the prefs used to refuse a value the open had taken,
// and the next start came up with the factory design).
//
// The program is started in this process and driven as a script drives it; a
// document is made, one setting of its block changed (checksum made good),
// opened, saved, and saved again after a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/text.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "ui/CodeWindow.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;
namespace h = vrxtest::history;

class DocumentSettings : public vrxtest::StartedProgram<> {
protected:
    std::string dir;
    int files = 0;

    void SetUp() override {
        dir = vrxtest::scratchDir("document_settings");
        StartedProgram::SetUp();
        ASSERT_TRUE(CodeWindow::exists());
    }

    void run(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            const h::Reply r = h::script(l, dir);
            ASSERT_TRUE(r.ok) << l << ": " << r.text;
        }
    }
    // Saves the design into a folder of its own (the file name, which the
    // document holds, is the same every time); its path.
    std::string save() {
        const std::string folder = dir + "/" + std::to_string(files++);
        fs::create_directories(folder);
        const std::string path = folder + "/doc.eps";
        const h::Reply r = h::script("save " + h::quoted(path), dir);
        EXPECT_TRUE(r.ok) << r.text;
        return path;
    }
    // The document at `path` with position p (from 1) of its block set to
    // `value`, written beside it; its path.
    std::string withSetting(const std::string& path, size_t p, const std::string& value) {
        h::Values v = h::storedValues(h::fileText(path));
        EXPECT_GE(v.size(), p);
        if (v.size() < p) return path;
        v.at(p - 1) = value;
        const std::string changed = fs::path(path).parent_path().string() + "/changed.eps";
        std::ofstream(changed, std::ios::binary) << h::withValues(h::fileText(path), v);
        return changed;
    }
    static std::string setting(const std::string& path, size_t p) {
        const h::Values v = h::storedValues(h::fileText(path));
        return p <= v.size() ? v.at(p - 1) : "<none>";
    }
    static void expectSame(const std::string& a, const std::string& b) {
        const std::string x = h::withoutDate(h::fileText(a)), y = h::withoutDate(h::fileText(b));
        EXPECT_TRUE(x == y) << h::firstDifference(x, y);
    }
};

// Position 117 of a block with the six built-in colours.
constexpr size_t kHideText = 26 + 9 * 6 + 37;

// The text hidden in a document stays hidden after a restart, where the code
// type leaves the choice to the user.
TEST_F(DocumentSettings, HiddenTextStaysHiddenAfterARestart) {
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
    const std::string made = save();
    ASSERT_EQ(setting(made, kHideText), "0");
    const h::Reply opened = h::script("open " + h::quoted(withSetting(made, kHideText, "1")), dir);
    ASSERT_TRUE(opened.ok) << opened.text;
    const std::string before = save();
    EXPECT_EQ(setting(before, kHideText), "1");
    h::restart();
    const std::string after = save();
    EXPECT_EQ(setting(after, kHideText), "1");
    expectSame(before, after);
}

}  // namespace
