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

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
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
#include "views/window_scenes.h"

namespace {

using namespace vrxtest::scenes;

// The labels a screen reader is told name an object.
std::vector<QAccessibleInterface*> labelsOf(QAccessibleInterface* a) {
    std::vector<QAccessibleInterface*> out;
    for (const auto& r : a->relations(QAccessible::Label))
        if (r.first) out.push_back(r.first);
    return out;
}

// What Orca reads a control by: its name; a menu by its label (its name is
// the row it shows).
std::string spokenName(QAccessibleInterface* a) {
    if (a->role() == QAccessible::ComboBox) {
        const std::vector<QAccessibleInterface*> labels = labelsOf(a);
        return labels.empty() ? "" : lineOf(str(labels.front()->text(QAccessible::Name)));
    }
    return lineOf(str(a->text(QAccessible::Name)));
}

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
        if (c->kind() == fw::ControlKind::StaticText) {
            const std::string text = lineOf(static_cast<const fw::StaticText*>(c)->text());
            out.insert(text);
            // A label that says which control of a line it is ("L :") names it
            // after the line's label ("H Gauges L").
            if (!text.empty() && text.back() == ':') out.insert(fw::Trim(text.substr(0, text.size() - 1)));
        }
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

class AccessibleNames : public WindowsUp {};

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
        // A screen reader reads the label a radio button is tied to as the
        // name of its group, and would say a button's own label twice.
        if (c->kind() == fw::ControlKind::RadioButton) EXPECT_TRUE(labelsOf(a).empty()) << "tied to a label";
        if (c->kind() == fw::ControlKind::PopupMenu) {
            // Named by the row it shows, labelled by one label, which is no
            // list of its rows.
            const auto& menu = static_cast<const fw::PopupMenu&>(*c);
            EXPECT_EQ(lineOf(str(a->text(QAccessible::Name))), lineOf(menu.text()));
            EXPECT_EQ(labelsOf(a).size(), 1u) << "labels";
            if (menu.rowCount() > 1) {
                const std::string first = lineOf(menu.list(0)), second = lineOf(menu.list(1));
                EXPECT_FALSE(first.size() > 2 && second.size() > 2 && name.find(first) != std::string::npos &&
                             name.find(second) != std::string::npos)
                    << "labelled by its rows, \"" << name << "\"";
            }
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

// A screen reader's actions do what the click they stand for does: the same
// handlers run (the undo a box's press records, the controls a box frees),
// and the program is left as the click leaves it.
TEST_P(AccessibleNames, EveryActionDoesWhatAClickDoes) {
    const Scene& scene = GetParam();
    fw::Window& w = scene.open();
    settle();
    ASSERT_TRUE(w.visible()) << scene.id;
    tryEveryControl(w, [](fw::Window& w, fw::Control& c) { return trialsOf(w, c, inThisProcess()); });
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

// The scenes open every window the program declares: a window class of
// src/ui that no scene opens would go unread, here and over the bus. (A
// class others derive from stands for them.)
class EveryWindowOfTheProgram : public AccessibleNames {};

std::set<std::string> windowClassesDeclared() {
    const std::regex declared(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))");
    std::map<std::string, std::string> baseOf;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VRX_SOURCE_DIR) + "/src/ui")) {
        if (e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), declared); m != std::sregex_iterator(); ++m)
            baseOf[(*m)[1]] = (*m)[2];
    }
    const auto isWindow = [&](std::string c) {
        for (size_t steps = 0; steps < baseOf.size() && baseOf.count(c); ++steps) {
            c = baseOf.at(c);
            if (c == "fw::Window") return true;
        }
        return false;
    };
    std::set<std::string> out, bases;
    for (const auto& [c, base] : baseOf)
        if (isWindow(c)) {
            out.insert(c);
            bases.insert(base);
        }
    for (const std::string& b : bases) out.erase(b);
    return out;
}

TEST_F(EveryWindowOfTheProgram, IsOpenedByAScene) {
    const std::set<std::string> declared = windowClassesDeclared();
    ASSERT_GT(declared.size(), 20u) << "the window classes were not found in src/ui";
    std::set<std::string> opened;
    for (const Scene& s : scenes()) {
        if (s.id.find('_') != std::string::npos) continue;  // a palette for a family: its window opened already
        windowsDown();
        windowsUp();
        fw::Window& w = s.open();
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
        opened.insert(status == 0 && name ? name : typeid(w).name());
        std::free(name);
    }
    for (const std::string& c : declared) EXPECT_TRUE(opened.count(c)) << c << " is opened by no scene";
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
         "MagMenu", "Size"},
        {"a size menu of one row",
         []() -> fw::Window& {
             setProperty("pTNm", "EAN-13");
             return tab(Module1::Window2(), Module1::Window2().TabPanel1, 0);
         },
         "MagMenu", "Size"},
        {"a gauge after the line's label",
         []() -> fw::Window& {
             setProperty("pTNm", "ITF-14");
             return tab(Module1::Window3(), Module1::Window3().TabPanel1, 2);
         },
         "RGuagePopup", "H Gauges R"},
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
