// The recommended-height switch as the palette opens with it on: the Boolean that
// the document, the prefs and the undo are written from agrees with the box, so
// a document saved straight away keeps the height following the code type.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/files.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowTwo.h"
#include "support/save_dialogs.h"
#include "ui/textpalette_fixture.h"

namespace {

class RecommendedHeight : public vrxtest::TextPaletteFixture {};

TEST_F(RecommendedHeight, ABoxShownOnIsSavedOnAndComesBackOn) {
    WindowTwo& w2 = Module1::Window2();
    ASSERT_TRUE(w2.RecHeightCheck.value()) << "the palette opens with the height recommended";
    EXPECT_TRUE(Module1::RecHeight);

    const std::string path = vrxtest::scratchDir("recommended_height") + "/rec.eps";
    vrxtest::answerSaveDialogs(
        [path](const std::string&, const std::string&) { return std::optional<fw::FolderItem>(fw::FolderItem(path)); });
    ASSERT_TRUE(APP::_FileSaveas_Action());
    EXPECT_EQ(Module1::RecommendedHeightCheck, "true") << "saving leaves the switch as shown";

    w2.RecHeightCheck.setValue(false);
    APP::Event_OpenDocument(fw::FolderItem(path));
    // The design changed since the save: the unsaved-changes sheet asks first.
    ASSERT_TRUE(UnsavedCaution::Up());
    UnsavedCaution::instance().DontSaveButton.Push();
    EXPECT_TRUE(w2.RecHeightCheck.value());
    EXPECT_TRUE(Module1::RecHeight);
}

}  // namespace
