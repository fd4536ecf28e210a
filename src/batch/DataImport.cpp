#include "batch/DataImport.h"

#include <algorithm>

#include "batch/BatchState.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"

namespace Module1 {

bool CalcTextImportOne(const std::string& caller) {
    (void)caller;
    return fw::guard<bool>("Module1", "CalcTextImportOne", [] {
        const std::string& data = state::theDesign.shown.DataField_prf;
        // The import drawers are windows: reached through the table, as the
        // engine reaches every window, and only when they are open.
        using WindowHooks::Win;
        const auto fill = [&](Win w, const std::string& text, bool counting) {
            if (!WindowHooks::exists(w)) return;
            const int64_t from = WindowHooks::control<fw::PopupMenu>(w, "FromMenu").listIndex() + 1;
            const int64_t to = WindowHooks::control<fw::PopupMenu>(w, "ToMenu").listIndex() + 1;
            WindowHooks::control<fw::TextField>(w, "ResultsField")
                .setText(myImportText(text, data, from, to, counting));
        };
        fill(Win::DataimpDrawer, state::theDesign.shown.ExtraText1_prf, Counting1Data);
        fill(Win::DataimpDrawer2, state::theDesign.shown.ExtraText2_prf, Counting2Data);
        return true;
        },
        false);
}

bool BatchCalcTextImport1(batch::BatchRun& run, const state::Design& record, const std::string& caller) {
    (void)caller;
    return fw::guard<bool>(
        "Module1", "BatchCalcTextImport1",
        [&] {
        // The record in hand is what the positions cut: its design holds it
        // (with its check digit) once the record has been verified.
        const std::string& data = record.shown.DataField_prf;
        run.GlobalDataImpDrawerResultsFieldtext =
            myImportText(record.shown.ExtraText1_prf, data, run.GlobalDataimpDrawerFromMenulistindex + 1,
                         run.GlobalDataimpDrawerToMenuListindex + 1, record.texts.Counting1Data);
        run.GlobalDataImpDrawer2ResultsFieldtext =
            myImportText(record.shown.ExtraText2_prf, data, run.GlobalDataimpDrawer2FromMenulistindex + 1,
                         run.GlobalDataimpDrawer2ToMenuListindex + 1, record.texts.Counting2Data);
        return true;
        },
        false);
}

}  // namespace Module1
