// Fonts and extra texts of a code-type load: the human-readable and label fonts with their fallbacks and style menus,
// the extra-text fonts, styles and settings, the data-import drawers, and the report of human-readable fonts that are
// not installed.

#include <cmath>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParamsSteps.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"
#include "state/FontTables.h"
#include "ui/WindowThree_Steps.h"

namespace codeparams {

using namespace Module1;

namespace {

const std::string& fontName(int64_t row) { return EPSModule::theFontlist.at(row, 1); }
int64_t fontRows() { return EPSModule::theFontlist.Ubound1(); }

// Style menu rows of a family just looked up into column `slot` of the style
// table; true when a face other than plain was added.
bool fillStyleMenu(fw::PopupMenu& menu, int64_t slot) {
    // Read before the rows go, whose change handling looks families up again.
    const bool plain = SettingsModule::thePlainPresent;
    menu.deleteAllRows();
    if (plain) menu.addRow("Plain");
    bool other = false;
    static const char* const kFaces[] = {"", "Bold", "Italic", "Bold Italic"};
    for (int64_t j = 1; j <= 3; ++j)
        if (!EPSModule::theFontStyles.at(j, slot).empty()) {
            menu.addRow(kFaces[j]);
            other = true;
        }
    return other;
}

// Enabled with row 0 when the family has more than a plain face; a menu of
// "Plain" alone cannot be changed.
void settleStyleMenu(fw::PopupMenu& menu, bool other) {
    menu.setEnabled(true);
    selectRow(menu, 0);
    if (!other) menu.setEnabled(false);
}

// The last row of the font list named one of the fallback families, or -1.
int64_t fallbackRow(std::initializer_list<const char*> names) {
    int64_t found = -1;
    for (int64_t r = 0; r <= fontRows(); ++r)
        for (const char* n : names)
            if (fw::eq(fontName(r), n)) found = r;
    return found;
}

}  // namespace

namespace steps {

void extraTextFonts() {
    fw::Window& w3 = W3();
    const std::string sep = theSep.empty() ? "\t" : theSep;
    const std::string* records[2] = {&ET1String, &ET2String};
    std::string wanted[2];
    for (int i = 0; i < 2; ++i) {
        const std::string f10 = fw::NthFieldB(*records[i], sep, 10);
        wanted[i] = f10.empty() ? fw::NthFieldB(*records[i], sep, 8) : f10;
    }
    int64_t matched[2] = {0, 0};
    bool found[2] = {false, false};
    int64_t fallback = 0;
    fw::PopupMenu& font1 = popup(w3, "TextFontMenu1");
    fw::PopupMenu& font2 = popup(w3, "TextFontMenu2");
    for (int64_t r = 0; r <= fontRows(); ++r) {
        for (int i = 0; i < 2; ++i)
            if (fw::eq(fontName(r), wanted[i])) {
                matched[i] = r;
                found[i] = true;
            }
        for (const char* n : {"Arial", "Geneva", "Helvetica"})
            if (fw::eq(fontName(r), n)) {
                selectRow(font1, r);
                selectRow(font2, r);
                fallback = r;
            }
    }
    const char* fontMenus[2] = {"TextFontMenu1", "TextFontMenu2"};
    const char* styleMenus[2] = {"ETStylesMenu1", "ETStylesMenu2"};
    std::string* fonts[2] = {&text1Font, &text2Font};
    const std::string* styles[2] = {&ET1Style, &ET2Style};
    for (int i = 0; i < 2; ++i) {
        const int64_t slot = i + 1;
        const int64_t chosen = found[i] ? matched[i] : fallback;
        selectRow(popup(w3, fontMenus[i]), chosen);
        *fonts[i] = SettingsModule::myStyleLookUp(chosen, slot);
        fw::PopupMenu& style = popup(w3, styleMenus[i]);
        settleStyleMenu(style, fillStyleMenu(style, slot));
        const std::string& code = *styles[i];
        if (code != "0" && !code.empty()) {
            const int64_t j = fw::ValInt(code);
            if (j >= 1 && j <= 3 && !EPSModule::theFontStyles.at(j, slot).empty()) {
                static const char* const kFaces[] = {"", "Bold", "Italic", "Bold Italic"};
                if (found[i]) {
                    for (int64_t r = 0; r < style.rowCount(); ++r)
                        if (fw::eq(style.list(r), kFaces[j])) style.setListIndex(r);
                } else {
                    selectRow(style, 0);
                }
            }
        }
    }
}

void extraTextSettings() {
    fw::Window& w3 = W3();
    const std::string sep = theSep.empty() ? "\t" : theSep;
    auto f = [&](const std::string& rec, int64_t n) { return fw::NthFieldB(rec, sep, n); };
    // Step 1: offsets, stored as millimetres / 2.54 (y with its sign reversed).
    struct Off {
        const char* name;
        const std::string* rec;
        int64_t fieldNo;
        bool y;
    };
    // An offset typed to a thousandth (0.125 in) comes back as typed: the one
    // the text palette wrote the record's number from.
    const bool inches = MicronText != "1";  // any text but "1"
    for (const Off& o : {Off{"Offset1x", &ET1String, 5, false}, Off{"Offset1y", &ET1String, 6, true},
                         Off{"Offset2x", &ET2String, 5, false}, Off{"Offset2y", &ET2String, 6, true}}) {
        const std::string stored = f(*o.rec, o.fieldNo);
        double v = fw::Val(stored);
        if (inches) v /= 25.4;
        v *= 2.54;
        if (o.y) v = -v;
        const bool y = o.y;
        v = textpalette::shownFromRecord(stored, v, 2, 3, [inches, y](double shown) {
            return textpalette::offsetField(inches ? shown * 25.4 : shown, y);
        });
        field(w3, o.name).setText(fw::Str(v));
    }
    // Step 2: sizes, stored as points / 2.54.
    for (int i = 1; i <= 2; ++i) {
        const double s = textpalette::shownSize(f(i == 1 ? ET1String : ET2String, 9));
        (i == 1 ? text1size : text2size) = s;
        field(w3, i == 1 ? "Size1EditField" : "Size2EditField").setText(fw::Str(s));
    }
    // Step 3: origins; a code outside 0 to 3 leaves the top-left button on.
    // A damaged record may hold a number no integer holds: it is no origin either.
    auto origin = [](const std::string& text) -> int64_t {
        const double v = std::trunc(fw::Val(text));
        return std::fabs(v) < 9.0e18 ? int64_t(v) : -1;
    };
    TextOrigin1 = origin(f(ET1String, 4));
    TextOrigin2 = origin(f(ET2String, 4));
    static const char* const kOrigin1[] = {"RadioButton2", "RadioButton4", "RadioButton1", "RadioButton3"};
    static const char* const kOrigin2[] = {"RadioButton9", "RadioButton10", "RadioButton5", "RadioButton7"};
    if (TextOrigin1 >= 0 && TextOrigin1 <= 3) w3.controlAs<fw::RadioButton>(kOrigin1[TextOrigin1]).setValue(true);
    if (TextOrigin2 >= 0 && TextOrigin2 <= 3) w3.controlAs<fw::RadioButton>(kOrigin2[TextOrigin2]).setValue(true);
    // Steps 4, 5.
    field(w3, "Text1Field").setText(f(ET1String, 3));
    field(w3, "Text2Field").setText(f(ET2String, 3));
    check(w3, "ETCheck").setValue(ET1CheckFlag == "1");
    check(w3, "ET2Check").setValue(ET2CheckFlag == "1");
    WindowHooks::table.extraTextControlsFollowSwitch(1);
    WindowHooks::table.extraTextControlsFollowSwitch(2);
}

void labelFontFirstPass() {
    fw::Window& w3 = W3();
    if (LabelFont.empty()) {
        enable(w3, "LabelFontMenu", false);
        enable(w3, "LabelStyleMenu", false);
        labelColour(w3, "LabelFontText", false);
        labelColour(w3, "LabelStyleText", false);
        return;
    }
    enable(w3, "LabelFontMenu", true);
    enable(w3, "LabelStyleMenu", true);
    labelColour(w3, "LabelFontText", true);
    labelColour(w3, "LabelStyleText", true);
    check(w3, "ShowLabelCheck").setValue(true);
    WindowHooks::table.labelFontStyles();
    fw::PopupMenu& menu = popup(w3, "LabelFontMenu");
    const std::string wanted = LabelFont;  // the menu's handler rewrites LabelFont
    for (int64_t r = 0; r <= fontRows(); ++r)
        if (fw::eq(fontName(r), wanted)) {
            selectRow(menu, r);
            WindowHooks::table.labelFontStyles();
        }
    // A code type whose row offers no label (its option is off, -1) still names a
    // face, which the document keeps; the palette shows the label controls off,
    // as the option box is, rather than a face to choose with no style to go with it.
    if (!check(w3, "ShowLabelCheck").enabled()) {
        enable(w3, "LabelFontMenu", false);
        enable(w3, "LabelStyleMenu", false);
        labelColour(w3, "LabelFontText", false);
        labelColour(w3, "LabelStyleText", false);
    }
}

void dataImportDrawers() {
    for (int d = 1; d <= 2; ++d) {
        fw::Window& w =
            WindowHooks::window(d == 1 ? WindowHooks::Win::DataimpDrawer : WindowHooks::Win::DataimpDrawer2);
        selectRow(popup(w, "CountingMenu"), (d == 1 ? Counting1Data : Counting2Data) ? 0 : 1);
        check(w, d == 1 ? "DataImpCheckbox" : "DataImp2Checkbox").setValue(d == 1 ? Export1On : Export2On);
        MyRangeMenuSet(d);
    }
}

void codeFontAndStyles() {
    fw::Window& w3 = W3();
    const bool fixedFont = fw::eq(HRCFixedFont, "Yes");
    const bool fallbackAllowed = fw::eq(HRCFixedFont, "No");
    fw::PopupMenu& fontMenu = popup(w3, "FontMenu");
    fw::PopupMenu& codeStyle = popup(w3, "CodeStyleMenu");
    // D: code font.
    bool found = false;
    if (!fixedFont) {
        fontMenu.setEnabled(true);
        labelColour(w3, "FontText", true);
        enable(w3, "StyleMenuText", true);
        // A variant whose text is always hidden keeps its hide box locked: the
        // font steps must not give the user a way to show that text.
        const bool alwaysHidden = HRCModule::myHideHRC(CodeTypeName);
        enable(w3, "HHRText", !alwaysHidden);
        enable(w3, "HideHRCcheck", !alwaysHidden);
        const std::string wanted = CodeFont;  // the menu's handler rewrites CodeFont
        for (int64_t r = 0; r <= fontRows(); ++r)
            if (fw::eq(fontName(r), wanted)) {
                selectRow(fontMenu, r);
                found = true;
            }
    } else {
        fontMenu.setEnabled(false);
        labelColour(w3, "FontText", false);
        codeStyle.setEnabled(false);
        codeStyle.setListIndex(-1);
        for (const char* n : {"StyleMenuText", "HHRText", "HideHRCcheck"}) enable(w3, n, false);
    }
    if (!found && fallbackAllowed) {
        const int64_t r = fallbackRow({"Arial", "Geneva", "Helvetica", "Dellimar"});
        if (r >= 0) selectRow(fontMenu, r);
    }
    // E: code style menu.
    SettingsModule::myStyleLookUp(fontMenu.listIndex(), 3);
    settleStyleMenu(codeStyle, fillStyleMenu(codeStyle, 3));
    if (fixedFont) {
        codeStyle.setListIndex(-1);
        codeStyle.setEnabled(false);
    }
    // F: the ISSN label font, second pass.
    if (!family::of(CodeTypeNumber).labelFont) return;
    fw::PopupMenu& labelMenu = popup(w3, "LabelFontMenu");
    fw::PopupMenu& labelStyle = popup(w3, "LabelStyleMenu");
    bool labelFound = false;
    if (!fixedFont) {
        labelMenu.setEnabled(true);
        labelColour(w3, "LabelFontText", true);
        enable(w3, "StyleMenuText", true);
        WindowHooks::table.labelFontStyles();
        const std::string wanted = LabelFont;
        for (int64_t r = 0; r <= fontRows(); ++r)
            if (fw::eq(fontName(r), wanted)) {
                selectRow(labelMenu, r);
                labelFound = true;
                WindowHooks::table.labelFontStyles();
            }
    } else {
        labelMenu.setEnabled(false);
        labelColour(w3, "LabelFontText", false);
        labelStyle.setEnabled(false);
        selectRow(labelStyle, 0);
        enable(w3, "StyleMenuText", false);
        codeStyle.setEnabled(false);
        codeStyle.setListIndex(-1);
    }
    if (!labelFound && fallbackAllowed) {
        const int64_t r = fallbackRow({"Arial", "Geneva", "Helvetica", "Dellimar"});
        if (r >= 0) selectRow(labelMenu, r);
    }
    SettingsModule::myStyleLookUp(labelMenu.listIndex(), 0);
    settleStyleMenu(labelStyle, fillStyleMenu(labelStyle, 0));
}

}  // namespace steps
}  // namespace codeparams

namespace Module1 {

void MyRangeMenuSet(int64_t drawer) {
    fw::guard("Module1", "MyRangeMenuSet", [&] {
        if (drawer != 1 && drawer != 2) return;
        fw::Window& w =
            WindowHooks::window(drawer == 1 ? WindowHooks::Win::DataimpDrawer : WindowHooks::Win::DataimpDrawer2);
        const int64_t n = std::min<int64_t>(MaxChars, 100);
        fw::PopupMenu& from = codeparams::popup(w, "FromMenu");
        fw::PopupMenu& to = codeparams::popup(w, "ToMenu");
        from.deleteAllRows();
        to.deleteAllRows();
        for (int64_t p = 1; p <= n; ++p) {
            from.addRow(fw::Str(p));
            to.addRow(fw::Str(p));
        }
        codeparams::selectRow(from, std::min(n, drawer == 1 ? From1Data : From2Data) - 1);
        codeparams::selectRow(to, std::min(n, drawer == 1 ? To1Data : To2Data) - 1);
    });
}

void HRCMissingFonts() {
    fw::guard("Module1", "HRCMissingFonts", [&] {
        std::string list;
        for (int64_t i = 1; i <= fw::CountFieldsB(MyMissingHRCFonts, ","); ++i) {
            const std::string name = fw::NthFieldB(MyMissingHRCFonts, ",", i);
            if (list.empty()) {
                list = name;
                continue;
            }
            bool seen = false;
            for (int64_t k = 1; k <= fw::CountFieldsB(list, ",") && !seen; ++k)
                seen = fw::eq(fw::NthFieldB(list, ",", k), name);
            if (!seen) list += "," + name;
        }
        const std::string message = fw::CountFieldsB(list, ",") == 1 ? "The following font was not found: " + list
                                                                     : "The following fonts were not found: " + list;
        MissingFontsReport = message;
        // A script has nobody to press OK: the report stays in
        // MissingFontsReport and the load goes on.
        if (ScriptLoading) return;
        fw::MsgBox(message);
    });
}

}  // namespace Module1
