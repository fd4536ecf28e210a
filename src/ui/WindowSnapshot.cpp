// The palettes' snapshots: at every close request a palette records its position,
// the values of its setting controls and the enabled and visible states of some
// of them as a list of texts. A quit that saves reads the palette values from the
// lists; a quit the user cancels brings back the palettes it closed from them.
#include "ui/WindowSnapshot.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "state/CodeParamsSteps.h"

namespace {

// What an entry holds of its control.
enum class Prop { Left, Top, Row, Text, Value, Enabled, Visible };

struct Entry {
    const char* control;  // "" for the window itself
    Prop prop;
};

// The settings palette, entries 0 to 48, in list order.
const Entry kSecond[] = {
    {"", Prop::Left},
    {"", Prop::Top},
    {"MagMenu", Prop::Row},
    {"MagField", Prop::Text},
    {"WNField", Prop::Text},
    {"RecHeightCheck", Prop::Value},
    {"HeightMenu", Prop::Row},
    {"HeightField", Prop::Text},
    {"HeightStatic", Prop::Text},
    {"MeasUnits", Prop::Row},
    {"DataKindPopup", Prop::Row},
    {"FixedLengthCheckBox", Prop::Value},
    {"FixedLengthField", Prop::Text},
    {"VerifyMenu", Prop::Row},
    {"AlogorithmPopup", Prop::Row},
    {"BWAField", Prop::Text},
    {"BWAUnitTab", Prop::Text},
    {"DevCompField", Prop::Text},
    {"DCTab", Prop::Text},
    {"WNText", Prop::Enabled},
    {"WNField", Prop::Enabled},
    {"RatioArrows", Prop::Enabled},
    {"RecHeightText", Prop::Enabled},
    {"RecHeightCheck", Prop::Enabled},
    {"HeightField", Prop::Enabled},
    {"HeightArrows", Prop::Enabled},
    {"DataKindText", Prop::Enabled},
    {"DataKindPopup", Prop::Enabled},
    {"FixedLengthStaticText", Prop::Enabled},
    {"FixedLengthCheckBox", Prop::Enabled},
    {"FixedLengthField", Prop::Enabled},
    {"FixedLengthArrows", Prop::Enabled},
    {"CharStaticText", Prop::Enabled},
    {"FixedLengthField", Prop::Visible},
    {"FixedLengthArrows", Prop::Visible},
    {"CharStaticText", Prop::Visible},
    {"VerifyText", Prop::Enabled},
    {"VerifyText", Prop::Visible},
    {"VerifyMenu", Prop::Enabled},
    {"VerifyMenu", Prop::Visible},
    {"CheckAlgorithmStaticText", Prop::Enabled},
    {"CheckAlgorithmStaticText", Prop::Visible},
    {"AlogorithmPopup", Prop::Enabled},
    {"AlogorithmPopup", Prop::Visible},
    {"DBExpSkdRowsField", Prop::Text},
    {"DBExpSkdRowsField", Prop::Enabled},
    {"DBExpSkdRowsField", Prop::Visible},
    {"DBExpSkdArrows", Prop::Enabled},
    {"DBExpSkdArrows", Prop::Visible},
};
constexpr size_t kSecondCount = sizeof(kSecond) / sizeof(kSecond[0]);
static_assert(kSecondCount == 49);

// The text palette: values 0 to 49, flags 50 to 205, the two font names 206 and 207.
std::vector<Entry> thirdLayout() {
    std::vector<Entry> e = {
        {"", Prop::Left},
        {"", Prop::Top},
        {"ShowLabelCheck", Prop::Value},
        {"LabelFontMenu", Prop::Row},
        {"LabelStyleMenu", Prop::Row},
        {"FixedMenu", Prop::Row},
        {"FontMenu", Prop::Row},
        {"CodeStyleMenu", Prop::Row},
        {"HideHRCcheck", Prop::Value},
        {"BarsRadioButton", Prop::Value},
        {"BGRadioButton", Prop::Value},
        {"OPrintCheck", Prop::Value},
        {"GripField", Prop::Text},
        {"GripUnitsText", Prop::Text},
        {"StartStopCheck", Prop::Value},
        {"MinCheck", Prop::Value},
        {"ShortCCheck", Prop::Value},
        {"ShGuardCheck", Prop::Value},
        {"ShAddBarCheck", Prop::Value},
        {"LMICheck", Prop::Value},
        {"BBPopup", Prop::Row},
        {"HGuageCheck", Prop::Value},
        {"LGuagePopup", Prop::Row},
        {"RGuagePopup", Prop::Row},
        {"ETCheck", Prop::Value},
        {"Text1Field", Prop::Text},
        {"TextFontMenu1", Prop::Row},
        {"ETStylesMenu1", Prop::Row},
        {"Size1EditField", Prop::Text},
        {"MeasText", Prop::Text},
        {"Offset1x", Prop::Text},
        {"Offset1y", Prop::Text},
        {"RadioButton1", Prop::Value},
        {"RadioButton2", Prop::Value},
        {"RadioButton3", Prop::Value},
        {"RadioButton4", Prop::Value},
        {"DisclosureTriangle1", Prop::Value},
        {"ET2Check", Prop::Value},
        {"Text2Field", Prop::Text},
        {"TextFontMenu2", Prop::Row},
        {"ETStylesMenu2", Prop::Row},
        {"Size2EditField", Prop::Text},
        {"StaticText14", Prop::Text},
        {"Offset2x", Prop::Text},
        {"Offset2y", Prop::Text},
        {"RadioButton5", Prop::Value},
        {"RadioButton7", Prop::Value},
        {"RadioButton9", Prop::Value},
        {"RadioButton10", Prop::Value},
        {"DisclosureTriangle2", Prop::Value},
    };
    auto enabledVisible = [&e](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            e.push_back({n, Prop::Enabled});
            e.push_back({n, Prop::Visible});
        }
    };
    auto visibleEnabled = [&e](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            e.push_back({n, Prop::Visible});
            e.push_back({n, Prop::Enabled});
        }
    };
    enabledVisible({"ShowLabelText",  "ShowLabelCheck", "LabelFontText", "LabelFontMenu", "LabelStyleText",
                    "LabelStyleMenu", "FontText",       "FontMenu",      "FixedMenu",     "StyleMenuText",
                    "CodeStyleMenu",  "GripStaticText", "GripField",     "GripArrows",    "GripUnitsText",
                    "StartStopText",  "StartStopCheck", "MinText",       "MinCheck",      "ShortCText",
                    "ShortCCheck",    "ShGuardText",    "ShGuardCheck",  "ShAddonText",   "ShAddBarCheck",
                    "LMIText",        "LMICheck",       "BBText",        "BBPopup",       "HGText",
                    "HGuageCheck",    "LeftHGText",     "LGuagePopup",   "RightHGText",   "RGuagePopup"});
    enabledVisible({"ETCheck", "Text1Field", "StaticText3", "TextFontMenu1", "StyleText1", "ETStylesMenu1"});
    e.push_back({"Size1EditField", Prop::Enabled});
    visibleEnabled({"StaticText6", "SizeArrows1", "StaticText5", "MeasText", "Offset1x", "StaticText2", "xArrows1",
                    "Offset1y", "StaticText9", "yArrows1", "StaticText4", "RadioButton1", "RadioButton2",
                    "RadioButton3", "RadioButton4"});
    enabledVisible({"ET2Check", "Text2Field", "StaticText12", "TextFontMenu2", "StyleText2", "ETStylesMenu2"});
    e.push_back({"Size2EditField", Prop::Enabled});
    visibleEnabled({"StaticText7", "SizeArrows2", "StaticText14", "StaticText15", "Offset2x", "StaticText16",
                    "xArrows2", "Offset2y", "StaticText19", "yArrows2", "StaticText13", "RadioButton5", "RadioButton7",
                    "RadioButton9", "RadioButton10"});
    e.push_back({"FontMenu", Prop::Text});
    e.push_back({"LabelFontMenu", Prop::Text});
    return e;
}

const std::vector<Entry>& kThird() {
    static const std::vector<Entry> layout = [] {
        std::vector<Entry> l = thirdLayout();
        if (l.size() != 208) throw std::logic_error("the text palette's snapshot layout is not 208 entries");
        return l;
    }();
    return layout;
}

std::string readEntry(fw::Window& w, const Entry& e) {
    if (e.prop == Prop::Left) return fw::StrInteger(w.left());
    if (e.prop == Prop::Top) return fw::StrInteger(w.top());
    fw::Control& c = w.control(e.control);
    switch (e.prop) {
        case Prop::Enabled:
            return Module1::myBooleanString(c.enabled());
        case Prop::Visible:
            return Module1::myBooleanString(c.visible());
        case Prop::Row:
            return fw::StrInteger(w.controlAs<fw::PopupMenu>(e.control).listIndex());
        case Prop::Text:
            if (auto* t = dynamic_cast<fw::TextControl*>(&c)) return t->text();
            if (auto* s = dynamic_cast<fw::StaticText*>(&c)) return s->text();
            if (auto* p = dynamic_cast<fw::PopupMenu*>(&c)) return p->text();
            break;
        case Prop::Value:
            if (auto* b = dynamic_cast<fw::CheckBox*>(&c)) return Module1::myBooleanString(b->value());
            if (auto* r = dynamic_cast<fw::RadioButton*>(&c)) return Module1::myBooleanString(r->value());
            if (auto* d = dynamic_cast<fw::DisclosureTriangle*>(&c)) return Module1::myBooleanString(d->value());
            break;
        default:
            break;
    }
    throw std::logic_error(std::string("no snapshot property for ") + e.control);
}

void writeEntry(fw::Window& w, const Entry& e, const std::string& v) {
    if (e.prop == Prop::Left) return w.setLeft(int(fw::ValInt(v)));
    if (e.prop == Prop::Top) return w.setTop(int(fw::ValInt(v)));
    fw::Control& c = w.control(e.control);
    switch (e.prop) {
        case Prop::Enabled:
            return c.setEnabled(Module1::myStringBoolean(v));
        case Prop::Visible:
            return c.setVisible(Module1::myStringBoolean(v));
        case Prop::Row: {
            auto& p = w.controlAs<fw::PopupMenu>(e.control);
            const int64_t row = fw::ValInt(v);
            // A row the menu no longer has (its rows were rebuilt) leaves no row chosen.
            p.setListIndex(row >= 0 && row < p.rowCount() ? row : -1);
            return;
        }
        case Prop::Text:
            if (auto* t = dynamic_cast<fw::TextControl*>(&c)) return t->setText(v);
            if (auto* s = dynamic_cast<fw::StaticText*>(&c)) return s->setText(v);
            break;
        case Prop::Value:
            if (auto* b = dynamic_cast<fw::CheckBox*>(&c)) return b->setValue(Module1::myStringBoolean(v));
            if (auto* r = dynamic_cast<fw::RadioButton*>(&c)) return r->setValue(Module1::myStringBoolean(v));
            if (auto* d = dynamic_cast<fw::DisclosureTriangle*>(&c)) return d->setValue(Module1::myStringBoolean(v));
            break;
        default:
            break;
    }
    throw std::logic_error(std::string("no snapshot property for ") + e.control);
}

// Writes the settings palette back from a complete list.
void restoreSecond(fw::Window& w2, const std::vector<std::string>& list) {
    using namespace Module1;
    auto put = [&](size_t i) { writeEntry(w2, kSecond[i], list.at(i)); };
    put(0);
    put(1);
    // The units first and quietly: every text of the list is already in the units
    // it records, so no conversion may run over them.
    const bool keep = DetectChange;
    DetectChange = false;
    put(9);
    DetectChange = keep;
    Microns = codeparams::popup(w2, "MeasUnits").listIndex() == 0;
    MicronText = Microns ? "1" : "0";
    for (size_t i : {2, 3, 4, 5, 6, 8}) put(i);
    put(7);
    for (size_t i = 10; i <= 43; ++i) put(i);
    DetectChange = false;
    for (size_t i = 44; i <= 48; ++i) put(i);
    DetectChange = keep;
}

// Writes the text palette back from a complete list (entries 0 to 205).
void restoreThird(fw::Window& w3, const std::vector<std::string>& list) {
    using namespace Module1;
    const auto& layout = kThird();
    auto put = [&](size_t i) { writeEntry(w3, layout.at(i), list.at(i)); };
    for (size_t i = 0; i <= 5; ++i) put(i);
    DetectChange = true;
    put(6);
    put(7);
    for (size_t i = 8; i <= 25; ++i) put(i);
    DetectChange = true;
    put(26);
    put(27);
    for (size_t i = 28; i <= 38; ++i) put(i);
    DetectChange = true;
    put(39);
    put(40);
    for (size_t i = 41; i <= 49; ++i) put(i);
    for (size_t i = 50; i <= 205; ++i) {
        put(i);
        if (i == 67) {
            // The code-font menu in use sits in the wide place, the other one parked.
            const bool fontMenuShown = myStringBoolean(list.at(65));
            fw::PopupMenu& fontMenu = codeparams::popup(w3, "FontMenu");
            fw::PopupMenu& fixedMenu = codeparams::popup(w3, "FixedMenu");
            fw::PopupMenu& inUse = fontMenuShown ? fontMenu : fixedMenu;
            fw::PopupMenu& parked = fontMenuShown ? fixedMenu : fontMenu;
            auto place = [](fw::PopupMenu& m, int left, int top, int width) {
                m.setLeft(left);
                m.setTop(top);
                m.setWidth(width);
            };
            if (fontMenuShown) {
                place(inUse, 82, 99, 165);
                place(parked, 15, 146, 30);
            } else {
                place(parked, 15, 146, 30);
                place(inUse, 82, 99, 165);
            }
        }
    }
}

// The colour list of a new text palette: the six built-in rows come with its
// form; the table's own colours follow.
void completeColourList(fw::Window& w3) {
    const auto& t = Module1::CMYKArray;
    for (int64_t r = 6; r <= t.Ubound1(); ++r) w3.controlAs<fw::ListBox>("ColorTabListBox").addRow(t.at(r, 5));
}

}  // namespace

namespace SettingsModule {

size_t SecondWindowEntries() { return kSecondCount; }
size_t ThirdWindowEntries() { return kThird().size(); }

bool myRecordGetTwo() {
    return fw::guard<bool>(
        "SettingsModule", "myRecordGetTwo",
        [] {
        secondWindow_prf.clear();
        fw::Window& w2 = codeparams::W2();
        for (const Entry& e : kSecond) secondWindow_prf.push_back(readEntry(w2, e));
        return true;
        },
        false);
}

bool myRecordGetThree() {
    return fw::guard<bool>(
        "SettingsModule", "myRecordGetThree",
        [] {
        thirdWindow_prf.clear();
        fw::Window& w3 = codeparams::W3();
        for (const Entry& e : kThird()) thirdWindow_prf.push_back(readEntry(w3, e));
        return true;
        },
        false);
}

bool myRecordSetFive() {
    return fw::guard<bool>(
        "SettingsModule", "myRecordSetFive",
        [] {
        using namespace Module1;
        const bool secondGone = !Window2Exists;
        const bool thirdGone = !Window3Exists;
        if (!secondGone && !thirdGone) return true;
        // A list shorter than its layout (the palette never asked to close) cannot
        // be written back: the palette comes back with its built values instead.
        const bool secondComplete = secondWindow_prf.size() >= kSecondCount;
        const bool thirdComplete = thirdWindow_prf.size() >= 206;
        if (secondGone) {
            fw::Window& w2 = codeparams::W2();
            w2.Hide();
            if (thirdGone) codeparams::W3().Hide();
            if (secondComplete) restoreSecond(w2, secondWindow_prf);
            w2.Show();
        }
        if (thirdGone) {
            fw::Window& w3 = codeparams::W3();
            w3.Hide();
            MakeCodeFontMenu();
            MakeTextFontMenu1();
            if (thirdComplete) restoreThird(w3, thirdWindow_prf);
            w3.Show();
            completeColourList(w3);
        }
        // The offsets' unit labels follow the units the settings palette shows,
        // whichever palette came back.
        fw::Window& w3 = codeparams::W3();
        const bool metric = codeparams::popup(codeparams::W2(), "MeasUnits").listIndex() == 0;
        codeparams::label(w3, "MeasText").setText(metric ? "(mm)" : "(in)");
        codeparams::label(w3, "StaticText15").setText(metric ? "(mm)" : "(in)");
        return true;
        },
        false);
}

}  // namespace SettingsModule
