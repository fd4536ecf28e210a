// What a screen reader finds in every window and palette tab of the program, as
// the accessibility tree hands it to Orca: every control the user can work is
// named as the label beside it reads (or by its own caption), and tied to that
// label; a field holds its text, a number field is a spin button with its
// value, a box says whether it is on, a menu what it shows, a slider where it
// stands; the arrows beside a number field are not in the way; every window
// has a name and is a frame or a dialog. And what the preview, the colour
// swatches and the number fields tell beyond their names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "document/Undo.h"
#include "framework/dialogs.h"
#include "framework/labels.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "resources/SmallClasses.h"
#include "scripting/AEModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "support/wait.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/ColorCautions.h"
#include "ui/DataimpDrawer.h"
#include "ui/DebugWindow.h"
#include "ui/DelimWarning.h"
#include "ui/DocumentCautions.h"
#include "ui/DownloadWindows.h"
#include "ui/ExportDialogs.h"
#include "ui/LindqvelWindow.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/PrefsWindow.h"
#include "ui/SetCMYKWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/UpdateWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/payload/FreeFormWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/inputWindow.h"
#include "update/UpdateModule.h"
#include "views/pointer_input.h"

namespace {

// The events waiting now have run (the views name their controls once a
// change is over): a zero timer posted now runs after them.
void settle() {
    for (int round = 0; round < 3; ++round) {
        auto ran = std::make_shared<bool>(false);
        QTimer::singleShot(0, [ran] { *ran = true; });
        ASSERT_TRUE(vrxtest::waitUntil([ran] { return *ran; }));
    }
}

void setProperty(const std::string& code, const std::string& value) {
    ASSERT_TRUE(EventModule::myAESetProp(code, "\"" + value + "\"")) << code << " " << value;
}

// The editor behind the code window's Edit button for a row of its format menu.
fw::Window& payloadEditor(int row) {
    setProperty("pTNm", "QR Code");
    CodeWindow& cw = CodeWindow::instance();
    cw.FormatMenu.setListIndex(row);
    cw.QREditButton.Push();
    return *fw::frontWindow();
}

template <typename W>
fw::Window& shown() {
    W::instance().Show();
    return W::instance();
}

fw::Window& tab(fw::Window& w, fw::TabPanel& tabs, int t) {
    w.Show();
    tabs.setValue(t);
    return w;
}

// A server that takes the connection and never answers: the range-list check
// waits for it with its window up.
QTcpServer& silentServer() {
    static QTcpServer* server = nullptr;
    if (!server) {
        server = new QTcpServer(qApp);
        server->listen(QHostAddress::LocalHost, 0);
    }
    return *server;
}

// What a screen reader should call a control of the window (its label as it
// reads), and whether it is tied to that label.
struct Named {
    const char* control;
    const char* name;
    bool tied = false;
};

struct Scene {
    std::string id;
    std::function<fw::Window&()> open;
    std::vector<Named> names;
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.id; }

// The palettes' tabs of a code type of each family: a family lays its own
// controls out on them.
std::vector<Scene> paletteTabs() {
    struct Family {
        const char* codeType;
        const char* id;
        std::vector<Named> dimensions, codeTab;
    };
    const Family families[] = {
        {"EAN-13", "EAN13", {}, {}},
        {"ITF-14", "ITF14", {}, {}},
        {"ISBN 13", "ISBN13", {}, {}},
        {"UPC-A", "UPCA", {}, {}},
        {"Code 39", "Code39", {}, {}},
        {"Intelligent Mail", "IntelligentMail", {}, {}},
        {"Code 128", "Code128", {}, {}},
        {"ISSN", "ISSN", {}, {}},
        {"Codabar", "Codabar", {}, {}},
        {"Royal Mail 4-State", "RoyalMail", {}, {}},
        // A value shown under its caption ("Version" over "3") names nothing below it.
        {"QR Code", "QRCode", {{"MeasUnits", "Units", true}}, {}},
        {"GS1-Databar Omnidirectional", "DataBar", {}, {}},
        {"Data Matrix", "DataMatrix", {}, {}},
    };
    std::vector<Scene> out;
    for (const Family& f : families) {
        const std::string type = f.codeType;
        const auto settings = [type](int t) {
            return [type, t]() -> fw::Window& {
                setProperty("pTNm", type);
                return tab(Module1::Window2(), Module1::Window2().TabPanel1, t);
            };
        };
        out.push_back({std::string("SettingsDimensions_") + f.id, settings(0), f.dimensions});
        out.push_back({std::string("SettingsData_") + f.id, settings(1), {}});
        out.push_back({std::string("SettingsAdjustment_") + f.id, settings(2), {}});
        out.push_back({std::string("TextCodeTab_") + f.id,
                       [type]() -> fw::Window& {
                           setProperty("pTNm", type);
                           return tab(Module1::Window3(), Module1::Window3().TabPanel1, 2);
                       },
                       f.codeTab});
    }
    return out;
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = [] {
        std::vector<Scene> all = {
        {"CodeWindow", [] () -> fw::Window& { return CodeWindow::instance(); },
         {{"DataField", "Code:", true}, {"DrawButton", "Draw"}}},
        {"SettingsDimensions", [] () -> fw::Window& { return tab(Module1::Window2(), Module1::Window2().TabPanel1, 0); },
         {{"MagField", "Magnification"}, {"WNField", "Wide/Narrow Ratio", true},
          {"RecHeightCheck", "Recommended Height", true}, {"HeightField", "Bar Height"}, {"MeasUnits", "Units", true},
          {"HeightMenu", "Bar Height or Overall Height"}}},
        {"SettingsData", [] () -> fw::Window& { return tab(Module1::Window2(), Module1::Window2().TabPanel1, 1); },
         {{"FixedLengthCheckBox", "Fixed Length", true}, {"VerifyMenu", "Check Digit", true},
          {"AlogorithmPopup", "Check Algorithm", true}}},
        {"SettingsAdjustment", [] () -> fw::Window& { return tab(Module1::Window2(), Module1::Window2().TabPanel1, 2); },
         {{"BWAField", "Bar Width Adjustment", true}, {"BearerField", "Bearer Bar Width", true},
          {"RecBearerCheck", "Recommended Width", true}}},
        {"TextFont", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 0); },
         {{"ShowLabelCheck", "Show Label", true}, {"HideHRCcheck", "Hide Human Readable", true},
          {"FontMenu", "Code Font", true}}},
        {"TextColor", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 1); },
         {{"BarsRadioButton", "Bars", true}, {"BGRadioButton", "Background", true}, {"OPrintCheck", "Overprint", true},
          {"GripField", "Grip", true}, {"ColorTabListBox", "Colors"}}},
        {"TextEAN", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 2); },
         {{"ShortCCheck", "Short Centre Bars", true}, {"ShGuardCheck", "Short Guard Bars", true},
          {"ShAddBarCheck", "Short Addon Bars", true}, {"MinCheck", "Minimize Length", true}}},
        {"TextTxt1", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 3); },
         {{"Offset1x", "Offset x", true}, {"Offset1y", "Offset y"}, {"RadioButton1", "Origin top left", true},
          {"RadioButton3", "Origin top right"}, {"RadioButton4", "Origin bottom right"}, {"Size1EditField", "Size"},
          {"DisclosureTriangle1", "Use barcode data", true}}},
        {"TextTxt2", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 4); },
         {{"Text2Field", "Text"}, {"Offset2y", "Offset y"}, {"RadioButton9", "Origin bottom left"}}},
        {"ColourEditor", [] () -> fw::Window& {
             tab(Module1::Window3(), Module1::Window3().TabPanel1, 1);
             Module1::Window3().EditCMYKBarColorButton.Push();
             return SetCMYKWindow::instance();
         },
         {{"CyanSlider", "Cyan", true}, {"CyanEditField", "Cyan"}, {"ColorNameField", "Name", true}}},
        {"CodeTypeSelection", [] () -> fw::Window& {
             APP::_CodeTypeMenuItem_Action();
             return BCSelWindow::instance();
         },
         {{"CodeTypeList", "Code types"}}},
        {"Preferences", [] () -> fw::Window& {
             APP::_SettingsPreferences_Action();
             return PrefsWindow::instance();
         },
         {{"OutlineCheck", "'Save' font as outlines:", true}, {"C39FullASCIIDelPopup", "C39 Full ASCII '127':", true}}},
        {"DebugWindow", [] () -> fw::Window& { return shown<DebugWindow>(); }, {}},
        {"AboutBox", [] () -> fw::Window& {
             APP::_AboutMenuItem_Action();
             return NoWindow::instance();
         },
         {}},
        {"Batch", [] () -> fw::Window& {
             BatchWindow::ShowFromMenu();
             return BatchWindow::instance();
         },
         {{"QtyField", "Qty", true}, {"DPIField", "D.P.I.", true}, {"IncMenu", "Increment amount", true}}},
        {"BatchIncrementAmount", [] () -> fw::Window& { return shown<BatchOther>(); },
         {{"EditField1", "Increment Amount", true}}},
        {"BatchProgress", [] () -> fw::Window& { return shown<BatProgWindow>(); }, {}},
        {"BatchBlanksCaution", [] () -> fw::Window& { return shown<SpaceAndBlankLineCaution>(); }, {}},
        {"DataImportDrawer1", [] () -> fw::Window& { return shown<DataimpDrawer>(); },
         {{"DataImpCheckbox", "Import text from barcode data", true}, {"FromMenu", "using digits", true},
          {"ToMenu", "to", true}}},
        {"DataImportDrawer2", [] () -> fw::Window& { return shown<DataimpDrawer2>(); }, {}},
        {"OrderFiles", [] () -> fw::Window& { return shown<LindqvelWindow>(); },
         {{"FilePopup", "File Type", true}}},
        {"ExportJPEG", [] () -> fw::Window& { return shown<jpegWindow>(); },
         {{"resolutionField", "Resolution:", true}, {"qualitySlider", "Quality:", true}}},
        {"ExportTIFF", [] () -> fw::Window& { return shown<tiffWindow>(); },
         {{"resolutionField", "Resolution:", true}}},
        {"FreeFormEditor", [] () -> fw::Window& { return payloadEditor(0); }, {{"MsgField", "Text:", true}}},
        {"URLEditor", [] () -> fw::Window& { return payloadEditor(1); }, {}},
        {"BookmarkEditor", [] () -> fw::Window& { return payloadEditor(2); },
         {{"TitleField", "Title:", true}, {"URLField", "URL:", true}}},
        {"TelephoneEditor", [] () -> fw::Window& { return payloadEditor(3); }, {{"DataField", "Tel:", true}}},
        {"VCalendarEditor", [] () -> fw::Window& { return payloadEditor(4); },
         {{"Titlef", "Event Title", true}, {"EndYear", "End Year (yyyy)"}, {"StartMonth", "Start Month", true},
          {"StartDay", "Start Day", true}, {"EndDay", "End Day"}, {"endmins", "End Minutes"}}},
        {"VCardEditor", [] () -> fw::Window& { return payloadEditor(5); },
         {{"CountryF", "Country", true}, {"ZipF", "Zip/Postcode", true}}},
        {"MECARDEditor", [] () -> fw::Window& { return payloadEditor(6); },
         {{"Data1", "First Name", true}, {"Data3", "Item 1 -blank-"}, {"PopupMenu3", "Item 1"}}},
        {"EmailEditor", [] () -> fw::Window& { return payloadEditor(7); }, {{"PhoneNoField", "email:", true}}},
        {"SMSEditor", [] () -> fw::Window& { return payloadEditor(8); },
         {{"PhoneNoField", "Tel:", true}, {"MsgField", "Message:", true}}},
        {"IntelligentMailEditor", [] () -> fw::Window& {
             setProperty("pTNm", "Intelligent Mail");
             CodeWindow::instance().QREditButton.Push();
             return USPSIMEditor::instance();
         },
         {{"ZIPField", "Delivery Point ZIP Code", true}}},
        {"CouponMainData", [] () -> fw::Window& {
             setProperty("pTNm", "GS1-Databar US Coupon");
             CodeWindow::instance().CouponButton.Push();
             return tab(Coupon::instance(), Coupon::instance().TabPanel1, 0);
         },
         {{"PPFC", "Primary Purchase Family Code", true}, {"PPRC", "Primary Purchase Requirement Code", true}}},
        {"CouponQualifyingPurchases", [] () -> fw::Window& {
             setProperty("pTNm", "GS1-Databar US Coupon");
             CodeWindow::instance().CouponButton.Push();
             return tab(Coupon::instance(), Coupon::instance().TabPanel1, 1);
         },
         {}},
        {"Code128Keyboard", [] () -> fw::Window& {
             setProperty("pTNm", "Code 128 Subset A");
             return shown<C128Keyboard>();
         },
         {{"Canvas1", "NUL"}, {"Canvas43", "Delete"}}},
        {"UPCACheckData", [] () -> fw::Window& { return inputWindow::Ask("036000291452"); }, {}},
        {"SaveCaution", [] () -> fw::Window& {
             UnsavedCaution::Raise(1);
             return UnsavedCaution::instance();
         },
         {}},
        {"FileNameCaution", [] () -> fw::Window& {
             CautionSheet::instance().ShowModalWithin(CodeWindow::instance());
             return CautionSheet::instance();
         },
         {}},
        {"ExtensionCaution", [] () -> fw::Window& { return shown<ExtensionCaution>(); }, {}},
        {"AddonDescription", [] () -> fw::Window& {
             AddonInfoCaution::ShowFor("Suggested retail price 3.99");
             return AddonInfoCaution::instance();
         },
         {}},
        {"ColourNameInUse", [] () -> fw::Window& { return shown<BadColorCaution>(); }, {}},
        {"BuiltInColour", [] () -> fw::Window& { return shown<BIColorCaution>(); }, {}},
        {"ColourRemoval", [] () -> fw::Window& { return shown<ColorCautionSheet>(); }, {}},
        {"CodeTableCaution", [] () -> fw::Window& { return shown<DelimWarning>(); }, {}},
        {"PrefsWarning", [] () -> fw::Window& {
             PrefsWarning::instance().WarningText.setText("The preferences held invalid values and were reset.");
             return shown<PrefsWarning>();
         },
         {}},
        {"RangeListCheck", [] () -> fw::Window& {
             UpdateModule::mySetUpdateServer("https://127.0.0.1:" + std::to_string(silentServer().serverPort()));
             UpdateModule::theUpdateCheckOn = true;
             return shown<UpdateWindow>();
         },
         {}},
        {"ReleaseOffer", [] () -> fw::Window& {
             DownloadWindow& w = DownloadWindow::instance();
             w.setTitle("A new version of VRX4 is available");
             w.MessageText.setText("VRX 4.9 can be downloaded.");
             UpdateModule::theXMLlist.Redim(5, 2);
             w.DownloadListBox.setVisible(true);
             w.myAddOfferRow(1, "VRX4  (FREE)", "4.9.0");
             w.Show();
             return w;
         },
         {}},
        {"RangeListOffer", [] () -> fw::Window& {
             ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
             w.myShowLists({{"978", "2024-01-01", "Newer", "https://127.0.0.1/978.xml"}});
             w.Show();
             return w;
         },
         {}},
    };
        for (Scene& s : paletteTabs()) all.push_back(std::move(s));
        return all;
    }();
    return all;
}

std::string str(const QString& s) { return s.toStdString(); }

std::string lineOf(std::string s) {
    s = fw::ReplaceAll(fw::ReplaceAll(s, "\r\n", " "), "\r", " ");
    return fw::Trim(fw::ReplaceAll(s, "\n", " "));
}

// The labels a screen reader is told name an object.
std::vector<QAccessibleInterface*> labelsOf(QAccessibleInterface* a) {
    std::vector<QAccessibleInterface*> out;
    for (const auto& r : a->relations(QAccessible::Label))
        if (r.first) out.push_back(r.first);
    return out;
}

// What Orca reads a control by: its name.
std::string spokenName(QAccessibleInterface* a) { return lineOf(str(a->text(QAccessible::Name))); }

// The controls the user works, as they show: the keys of the Code 128
// keyboard that carry a caption, a program's button drawn on a canvas (the
// picture that fills the About box is the box itself).
bool worked(const fw::Window& w, const fw::Control& c) {
    switch (c.kind()) {
        case fw::ControlKind::TextField:
        case fw::ControlKind::TextArea:
        case fw::ControlKind::PushButton:
        case fw::ControlKind::BevelButton:
        case fw::ControlKind::CheckBox:
        case fw::ControlKind::RadioButton:
        case fw::ControlKind::PopupMenu:
        case fw::ControlKind::ListBox:
        case fw::ControlKind::Slider:
        case fw::ControlKind::DisclosureTriangle:
            return true;
        case fw::ControlKind::ScrollBar:
            return c.acceptsFocus();
        case fw::ControlKind::Canvas: {
            if (auto* key = dynamic_cast<const tkdButton*>(&c)) return !key->Text.empty();
            const auto& canvas = static_cast<const fw::Canvas&>(c);
            const bool whole = c.width() >= w.width() && c.height() >= w.height();
            return c.acceptsFocus() || (canvas.MouseDown && !whole);
        }
        case fw::ControlKind::ImageWell:
            return bool(static_cast<const fw::ImageWell&>(c).MouseDown);
        default:
            return false;
    }
}

// The texts the window shows: its labels and the rows its menus show.
std::set<std::string> shownTexts(const fw::Window& w) {
    std::set<std::string> out;
    for (const fw::Control* c : w.controls()) {
        if (!c->effectivelyVisible()) continue;
        if (c->kind() == fw::ControlKind::StaticText) out.insert(lineOf(static_cast<const fw::StaticText*>(c)->text()));
        if (c->kind() == fw::ControlKind::PopupMenu) out.insert(lineOf(static_cast<const fw::PopupMenu*>(c)->text()));
    }
    out.erase("");
    return out;
}

// A name the control may rightly have: its own caption, a text its window
// shows (a grid's row and column together), what its window names it by
// where nothing names it on the screen, else its help tag.
bool rightName(const fw::Window& w, const fw::Control& c, const std::string& name, const std::set<std::string>& texts) {
    std::string own;
    if (c.kind() == fw::ControlKind::PushButton) own = static_cast<const fw::PushButton&>(c).caption();
    if (c.kind() == fw::ControlKind::BevelButton) own = static_cast<const fw::BevelButton&>(c).caption();
    if (c.kind() == fw::ControlKind::CheckBox) own = static_cast<const fw::CheckBox&>(c).caption();
    if (c.kind() == fw::ControlKind::RadioButton) own = static_cast<const fw::RadioButton&>(c).caption();
    if (!fw::Trim(own).empty()) return name == lineOf(own);
    if (name == c.accessibleName() || name == lineOf(c.helpTag())) return true;
    // A number or a sign the window shows (a value, a unit "%") names nothing.
    if (std::none_of(name.begin(), name.end(), [](unsigned char ch) { return std::isalpha(ch) || ch >= 0x80; }))
        return false;
    if (texts.count(name)) return true;
    const auto startsWith = [&name](const std::string& a) {
        return name.size() > a.size() && name.compare(0, a.size() + 1, a + " ") == 0;
    };
    for (const std::string& a : texts) {
        if (!startsWith(a)) continue;
        const std::string rest = name.substr(a.size() + 1);
        // The grid's row and column, or a button's place in a group ("Origin top left").
        if (texts.count(rest)) return true;
        if (c.kind() == fw::ControlKind::RadioButton &&
            (rest == "top left" || rest == "top right" || rest == "bottom left" || rest == "bottom right"))
            return true;
    }
    // The name the window gives the menu before it and the row it shows ("Item 1 Tel").
    for (const fw::Control* o : w.controls())
        if (!o->accessibleName().empty() && startsWith(o->accessibleName()) &&
            texts.count(name.substr(o->accessibleName().size() + 1)))
            return true;
    // A menu that says what the field after it holds, by the rows it offers.
    if (c.kind() == fw::ControlKind::PopupMenu) {
        const auto& menu = static_cast<const fw::PopupMenu&>(c);
        size_t at = 0;
        for (int64_t r = 0; r < menu.rowCount() && at != std::string::npos; ++r)
            if ((at = name.find(fw::Trim(menu.list(r)), at)) != std::string::npos) ++at;
        if (menu.rowCount() > 0 && at != std::string::npos) return true;
    }
    return false;
}

// The arrows beside a number field: arrows step the nearest field to their
// left on their line (with its unit, "16 pts", between them or not).
bool hasArrows(const fw::Window& w, const fw::TextField& f) {
    const auto line = [](const fw::Control& a, const fw::Control& b) {
        return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
    };
    for (const fw::Control* arrows : w.controls()) {
        if (arrows->kind() != fw::ControlKind::UpDownArrows || !arrows->effectivelyVisible()) continue;
        const fw::Control* nearest = nullptr;
        for (const fw::Control* c : w.controls()) {
            if (c->kind() != fw::ControlKind::TextField || !c->effectivelyVisible() ||
                c->parent() != arrows->parent() || !line(*c, *arrows) || c->left() >= arrows->left())
                continue;
            if (!nearest || c->left() > nearest->left()) nearest = c;
        }
        if (nearest == &f && arrows->left() - (f.left() + f.width()) <= 40) return true;
    }
    return false;
}

// What a control holds, as a screen reader reads it; "" when it matches the model.
std::string valueProblem(const fw::Window& w, const fw::Control& c, QAccessibleInterface* a, QWidget* widget) {
    const QAccessible::State state = a->state();
    switch (c.kind()) {
        case fw::ControlKind::TextField: {
            const auto& f = static_cast<const fw::TextField&>(c);
            QAccessibleTextInterface* t = a->textInterface();
            if (!t) return "no text";
            const QString shown = static_cast<QLineEdit*>(widget)->displayText();
            if (t->text(0, t->characterCount()) != shown)
                return "holds \"" + str(t->text(0, t->characterCount())) + "\"";
            if (!hasArrows(w, f)) return a->role() == QAccessible::EditableText ? "" : "not an editable text";
            if (a->role() != QAccessible::SpinBox) return "a number field that is no spin button";
            QAccessibleValueInterface* v = a->valueInterface();
            if (!v) return "a spin button with no value";
            if (!fw::Trim(f.text()).empty() && v->currentValue().toDouble() != fw::Val(f.text()))
                return "a spin button at " + str(v->currentValue().toString()) + " showing " + f.text();
            return "";
        }
        case fw::ControlKind::TextArea: {
            QAccessibleTextInterface* t = a->textInterface();
            if (!t) return "no text";
            return t->text(0, t->characterCount()) == static_cast<QPlainTextEdit*>(widget)->toPlainText() ? "" : "text";
        }
        case fw::ControlKind::CheckBox:
            if (a->role() != QAccessible::CheckBox) return "not a check box";
            return state.checked == static_cast<const fw::CheckBox&>(c).value() ? "" : "wrong checked state";
        case fw::ControlKind::RadioButton:
            if (a->role() != QAccessible::RadioButton) return "not a radio button";
            return state.checked == static_cast<const fw::RadioButton&>(c).value() ? "" : "wrong checked state";
        case fw::ControlKind::PopupMenu:
            return str(a->text(QAccessible::Value)) == static_cast<const fw::PopupMenu&>(c).text() ? "" : "value";
        case fw::ControlKind::Slider: {
            QAccessibleValueInterface* v = a->valueInterface();
            if (!v) return "no value";
            return v->currentValue().toLongLong() == static_cast<const fw::Slider&>(c).value() ? "" : "value";
        }
        default:
            return "";
    }
}

class AccessibleNames : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        ui::installHosts();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        settle();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
};

TEST_P(AccessibleNames, EveryControlIsNamedAsItsLabelReads) {
    const Scene& scene = GetParam();
    fw::Window& w = scene.open();
    settle();
    ASSERT_TRUE(w.visible()) << scene.id;
    QWidget* top = fw::qt::widgetOf(w);
    ASSERT_NE(top, nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(top);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(fw::Trim(str(window->text(QAccessible::Name))).empty()) << "the window has no name";
    EXPECT_TRUE(window->role() == QAccessible::Window || window->role() == QAccessible::Dialog)
        << "the window's role is " << int(window->role());

    const std::set<std::string> texts = shownTexts(w);
    std::set<std::string> labelTexts;
    for (const fw::Control* c : w.controls())
        if (c->kind() == fw::ControlKind::StaticText && c->effectivelyVisible())
            labelTexts.insert(lineOf(static_cast<const fw::StaticText*>(c)->text()));
    std::map<std::string, std::vector<const fw::Control*>> named;
    for (const fw::Control* c : w.controls()) {
        QWidget* widget = fw::qt::widgetOf(*c);
        if (!c->effectivelyVisible() || !worked(w, *c) || !widget || !widget->isVisible()) continue;
        SCOPED_TRACE(c->name());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr);
        const std::string name = spokenName(a);
        EXPECT_FALSE(name.empty()) << "unnamed";
        EXPECT_TRUE(name.empty() || rightName(w, *c, name, texts)) << "named \"" << name << "\"";
        EXPECT_EQ(valueProblem(w, *c, a, widget), "");
        if (!name.empty()) named[name].push_back(c);
        if (c->kind() == fw::ControlKind::PopupMenu) {
            // Named as its label reads, the row it shows its value (a menu of
            // one row shows all it offers).
            const auto& menu = static_cast<const fw::PopupMenu&>(*c);
            const std::vector<QAccessibleInterface*> ties = labelsOf(a);
            if (!ties.empty())
                EXPECT_NE(name.find(lineOf(str(ties.front()->text(QAccessible::Name)))), std::string::npos)
                    << "named \"" << name << "\" beside its label \"" << str(ties.front()->text(QAccessible::Name))
                    << "\"";
            if (menu.rowCount() > 1 && name == lineOf(menu.text()))
                EXPECT_TRUE(labelTexts.count(name)) << "named by the row it shows, \"" << name << "\"";
        }
        if (QAccessibleValueInterface* v = a->valueInterface()) {
            // A range of its limits, its value within it; of one value where
            // the control takes no other (it is greyed then).
            const QVariant least = v->minimumValue(), most = v->maximumValue(), now = v->currentValue();
            ASSERT_TRUE(least.isValid() && most.isValid()) << "no range";
            if (c->effectivelyEnabled())
                EXPECT_LT(least.toDouble(), most.toDouble()) << "a range of " << str(least.toString());
            else
                EXPECT_LE(least.toDouble(), most.toDouble());
            if (now.isValid() && c->effectivelyEnabled()) {
                EXPECT_GE(now.toDouble(), least.toDouble());
                EXPECT_LE(now.toDouble(), most.toDouble());
            }
            if (a->role() == QAccessible::SpinBox) EXPECT_GT(v->minimumStepSize().toDouble(), 0) << "no step";
        }
    }

    // No two controls share a name but where their labels read the same (a
    // box and the field it switches on, named by the label between them), or
    // the one is the menu that says what the other holds or the slider whose
    // value the other shows.
    const auto labelText = [](const fw::Control& c) {
        const fw::Control* l = fw::labelOf(c);
        return l ? lineOf(static_cast<const fw::StaticText*>(l)->text()) : std::string();
    };
    const auto shows = [](const fw::Control& x, const fw::Control& field) {
        if (field.kind() != fw::ControlKind::TextField) return false;
        if (x.kind() == fw::ControlKind::Slider) return field.left() > x.left() && std::abs(field.top() - x.top()) < 12;
        return x.kind() == fw::ControlKind::PopupMenu &&
               lineOf(static_cast<const fw::PopupMenu&>(x).text()) == lineOf(fw::accessibleName(field));
    };
    for (const auto& [name, controls] : named)
        for (size_t i = 1; i < controls.size(); ++i) {
            const fw::Control& x = *controls.at(0);
            const fw::Control& y = *controls.at(i);
            EXPECT_TRUE((!labelText(x).empty() && labelText(x) == labelText(y)) || shows(x, y) || shows(y, x))
                << x.name() << " and " << y.name() << " are both \"" << name << "\"";
        }

    // The tab that shows is the selected one.
    for (const fw::Control* c : w.controls()) {
        if (c->kind() != fw::ControlKind::TabPanel || !c->effectivelyVisible()) continue;
        const auto& panel = static_cast<const fw::TabPanel&>(*c);
        QTabBar* bar = fw::qt::widgetOf(panel)->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
        ASSERT_EQ(tabs->childCount(), panel.tabCount());
        for (int t = 0; t < tabs->childCount(); ++t) {
            QAccessibleInterface* tab = tabs->child(t);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_EQ(tab->state().selected, t == panel.value()) << "tab " << str(tab->text(QAccessible::Name));
        }
    }

    // The arrows beside the number fields are not met on the way through the window.
    std::set<const QObject*> arrows;
    for (const fw::Control* c : w.controls())
        if (c->kind() == fw::ControlKind::UpDownArrows)
            if (QWidget* aw = fw::qt::widgetOf(*c)) {
                arrows.insert(aw);
                for (QObject* b : aw->children()) arrows.insert(b);
            }
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        if (!a) return;
        EXPECT_FALSE(arrows.count(a->object()))
            << "the arrows " << str(a->object()->objectName()) << " are in the tree";
        for (int i = 0; i < a->childCount(); ++i) walk(a->child(i));
    };
    walk(window);

    for (const Named& n : scene.names) {
        SCOPED_TRACE(n.control);
        fw::Control* c = w.findControl(n.control);
        ASSERT_NE(c, nullptr);
        QWidget* widget = fw::qt::widgetOf(*c);
        ASSERT_TRUE(widget && widget->isVisible());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        EXPECT_EQ(spokenName(a), n.name);
        if (!n.tied) continue;
        const std::vector<QAccessibleInterface*> labels = labelsOf(a);
        ASSERT_FALSE(labels.empty()) << "tied to no label";
        EXPECT_NE(std::string(n.name).find(lineOf(str(labels.front()->text(QAccessible::Name)))), std::string::npos)
            << "tied to \"" << str(labels.front()->text(QAccessible::Name)) << "\"";
    }
}

// The handlers a button's gesture reached, where the test stands in for them
// (a button's own would open and close windows).
std::string heard;

// What the program holds after a gesture: each control of each window shown
// (what it holds, whether it shows and works), and the undo it would offer.
std::string programState() {
    std::ostringstream out;
    out << "heard: " << heard << "\n";
    for (const fw::Window* w : fw::allWindows()) {
        if (!w->visible()) continue;
        out << w->name() << "\n";
        for (const fw::Control* c : w->controls()) {
            out << "  " << c->name() << (c->effectivelyVisible() ? "" : " hidden")
                << (c->effectivelyEnabled() ? "" : " greyed") << ": ";
            switch (c->kind()) {
                case fw::ControlKind::TextField:
                case fw::ControlKind::TextArea:
                    out << static_cast<const fw::TextControl*>(c)->text();
                    break;
                case fw::ControlKind::CheckBox:
                    out << static_cast<const fw::CheckBox*>(c)->value();
                    break;
                case fw::ControlKind::RadioButton:
                    out << static_cast<const fw::RadioButton*>(c)->value();
                    break;
                case fw::ControlKind::DisclosureTriangle:
                    out << static_cast<const fw::DisclosureTriangle*>(c)->value();
                    break;
                case fw::ControlKind::BevelButton:
                    out << static_cast<const fw::BevelButton*>(c)->value();
                    break;
                case fw::ControlKind::PopupMenu:
                    out << static_cast<const fw::PopupMenu*>(c)->listIndex();
                    break;
                case fw::ControlKind::ListBox:
                    out << static_cast<const fw::ListBox*>(c)->listIndex();
                    break;
                case fw::ControlKind::TabPanel:
                    out << static_cast<const fw::TabPanel*>(c)->value();
                    break;
                default:
                    break;
            }
            out << "\n";
        }
    }
    out << "undo: " << APP::EditUndoText << "\n";
    return out.str();
}

// The lines of `a` that `b` holds otherwise, and b's.
std::string changes(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string out, p, q;
    while (std::getline(x, p) && std::getline(y, q))
        if (p != q) out += "  " + p + "\n  " + q + "\n";
    return out;
}

// A gesture of the mouse and the screen reader's action that should do what
// it does, with the click that puts the program back as it was before both.
struct Trial {
    std::string what;
    std::function<void()> click, action, back;
};

QAccessibleActionInterface* actionsOf(QAccessibleInterface* a) { return a ? a->actionInterface() : nullptr; }

// Runs an action the interface offers.
std::function<void()> act(QAccessibleInterface* a, QString action) {
    return [a, action] {
        ASSERT_TRUE(actionsOf(a) && actionsOf(a)->actionNames().contains(action)) << str(action) << " not offered";
        actionsOf(a)->doAction(action);
    };
}

// The menu's list opened by the action, and the row chosen in it with the keys.
std::function<void()> openAndChoose(QAccessibleInterface* a, QString action, QComboBox* combo, int row) {
    return [a, action, combo, row] {
        act(a, action)();
        ASSERT_TRUE(vrxtest::waitUntil([combo] { return combo->view()->isVisible(); })) << "the list is not open";
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    };
}

// The trials of one control: each action a screen reader offers on it and
// the click it stands for.
std::vector<Trial> trialsOf(fw::Window& w, fw::Control& c) {
    using vrxtest::pointer::click;
    std::vector<Trial> out;
    QWidget* widget = fw::qt::widgetOf(c);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    const QStringList offered = actionsOf(a) ? actionsOf(a)->actionNames() : QStringList();
    const auto clickIt = [widget] { click(widget); };
    const auto clickMiddle = [widget] { click(widget, widget->rect().center()); };
    switch (c.kind()) {
        case fw::ControlKind::CheckBox:
        case fw::ControlKind::DisclosureTriangle:
            for (const QString& name : offered)
                if (name != QAccessibleActionInterface::setFocusAction())
                    out.push_back({str(name), clickIt, act(a, name), clickIt});
            break;
        case fw::ControlKind::RadioButton: {
            // The button that is on takes the group back.
            if (static_cast<fw::RadioButton&>(c).value()) break;
            QWidget* on = nullptr;
            for (fw::Control* o : w.controls())
                if (o != &c && o->kind() == fw::ControlKind::RadioButton && o->parent() == c.parent() &&
                    o->panelIndex() == c.panelIndex() && static_cast<fw::RadioButton*>(o)->value())
                    on = fw::qt::widgetOf(*o);
            if (on)
                out.push_back(
                    {"Press", clickIt, act(a, QAccessibleActionInterface::pressAction()), [on] { click(on); }});
            break;
        }
        case fw::ControlKind::TabPanel: {
            auto& panel = static_cast<fw::TabPanel&>(c);
            QTabBar* bar = widget->findChild<QTabBar*>();
            QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
            const int shown = int(panel.value());
            const auto clickTab = [bar](int t) { return [bar, t] { click(bar, bar->tabRect(t).center()); }; };
            for (int t = 0; t < bar->count(); ++t)
                if (t != shown)
                    out.push_back({"Press on tab " + str(bar->tabText(t)), clickTab(t),
                                   act(tabs->child(t), QAccessibleActionInterface::pressAction()), clickTab(shown)});
            break;
        }
        case fw::ControlKind::PopupMenu: {
            auto* combo = static_cast<QComboBox*>(widget);
            const int shown = combo->currentIndex(), other = (shown + 1) % std::max(1, combo->count());
            if (combo->count() < 2 || shown < 0) break;
            const auto choose = [combo](int row) { return [combo, row] { vrxtest::pointer::chooseRow(combo, row); }; };
            for (const QString& name :
                 {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()})
                out.push_back({str(name) + " and a row chosen", choose(other), openAndChoose(a, name, combo, other),
                               choose(shown)});
            break;
        }
        case fw::ControlKind::TextField: {
            // A spin button's steps are its arrows' clicks.
            fw::UpDownArrows* arrows = fw::arrowsOf(static_cast<fw::TextField&>(c));
            if (!arrows || !offered.contains(QAccessibleActionInterface::increaseAction())) break;
            QWidget* arrowsWidget = fw::qt::widgetOf(*arrows);
            const QList<QToolButton*> halves = arrowsWidget->findChildren<QToolButton*>();
            QToolButton* up = nullptr;
            QToolButton* down = nullptr;
            for (QToolButton* b : halves) (b->arrowType() == Qt::UpArrow ? up : down) = b;
            if (!up || !down) {
                ADD_FAILURE() << "the arrows have no halves";
                break;
            }
            const auto clickOn = [](QWidget* b) { return [b] { click(b, b->rect().center()); }; };
            out.push_back(
                {"Increase", clickOn(up), act(a, QAccessibleActionInterface::increaseAction()), clickOn(down)});
            out.push_back(
                {"Decrease", clickOn(down), act(a, QAccessibleActionInterface::decreaseAction()), clickOn(up)});
            break;
        }
        case fw::ControlKind::ListBox: {
            auto& list = static_cast<fw::ListBox&>(c);
            auto* tree = static_cast<QTreeWidget*>(widget);
            QAccessibleTableInterface* table = a->tableInterface();
            const int shown = int(list.listIndex()), other = shown + 1 < list.rowCount() ? shown + 1 : 0;
            if (!table || shown < 0 || list.rowCount() < 2 || other == shown) break;
            const auto clickRow = [tree](int r) {
                return [tree, r] {
                    const QRect line = tree->visualItemRect(tree->topLevelItem(r));
                    click(tree->viewport(), QPoint(tree->columnWidth(0) / 2, line.center().y()));
                };
            };
            QAccessibleInterface* cell = table->cellAt(other, 0);
            for (const QString& name : actionsOf(cell) ? actionsOf(cell)->actionNames() : QStringList())
                out.push_back({str(name) + " on a row", clickRow(other), act(cell, name), clickRow(shown)});
            break;
        }
        case fw::ControlKind::PushButton:
        case fw::ControlKind::BevelButton:
        case fw::ControlKind::Canvas:
        case fw::ControlKind::ImageWell:
            for (const QString& name : offered)
                if (name != QAccessibleActionInterface::setFocusAction())
                    out.push_back({str(name), clickMiddle, act(a, name), [] { heard.clear(); }});
            break;
        default:
            break;
    }
    return out;
}

// The handlers of a button, a key drawn on a canvas or a picture, which the
// test hears in their place while it stands.
class StandIn {
public:
    explicit StandIn(fw::Control& c) : control(c) {
        const auto down = [](const char* what) {
            return [what](int, int) {
                heard += what;
                return true;
            };
        };
        if (auto* b = dynamic_cast<fw::PushButton*>(&c)) {
            action = std::exchange(b->Action, [] { heard += "Action "; });
        } else if (auto* b = dynamic_cast<fw::BevelButton*>(&c)) {
            action = std::exchange(b->Action, [] { heard += "Action "; });
            mouseDown = std::exchange(b->MouseDown, [](int, int) {
                heard += "MouseDown ";
                return false;
            });
        } else if (auto* k = dynamic_cast<fw::Canvas*>(&c); k && k->MouseDown) {
            mouseDown = std::exchange(k->MouseDown, down("MouseDown "));
            mouseUp = std::exchange(k->MouseUp, [](int, int) { heard += "MouseUp "; });
        } else if (auto* i = dynamic_cast<fw::ImageWell*>(&c); i && i->MouseDown) {
            mouseDown = std::exchange(i->MouseDown, down("MouseDown "));
        }
    }
    ~StandIn() {
        if (auto* b = dynamic_cast<fw::PushButton*>(&control)) b->Action = action;
        if (auto* b = dynamic_cast<fw::BevelButton*>(&control)) {
            b->Action = action;
            b->MouseDown = mouseDown;
        }
        if (auto* k = dynamic_cast<fw::Canvas*>(&control); k && mouseDown) {
            k->MouseDown = mouseDown;
            k->MouseUp = mouseUp;
        }
        if (auto* i = dynamic_cast<fw::ImageWell*>(&control); i && mouseDown) i->MouseDown = mouseDown;
        heard.clear();
    }
    fw::Control& control;
    std::function<void()> action;
    std::function<bool(int, int)> mouseDown;
    std::function<void(int, int)> mouseUp;
};

// A screen reader's actions do what the click they stand for does: the same
// handlers run (the undo a box's press records, the controls a box frees),
// and the program is left as the click leaves it.
TEST_P(AccessibleNames, EveryActionDoesWhatAClickDoes) {
    const Scene& scene = GetParam();
    fw::Window& w = scene.open();
    settle();
    ASSERT_TRUE(w.visible()) << scene.id;
    // The extra texts' controls work while their text is on.
    if (&w == &Module1::Window3()) {
        Module1::Window3().ETCheck.setValue(true);
        Module1::Window3().ET2Check.setValue(true);
        settle();
    }
    std::vector<std::string> names;
    for (const fw::Control* c : w.controls()) names.push_back(c->name());
    for (const std::string& name : names) {
        fw::Control* c = w.findControl(name);
        QWidget* widget = c ? fw::qt::widgetOf(*c) : nullptr;
        if (!c || !w.visible() || !c->effectivelyVisible() || !c->effectivelyEnabled() || !widget ||
            !widget->isVisible())
            continue;
        const StandIn standIn(*c);
        for (const Trial& t : trialsOf(w, *c)) {
            SCOPED_TRACE(c->name() + ": " + t.what);
            const auto fresh = [] {
                // Each gesture is a new one: the undo records it afresh.
                APP::EditUndoText = "Can't Undo";
                Module1::OKToRecordForUndo = true;
            };
            // From where the click and the click back come round again (a
            // change of units and back rounds the values once).
            std::string from, clicked;
            bool round = false;
            for (int tries = 0; tries < 3 && !round; ++tries) {
                fresh();
                from = programState();
                t.click();
                settle();
                clicked = programState();
                fresh();
                t.back();
                settle();
                fresh();
                round = programState() == from;
            }
            if (!round) {
                ADD_FAILURE() << "the click does not come back:\n" << changes(from, programState());
                continue;
            }
            t.action();
            EXPECT_TRUE(vrxtest::waitUntil([&] { return programState() == clicked; }))
                << "where a click leaves\n"
                << changes(programState(), clicked);
            fresh();
            t.back();
            settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, AccessibleNames, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.id); });

// The palettes' tabs are checked for a code type of every family of the
// family table: a family that paletteTabs leaves out would go unchecked.
class PaletteTabsOfEveryFamily : public AccessibleNames {};

TEST_F(PaletteTabsOfEveryFamily, EachFamilyHasACodeTypeInTheList) {
    std::set<int64_t> listed;
    for (const Scene& s : scenes()) {
        if (s.id.rfind("SettingsDimensions_", 0) != 0) continue;
        s.open();
        listed.insert(Module1::CodeTypeNumber);
    }
    for (const family::Row& r : family::rows())
        EXPECT_TRUE(listed.count(r.id)) << "family " << r.id << " has no code type in paletteTabs";
}

class WhatTheyTell : public AccessibleNames {
protected:
    static QAccessibleInterface* of(const fw::Control& c) {
        QWidget* w = fw::qt::widgetOf(c);
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    static void draw(const std::string& data) {
        CodeWindow& cw = CodeWindow::instance();
        cw.DataField.setText(data);
        if (cw.DrawButton.enabled()) cw.DrawButton.Push();
    }
};

// The preview says what it shows: the code type and the data of the symbol,
// or the messages it shows in its place.
TEST_F(WhatTheyTell, ThePreviewIsDescribedByWhatItShows) {
    setProperty("pTNm", "EAN-13");
    CodeWindow& cw = CodeWindow::instance();
    struct Case {
        const char* data;
        const char* shows;
    };
    const Case cases[] = {
        {"4006381333931", "EAN-13: 4006381333931"},
        {"4006381333932", "The check digit  '2'  is not correct"},
        {"", "The barcode must contain 13 digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        draw(c.data);
        QAccessibleInterface* preview = of(cw.CodeDisplay);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(vrxtest::waitUntil([&] { return str(preview->text(QAccessible::Description)) == c.shows; }))
            << "described as \"" << str(preview->text(QAccessible::Description)) << "\"";
        EXPECT_EQ(str(preview->text(QAccessible::Name)), "Preview");
        EXPECT_EQ(preview->role(), QAccessible::Graphic);
    }
}

// A colour's swatch in the colour lists is named by the colour's name.
TEST_F(WhatTheyTell, ASwatchSaysItsColour) {
    tab(Module1::Window3(), Module1::Window3().TabPanel1, 1);
    Module1::Window3().EditCMYKBarColorButton.Push();
    settle();
    for (fw::ListBox* list : {&Module1::Window3().ColorTabListBox, &SetCMYKWindow::instance().ColorListBox}) {
        SCOPED_TRACE(list->name());
        QAccessibleInterface* a = of(*list);
        ASSERT_NE(a, nullptr);
        QAccessibleTableInterface* table = a->tableInterface();
        ASSERT_NE(table, nullptr);
        ASSERT_GE(list->rowCount(), 6);
        for (int64_t r = 0; r < list->rowCount(); ++r) {
            QAccessibleInterface* swatch = table->cellAt(int(r), 1);
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(str(swatch->text(QAccessible::Name)), list->cell(r, 0)) << "row " << r;
        }
    }
}

// A number field's spin button steps as its arrows step it, and takes a value
// set as one typed in; a radio button is chosen as Space chooses it.
TEST_F(WhatTheyTell, NumberFieldsStepAndRadioButtonsChooseAsTheirControlsDo) {
    WindowTwo& w2 = Module1::Window2();
    tab(w2, w2.TabPanel1, 0);
    settle();
    QAccessibleInterface* mag = of(w2.MagField);
    ASSERT_NE(mag, nullptr);
    ASSERT_EQ(mag->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = mag->valueInterface();
    QAccessibleActionInterface* actions = mag->actionInterface();
    ASSERT_TRUE(value && actions);
    const double before = value->currentValue().toDouble();
    actions->doAction(QAccessibleActionInterface::increaseAction());
    settle();
    EXPECT_GT(value->currentValue().toDouble(), before);
    EXPECT_EQ(value->currentValue().toDouble(), fw::Val(w2.MagField.text()));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    settle();
    EXPECT_EQ(value->currentValue().toDouble(), before);
    value->setCurrentValue(150);
    settle();
    EXPECT_EQ(fw::Val(w2.MagField.text()), 150);

    WindowThree& w3 = Module1::Window3();
    tab(w3, w3.TabPanel1, 1);
    settle();
    const bool bars = w3.BarsRadioButton.value();
    fw::RadioButton& other = bars ? w3.BGRadioButton : w3.BarsRadioButton;
    QAccessibleInterface* radio = of(other);
    ASSERT_NE(radio, nullptr);
    EXPECT_FALSE(radio->state().checked);
    radio->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_TRUE(other.value());
    EXPECT_TRUE(radio->state().checked);
    EXPECT_FALSE(of(bars ? w3.BarsRadioButton : w3.BGRadioButton)->state().checked);
}

// A number field tells the range its arrows keep to: EAN-13's
// magnification is printed from 80 % to 200 %, stepped by 5, and a step at
// either end stays there.
TEST_F(WhatTheyTell, ANumberFieldsRangeIsItsLimits) {
    setProperty("pTNm", "EAN-13");
    WindowTwo& w2 = Module1::Window2();
    tab(w2, w2.TabPanel1, 0);
    settle();
    QAccessibleInterface* field = of(w2.MagField);
    ASSERT_NE(field, nullptr);
    QAccessibleValueInterface* mag = field->valueInterface();
    ASSERT_NE(mag, nullptr);
    EXPECT_EQ(mag->minimumValue().toDouble(), 80);
    EXPECT_EQ(mag->maximumValue().toDouble(), 200);
    EXPECT_EQ(mag->minimumStepSize().toDouble(), 5);
    struct Case {
        double at;
        QString step;
    };
    const Case cases[] = {{200, QAccessibleActionInterface::increaseAction()},
                          {80, QAccessibleActionInterface::decreaseAction()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        mag->setCurrentValue(c.at);
        settle();
        field->actionInterface()->doAction(c.step);
        settle();
        EXPECT_EQ(mag->currentValue().toDouble(), c.at) << "stepped past its end";
    }
}

// Names that say which control they are where one label stands for several:
// the grid's second row, the item rows of the MeCard editor by the kind
// chosen, the field after a box.
TEST_F(WhatTheyTell, NamesSayWhichControlTheyAre) {
    struct Case {
        const char* scene;
        std::function<fw::Window&()> open;
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"the fixed length of a fixed-length code type",
         []() -> fw::Window& {
             setProperty("pTNm", "EAN-13");
             return tab(Module1::Window2(), Module1::Window2().TabPanel1, 1);
         },
         "FixedLengthField", "Fixed Length Characters"},
        {"a size menu of two rows",
         []() -> fw::Window& {
             setProperty("pTNm", "Code 39");
             return tab(Module1::Window2(), Module1::Window2().TabPanel1, 0);
         },
         "MagMenu", "Magnification or Narrow Bar"},
        {"a MeCard item of a kind",
         []() -> fw::Window& {
             fw::Window& w = payloadEditor(6);
             static_cast<fw::PopupMenu*>(w.findControl("PopupMenu4"))->setListIndex(1);
             return w;
         },
         "Data4", "Item 2 Tel"},
        {"the vCalendar's end", []() -> fw::Window& { return payloadEditor(4); }, "endhour", "End Hour"},
        {"the preview's scroll",
         []() -> fw::Window& {
             CodeWindow& cw = CodeWindow::instance();
             cw.vScrollBar.setMaximum(100);
             cw.hScrollBar.setMaximum(100);
             return cw;
         },
         "hScrollBar", "Preview left and right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        fw::Window& w = c.open();
        settle();
        fw::Control* control = w.findControl(c.control);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* a = of(*control);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(spokenName(a), c.name);
    }
}

// Escape in the free-form editor's text is the editor's Cancel: the window
// goes and the text keeps no character for the key.
TEST_F(WhatTheyTell, EscapeInTheFreeFormTextCancelsTheEditor) {
    fw::Window& editor = payloadEditor(0);
    ASSERT_EQ(&editor, &FreeFormWindow::instance());
    FreeFormWindow& f = FreeFormWindow::instance();
    settle();
    f.MsgField.setText("hello");
    f.MsgField.SetFocus();
    QWidget* text = fw::qt::widgetOf(f.MsgField);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(vrxtest::waitUntil([&] { return text->isVisible(); }));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(vrxtest::waitUntil([&] { return !f.visible(); })) << "the editor stayed";
    EXPECT_EQ(f.MsgField.text(), "hello");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(text)->toPlainText(), "hello");
}

}  // namespace
