// What the windows show of an opened document: every field and switch as it
// stood when the document was saved, whatever document was open before, the
// windows shown once for each open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"
#include "support/decode_check.h"
#include "support/document_dialogs.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

// The controls a document's settings reach, as they show.
Shown shown() {
    const CodeWindow& cw = CodeWindow::instance();
    const WindowTwo& w2 = Module1::Window2();
    const WindowThree& w3 = Module1::Window3();
    auto on = [](bool b) { return std::string(b ? "on" : "off"); };
    auto row = [](const fw::PopupMenu& m) { return std::to_string(m.listIndex()); };
    return {
        {"code type", cw.StaticText1.text()},
        {"data", cw.DataField.text()},
        {"add-on", cw.AddonField.text()},
        {"add-on shown", on(cw.AddonField.visible())},
        {"units", row(w2.MeasUnits)},
        {"magnification", w2.MagField.text()},
        {"ratio", w2.WNField.text()},
        {"height", w2.HeightField.text()},
        {"bar width adjustment", w2.BWAField.text()},
        {"device compensation", w2.DevCompField.text()},
        {"bearer width", w2.BearerField.text()},
        {"data kind", row(w2.DataKindPopup)},
        {"check digit", row(w2.VerifyMenu)},
        // QR Code keeps its level in the bearer bars' value and offers no bars:
        // the menu, closed to the user, shows no row or the first.
        {"bearer bars", w3.BBPopup.enabled() ? row(w3.BBPopup) : "not offered"},
        {"gauges", on(w3.HGuageCheck.value())},
        {"light margin", on(w3.LMICheck.value())},
        {"label", on(w3.ShowLabelCheck.value())},
        {"overprint", on(w3.OPrintCheck.value())},
        {"grip", w3.GripField.text()},
        {"code font", w3.FontMenu.text()},
        {"units label", w3.MeasText.text()},
    };
}

bool number(const std::string& s) { return !s.empty() && s.find_first_not_of("-.0123456789") == std::string::npos; }

// Two texts of a number show the same value: one may have fewer places than
// the other ("0" for "0.00"; a change of units shows a value to the field's
// places, the open writes it whole: "-0.79" and "-0.7874016").
bool sameNumber(const std::string& a, const std::string& b) {
    auto places = [](const std::string& s) {
        return s.find('.') == std::string::npos ? 0 : s.size() - s.find('.') - 1;
    };
    const size_t fewer = std::min(places(a), places(b));
    const double scale = std::pow(10.0, double(fewer));
    return std::llround(fw::Val(a) * scale) == std::llround(fw::Val(b) * scale);
}

// The windows' showing of an open, counted.
int shows = 0;
decltype(WindowHooks::Table::showOpenedDocument) realShow = nullptr;
void countedShow(const WindowHooks::OpenedDocument& opened) {
    ++shows;
    realShow(opened);
}

class OpenedDocuments : public vrxtest::DocumentDialogs<vrxtest::StartedProgram> {};

TEST_F(OpenedDocuments, ShowWhatTheySavedWhateverWasOpenBefore) {
    // What the user set before the save ("" and -1 leave a control as the
    // code type's load left it).
    struct Case {
        const char* codeType;
        const char* data;
        const char* addon;
        int64_t units;  // 0 millimetres, 1 inches
        const char* barWidthAdjustment;
        const char* deviceCompensation;
        int64_t bearerBars;
        const char* bearerWidth;
        bool overprint, label;
    };
    const Case cases[] = {
        {"EAN-13", "4006381333931", "", 1, "", "", -1, "", true, true},
        {"UPC-A + 2", "036000291452", "12", 0, "-20", "", -1, "", false, true},
        {"ITF-14", "15400141288763", "", 0, "", "", 2, "3.5", false, true},
        {"Code 128", "VRX-0042", "", 1, "", "0.5", -1, "", false, false},
        {"QR Code", "https://example.org/vrx", "", 1, "", "", -1, "", false, true},
        {"Data Matrix", "VRX 0042", "", 0, "", "", -1, "", false, true},
    };
    std::vector<std::pair<std::string, Shown>> saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        choose(c.codeType, c.data);
        cw().AddonField.setText(c.addon);
        WindowThree& w3 = Module1::Window3();
        w().MeasUnits.setListIndex(c.units);
        if (*c.barWidthAdjustment) w().BWAField.setText(c.barWidthAdjustment);
        if (*c.deviceCompensation) w().DevCompField.setText(c.deviceCompensation);
        if (c.bearerBars >= 0) w3.BBPopup.setListIndex(c.bearerBars);
        if (*c.bearerWidth) w().BearerField.setText(c.bearerWidth);
        w3.OPrintCheck.setValue(c.overprint);
        w3.ShowLabelCheck.setValue(c.label);
        cw().DrawButton.Push();
        chosen = dir + "/" + std::to_string(saved.size()) + ".eps";
        ASSERT_TRUE(fw::dispatchMenu("FileSaveas"));
        ASSERT_TRUE(fs::exists(chosen));
        saved.emplace_back(chosen, shown());
    }

    // Each open shows the windows once, through the one hook.
    realShow = WindowHooks::table.showOpenedDocument;
    WindowHooks::table.showOpenedDocument = &countedShow;
    // Forward and back, so each document follows another code type, units and
    // switches than its own, and then reopened over itself.
    std::vector<size_t> order;
    for (size_t i = 0; i < saved.size(); ++i) order.push_back(i);
    for (size_t i = saved.size(); i-- > 0;) order.push_back(i);
    order.push_back(0);
    for (size_t i : order) {
        SCOPED_TRACE(saved.at(i).second.front().second);
        const int before = shows;
        Module1::HasSavedFile = true;
        toOpen = saved.at(i).first;
        ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
        EXPECT_EQ(shows, before + 1);
        const Shown now = shown();
        for (size_t k = 0; k < now.size(); ++k) {
            // A number may come back in another text form.
            const std::string& was = saved.at(i).second.at(k).second;
            const std::string& is = now.at(k).second;
            if (number(was) && number(is))
                EXPECT_TRUE(sameNumber(is, was)) << now.at(k).first << ": " << is << " for " << was;
            else
                EXPECT_EQ(is, was) << now.at(k).first;
        }
    }
    WindowHooks::table.showOpenedDocument = realShow;
}

}  // namespace
