// The starting design, the start of a new one, and what a piece of work that
// kept a design of its own found.
#include "state/Design.h"
#include "state/WindowHooks.h"

#include <utility>

namespace state {

namespace {

Design& starting() {
    static Design d;
    return d;
}

// A value the events changed is theirs; one they left as it was takes what the
// work found.
template <class T>
void take(T& into, const T& begun, const T& found) {
    if (into == begun) into = found;
}

}  // namespace

void takeFindings(Design& into, const Design& begun, const Design& found) {
    take(into.code, begun.code, found.code);
    take(into.row, begun.row, found.row);
    take(into.options, begun.options, found.options);
    take(into.dataOptions, begun.dataOptions, found.dataOptions);
    take(into.adjust, begun.adjust, found.adjust);
    take(into.colours, begun.colours, found.colours);
    take(into.texts, begun.texts, found.texts);
    take(into.stored, begun.stored, found.stored);
    // What the work finds lives here (a corrected check digit, a raised
    // height, the height a pass worked out), and so does what the windows
    // write while it runs (the data field showing the correction): field by field.
    Design::Dimensions& size = into.size;
    const Design::Dimensions &sizeBegun = begun.size, &sizeFound = found.size;
    take(size.mag, sizeBegun.mag, sizeFound.mag);
    take(size.ratio, sizeBegun.ratio, sizeFound.ratio);
    take(size.myheight, sizeBegun.myheight, sizeFound.myheight);
    take(size.MyHeightInches, sizeBegun.MyHeightInches, sizeFound.MyHeightInches);
    take(size.NarrowBarMM, sizeBegun.NarrowBarMM, sizeFound.NarrowBarMM);
    take(size.NarrowBarInches, sizeBegun.NarrowBarInches, sizeFound.NarrowBarInches);
    take(size.MagOrNarrowBarSelected, sizeBegun.MagOrNarrowBarSelected, sizeFound.MagOrNarrowBarSelected);
    take(size.BarHeightSelected, sizeBegun.BarHeightSelected, sizeFound.BarHeightSelected);
    take(size.BarHeightPopup, sizeBegun.BarHeightPopup, sizeFound.BarHeightPopup);
    take(size.RecHeight, sizeBegun.RecHeight, sizeFound.RecHeight);
    take(size.RecommendedHeightCheck, sizeBegun.RecommendedHeightCheck, sizeFound.RecommendedHeightCheck);
    take(size.Microns, sizeBegun.Microns, sizeFound.Microns);
    take(size.MicronText, sizeBegun.MicronText, sizeFound.MicronText);
    Design::Shown& shown = into.shown;
    const Design::Shown &shownBegun = begun.shown, &shownFound = found.shown;
    take(shown.DataField_prf, shownBegun.DataField_prf, shownFound.DataField_prf);
    take(shown.AddonField_prf, shownBegun.AddonField_prf, shownFound.AddonField_prf);
    take(shown.ExtraText1_prf, shownBegun.ExtraText1_prf, shownFound.ExtraText1_prf);
    take(shown.ExtraText2_prf, shownBegun.ExtraText2_prf, shownFound.ExtraText2_prf);
    take(shown.HeightField_prf, shownBegun.HeightField_prf, shownFound.HeightField_prf);
    take(shown.HeightMenu_prf, shownBegun.HeightMenu_prf, shownFound.HeightMenu_prf);
    take(shown.Window2MeasUnits_prf, shownBegun.Window2MeasUnits_prf, shownFound.Window2MeasUnits_prf);
    take(shown.Algorithm_prf, shownBegun.Algorithm_prf, shownFound.Algorithm_prf);
    take(shown.MainFont_prf, shownBegun.MainFont_prf, shownFound.MainFont_prf);
    take(shown.LabelFont_prf, shownBegun.LabelFont_prf, shownFound.LabelFont_prf);
    take(shown.QRLevelRow, shownBegun.QRLevelRow, shownFound.QRLevelRow);
    // The lists above name every field of the two records, and of the design
    // every record: one added to them stops building here until it joins the
    // lists, or what the work found of it would be dropped without a word.
    [[maybe_unused]] const auto& [s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13] = sizeFound;
    [[maybe_unused]] const auto& [v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11] = shownFound;
    [[maybe_unused]] const auto& [r1, r2, r3, r4, r5, r6, r7, r8, r9, r10] = found;
}

const Design& startingDesign() { return starting(); }

void keepStartingDesign() { starting() = theDesign; }

void startNewDesign(bool keepColours) { startDesignFrom(starting(), keepColours); }

void startDesignFrom(const Design& base, bool keepColours) {
    Design next = base;
    if (keepColours) next.colours = theDesign.colours;
    theDesign = std::move(next);
    // The controls show the new design before anything sets them again: a
    // control writes its value into the design only when it changes, so one
    // still showing the design before would keep this design's value out.
    if (WindowHooks::table.showDesign != nullptr) WindowHooks::table.showDesign();
}

}  // namespace state
