// Where the keys go and what one undo brings back: after a code-type choice
// the data field takes the typing; a look into a field (a click, a palette's
// tab showing it) neither replaces the undo of the last edit nor counts as a
// change of the document, and the first key that edits the field records the
// text it had.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/WindowThree.h"
#include "ui/program_fixture.h"

namespace {

class FocusAndUndo : public vrxtest::StartedProgram {
protected:
    static WindowThree& w3() { return Module1::Window3(); }
};

TEST_F(FocusAndUndo, AfterACodeTypeChoiceTheDataFieldTakesTheKeys) {
    const struct Case {
        const char* way;
        std::function<bool()> open;
    } cases[] =
        {
            {"Code Type menu", [] { return APP::_CodeTypeMenuItem_Action(); }},
            {"File > New",
             [] {
        Module1::HasSavedFile = true;
        return APP::_FileNew_Action();
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // The palette's size field had the focus last.
        w().MagField.SetFocus();
        ASSERT_TRUE(c.open());
        fw::collectClosedWindows();
        BCSelWindow& sel = BCSelWindow::instance();
        ASSERT_TRUE(sel.visible());
        sel.ChooseOKButton.Push();
        fw::processEvents(50);
        ASSERT_TRUE(CodeWindow::exists());
        EXPECT_EQ(fw::frontWindow(), static_cast<fw::Window*>(&cw()));
        EXPECT_EQ(cw().focus(), static_cast<fw::Control*>(&cw().DataField));
        cw().DataField.setSelStart(fw::Len(cw().DataField.text()));
        const std::string before = cw().DataField.text();
        const std::string magnification = w().MagField.text();
        cw().keyPressed(before.empty() ? '5' : 8);  // a digit, or Backspace on full data
        EXPECT_EQ(w().MagField.text(), magnification);
        EXPECT_NE(cw().DataField.text(), before) << "the key went into the data";
    }
}

TEST_F(FocusAndUndo, ALookIntoAFieldKeepsTheLastEditsUndoAndChangesNothing) {
    w3().ETCheck.setValue(true);  // the extra text's fields take the focus
    const struct Case {
        const char* field;
        std::function<fw::TextControl&()> get;
    } cases[] = {
        {"data", []() -> fw::TextControl& { return cw().DataField; }},
        {"magnification", []() -> fw::TextControl& { return w().MagField; }},
        {"ratio", []() -> fw::TextControl& { return w().WNField; }},
        {"height", []() -> fw::TextControl& { return w().HeightField; }},
        {"extra text 1", []() -> fw::TextControl& { return w3().Text1Field; }},
        {"extra text 1 size", []() -> fw::TextControl& { return w3().Size1EditField; }},
        {"extra text 1 x offset", []() -> fw::TextControl& { return w3().Offset1x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const double before = Module1::mag;
        Module1::OKToRecordForUndo = true;
        w().MagArrows_Up();
        ASSERT_GT(Module1::mag, before);
        ASSERT_EQ(APP::EditUndoText, "Undo Size Change");
        Module1::HasSavedFile = true;

        fw::TextControl& field = c.get();
        field.SetFocus();
        ASSERT_EQ(field.window()->focus(), static_cast<fw::Control*>(&field));
        EXPECT_TRUE(Module1::HasSavedFile) << "looking is no change";
        EXPECT_EQ(APP::EditUndoText, "Undo Size Change");
        field.window()->ClearFocus();

        Module1::DoUndo();
        EXPECT_EQ(Module1::mag, before) << "the size change is what Undo takes back";
        Module1::OKToRecordForUndo = true;
    }
}

TEST_F(FocusAndUndo, TypingIsUndoneToTheTextTheFieldHadWhenEntered) {
    loadCodeType("Code 39");
    cw().DataField.setText("ABC");
    w3().ETCheck.setValue(true);
    w3().Text1Field.setText("Lot");
    const struct Case {
        const char* field;
        std::function<fw::TextControl&()> get;
        const char* undo;
    } cases[] = {
        {"data", []() -> fw::TextControl& { return cw().DataField; }, "Undo Bar Code Data"},
        {"extra text 1", []() -> fw::TextControl& { return w3().Text1Field; }, "Undo Text 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        fw::TextControl& field = c.get();
        const std::string before = field.text();
        field.SetFocus();
        field.setSelStart(fw::Len(before));
        field.window()->keyPressed('D');
        field.window()->keyPressed('E');
        ASSERT_EQ(field.text(), before + "DE");
        EXPECT_EQ(APP::EditUndoText, c.undo);
        field.window()->ClearFocus();
        Module1::DoUndo();
        EXPECT_EQ(field.text(), before);
    }
}

}  // namespace

namespace {

// A field left as it was entered (a palette tab clicked, another field or
// window chosen) changes nothing of the document, whatever form of its number
// the field showed.
TEST_F(FocusAndUndo, AFieldLeftAsItWasEnteredChangesNothing) {
    choose("Code 39", "ABC");  // ratio and height open to the user
    w().RecHeightCheck.setValue(false);
    w3().ETCheck.setValue(true);
    const struct Case {
        const char* field;
        std::function<fw::TextControl&()> get;
    } cases[] = {
        {"data", []() -> fw::TextControl& { return cw().DataField; }},
        {"magnification", []() -> fw::TextControl& { return w().MagField; }},
        {"ratio", []() -> fw::TextControl& { return w().WNField; }},
        {"height", []() -> fw::TextControl& { return w().HeightField; }},
        {"extra text 1", []() -> fw::TextControl& { return w3().Text1Field; }},
        {"extra text 1 size", []() -> fw::TextControl& { return w3().Size1EditField; }},
        {"extra text 1 x offset", []() -> fw::TextControl& { return w3().Offset1x; }},
        {"grip", []() -> fw::TextControl& { return w3().GripField; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        fw::TextControl& field = c.get();
        Module1::HasSavedFile = true;
        ASSERT_TRUE(field.enabled());
        field.SetFocus();
        ASSERT_EQ(field.window()->focus(), static_cast<fw::Control*>(&field));
        field.window()->ClearFocus();
        EXPECT_TRUE(Module1::HasSavedFile);
    }
    // Left with a value out of range, the field is corrected, and that is a change.
    const double most = Module1::MaxMag;
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    w().MagField.setText(fw::Str(most * 2));
    Module1::DetectChange = true;
    Module1::mag = most * 2;
    w().MagField.SetFocus();
    w().ClearFocus();
    EXPECT_LT(Module1::mag, most * 2);
    EXPECT_EQ(fw::Val(w().MagField.text()), Module1::mag);
    EXPECT_FALSE(Module1::HasSavedFile);
    // The settings palette's tabs, clicked with the size field in use.
    for (int64_t tab : {1, 2, 0}) {
        SCOPED_TRACE(tab);
        Module1::HasSavedFile = true;
        w().MagField.SetFocus();
        w().TabPanel1.setValue(tab);
        w().ClearFocus();
        EXPECT_TRUE(Module1::HasSavedFile);
    }
}

}  // namespace
