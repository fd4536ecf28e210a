// The matrix symbols' menus of the Dimensions tab: the QR Code error-correction
// level, the Data Matrix shape, and the Data Matrix size menu, which lists every
// size (closed to the user) or, when the data's capacity is shared by a square
// and a rectangle (5 or 22 data codewords), only that pair to choose from.

#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"

namespace {

const char* const kAllSizes[] = {"10 x 10", "12 x 12", "8 x 18",    "14 x 14",   "8 x 32",    "16 x 16",
                                 "12 x 26", "18 x 18", "20 x 20",   "12 x 36",   "22 x 22",   "16 x 36",
                                 "24 x 24", "26 x 26", "16 x 48",   "32 x 32",   "36 x 36",   "40 x 40",
                                 "44 x 44", "48 x 48", "52 x 52",   "64 x 64",   "72 x 72",   "80 x 80",
                                 "88 x 88", "96 x 96", "104 x 104", "120 x 120", "132 x 132", "144 x 144"};

}  // namespace

void WindowTwo::QtySizeMenu_Change() {
    fw::guard("Window2.QtySizeMenu", "change", [this] {
        state::theDesign.shown.QRLevelRow = QtySizeMenu.listIndex();
        // The drawing comes first: the QR encoder reads the level written above.
        if (Module1::DetectChange) dimensions::redrawByRule(true);
        // A document being applied selects the level it was saved with: no edit.
        if (Module1::DetectChange) Module1::HasSavedFile = false;
        // With no row chosen there is no level to store; -2 would be no level at all.
        if (QtySizeMenu.listIndex() >= 0) Module1::BearerBars = QtySizeMenu.listIndex() - 1;
    });
}

void WindowTwo::DMSizeMenu_Change() {
    const int64_t shape = Module1::DMShapeMenuIndex;
    if ((shape == 2 || shape == 3 || shape == 4) && DMSizeMenu.enabled())
        Module1::DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
    // The full list stays closed to the user; a pair or a single size is a
    // choice. A menu emptied to be filled again offers none: opened, it took
    // the row selected next for the user's pick.
    DMSizeMenu.setEnabled(DMSizeMenu.rowCount() > 0 && DMSizeMenu.rowCount() <= 3);
    if (Module1::DetectChange) dimensions::verifyAndDraw(true);
}

void WindowTwo::DMShapeMenu_Change() {
    Module1::DMShapeMenuIndex = DMShapeMenu.listIndex();
    if (DMShapeMenu.listIndex() == 2 && DMSizeMenu.enabled())
        Module1::DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
    if (Module1::DetectChange) dimensions::verifyAndDraw(true);
}

bool WindowTwo::LimitDMSizeMenu(int64_t capacity, const std::string& shape) {
    return fw::guard<bool>("WindowTwo", "LimitDMSizeMenu", [&] {
        if (capacity != 5 && capacity != 22) return true;
        const std::string square = capacity == 5 ? "12 x 12" : "20 x 20";
        const std::string rectangle = capacity == 5 ? "8 x 18" : "12 x 36";
        DMSizeMenu.deleteAllRows();
        int64_t row = 0;
        if (fw::eq(shape, "Either") || fw::eq(shape, "EitherSquare") || fw::eq(shape, "EitherRectangle")) {
            DMSizeMenu.addRow(square);
            DMSizeMenu.addRow(rectangle);
            if (fw::eq(shape, "EitherRectangle")) row = 1;
        } else if (fw::eq(shape, "Square")) {
            DMSizeMenu.addRow(square);
        } else {
            DMSizeMenu.addRow(rectangle);
        }
        // Selected before it opens: its Change sees the state it had.
        DMSizeMenu.setListIndex(row);
        DMSizeMenu.setEnabled(true);
        return true;
    }, false);
}

bool WindowTwo::RevertDMSizeMenu(int64_t row) {
    return fw::guard<bool>("WindowTwo", "RevertDMSizeMenu", [&] {
        DMSizeMenu.deleteAllRows();
        for (const char* size : kAllSizes) DMSizeMenu.addRow(size);
        // Closed before the row is chosen, so its Change keeps the shape choice.
        DMSizeMenu.setEnabled(false);
        DMSizeMenu.setListIndex(row);
        return true;
    }, false);
}
