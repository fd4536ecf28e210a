// The start-up's constants and tables, built before the first window is filled.
#include "app/StartupConstants.h"

#include <algorithm>

#include "render/Pass.h"
#include "state/Design.h"
#include "framework/core.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/CodeWindow.h"

namespace SettingsModule {

bool myTempDefaults() {
    return fw::guard<bool>("SettingsModule", "myTempDefaults", [] {
        // The scratch picture takes the display's size as it is now, whatever size
        // the code window is given later.
        CodeWindow& code = CodeWindow::instance();
        code.MakeDisplayPicture(code.CodeDisplay.width(), code.CodeDisplay.height());
        myGetOSVersion();
        // Every run starts with no UPC-A data confirmed.
        ISBNModule::theDunmereCheck = 0;
        // The separators come first: every table below is split by them.
        Module1::theSep = std::string(1, '\t');
        theSP = "|";
        Module1::theCR = std::string(1, '\r');
        thePointFac = 72.0 / 25.4;
        // The export defaults (setTIFFdefaults), which the prefs replace.
        state::theSettings.exports = state::ProgramSettings::ExportSettings{};
        AI_Module::myBuildAIarray();
        ISBNModule::myLoadRangeFiles("978RangeList");
        ISBNModule::myBuildRange(1);
        ISBNModule::myLoadRangeFiles("979RangeList");
        ISBNModule::myBuildRange(2);
        ISBNModule::myLoadRangeFiles("Addon5RangeList");
        ISBNModule::myBuildRange(3);
        VectorModule::VectorDefaults(Drawing::thePass.vector);
        // The Data Matrix tables (sizes, field, generators) are computed on first use.
        datamatrixModule::myDatamatrixDefaults();
        theScale = 2.0;
        HRCModule::thePictScale = 2;
        return true;
    }, false);
}

}  // namespace SettingsModule
