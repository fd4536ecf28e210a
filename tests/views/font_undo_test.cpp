// Edit > Undo after a font chosen in the text palette puts the palette back as
// it was before the choice: the font menu, its Style menu (rows, choice, on or
// off) and the menu's "Style" label, and the design the document would store.
// The font is chosen through the menu's own widget, as a user chooses it.

#include <gtest/gtest.h>

#include <QComboBox>

#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "state/FontTables.h"
#include "state/Module1.h"
#include "support/wait.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/program_fixture.h"
#include "views/pointer_input.h"

namespace {

// A font menu with its Style menu, the menu's label and the column of the face
// table the font's faces go into.
struct FontGroup {
    const char* what;
    int tab;
    fw::PopupMenu WindowThree::*font;
    fw::PopupMenu WindowThree::*style;
    fw::StaticText WindowThree::*label;
    int column;
};

// What the user sees of a group, and what the design holds.
struct Seen {
    std::string font;
    std::vector<std::string> styles;
    int64_t style = -1;
    bool styleOn = false, labelOn = false;
    std::vector<std::string> faces;  // the group's column of the face table

    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    os << "font \"" << s.font << "\", styles [";
    for (const std::string& r : s.styles) os << r << ";";
    os << "] row " << s.style << (s.styleOn ? " on" : " off") << ", label " << (s.labelOn ? "on" : "off")
       << ", faces [";
    for (const std::string& f : s.faces) os << f << ";";
    return os << "]";
}

Seen seen(const FontGroup& g) {
    WindowThree& w = Module1::Window3();
    const fw::PopupMenu& style = w.*g.style;
    Seen s;
    s.font = (w.*g.font).text();
    for (int64_t r = 0; r < style.rowCount(); ++r) s.styles.push_back(style.list(r));
    s.style = style.listIndex();
    s.styleOn = style.enabled();
    s.labelOn = (w.*g.label).enabled();
    for (int64_t r = 0; r <= 7; ++r) s.faces.push_back(EPSModule::theFontStyles.at(r, g.column));
    return s;
}

// The settings block the design writes.
std::string block() {
    Module1::SaveFileData();
    return Module1::SaveList;
}

class FontUndo : public vrxtest::StartedProgram {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        StartedProgram::SetUp();
        Module1::Window2().Show();
        Module1::Window3().Show();
        fw::processEvents(50);
    }
    void TearDown() override {
        StartedProgram::TearDown();
        fw::setViewsEnabled(false);
    }
};

// From the first start with factory settings the code font's Style menu and
// label are off with no face chosen; a font chosen turns both on, and its undo
// puts them back off. Extra text 1's font comes back with the face chosen
// before it, not the first face of its font.
TEST_F(FontUndo, UndoOfAFontChoicePutsBackItsStyleMenuAndLabel) {
    using namespace vrxtest::pointer;
    WindowThree& w = Module1::Window3();
    const FontGroup groups[] = {
        {"code font", 0, &WindowThree::FontMenu, &WindowThree::CodeStyleMenu, &WindowThree::StyleMenuText, 3},
        {"extra text 1", 3, &WindowThree::TextFontMenu1, &WindowThree::ETStylesMenu1, &WindowThree::StyleText1, 1},
    };
    const std::string chosen = "OCR B Std";
    for (const FontGroup& g : groups) {
        SCOPED_TRACE(g.what);
        w.TabPanel1.setValue(g.tab);
        if (g.tab == 3) {
            // The text on, in the last face its font offers.
            w.ETCheck.setValue(true);
            fw::PopupMenu& style = w.*g.style;
            ASSERT_GT(style.rowCount(), 1);
            style.setListIndex(style.rowCount() - 1);
        }
        while (Drawing::RunPendingRedraw()) {}
        fw::PopupMenu& font = w.*g.font;
        auto* combo = qobject_cast<QComboBox*>(fw::qt::widgetOf(font));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(vrxtest::waitUntil([combo] { return combo->isVisible() && combo->isEnabled(); }));
        int row = -1;
        for (int r = 0; r < combo->count(); ++r)
            if (combo->itemText(r).toStdString() == chosen) row = r;
        ASSERT_GE(row, 0) << chosen << " is offered";
        ASSERT_NE(font.text(), chosen);
        const Seen before = seen(g);
        const std::string blockBefore = block();

        // The pointer has been over another control since the last edit.
        enter(combo);
        leave(combo);
        chooseRow(combo, row);
        ASSERT_EQ(font.text(), chosen);
        const Seen after = seen(g);
        EXPECT_TRUE(after.styleOn) << "the font has an italic face: " << after;
        EXPECT_TRUE(after.labelOn) << "the Style menu's label is live with the menu: " << after;

        ASSERT_EQ(APP::EditUndoText, std::string("Undo ") + (g.tab == 0 ? "Code Font" : "Text 1 Font"));
        Module1::DoUndo();
        while (Drawing::RunPendingRedraw()) {}
        EXPECT_EQ(seen(g), before);
        EXPECT_EQ(block(), blockBefore);
    }
}

}  // namespace
