// The check character (verify, auto-correct, ignore), the DataBar row fitting of
// the stacked variants and the hand-off: the halves to draw, the add-on's first.

#include <initializer_list>
#include <optional>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "render/Pass.h"
#include "render/layouts/LayoutDispatcher.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeVariants.h"
#include "state/WindowHooks.h"

namespace verify {

using family::CheckPlace;
using family::Height;

namespace {

// What the comparison found, for the hand-off's first test.
struct CheckOutcome {
    bool noCheckCharacter = false;  // the routine has no character for this data
    std::string message;            // the message that stops the hand-off then
};

bool isPZNAlgorithm(const std::string& name) { return fw::eq(name, "Mod11_3") || fw::eq(name, "Mod11_3b"); }

bool isStackedDataBar(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

// A height below the least is raised to it, and the height field shows it. A
// batch run's inputs are the run's units, height kind and height text, so a
// raised height is compared and written in the run's own units; else the
// design's height, not the field's three places.
void raiseHeightTo(double minimum, const Inputs& in, WindowChanges& out) {
    state::Design::Dimensions& size = designOf(in).size;
    const bool inches = in.measUnitsIndex == 1;
    const std::string& shown = out.heightField ? *out.heightField : in.heightFieldText;
    const double height = in.batchProcessing ? (inches ? 25.4 : 1.0) * fw::Val(shown) : size.myheight;
    if (limits::raisedTo(minimum, height)) {
        size.myheight = minimum;
        if (inches) size.MyHeightInches = size.myheight / 25.4;
        out.heightField = fw::Format(inches ? size.MyHeightInches : size.myheight, "#.000");
    }
}

// The room beyond the bars of an overall height, measured for this drawing
// (never one of a drawing before) and handed to both of its halves.
using Room = std::optional<double>;

using Halves = std::vector<Drawing::Half>;

// The halves of a drawing, each given the drawing's room.
Halves toDraw(const Room& room, std::initializer_list<Drawing::Half> halves) {
    Halves out;
    for (Drawing::Half half : halves) {
        half.heightRoom = room;
        out.push_back(half);
    }
    return out;
}

// An overall height takes in the room beyond the bars, which grows with the
// magnification, the text's size and a turned extra text after the height was
// set (or in a document saved so): the bars are never drawn shorter than their
// least, nor of a negative height. The height is raised to the least, as the
// palette's height field raises a height typed below it. The stacked Expanded
// kinds are raised by their row fitting, and a matrix or a fixed height has no
// overall height of its own.
void raiseOverallHeight(Room& room, const Inputs& in, WindowChanges& out) {
    const state::Design& d = designOf(in);
    if (d.size.BarHeightSelected || !d.row.CanAlterHeight) return;
    if (family::of(d.code.CodeTypeNumber).height != Height::Bars || isStackedDataBar(d.code.CodeTypeName)) return;
    // The measuring run lays out in a pass of its own: what the verification
    // hands the painter stays as the verification left it. The room is
    // measured once a drawing, before its add-on half, and handed to both
    // halves: the add-on's height is the whole symbol's less the same room.
    if (!room) room = Drawing::DBdesignHeightRoom(BarPatternModule::myDesignPass(startOf(in)));
    raiseHeightTo(Drawing::leastHeightMM(startOf(in), true, *room), in, out);
}

// The main symbol alone, after its height is raised to the least.
Halves mainHalf(Room& room, const Inputs& in, WindowChanges& out) {
    raiseOverallHeight(room, in, out);
    return toDraw(room, {Drawing::Half{}});
}

Halves handOff(fw::Graphics& g, const CheckOutcome& outcome, Room& room, const Inputs& in, WindowChanges& out) {
    using namespace Module1;
    const state::Design& d = designOf(in);
    if (outcome.noCheckCharacter) {
        CheckErrorString = outcome.message;
        drawMessageAlone(g, in, CheckErrorString);
        return {};
    }
    if (d.row.AddonMinChars >= 1) {
        raiseOverallHeight(room, in, out);  // the main symbol's room, for both halves
        return toDraw(room, {Drawing::Half{1, false, {}}, Drawing::Half{}});
    }
    if (state::variantOf(d.code.CodeTypeName) == state::Variant::Code128SubsetA && in.c128KeyboardText.empty()) {
        // Nothing to draw: the old symbol must not stay on show as if it were this data's.
        wipePicture(g, in);
        drawErrorLine(g, kEmptyKeyboardMessage);
        return {};
    }
    return mainHalf(room, in, out);
}

Halves dataBarFitting(Room& room, const Inputs& in, WindowChanges& out) {
    state::Design& d = designOf(in);
    const double mag = d.size.mag;
    // The data about to be drawn, fitted in a pass of its own: the drawing
    // before is left as it was.
    Drawing::Pass design = BarPatternModule::myDesignPass(startOf(in));
    DatabarModule::Rows& fitted = rowsOf(in);
    const BatchWindowSnapshot::Snapshot& run = design.inputs().batch;
    auto encode = [&design] {
        const std::string result = DatabarModule::myRSSExpandedEncode(design.data);
        return fw::NthFieldB(result, "\r", 2);
    };
    const std::string modules = encode();
    const int64_t rows = int64_t(fw::Val(in.rowsText));
    DatabarModule::NoOfSegsPerRow(fitted, run, modules, rows, design.data);
    const int64_t segments = DatabarModule::HowManySegs(encode());
    DatabarModule::CanWeFitThis(fitted, run, segments, 2, design.data);
    const bool split = DatabarModule::mySplitter(fitted, run, fitted.myGlobalSource, fitted.GlobalNoOfRows);
    if (split) {
        d.size.NarrowBarMM = mag / 100.0 * d.row.XatNominal;
        double minimum = Drawing::DBheightMin(d, d.size.myheight, d.size.NarrowBarMM, fitted.GlobalNoOfRows);
        // The room beyond the bars of an overall height is this design's, not
        // the one measured last: a load's run at 100 % measures a hair apart
        // from the design's at its magnification, and a reopened coupon at 83 %
        // was raised to that least and kept it. The pass takes the room
        // measured here and does not measure it again.
        if (in.heightMenuIndex == 1) {
            // Measured from the design as the fitting leaves it: its narrow bar and rows.
            room = Drawing::DBdesignHeightRoom(BarPatternModule::myDesignPass(startOf(in)));
            minimum += *room * mag / 100.0;
        }
        raiseHeightTo(minimum, in, out);
    }
    return mainHalf(room, in, out);
}

// Writes corrected data into the design, and asks the data field to show it.
// Only a real change is shown: the field's change handler starts a new pass,
// and writing the same text would only repeat this one.
void writeCorrection(const std::string& text, bool moveCaret, const Inputs& in, WindowChanges& out) {
    std::string& data = designOf(in).shown.DataField_prf;
    if (text != data) {
        data = text;
        out.correctedData = text;
    }
    if (moveCaret) out.caretAt = fw::Len(data);
}

// The text palette rebuilds the extra-text records from its controls after a
// correction (WindowThree.ETStringMaker): a text taken from the data takes the
// corrected data, and the room beyond the bars measured next is that of the
// texts as they now stand. A batch rebuilds its records itself, from the run.
//
// The palette rebuilds them in the session's design, and works the height out
// again there: a drawing's correction goes into the session first, as the data
// field will show it, and what the rebuild wrote comes back into the
// drawing's design. Data typed meanwhile is the events': the redraw it asked
// for rebuilds the records from it.
void extraTextsAfterCorrection(const Inputs& in) {
    if (in.batchProcessing || WindowHooks::table.extraTextRecords == nullptr) return;
    if (!WindowHooks::exists(WindowHooks::Win::WindowThree)) return;
    if (in.work == nullptr) {
        WindowHooks::table.extraTextRecords("");
        return;
    }
    state::Design& live = state::theDesign;
    state::Design& own = in.work->now().design;
    if (live.shown.DataField_prf != in.work->begun().design.shown.DataField_prf) return;
    live.shown.DataField_prf = own.shown.DataField_prf;
    const state::Design before = live;
    WindowHooks::table.extraTextRecords("");
    auto back = [](auto& into, const auto& was, const auto& now) {
        if (!(now == was)) into = now;
    };
    back(own.texts, before.texts, live.texts);
    back(own.size.myheight, before.size.myheight, live.size.myheight);
    back(own.size.MyHeightInches, before.size.MyHeightInches, live.size.MyHeightInches);
    back(own.size.NarrowBarMM, before.size.NarrowBarMM, live.size.NarrowBarMM);
    back(own.size.RecHeight, before.size.RecHeight, live.size.RecHeight);
    back(own.shown.HeightField_prf, before.shown.HeightField_prf, live.shown.HeightField_prf);
}

}  // namespace

bool isGS1ElementVariant(const std::string& name) { return state::rowOf(state::variantOf(name)).checkedByProfile; }

Halves checkDigitStep(fw::Graphics& g, const Inputs& in, WindowChanges& out) {
    using namespace Module1;
    const state::Design& d = designOf(in);
    const std::string& CodeTypeName = d.code.CodeTypeName;
    const std::string& CheckAlgorithm = d.row.CheckAlgorithm;
    const int64_t SpecialCheckStart = d.row.SpecialCheckStart, SpecialCheckStop = d.row.SpecialCheckStop;
    // A drawing's room beyond the bars is measured for it, never one of a drawing before.
    Room room;
    const std::string data = d.shown.DataField_prf;
    const CheckPlace place = family::of(d.code.CodeTypeNumber).checkPlace;
    const bool special = !d.row.theStructure.empty() && d.shown.Algorithm_prf > 0;

    // Step 1: the check character as entered and the text it is computed over.
    MainCodeString = special ? fw::Mid(data, SpecialCheckStart, SpecialCheckStop - SpecialCheckStart + 1) : data;
    vcdlength = fw::Len(MainCodeString);
    TempCodeString = fw::Left(MainCodeString, vcdlength - 1);
    EnteredCheck = fw::Right(MainCodeString, 1);
    if (place == CheckPlace::BeforeStop) {
        TempCodeString = fw::Left(MainCodeString, vcdlength - 2) + fw::Right(MainCodeString, 1);
        EnteredCheck = vcdlength >= 2 ? fw::Mid(MainCodeString, vcdlength - 1, 1) : std::string();
    }
    if (vcdUPCE) TempCodeString = "0" + CheckSums::myZeroInsertion(fw::Left(MainCodeString, vcdlength - 1));
    if (place == CheckPlace::ISSN) {
        TempCodeString = fw::Mid(MainCodeString, 1, 4) + fw::Mid(MainCodeString, 6, 3);
        EnteredCheck = vcdlength >= 3 ? fw::Mid(MainCodeString, vcdlength - 2, 1) : std::string();
    }

    // Step 2: the computed character.
    const CheckSums::CheckResult computed = CheckSums::myCheckFor(CheckAlgorithm, TempCodeString);
    VerifiedCheck = computed.selected ? computed.check : EnteredCheck;
    const int64_t setting = d.dataOptions.VerifyMenuSelection;
    CheckOutcome outcome;
    outcome.noCheckCharacter = setting != 2 && computed.selected && !computed.exists;
    outcome.message = isPZNAlgorithm(CheckAlgorithm) ? kPZNMessage : kNoCheckMessage;

    // Step 3: element strings carry their own check digits, already checked.
    if (isGS1ElementVariant(CodeTypeName) && vcdAIcheck_b) {
        return isStackedDataBar(CodeTypeName) ? dataBarFitting(room, in, out) : mainHalf(room, in, out);
    }

    // Step 4.
    const bool mismatch = !fw::eq(VerifiedCheck, EnteredCheck);
    if (mismatch && setting == 0) {
        if (beeped == 0) {
            fw::Beep();
            beeped = 1;
        }
        g.TextSize = 10;
        if (outcome.noCheckCharacter)
            CheckErrorString = outcome.message;
        else
            CheckErrorString = "The check digit  '" + EnteredCheck + "'  is not correct";
        drawMessageAlone(g, in, CheckErrorString);
        // Correct would write the computed character into the data: never for data
        // that has none, nor into an element string, nor while a batch runs.
        if (!outcome.noCheckCharacter && !isGS1ElementVariant(CodeTypeName) && !in.batchProcessing)
            out.correctEnabled = true;
        return {};
    }

    if (setting == 1) {
        if (!outcome.noCheckCharacter) {
            if (place == CheckPlace::BeforeStop) {
                writeCorrection(fw::Left(TempCodeString, fw::Len(TempCodeString) - 1) + VerifiedCheck +
                                    fw::Right(TempCodeString, 1),
                                false, in, out);
            } else if (place == CheckPlace::ISSN) {
                writeCorrection(fw::Mid(TempCodeString, 1, 4) + "-" + fw::Mid(TempCodeString, 5, 3) + VerifiedCheck +
                                    fw::Right(MainCodeString, 2),
                                false, in, out);
            } else if (vcdUPCE) {
                // A body that does not suppress back to six digits is left as typed
                // rather than cut down to the check digit alone.
                const std::string body = CheckSums::myZeroSuppression(fw::Mid(TempCodeString, 2, 10));
                if (!body.empty()) {
                    TempCodeString = body + VerifiedCheck;
                    writeCorrection(TempCodeString, false, in, out);
                }
            } else if (special && d.shown.Algorithm_prf == 1) {
                vcdlength = fw::Len(OriginalCodeString);
                writeCorrection(fw::Left(OriginalCodeString, SpecialCheckStart - 1) + TempCodeString + VerifiedCheck +
                                    fw::Right(OriginalCodeString, vcdlength - SpecialCheckStop),
                                true, in, out);
            } else {
                writeCorrection(TempCodeString + VerifiedCheck, false, in, out);
            }
            extraTextsAfterCorrection(in);
        } else {
            CheckErrorString = outcome.message;
        }
    }
    return handOff(g, outcome, room, in, out);
}

}  // namespace verify
