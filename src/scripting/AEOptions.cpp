// The option setters of the scripting interface: the page-code map of Code 128
// Subset A, the QR error-correction level, the segments of a stacked DataBar
// row, the Data Matrix shape and size, and the debug switches. Each puts the
// value into the palette control that holds the option; a refused value
// (a shape the data does not fit among them) changes nothing and never beeps.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/SaveDocument.h"
#include "state/DebugState.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/Pass.h"
#include "scripting/AEModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "ui/CodeWindow.h"
#include "ui/DebugWindow.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

namespace AEModule {

namespace {

// A refusal says why in the script's reply.
bool refuse(const std::string& why) {
    theFailureText = why;
    return false;
}

// The menu's change draws the data with the row chosen. A row the data cannot
// be drawn with draws only the message why, and a save would refuse the
// design: it is refused now, with that message, and the row before is drawn
// again (putBack restores what the change wrote beside the menu).
bool chooseDrawableRow(fw::PopupMenu& menu, int64_t row, const std::function<void()>& putBack) {
    const int64_t rowBefore = menu.listIndex();
    const bool savedBefore = Module1::HasSavedFile, drawableBefore = EPSModule::mySymbolIsCurrent();
    menu.setListIndex(row);
    std::string refused;
    if (!drawableBefore || EPSModule::mySymbolIsCurrent(&refused)) return true;
    const bool detect = Module1::DetectChange;
    Module1::DetectChange = false;
    menu.setListIndex(rowBefore);
    putBack();
    Module1::DetectChange = detect;
    ChangeDraw();
    Module1::HasSavedFile = savedBefore;
    return refuse(refused);
}

}  // namespace

bool ChangeMapData(const std::string& map) {
    return fw::guard<bool>("AEModule", "ChangeMapData", [&] {
        Module1::beeped = 0;
        // The map is Code 128 Subset A's, held in the add-on field: set for
        // another code type it became that code's add-on, unchecked, and a map
        // that did not fit the data was taken and saved, and the document then
        // reopened undrawable. It is checked as the add-on of Subset A is.
        if (state::codeVariant() != state::Variant::Code128SubsetA)
            return refuse(Module1::CodeTypeName + " has no page-code map");
        const std::vector<char32_t> cps = fw::ToCodePoints(map);
        if (cps.empty() || cps.size() > 126) return refuse("The page-code map holds 1 to 126 characters");
        return ChangeAddonData(map);
    }, false);
}

bool ChangeQuality(const std::string& level) {
    return fw::guard<bool>("AEModule", "ChangeQuality", [&] {
        static const char* const words[] = {"low", "medium", "good", "high"};
        // The menu also holds another family's bearer-bar value: a quality set
        // for any other code type went into its document as that value.
        if (!family::qualityInBearers(Module1::CodeTypeNumber))
            return refuse(Module1::CodeTypeName + " has no quality setting");
        for (int64_t row = 0; row < 4; ++row)
            if (fw::eq(level, words[row])) {
                WindowTwo& w2 = Module1::Window2();
                if (w2.QtySizeMenu.rowCount() <= row) return refuse(Module1::CodeTypeName + " has no quality setting");
                // A level the data no longer fits draws "Too much data!" alone.
                return chooseDrawableRow(w2.QtySizeMenu, row, [] {});
            }
        return refuse("The quality is low, medium, good or high");
    }, false);
}

bool ChangeSegments(double value) {
    return fw::guard<bool>("AEModule", "ChangeSegments", [&] {
        if (!std::isfinite(value) || std::fabs(value) > 1e15) return refuse("The segments must be an even number");
        const auto n = int64_t(std::llround(value));
        // The segments are the stored ratio of a DataBar row that offers them,
        // an even number from 2 to 20 as the palette's field and arrows take:
        // set for any other code type, or beyond, they went into the document
        // as its ratio, which the document's reader then refused.
        if (!Module1::Window2().DBExpSkdRowsField.enabled())
            return refuse(Module1::CodeTypeName + " has no segments to set");
        if (n % 2 != 0 || n < 2 || n > 20) return refuse("The segments must be an even number from 2 to 20");
        const bool detect = Module1::DetectChange;
        Module1::DetectChange = true;
        // A scripted change draws once, as a typed one does.
        Module1::Window2().DBESDrawnYet = false;
        Module1::Window2().DBExpSkdRowsField.setText(fw::StrInteger(n));
        Module1::DetectChange = detect;
        return true;
        },
        false);
}

bool ChangeShape(const std::string& shape) {
    return fw::guard<bool>(
        "AEModule", "ChangeShape",
        [&] {
        int64_t row = -1;
        if (fw::eq(shape, "Square"))
            row = 0;
        else if (fw::eq(shape, "Either"))
            row = 2;
        else if (fw::eq(shape, "Rectangle"))
            row = 1;
        WindowTwo& w2 = Module1::Window2();
        if (row < 0) return refuse("The shape is Square, Rectangle or Either");
        if (w2.DMShapeMenu.rowCount() <= row) return refuse(Module1::CodeTypeName + " has no shape to choose");
        // A shape the data does not fit draws only the message why.
        const int64_t indexBefore = Module1::DMShapeMenuIndex;
        return chooseDrawableRow(w2.DMShapeMenu, row, [indexBefore] { Module1::DMShapeMenuIndex = indexBefore; });
    }, false);
}

bool ChangeSize(const std::string& size) {
    return fw::guard<bool>("AEModule", "ChangeSize", [&] {
        // The size menu keeps the rows of the last Data Matrix design: another
        // code type has no size of its own to choose.
        if (!family::matrixSizeAndShape(Module1::CodeTypeNumber))
            return refuse(Module1::CodeTypeName + " has no size to choose");
        WindowTwo& w2 = Module1::Window2();
        // Only the two sizes of one capacity can be chosen between.
        if (w2.DMSizeMenu.rowCount() > 3)
            return refuse("The size can be chosen only between the two sizes of one capacity");
        // The capacity of the symbol drawn last, whose sizes the menu offers.
        const int64_t capacity = Drawing::drawnPass().dataMatrix.capacity;
        int64_t row = -1;
        if (fw::eq(size, "20 x 20"))
            row = capacity == 22 ? 0 : -1;
        else if (fw::eq(size, "12 x 36"))
            row = capacity == 22 ? 1 : -1;
        else if (fw::eq(size, "12 x 12"))
            row = capacity == 5 ? 0 : -1;
        else if (fw::eq(size, "8 x 18"))
            row = capacity == 5 ? 1 : -1;
        if (row < 0 || w2.DMSizeMenu.rowCount() <= row)
            return refuse("The size " + size + " cannot be chosen for the data as it stands");
        w2.DMSizeMenu.setListIndex(row);
        return true;
        },
        false);
}

bool ChangeSwitches(double value) {
    return fw::guard<bool>(
        "AEModule", "ChangeSwitches",
        [&] {
        if (!std::isfinite(value) || value < 1 || value >= 31) return true;
        const auto n = int64_t(std::trunc(value));
        // The open debug window's box flips, and its handler keeps the level; a
        // window not made yet ticks its boxes from the level when it is.
        if (DebugWindow* w = DebugWindow::existing()) {
            fw::CheckBox& box = *w->CheckBox.at(size_t(n));
            box.setValue(!box.value());
        } else {
            GraphicsModule::theDebugLevel ^= int64_t(1) << n;
        }
        return true;
    }, false);
}

}  // namespace AEModule
