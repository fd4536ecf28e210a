// The windows the screen-reader tests walk, and what the program holds (see
// window_scenes.h).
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
#include "document/DocumentModule.h"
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
#include "views/window_scenes.h"

namespace vrxtest::scenes {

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

fw::Window& payloadEditor(int row) {
    setProperty("pTNm", "QR Code");
    CodeWindow& cw = CodeWindow::instance();
    cw.FormatMenu.setListIndex(row);
    cw.QREditButton.Push();
    return *fw::frontWindow();
}

fw::Window& tab(fw::Window& w, fw::TabPanel& tabs, int t) {
    w.Show();
    tabs.setValue(t);
    return w;
}

void PrintTo(const Scene& s, std::ostream* os) { *os << s.id; }

std::string str(const QString& s) { return s.toStdString(); }

std::string lineOf(std::string s) {
    s = fw::ReplaceAll(fw::ReplaceAll(s, "\r\n", " "), "\r", " ");
    return fw::Trim(fw::ReplaceAll(s, "\n", " "));
}

namespace {

template <typename W>
fw::Window& shown() {
    W::instance().Show();
    return W::instance();
}

// The Code 128 keyboard turned to the page of its button: each page lays
// its own captions on the keys, and leaves its own keys blank.
fw::Window& keyboardPage(fw::RadioButton C128Keyboard::*page) {
    setProperty("pTNm", "Code 128 Subset A");
    C128Keyboard& k = static_cast<C128Keyboard&>(shown<C128Keyboard>());
    (k.*page).setValue(true);
    return k;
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

// The palettes' tabs and the code window with a code type of each family: a
// family lays its own controls out on them.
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
        // The code window lays a family's own controls out too (the payload
        // format menu and its Edit button of a QR Code).
        out.push_back({std::string("CodeWindow_") + f.id,
                       [type]() -> fw::Window& {
                           setProperty("pTNm", type);
                           return CodeWindow::instance();
                       },
                       {}});
    }
    return out;
}

}  // namespace

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = [] {
        std::vector<Scene> all = {
        {"CodeWindow", [] () -> fw::Window& { return CodeWindow::instance(); },
         {{"DataField", "Code:", true}, {"DrawButton", "Draw"}}},
        {"SettingsDimensions", [] () -> fw::Window& { return tab(Module1::Window2(), Module1::Window2().TabPanel1, 0); },
         {{"MagField", "Magnification"}, {"WNField", "Wide/Narrow Ratio", true},
          {"RecHeightCheck", "Recommended Height", true}, {"HeightField", "Bar Height"}, {"MeasUnits", "Units", true},
          {"HeightMenu", "Height"}}},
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
         {{"BarsRadioButton", "Bars"}, {"BGRadioButton", "Background"}, {"OPrintCheck", "Overprint", true},
          {"GripField", "Grip", true}, {"ColorTabListBox", "Colors"}}},
        {"TextEAN", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 2); },
         {{"ShortCCheck", "Short Centre Bars", true}, {"ShGuardCheck", "Short Guard Bars", true},
          {"ShAddBarCheck", "Short Addon Bars", true}, {"MinCheck", "Minimize Length", true}}},
        {"TextTxt1", [] () -> fw::Window& { return tab(Module1::Window3(), Module1::Window3().TabPanel1, 3); },
         {{"Offset1x", "Offset x", true}, {"Offset1y", "Offset y"}, {"RadioButton1", "Origin top left"},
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
        {"Code128KeyboardUppercase", [] () -> fw::Window& { return keyboardPage(&C128Keyboard::UpperButton); }, {}},
        {"Code128KeyboardLowercase", [] () -> fw::Window& { return keyboardPage(&C128Keyboard::LowerButton); }, {}},
        {"Code128KeyboardOthers", [] () -> fw::Window& { return keyboardPage(&C128Keyboard::OthersButton); }, {}},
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

std::string heard;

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
    Module1::SaveFileData();
    out << "document:\n" << Module1::SaveList << "\n";
    return out.str();
}

std::string changes(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string out, p, q;
    while (std::getline(x, p) && std::getline(y, q))
        if (p != q) out += "  " + p + "\n  " + q + "\n";
    return out;
}

namespace {

QAccessibleActionInterface* actionsOf(QAccessibleInterface* a) { return a ? a->actionInterface() : nullptr; }

}  // namespace

Reader inThisProcess() {
    return {[](QAccessibleInterface* a, const QString& action) {
        ASSERT_TRUE(actionsOf(a) && actionsOf(a)->actionNames().contains(action)) << str(action) << " not offered";
        actionsOf(a)->doAction(action);
    }};
}

namespace {

// Runs an action the interface offers.
std::function<void()> act(const Reader& reader, QAccessibleInterface* a, QString action) {
    return [reader, a, action] { reader.act(a, action); };
}

// The menu's list opened by the action, and the row chosen in it with the keys.
std::function<void()> openAndChoose(const Reader& reader, QAccessibleInterface* a, QString action, QComboBox* combo,
                                    int row) {
    return [reader, a, action, combo, row] {
        reader.act(a, action);
        ASSERT_TRUE(vrxtest::waitUntil([combo] { return combo->view()->isVisible(); })) << "the list is not open";
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    };
}

}  // namespace

std::vector<Trial> trialsOf(fw::Window& w, fw::Control& c, const Reader& reader) {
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
                    out.push_back({str(name), clickIt, act(reader, a, name), clickIt});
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
                    {"Press", clickIt, act(reader, a, QAccessibleActionInterface::pressAction()), [on] { click(on); }});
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
                                   act(reader, tabs->child(t), QAccessibleActionInterface::pressAction()),
                                   clickTab(shown)});
            break;
        }
        case fw::ControlKind::PopupMenu: {
            auto* combo = static_cast<QComboBox*>(widget);
            const int shown = combo->currentIndex(), other = (shown + 1) % std::max(1, combo->count());
            if (combo->count() < 2 || shown < 0) break;
            const auto choose = [combo](int row) { return [combo, row] { vrxtest::pointer::chooseRow(combo, row); }; };
            for (const QString& name :
                 {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()})
                out.push_back({str(name) + " and a row chosen", choose(other),
                               openAndChoose(reader, a, name, combo, other), choose(shown)});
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
                {"Increase", clickOn(up), act(reader, a, QAccessibleActionInterface::increaseAction()), clickOn(down)});
            out.push_back(
                {"Decrease", clickOn(down), act(reader, a, QAccessibleActionInterface::decreaseAction()), clickOn(up)});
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
                out.push_back({str(name) + " on a row", clickRow(other), act(reader, cell, name), clickRow(shown)});
            break;
        }
        case fw::ControlKind::PushButton:
        case fw::ControlKind::BevelButton:
        case fw::ControlKind::Canvas:
        case fw::ControlKind::ImageWell:
            for (const QString& name : offered)
                if (name != QAccessibleActionInterface::setFocusAction())
                    out.push_back({str(name), clickMiddle, act(reader, a, name), [] { heard.clear(); }});
            break;
        default:
            break;
    }
    return out;
}

void tryEveryControl(fw::Window& w, const std::function<std::vector<Trial>(fw::Window&, fw::Control&)>& trials) {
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
        for (const Trial& t : trials(w, *c)) {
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
                if (t.mustComeBack) ADD_FAILURE() << "the click does not come back:\n" << changes(from, programState());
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

StandIn::StandIn(fw::Control& c) : control(c) {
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

StandIn::~StandIn() {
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

void windowsUp() {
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

void windowsDown() {
    fw::setMessageAnswerer(nullptr);
    fw::destroyAllWindows();
    fw::setViewsEnabled(false);
}

}  // namespace vrxtest::scenes
