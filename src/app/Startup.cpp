// The two start-up stages. Stage one gathers the raw material (tables, palettes,
// checksum object); stage two reads the prefs into the document state, loads the
// code type, shows the windows and draws the first symbol. While the windows are
// filled, change detection is off: filling a control is not a user's edit.

#include "app/APP.h"
#include "app/FileTypes.h"
#include "app/StartupConstants.h"
#include "render/layouts/DatabarLayout.h"
#include "symbols/linear/IntelligentMailCharacters.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "ui/ShowDesign.h"
#include "symbols/gs1/AI_Module.h"
#include "state/Design.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "update/UpdateModule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/TemplatesModule.h"
#include "ui/RestoreDocument.h"
#include "scripting/AEModule.h"
#include "framework/color.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/menu.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/views.h"
#include "resources/Adler32.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/Module1.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "batch/BatchState.h"
#include "render/Pass.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/coupon/Coupon.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "state/BatchWindowSnapshot.h"

namespace APP {

namespace {

// Every start-up drawing goes through the verifier with the scratch picture's
// graphics, then the display is composed again from what the pass left.
void verifyAndDraw() {
    ui::installHosts();
    if (BarPatternModule::g_g == nullptr) return;
    Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

bool isExpandedVariant(const std::string& name) { return state::expandedForm(state::variantOf(name)); }

bool isStackedVariant(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

std::string extraTextRecord(const std::string& line) {
    const std::string& t = Module1::theSep;
    return "0" + t + "0" + t + "" + t + line + t + "0" + t + "0" + t + "0" + t + "Arial" + t + "6.3" + t + "Arial";
}

// The palettes stand one above the other at their places; a screen too short for
// that (a larger scale, a smaller screen) moves both up together, as far as it
// takes and no higher than the screen's top, so the text palette stays whole
// under the settings palette instead of sliding over it. Each palette's menu bar
// takes room below its place, and the text palette stands at least a menu bar,
// the frames and a title bar below the settings palette's content, where the
// window keeps it on screen: moved to that stand here, a place the next start
// reads back is the place it had, and nothing creeps from one start to the next.
void fitPalettesOnScreen(WindowTwo& w2, WindowThree& w3) {
    constexpr int kBelowPlace = 30;  // a menu bar and the bottom of a frame
    constexpr int kBetween = 44;     // those and the text palette's title bar
    const fw::ScreenSize screen = fw::mainScreenSize();
    if (screen.height <= 0) return;
    const bool stacked =
        w3.top() >= w2.top() && w3.left() < w2.left() + w2.width() && w2.left() < w3.left() + w3.width();
    const int top3 = stacked ? std::max(w3.top(), w2.top() + w2.height() + kBetween) : w3.top();
    const int bottom = std::max(w2.top() + w2.height(), top3 + w3.height()) + kBelowPlace;
    const int over = bottom - int(screen.height);
    const int up = std::min(over, std::min(w2.top(), top3));
    if (up <= 0) return;
    w2.setTop(w2.top() - up);
    w3.setTop(top3 - up);
}

}  // namespace

void OpenZero() {
    // The file kinds the dialogs offer exist before anything can ask for one.
    FileTypes::_Initialize();
    fw::guard("App", "OpenZero", [] {
        // A damaged table stops the start-up here, with one plain message, before
        // any window shows values made from it.
        if (const std::string problem = myStartupTablesProblem(); !problem.empty()) {
            fw::MsgBox(problem);
            return;
        }
        UpdateModule::theCheckOne = true;
        UpdateModule::myLoadUpdateSettings();
        SettingsModule::myLoadConfirmUPCA();
        // Documents, the prefs and the error log carry the version from the start,
        // whether or not the About box has been opened.
        Module1::VersNo = APP::LongVersion;
        SettingsModule::myLaunchBoolean = true;
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        GraphicsModule::myAscFilter();
        APP::myGetCustomFormats();
        Module1::Window2();
        Module1::Window3();
        Module1::a32 = std::make_shared<Adler32>();
        APP::ReadRecents();
        // What the user set is written when the program is asked to quit, while
        // every window still shows it.
        fw::app().AboutToQuit = [] {
            APP::myEndSteps();
            APP::SavePrefs("Prefs", "", "App", "Quit");
        };
        fw::app().OpenDocument = [](const fw::FolderItem& f) { APP::Event_OpenDocument(f); };
        TemplatesModule::myListTemplates();
        // A start is no quit: a quit that was cancelled, or a start-up again
        // from the debug window, leaves nothing of the quit behind.
        APP::Evacuate = false;
        Module1::AppIsQuitting = false;
        // The scripting layer's default document is the code window (made
        // here, hidden, when it does not exist yet).
        EventModule::setAEdefaults();
        CodeWindow::instance().Hide();
        Module1::Window2().Hide();
        Module1::Window3().Hide();
        Open2();
        // The splash's timer runs only while the splash is up. Stage two has
        // closed it by now: reaching the timer through the accessor would build
        // the About box again, in front of the code window and its typing.
        if (NoWindow* splash = NoWindow::existing()) splash->Timer1.setMode(fw::Timer::ModeSingle);
    });
}

void Open2() {
    fw::guard("App", "Open2", [] {
        using namespace Module1;
        APP::myThirteenArrayPopulate();
        SettingsModule::myTempDefaults();
        // The verifier draws into the scratch picture that the defaults just made
        // (a new one each time: the graphics of an earlier one are gone).
        if (Drawing::miniPict && !Drawing::miniPict->isNull()) BarPatternModule::g_g = &Drawing::miniPict->graphics();

        PrefsLoading = true;
        SETDEFAULTS();  // leaves myInfoSource naming the current code type
        // The Data Matrix shape the prefs hold stands: the menus' handlers
        // rewrite it from a size menu that shows no symbol yet.
        const int64_t shape = DMShapeMenuIndex;
        const bool hideText = theHideHRC;
        // And the bearer width in both units, which the load's field works out
        // again in millimetres.
        const double bearerMM = APP::BearAdj, bearerInches = APP::BearAdjIn;
        SetCodeParams();
        PrefsLoading = false;
        RestoreColors();
        RestoreCodeSpecifics();
        // The label's style as a document's open settles it: what the open
        // keeps, the next start keeps.
        if (PrefsFound && !LabelStyle.empty()) ui::settleLabelStyle();
        // The grip in both units as the open settles it: the restore sets only
        // the unit shown, and a millimetre design came back with 0 in inches.
        if (PrefsFound) document::settleGrip(MicronText == "1");
        if (PrefsFound) document::settleBearerWidth(MicronText == "1", bearerMM, bearerInches);
        DMShapeMenuIndex = shape;
        codeparams::keepHideChoice(hideText);

        WindowTwo& w2 = Window2();
        WindowThree& w3 = Window3();
        CodeWindow& cw = CodeWindow::instance();
        // With window-position errors the prefs check has already placed the palettes.
        if (screenerrors < 1) ui::placePalettes();
        fitPalettesOnScreen(w2, w3);
        w2.Show();
        w3.Show();
        if (BatchWindow::exists()) BatchWindow::instance().Show();
        cw.Show();

        DetectChange = true;
        w3.ETStringMaker("");
        cw.IsItOKToEnableDrawButton();

        switch (w2.VerifyMenu.listIndex()) {
            case 0:
                cw.ShowCheckStatus(fw::RGB(80, 80, 80), "Check digit is set to 'verify'");
                break;
            case 1:
                cw.ShowCheckStatus(fw::RGB(80, 80, 244), "Check digit is set to 'auto-correct'");
                break;
            case 2:
                cw.ShowCheckStatus(fw::RGB(255, 0, 0), "Check digit is set to 'ignore'");
                break;
            default:
                break;
        }

        if (ET1String.empty()) ET1String = extraTextRecord("2");
        if (ET2String.empty()) ET2String = extraTextRecord("3");
        OKtoCheckLengthAgain = true;
        OKtoCheckAddonAgain = true;
        beeped = 0;

        // Subset A's keyboard takes the data and its page-code map.
        ShowDataControls();
        if (IsSubsetA(CodeTypeName)) C128Keyboard::RestoreFrom(cw.DataField.text(), cw.AddonField.text());
        if (state::codeVariant() == state::Variant::DataBarCoupon) Coupon::PutAway();

        if (isExpandedVariant(CodeTypeName)) {
            // A sound element string is encoded and split into rows at the
            // palette's segments per row; nothing is drawn in this pass.
            if (fw::NthFieldB(AI_Module::myAIProfile(1, cw.DataField.text()), "\r", 2).empty()) {
                const std::string modules =
                    fw::NthFieldB(DatabarModule::myRSSExpandedInitial(state::theDesign), "\r", 2);
                const int64_t rows = int64_t(std::trunc(fw::Val(w2.DBExpSkdRowsField.text())));
                DatabarModule::NoOfSegsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, modules,
                                              rows, state::theDesign.shown.DataField_prf);
            }
        } else {
            verifyAndDraw();
        }
        UpdateCodeHeight();
        cw.IsItOKToEnableDrawButton();
        if (isStackedVariant(CodeTypeName)) {
            // The rows of the stacked symbol fit its data before it is drawn.
            w2.DBRowRefit(WindowTwo::RefitForm::Shrinking, cw.DataField.text());
            UpdateCodeHeight();
            UpdateDBbarHeight(myheight);
            verifyAndDraw();
        } else {
            verifyAndDraw();
        }

        // The settings palette repaints from its model on its own; nothing to push here.
        APP::EditUndoText = "Can't Undo";
        if (fw::MenuItem* undo = fw::app().menuBar.find("EditUndo")) undo->setText(APP::EditUndoText);
        // The symbol is up: the splash goes, and its close brings the windows forward.
        if (NoWindow::exists()) NoWindow::instance().Close();
        // Subset A's data is typed on its keyboard, which has the keys.
        if (IsSubsetA(CodeTypeName)) C128Keyboard::TakeTheKeys();
        UpdateModule::theVersionCheckVersion = "versionTwo";
        UpdateModule::WhichVersion_s = "Application";
        if (fw::eq(UpdateModule::theVersionCheckVersion, "versionTwo")) UpdateModule::myContactServer();
        HasSavedFile = true;
        w2.QtySizeMenu.Refresh();
        SettingsModule::myLaunchBoolean = false;
        // Prefs that failed their checks (not only window places) are replaced by a
        // clean file of the values now in use, and the user is told why.
        if (myPrefsWarningDue()) {
            APP::SavePrefs("Prefs", "Open2", "PrefsErrors>-1", "");
            PrefsWarning::instance().Show();
        }
        GraphicsModule::myEnableMenuItems();
    });
}

}  // namespace APP
