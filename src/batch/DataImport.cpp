#include "batch/DataImport.h"

#include <algorithm>

#include "batch/BatchState.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/DataimpDrawer.h"

namespace Module1 {

bool CalcTextImportOne(const std::string& caller) {
    (void)caller;
    return fw::guard<bool>("Module1", "CalcTextImportOne", [] {
        const std::string& data = state::theDesign.shown.DataField_prf;
        if (DataimpDrawer::exists()) {
            DataimpDrawer& d = DataimpDrawer::instance();
            d.ResultsField.setText(myImportText(state::theDesign.shown.ExtraText1_prf, data, d.FromMenu.listIndex() + 1,
                                                d.ToMenu.listIndex() + 1, Counting1Data));
        }
        if (DataimpDrawer2::exists()) {
            DataimpDrawer2& d = DataimpDrawer2::instance();
            d.ResultsField.setText(myImportText(state::theDesign.shown.ExtraText2_prf, data, d.FromMenu.listIndex() + 1,
                                                d.ToMenu.listIndex() + 1, Counting2Data));
        }
        return true;
    }, false);
}

bool BatchCalcTextImport1(batch::BatchRun& run, const std::string& caller) {
    (void)caller;
    return fw::guard<bool>("Module1", "BatchCalcTextImport1", [&run] {
        // The record in hand is what the positions cut; the data field's mirror
        // holds it (with its check digit) once the record has been verified.
        const std::string& data = state::theDesign.shown.DataField_prf;
        run.GlobalDataImpDrawerResultsFieldtext =
            myImportText(state::theDesign.shown.ExtraText1_prf, data, run.GlobalDataimpDrawerFromMenulistindex + 1,
                         run.GlobalDataimpDrawerToMenuListindex + 1, Counting1Data);
        run.GlobalDataImpDrawer2ResultsFieldtext =
            myImportText(state::theDesign.shown.ExtraText2_prf, data, run.GlobalDataimpDrawer2FromMenulistindex + 1,
                         run.GlobalDataimpDrawer2ToMenuListindex + 1, Counting2Data);
        return true;
    }, false);
}

}  // namespace Module1
