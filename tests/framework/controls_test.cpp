// Event rules of the controls: code changes fire once, only on a real change and
// never while the window is built; focus, keys, masks, lists and canvases.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/viewhold.h"
#include "framework/window.h"

namespace {

// A window holding one of each control that has a change event. Its constructor
// sets values, as a form's layout does: none of that may fire an event.
struct Form : fw::Window {
    fw::TextField Field{this, "Field"};
    fw::TextArea Area{this, "Area"};
    fw::CheckBox Check{this, "Check"};
    fw::RadioButton Radio1{this, "Radio1"};
    fw::RadioButton Radio2{this, "Radio2"};
    fw::DisclosureTriangle Triangle{this, "Triangle"};
    fw::PopupMenu Popup{this, "Popup"};
    fw::ListBox List{this, "List"};
    fw::TabPanel Tabs{this, "Tabs"};
    fw::Slider Slide{this, "Slide"};
    fw::ScrollBar Scroll{this, "Scroll"};
    fw::GroupBox Group{this, "Group"};
    fw::RadioButton Radio3{this, "Radio3"};
    fw::RadioButton Radio4{this, "Radio4"};
    fw::UpDownArrows Arrows{this, "Arrows"};
    fw::PushButton OKButton{this, "OKButton"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::Canvas Pad{this, "Pad"};
    std::map<std::string, int> events;

    Form() : fw::Window("Form") {
        visibleAtOpen = false;
        auto count = [this](const char* n) { return [this, n] { ++events[n]; }; };
        Field.TextChange = count("Field");
        Area.TextChange = count("Area");
        Check.Action = count("Check");
        Radio1.Action = count("Radio1");
        Radio2.Action = count("Radio2");
        Triangle.Action = count("Triangle");
        Popup.Change = count("Popup");
        List.Change = count("List");
        Tabs.Change = count("Tabs");
        Slide.ValueChanged = count("Slide");
        Scroll.ValueChanged = count("Scroll");
        OKButton.Action = count("OK");
        CancelButton.Action = count("Cancel");
        OKButton.setDefault(true);
        CancelButton.setCancel(true);
        Radio3.setParent(&Group);
        Radio4.setParent(&Group);
        for (const char* r : {"a", "b", "c"}) {
            Popup.addRow(r);
            List.addRow(r);
        }
        Tabs.addTab("One");
        Tabs.addTab("Two");
        // Building: values set here are the form's, not edits.
        Field.setText("built");
        Check.setValue(true);
        Popup.setListIndex(1);
        Slide.setValue(10);
        Tabs.setValue(1);
        Radio1.setValue(true);
    }
};

struct EventCase {
    const char* control;
    std::function<void(Form&, int)> set;  // set to value v (0, 1 or 2)
};

const std::vector<EventCase> kEventCases = {
    {"Field", [](Form& f, int v) { f.Field.setText("t" + std::to_string(v)); }},
    {"Area", [](Form& f, int v) { f.Area.setText("a" + std::to_string(v)); }},
    {"Check", [](Form& f, int v) { f.Check.setValue(v % 2 == 0); }},
    {"Radio2", [](Form& f, int v) { f.Radio2.setValue(v % 2 == 0); }},
    {"Triangle", [](Form& f, int v) { f.Triangle.setValue(v % 2 == 0); }},
    {"Popup", [](Form& f, int v) { f.Popup.setListIndex(v == 1 ? -1 : v); }},
    {"List", [](Form& f, int v) { f.List.setListIndex(v == 1 ? -1 : v); }},
    {"Tabs", [](Form& f, int v) { f.Tabs.setValue(v % 2); }},
    {"Slide", [](Form& f, int v) { f.Slide.setValue(20 + v); }},
    {"Scroll", [](Form& f, int v) { f.Scroll.setValue(30 + v); }},
};

TEST(ControlEvents, CodeChangesFireOnceOnlyOnRealChangeAndNeverWhileBuilding) {
    for (const auto& c : kEventCases) {
        SCOPED_TRACE(c.control);
        Form f;
        // The constructor set several of these: nothing fired.
        EXPECT_EQ(f.events[c.control], 0);
        c.set(f, 0);  // still building: silent
        EXPECT_EQ(f.events[c.control], 0);
        f.finishBuilding();
        c.set(f, 1);
        EXPECT_EQ(f.events[c.control], 1) << "a real change fires at once";
        c.set(f, 1);
        EXPECT_EQ(f.events[c.control], 1) << "the same value again is no change";
        c.set(f, 2);
        EXPECT_EQ(f.events[c.control], 2);
    }
}

TEST(ControlEvents, BuiltValuesStay) {
    Form f;
    f.finishBuilding();
    EXPECT_EQ(f.Field.text(), "built");
    EXPECT_TRUE(f.Check.value());
    EXPECT_EQ(f.Popup.listIndex(), 1);
    EXPECT_EQ(f.Tabs.value(), 1);
    EXPECT_TRUE(f.Radio1.value());
    for (const auto& [name, n] : f.events) EXPECT_EQ(n, 0) << name;
}

TEST(PopupMenu, RowsNeverSelectAndIndexMinusOneIsAllowed) {
    Form f;
    f.finishBuilding();
    fw::PopupMenu& p = f.Popup;
    p.setListIndex(-1);
    EXPECT_EQ(f.events["Popup"], 1);
    EXPECT_EQ(p.text(), "");
    p.addRow("d");
    p.insertRow(0, "z");
    EXPECT_EQ(p.listIndex(), -1) << "adding rows selects none";
    EXPECT_EQ(f.events["Popup"], 1);

    p.setListIndex(2);  // "b"
    EXPECT_EQ(p.text(), "b");
    p.removeRow(0);  // a row above: the same row stays selected, silently
    EXPECT_EQ(p.listIndex(), 1);
    EXPECT_EQ(p.text(), "b");
    EXPECT_EQ(f.events["Popup"], 2);
    p.removeRow(1);  // the selected row: nothing selected, and that is a change
    EXPECT_EQ(p.listIndex(), -1);
    EXPECT_EQ(f.events["Popup"], 3);

    EXPECT_THROW(p.setListIndex(p.rowCount()), std::out_of_range);
    EXPECT_THROW(p.setListIndex(-2), std::out_of_range);
    EXPECT_THROW(p.removeRow(99), std::out_of_range);
    p.setListIndex(0);
    p.deleteAllRows();
    EXPECT_EQ(p.listIndex(), -1);
    EXPECT_EQ(f.events["Popup"], 5);
}

TEST(RadioButton, GroupsArePerContainer) {
    Form f;
    f.finishBuilding();
    f.Radio2.setValue(true);
    EXPECT_FALSE(f.Radio1.value()) << "same container: the other goes off";
    EXPECT_EQ(f.events["Radio2"], 1);
    EXPECT_EQ(f.events["Radio1"], 0) << "the group's one change is the button that came on";
    f.Radio3.setValue(true);
    EXPECT_TRUE(f.Radio2.value()) << "another container is another group";
    f.Radio4.Push();
    EXPECT_FALSE(f.Radio3.value());
    EXPECT_TRUE(f.Radio4.value());
}

TEST(Focus, EventsRunAtOnceAndLostFocusMayTakeItBack) {
    Form f;
    f.finishBuilding();
    std::vector<std::string> log;
    f.Field.GotFocus = [&] { log.push_back("Field+"); };
    f.Field.LostFocus = [&] { log.push_back("Field-"); };
    f.Area.GotFocus = [&] { log.push_back("Area+"); };
    f.Area.LostFocus = [&] { log.push_back("Area-"); };

    f.Field.SetFocus();
    EXPECT_EQ(log, std::vector<std::string>{"Field+"});
    f.Area.SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"Field+", "Field-", "Area+"}));
    f.ClearFocus();
    EXPECT_EQ(log.back(), "Area-");
    EXPECT_EQ(f.focus(), nullptr);

    // A field that refuses to let go (a bad value) gives the focus back to itself.
    f.Field.SetFocus();
    f.Field.LostFocus = [&] {
        log.push_back("Field-");
        f.Field.SetFocus();
    };
    log.clear();
    f.Area.SetFocus();
    EXPECT_EQ(f.focus(), &f.Field);
    EXPECT_EQ(log, (std::vector<std::string>{"Field-", "Field+"})) << "Area never got the focus";

    // Arrows never take the focus.
    f.Arrows.SetFocus();
    EXPECT_EQ(f.focus(), &f.Field);
}

struct KeyCase {
    const char* what;
    std::string start;
    int64_t caret;
    int key;
    bool refuse;
    std::string after;
    int changes;
};

TEST(Keys, KeyDownCarriesProgramCodesAndTrueRefuses) {
    const std::vector<KeyCase> cases = {
        {"typed letter", "ab", 2, 'c', false, "abc", 1},
        {"refused letter", "ab", 2, 'c', true, "ab", 0},
        {"backspace", "abc", 3, fw::keys::Backspace, false, "ab", 1},
        {"backspace at start", "abc", 0, fw::keys::Backspace, false, "abc", 0},
        {"delete", "abc", 0, fw::keys::Delete, false, "bc", 1},
        {"refused delete", "abc", 0, fw::keys::Delete, true, "abc", 0},
        {"left arrow moves only", "abc", 3, fw::keys::Left, false, "abc", 0},
        {"non-ASCII typed", "a", 1, 0xB9, false, "a\xC2\xB9", 1},
        {"typed in the middle", "ac", 1, 'b', false, "abc", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form f;
        f.finishBuilding();
        f.Field.setText(c.start);
        f.Field.setSelStart(c.caret);
        f.Field.SetFocus();
        int seenKey = -1;
        f.Field.KeyDown = [&](int key) {
            seenKey = key;
            return c.refuse;
        };
        const int before = f.events["Field"];
        f.keyPressed(c.key);
        EXPECT_EQ(seenKey, c.key);
        EXPECT_EQ(f.Field.text(), c.after);
        EXPECT_EQ(f.events["Field"] - before, c.changes);
    }
}

TEST(Keys, TabReturnAndEscapeReachTheWindow) {
    Form f;
    f.finishBuilding();
    f.Field.SetFocus();
    f.keyPressed(fw::keys::Tab);
    EXPECT_EQ(f.focus(), &f.Area) << "Tab moves to the next control in creation order";
    f.Field.SetFocus();
    f.keyPressed(fw::keys::Return);
    EXPECT_EQ(f.events["OK"], 1);
    f.keyPressed(fw::keys::Escape);
    EXPECT_EQ(f.events["Cancel"], 1);
    f.OKButton.setEnabled(false);
    f.keyPressed(fw::keys::Enter);
    EXPECT_EQ(f.events["OK"], 1) << "a disabled default button is not pressed";
    // A KeyDown that refuses Tab keeps the focus.
    f.Field.KeyDown = [](int k) { return k == fw::keys::Tab; };
    f.keyPressed(fw::keys::Tab);
    EXPECT_EQ(f.focus(), &f.Field);
}

TEST(TextField, MaskAndLengthLimitFilterTypedInput) {
    Form f;
    f.finishBuilding();
    std::vector<std::pair<std::string, int64_t>> refused;
    f.Field.setText("");
    f.Field.setMask("##");
    f.Field.setMaxLength(2);
    f.Field.ValidationError = [&](const std::string& t, int64_t pos) { refused.emplace_back(t, pos); };
    f.Field.SetFocus();
    f.keyPressed('1');
    f.keyPressed('x');
    f.keyPressed('2');
    f.keyPressed('3');
    EXPECT_EQ(f.Field.text(), "12");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (std::pair<std::string, int64_t>{"x", 1}));
    // A paste keeps what fits.
    f.Field.setText("");
    f.Field.userInsert("9a8");
    EXPECT_EQ(f.Field.text(), "9");
    // One-line fields take no line ends.
    fw::TextField plain(&f, "Plain");
    plain.userInsert("a\rb\nc");
    EXPECT_EQ(plain.text(), "abc");
}

TEST(TextArea, EveryCharacterCarriesAFont) {
    Form f;
    f.finishBuilding();
    f.Area.setTextFont("Helvetica");
    f.Area.setText("abcd");
    f.Area.setSelStart(1);
    f.Area.setSelLength(2);
    f.Area.setSelTextFont("OCR-B");
    EXPECT_EQ(f.Area.fontAt(0), "Helvetica");
    EXPECT_EQ(f.Area.fontAt(1), "OCR-B");
    EXPECT_EQ(f.Area.fontAt(2), "OCR-B");
    EXPECT_EQ(f.Area.fontAt(3), "Helvetica");
    EXPECT_EQ(f.Area.selTextFont(), "OCR-B");
    // Typing after a styled character continues its face.
    f.Area.setSelStart(3);
    f.Area.setSelText("x");
    EXPECT_EQ(f.Area.text(), "abcxd");
    EXPECT_EQ(f.Area.fontAt(3), "OCR-B");
    EXPECT_EQ(f.Area.fontAt(4), "Helvetica");
}

TEST(ListBox, ColumnWidths) {
    struct C {
        const char* widths;
        int columns, width;
        std::vector<int> expect;
    };
    const std::vector<C> cases = {
        {"70%,30%", 2, 200, {140, 60}}, {"120,*", 2, 200, {120, 80}}, {"", 3, 90, {30, 30, 30}},
        {"50", 3, 100, {50, 25, 25}},   {"*,40%", 2, 50, {30, 20}},
    };
    Form f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widths);
        f.List.setColumnCount(c.columns);
        f.List.setColumnWidths(c.widths);
        EXPECT_EQ(f.List.columnWidthsFor(c.width), c.expect);
    }
}

TEST(ListBox, CellsPicturesChecksAndClicks) {
    Form f;
    f.finishBuilding();
    fw::ListBox& l = f.List;
    l.setColumnCount(2);
    l.setCheckColumn(0, true);
    l.setCell(1, 1, "B1");
    EXPECT_EQ(l.cell(1, 1), "B1");
    EXPECT_EQ(l.cell(1, 0), "b");
    EXPECT_THROW(l.cell(3, 0), std::out_of_range);

    std::vector<std::pair<int64_t, int>> checks;
    l.CellAction = [&](int64_t r, int c) { checks.emplace_back(r, c); };
    int doubles = 0;
    l.DoubleClick = [&] { ++doubles; };
    l.clickCell(2, 0);
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_TRUE(l.cellCheck(2, 0));
    EXPECT_EQ(checks.size(), 1u);
    EXPECT_EQ(f.events["List"], 1);
    // A CellClick that returns true keeps the selection where it was.
    l.CellClick = [](int64_t, int, int, int) { return true; };
    l.clickCell(0, 1);
    EXPECT_EQ(l.listIndex(), 2);
    l.CellClick = nullptr;
    l.doubleClickCell(0, 1);
    EXPECT_EQ(l.listIndex(), 0);
    EXPECT_EQ(doubles, 1);
    // Removing the selected row selects none.
    l.removeRow(0);
    EXPECT_EQ(l.listIndex(), -1);
    l.setScrollPosition(99);
    EXPECT_EQ(l.scrollPosition(), 1);
}

TEST(Canvas, OnlyAClaimedPressGetsItsDragAndUp) {
    Form f;
    f.finishBuilding();
    std::vector<std::string> log;
    bool claim = false;
    f.Pad.MouseDown = [&](int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return claim;
    };
    f.Pad.MouseDrag = [&](int, int) { log.push_back("drag"); };
    f.Pad.MouseUp = [&](int, int) { log.push_back("up"); };
    f.Pad.mouseDown(3, 4);
    f.Pad.mouseDrag(5, 5);
    f.Pad.mouseUp(5, 5);
    EXPECT_EQ(log, std::vector<std::string>{"down 3,4"});
    claim = true;
    log.clear();
    f.Pad.mouseDown(1, 1);
    f.Pad.mouseDrag(2, 2);
    f.Pad.mouseUp(2, 2);
    f.Pad.mouseUp(2, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1,1", "drag", "up"}));
    f.Pad.setEnabled(false);
    log.clear();
    f.Pad.mouseDown(1, 1);
    EXPECT_TRUE(log.empty());
}

TEST(Controls, RangesTabsAndProgress) {
    Form f;
    f.finishBuilding();
    f.Slide.setMaximum(50);
    f.Slide.setValue(80);
    EXPECT_EQ(f.Slide.value(), 50) << "values are clamped";
    f.Slide.setMaximum(40);
    EXPECT_EQ(f.Slide.value(), 40);
    EXPECT_THROW(f.Tabs.setValue(2), std::out_of_range);

    // Controls on a tab show only with it.
    fw::PushButton onTwo(&f, "OnTwo");
    onTwo.setParent(&f.Tabs, 1);
    f.Tabs.setValue(0);
    EXPECT_FALSE(onTwo.effectivelyVisible());
    f.Tabs.setValue(1);
    EXPECT_TRUE(onTwo.effectivelyVisible());
    f.Tabs.setEnabled(false);
    EXPECT_FALSE(onTwo.effectivelyEnabled());

    fw::ProgressBar bar(&f, "Bar");
    bar.setMaximum(0);
    EXPECT_TRUE(bar.indeterminate());
    bar.setMaximum(10);
    bar.setValue(20);
    EXPECT_EQ(bar.value(), 10);
}

TEST(Controls, LookupByNameAndIndex) {
    Form f;
    fw::BevelButton k0(&f, "Key", 0), k1(&f, "Key", 1);
    EXPECT_EQ(&f.control("field"), &f.Field) << "names ignore letter case";
    EXPECT_EQ(&f.controlAs<fw::BevelButton>("Key", 1), &k1);
    EXPECT_THROW(f.control("Missing"), std::out_of_range);
    EXPECT_THROW(f.control("Key", 2), std::out_of_range);
    EXPECT_THROW(f.controlAs<fw::TextField>("Check"), std::runtime_error);
    EXPECT_EQ(f.findControl("Missing"), nullptr);
}

}  // namespace

// While a drawing pass holds the views, each changed control's view is brought
// up to date once when the hold ends (a canvas repainted once), however often
// the pass changed it; nested holds wait for the outermost; a control that goes
// during the hold is forgotten.
TEST(ViewUpdates, AHoldBringsEachChangedViewUpToDateOnce) {
    struct Counting : fw::ControlView {
        int updates = 0, repaints = 0;
        void update() override { ++updates; }
        void repaint() override { ++repaints; }
    };
    struct Small : fw::Window {
        fw::StaticText Label{this, "Label"};
        fw::Canvas Display{this, "Display"};
        fw::PushButton Button{this, "Button"};
        Small() : fw::Window("Small") { visibleAtOpen = false; }
    } w;
    Counting label, display, button;
    w.Label.view = &label;
    w.Display.view = &display;
    w.Button.view = &button;
    {
        const fw::ViewUpdateHold outer;
        {
            const fw::ViewUpdateHold inner;
            w.Label.setText("one");
            w.Label.setText("two");
            w.Display.Refresh();
        }
        w.Label.setEnabled(false);
        w.Display.Refresh();
        EXPECT_EQ(label.updates + display.repaints, 0) << "nothing before the outermost hold ends";
        auto gone = std::make_unique<fw::PushButton>(&w, "Gone");
        Counting goneView;
        gone->view = &goneView;
        gone->setEnabled(false);
        gone.reset();
    }
    EXPECT_EQ(label.updates, 1);
    EXPECT_EQ(display.repaints, 1);
    EXPECT_EQ(button.updates + button.repaints, 0);
    w.Label.setText("three");  // no hold: at once
    EXPECT_EQ(label.updates, 2);
    w.Label.view = w.Display.view = w.Button.view = nullptr;
}
