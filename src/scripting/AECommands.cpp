// The document commands of the scripting interface: the redraw after a
// scripted change, new and close, open, save, and the PDF, JPEG and TIFF
// exports with their settings.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "document/Opening.h"
#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"
#include "ui/ShowDesign.h"

namespace AEModule {

namespace {

const char* kCouldNotSave = "Could not save to that location.";

constexpr uint64_t kMaxDocumentBytes = 64ull * 1024 * 1024;

uint64_t thePassesDrawn = 0;

void listTemplates() { (void)TemplatesModule::myListTemplates(); }

// The Templates menu lists the Templates folder: a saved file changes it only
// when it went into that folder, and without a window nobody sees the menu, so
// the headless program lists the folder again only then (the listing was a
// twentieth of a scripted save).
bool templatesMayHaveChanged(const fw::FolderItem& file) {
    if (BarPatternModule::thePreviewShown) return true;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(file.Path().parent_path(), fw::SpecialFolder::Templates().Path(), ec);
    return same || ec;
}

bool drawsWhateverTheButton() { return state::stackedExpanded(state::codeVariant()); }

// The target of a file command: the fixed name in the folder of the path.
struct Target {
    fw::FolderItem file;
    std::string name;
};

// The file a scripted save or export writes, nullopt with the reason in *why
// when the path names none that can be made.
std::optional<Target> targetOf(const std::string& path, const std::string& extension, std::string* why) {
    auto none = [&](const std::string& text) -> std::optional<Target> {
        *why = text;
        return std::nullopt;
    };
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return none("\"" + path + "\" is no whole path");
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty()) return none("\"" + path + "\" names no file");
    const fw::FolderItem item(path);
    const fw::FolderItem folder = item.Parent();
    if (const std::string problem = folder.FolderProblem(); !problem.empty())
        return none("the folder " + folder.NativePath() + " " + problem);
    const std::string fixed = EPSModule::myNameFix(name, extension);
    if (fixed.empty() || fixed.find('/') != std::string::npos) return none("\"" + name + "\" gives no file name");
    // A name of dots only ("." is the folder itself) would give a hidden ".eps".
    if (fixed.substr(0, fixed.size() - std::min(fixed.size(), extension.size())).find_first_not_of('.') ==
        std::string::npos)
        return none("the name \"" + name + "\" has nothing before its extension");
    return Target{folder.Child(fixed), fixed};
}

// A file is written only with the symbol of the design's own data. The data are
// verified and drawn now, as File > Save does in the window (an open, a set or
// a new design may have left the last drawing behind), and a design whose data
// cannot be drawn is refused with what the verification says, as the window's
// Save is off for it. A running batch makes its records from a design of its
// own: what a script writes meanwhile is the design the windows show.
bool symbolDrawnForOutput() {
    // A design changes only through events: right after the data change that
    // drew it, the drawing is this design's already, unless with windows the
    // user (or the window system) did something to them in between.
    const bool drawnJustNow = theDataDrawnAtEvent != 0 && theDataDrawnAtEvent + 1 == theEventsServed &&
                              (!Drawing::thePreviewShown || fw::outsideEventsSeen() == theOutsideEventsAtDrawing);
    if (!drawnJustNow) DrawNow();
    std::string why;
    if (EPSModule::mySymbolIsCurrent(&why)) return true;
    theFailureText = "Nothing was written: the data cannot be drawn. " + why;
    EPSModule::theEPSwasSaved = false;
    return false;
}

bool failWith(const std::string& why) {
    theFailureText = why.empty() ? std::string(kCouldNotSave) : std::string(kCouldNotSave) + " (" + why + ")";
    fw::MsgBox(kCouldNotSave);
    EPSModule::theEPSwasSaved = false;
    return false;
}

// After a written export: the window is named by the file written.
void exportWritten(const std::string& title) {
    EPSModule::theEPSwasSaved = true;
    CodeWindow::instance().setTitle(title);
    APP::CodeWindowTitle_prf = CodeWindow::instance().title();
    listTemplates();
}

// The code window closed without a caution; nothing is closed when none is open.
void closeDocument() {
    APP::Evacuate = false;
    if (Module1::CodeWindowExists && CodeWindow::exists()) {
        Module1::theWindowStat = 1;
        const ui::ScriptedClose scope;
        // A script closes without the unsaved-changes question: nobody is there
        // to answer it, and the script saves first when it wants the design kept.
        APP::Evacuate = true;
        CodeWindow::instance().Close();
        APP::Evacuate = false;
        Module1::CodeWindowExists = false;
        Module1::theWindowStat = 0;
    }
    // The palettes go with the document; change detection waits for the next one.
    if (WindowTwo::exists()) Module1::Window2().Hide();
    if (WindowThree::exists()) Module1::Window3().Hide();
    Module1::DetectChange = false;
}

// The fixed data length a first start gives: the length of the default code
// type's data (UPC-A's 12 digits in the time zones that start with UPC-A,
// else EAN-13's 13).
int64_t firstStartDataLength() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string codeType = Module1::myDefaultCodeType(double(local.tm_gmtoff) / 3600.0);
    return state::variantOf(codeType) == state::Variant::UPCA ? 12 : 13;
}

// The design standing before an open, as its own document would hold it, and
// what of the window's the document does not hold.
struct Standing {
    std::string block;
    std::string title;
    bool window = false, saved = false;
    uint64_t passes = 0;
};

Standing standingNow() {
    Standing s;
    s.window = Module1::CodeWindowExists && CodeWindow::exists();
    Module1::SaveFileData();
    s.block = Module1::SaveList;
    s.title = s.window ? CodeWindow::instance().title() : std::string();
    s.saved = Module1::HasSavedFile;
    s.passes = thePassesDrawn;
    return s;
}

// The window after a document is restored: its title, saved as it was, and
// drawn whatever the Draw button says, as the window's paint would draw it.
void showOpened(const std::string& title, bool saved) {
    CodeWindow& cw = CodeWindow::instance();
    cw.setTitle(title);
    APP::CodeWindowTitle_prf = cw.title();
    Module1::WindowHasTitle = !cw.title().empty();
    Module1::HasSavedFile = saved;
    Module1::DetectChange = true;
    cw.IsItOKToEnableDrawButton();
    DrawNow();
}

// The design before an open that was refused, restored from its block.
void putBack(const Standing& before) {
    Module1::SaveList = before.block;
    Module1::CodeTypeNumber = int64_t(std::trunc(fw::Val(fw::NthField(before.block, "\r%%vrx ", 2))));
    Module1::CodeTypeName = fw::NthField(before.block, "\r%%vrx ", 3);
    if (Module1::LoadFileData()) showOpened(before.title, before.saved);
    if (!before.window) closeDocument();
}

}  // namespace

bool codeTypeExists(const std::string& name) {
    for (int64_t i = 1; i <= Module1::RetCount && i <= Module1::BCArray.Ubound2(); ++i)
        if (Module1::BCArray.Ubound1() >= 2 && fw::eq(Module1::BCArray.at(2, i), name)) return true;
    return false;
}

void DrawNow() {
    // One pass, with what the window does after its passes (the scroll ranges
    // the next pass draws with, Save): the display's paint only composes it.
    // The redraw the event's change asked for (the data field's change
    // handler queues one) would draw the same design again after it; events
    // wait while a pass runs, so none is under way here.
    Drawing::DropOvertakenRedraw();
    ui::redrawNow(Drawing::host());
    ++thePassesDrawn;
}

uint64_t PassesDrawn() { return thePassesDrawn; }

bool ChangeDraw() {
    return fw::guard<bool>("AEModule", "ChangeDraw", [] {
        Module1::OKtoCheckLengthAgain = true;
        Module1::OKtoCheckAddonAgain = true;
        Module1::beeped = 0;
        Module1::UpdateCodeHeight();
        CodeWindow& cw = CodeWindow::instance();
        cw.IsItOKToEnableDrawButton();
        if (drawsWhateverTheButton() || cw.DrawButton.enabled()) DrawNow();
        return true;
    }, false);
}

bool ChangeClose() {
    return fw::guard<bool>("AEModule", "ChangeClose", [] {
        closeDocument();
        return !Module1::CodeWindowExists;
    }, false);
}

std::optional<std::string> ChangeNewDoc() {
    return fw::guard<std::optional<std::string>>("AEModule", "ChangeNewDoc", []() -> std::optional<std::string> {
        // The units go back to millimetres while change detection is still on,
        // so every shown length is converted with them (never mixed units).
        if (WindowTwo::exists() && Module1::Window2().MeasUnits.listIndex() == 1) {
            const bool detect = Module1::DetectChange;
            Module1::DetectChange = true;
            Module1::Window2().MeasUnits.setListIndex(0);
            Module1::DetectChange = detect;
        }
        closeDocument();
        Drawing::forgetSymbol(BarPatternModule::theSurfacePic);
        // A new design: every section starts afresh and the palettes show it;
        // the colours stay.
        state::startNewDesign(true);
        Module1::myInfoSource = "Code 39";
        Module1::CodeTypeNumber = family::Code39;
        Module1::CodeTypeName = "Code 39";
        CodeWindow& cw = CodeWindow::instance();
        cw.DataField.setText("");
        Module1::SavedMag = 100.0;
        Module1::SavedHeight = 0.0;
        Module1::ratio = 2.5;
        Module1::RecommendedHeightCheck = "true";
        Module1::MagOrNarrowBarSelected = "0";
        Module1::BarHeightPopup = "0";
        Module1::MicronText = "1";
        // The palettes stand where a first start puts them: a document opened
        // before moved them, and the new design would store its places.
        Module1::Window2left = 425;
        Module1::Window2top = 100;
        Module1::Window3left = 425;
        Module1::Window3top = 300;
        ui::placePalettes();
        cw.setTop(45);
        cw.setLeft(15);
        cw.setWidth(400);
        Module1::TempCWHeight = 370;
        cw.AddonField.setText("");
        WindowTwo& w2 = Module1::Window2();
        if (w2.MeasUnits.listIndex() == 1) w2.MeasUnits.setListIndex(0);
        // The palette's menu may be a stand-in still; the units follow it.
        Module1::Microns = true;
        if (w2.VerifyMenu.rowCount() > 2) w2.VerifyMenu.setListIndex(2);
        Module1::VerifyMenuSelection = 2;
        Module1::CheckDigitType = 2;
        Module1::SavedVerifyMenuSelection = 2;
        Module1::LMI = 0;
        Module1::InfoOpen = 0;
        // Not the design before's either: the fixed data length is stored with
        // the document even while the fixed-length box is off.
        Module1::BCLen = firstStartDataLength();
        // The recommended bearer width, as File > New starts (the units are
        // millimetres by now); the box's handler runs only when it changes.
        w2.BearerField.setText("4.80");
        APP::BearAdj = 4.8;
        APP::BearAdjIn = 4.8 / 25.4;
        {
            const bool detect = Module1::DetectChange;
            Module1::DetectChange = false;
            w2.RecBearerCheck.setValue(true);
            Module1::DetectChange = detect;
        }
        APP::RecBearer = true;
        (void)Module1::SetCodeParams();
        cw.Show();
        Module1::Window3().Show();
        w2.Show();
        Module1::DetectChange = true;
        // The extra texts' records as the text palette writes them from the
        // values the code type put in it, as an open does.
        Module1::Window3().ETStringMaker("");
        cw.IsItOKToEnableDrawButton();
        // Drawn whatever the Draw button says, as the window's first paint would:
        // an empty design's pass is part of the design a script goes on from.
        DrawNow();
        return cw.title();
    }, std::nullopt);
}

bool ChangeSave(const std::string& path) {
    theFailureText.clear();
    return fw::guard<bool>("AEModule", "ChangeSave", [&] {
        std::string pathWhy;
        const auto t = targetOf(path, ".eps", &pathWhy);
        if (!t) return failWith(pathWhy);
        if (!symbolDrawnForOutput()) return false;
        std::string why;
        const bool wasSaved = Module1::HasSavedFile;
        if (!EPSModule::myWriteDocument(Drawing::drawnPass(), t->file, t->name, &why)) {
            Module1::HasSavedFile = wasSaved;
            return failWith(why);
        }
        Module1::HasSavedFile = true;
        CodeWindow::instance().setTitle(t->name);
        APP::CodeWindowTitle_prf = t->name;
        EPSModule::theEPSwasSaved = true;
        if (templatesMayHaveChanged(t->file)) listTemplates();
        return true;
    }, false);
}

namespace {
// One Ghostscript for a script's run of `pdf` events, kept while the script
// works: it ends a few seconds after the last of them (a script's events come
// closer than that, each from a `vrx --send` of its own) and when the server
// stops.
EPSModule::PdfRun& keptPdfRun() {
    static EPSModule::PdfRun* run = new EPSModule::PdfRun;
    return *run;
}
fw::Timer& keptPdfRunEnd() {
    static fw::Timer* timer = [] {
        auto* t = new fw::Timer();
        t->setPeriod(5000);
        t->Action = [] { keptPdfRun().end(); };
        return t;
    }();
    return *timer;
}
}  // namespace

void EndKeptPdfRun() {
    keptPdfRun().end();
    keptPdfRunEnd().setMode(fw::Timer::ModeOff);
}

bool ChangePDFExport(const std::string& path) {
    theFailureText.clear();
    return fw::guard<bool>("AEModule", "ChangePDFExport", [&] {
        std::string pathWhy;
        const auto t = targetOf(path, ".pdf", &pathWhy);
        if (!t) return failWith(pathWhy);
        if (!symbolDrawnForOutput()) return false;
        // A PDF is an export: the document does not count as saved by it.
        const bool wasSaved = Module1::HasSavedFile;
        const std::string bytes = EPSModule::myDocumentBytes(Drawing::drawnPass(), t->name);
        Module1::HasSavedFile = wasSaved;
        std::string why;
        if (bytes.empty()) return failWith("the document could not be assembled");
        // The conversion writes beside the target and renames only a finished
        // PDF over it; a failed conversion is reported, never taken for a PDF.
        const bool made = keptPdfRun().convert(bytes, t->file, &why);
        keptPdfRunEnd().setMode(fw::Timer::ModeSingle);
        keptPdfRunEnd().Reset();
        if (!made) {
            theFailureText = "The PDF could not be made: " + why;
            EPSModule::theEPSwasSaved = false;
            return false;
        }
        const std::string base = fw::Left(t->name, fw::Len(t->name) - 4);
        exportWritten(base + ".pdf");
        return true;
    }, false);
}

bool ChangeExport(const std::string& path) {
    (void)path;
    theFailureText = "Use pdfExport, jpegExport or tiffExport to export.";
    return false;
}

bool ChangeJPEGexport(const std::string& path) {
    theFailureText.clear();
    return fw::guard<bool>("AEModule", "ChangeJPEGexport", [&] {
        std::string pathWhy;
        const auto t = targetOf(path, ".jpg", &pathWhy);
        if (!t) {
            EPSModule::theJPEG = false;
            return failWith(pathWhy);
        }
        if (!symbolDrawnForOutput()) {
            EPSModule::theJPEG = false;
            return false;
        }
        std::string why;
        const bool ok = EPSModule::myExportJPEG(Drawing::drawnPass(), t->file, &why);
        EPSModule::theJPEG = false;
        if (!ok) return failWith(why);
        exportWritten(t->name);
        return true;
    }, false);
}

bool ChangeTIFFexport(const std::string& path) {
    theFailureText.clear();
    return fw::guard<bool>("AEModule", "ChangeTIFFexport", [&] {
        std::string pathWhy;
        const auto t = targetOf(path, ".tif", &pathWhy);
        if (!t) return failWith(pathWhy);
        if (!symbolDrawnForOutput()) return false;
        std::string why;
        if (!EPSModule::myExportTIFF(Drawing::drawnPass(), t->file, &why)) return failWith(why);
        EPSModule::theTIFF = false;
        exportWritten(t->name);
        return true;
    }, false);
}

namespace {

bool resolutionAllowed(int64_t resolution, const char* kind) {
    if (resolution >= TIFFModule::theRESOLUTIONfloor && resolution <= TIFFModule::kResolutionCeiling) return true;
    theFailureText = std::string("The ") + kind + " resolution must be between " +
                     fw::StrInteger(TIFFModule::theRESOLUTIONfloor) + " and " +
                     fw::StrInteger(TIFFModule::kResolutionCeiling) + " dpi";
    return false;
}

}  // namespace

// The resolutions a script may set: from the floor of the export settings up
// to the ceiling past which pictures grow beyond any press's need.
bool ChangeJPEGresolution(int64_t resolution) {
    if (!resolutionAllowed(resolution, "JPEG")) return false;
    TIFFModule::theJPEGres = resolution;
    return true;
}

bool ChangeTIFFresolution(int64_t resolution) {
    if (!resolutionAllowed(resolution, "TIFF")) return false;
    TIFFModule::theTIFFres = resolution;
    return true;
}

bool ChangeTIFFcompression(const std::string& value) {
    if (fw::eq(value, "true")) {
        TIFFModule::theTIFFComp = true;
        return true;
    }
    if (fw::eq(value, "false")) {
        TIFFModule::theTIFFComp = false;
        return true;
    }
    theFailureText = "The value must be true or false";
    return false;
}

bool ChangeOpen(fw::AppleEvent& event, const std::string& path) {
    return fw::guard<bool>(
        "AEModule", "ChangeOpen",
        [&]() -> bool {
            auto refuse = [&](const std::string& text) {
                event.ReplyString(text);
                event.replyIsError = true;
                return false;
            };
            // What the writers say of such names, said here too.
            if (path.find('\0') != std::string::npos)
                return refuse("The file could not be found: its name holds a NUL character.");
            if (path.empty() || path[0] != '/') return refuse("The file could not be found.");
            const fw::FolderItem file(path);
            if (file.Directory())
                return refuse("The file could not be found: " + path + " is a folder, not a document.");
            // The path is walked as the writers walk theirs, and what stops the
            // walk is said in their words: a device or a FIFO is no document
            // whatever its name, and a loop of links or another user's link is
            // named, where each used to be a file "not found".
            std::string reason;
            auto refusal = [&](fw::ReadRefusal why) {
                switch (why) {
                    case fw::ReadRefusal::TooLarge:
                        return refuse("The file could not be opened: it is too large to be a document (over " +
                                      std::to_string(kMaxDocumentBytes >> 20) + " MB).");
                    case fw::ReadRefusal::NotAFile:
                        return refuse("The file could not be opened: it is not a regular file.");
                    case fw::ReadRefusal::Refused:
                        return refuse("The file could not be opened. " + reason + ".");
                    case fw::ReadRefusal::Missing:
                        return refuse("The file could not be found.");
                    default:
                        return refuse("The file could not be opened: it cannot be read.");
                }
            };
            if (!fw::eq(fw::Right(file.Name(), 4), ".eps")) {
                // A regular file of another name is not looked at.
                const fw::ReadRefusal why = fw::CheckChosenFile(file, &reason);
                return refusal(why == fw::ReadRefusal::NotAFile || why == fw::ReadRefusal::Refused
                                   ? why
                                   : fw::ReadRefusal::Missing);
            }
            fw::ReadRefusal why = fw::ReadRefusal::None;
            const auto read = fw::ReadChosenFile(file, kMaxDocumentBytes, &why, &reason);
            if (!read) return refusal(why);
            // A block whose line ends a transfer as text changed is read as written
            // when nothing else changed.
            std::string problem;
            const auto text = std::make_optional(document::withSettingsLineEnds(*read, &problem));
            if (!problem.empty()) return refuse("The file could not be opened: " + problem + ".");
            if (fw::CountFieldsB(*text, "%%vrx ") < 50) {
                // A document cut short before the end of its settings is told so; a
                // file that is no PostScript at all gets the plain refusal.
                if (!document::beginsAsPostScript(*text))
                    return refuse("The file could not be opened: it is not an EPS document (" +
                                  std::to_string(read->size()) + (read->size() == 1 ? " byte" : " bytes") +
                                  ", no PostScript header).");
                const std::string cut = document::documentCutProblem(*text);
                return refuse(cut.empty() ? std::string("The file could not be opened: it is an EPS file without "
                                                        "the settings of a VRX design.")
                                          : "The file could not be opened: " + cut + ".");
            }
            // A document cut short is not taken for a whole one: nobody is there to
            // be told that the file on the disk needs writing again.
            if (const std::string cut = document::documentCutProblem(*text); !cut.empty())
                return refuse("The file could not be opened: " + cut + ".");
            const std::string block = APP::mySettingsBlock(*text);
            std::string name = fw::NthField(block, "\r%%vrx ", 3);
            name = state::currentName(name);
            if (!codeTypeExists(name))
                return refuse("The file's code type \"" + name + "\" cannot be opened by this version.");
            // A damaged block is refused here, with its line, before the restore
            // would put the same reason into a message box that a script never sees.
            const std::string damaged = document::settingsBlockProblem(document::settingsValues(block));
            if (!damaged.empty()) return refuse("The file appears to be damaged, at " + damaged + ".");
            // The design on screen stands unless the restore takes the whole
            // document; it is kept as its own document would hold it, to be put
            // back when the document's data is refused.
            const std::string oldList = Module1::SaveList, oldName = Module1::CodeTypeName;
            const int64_t oldNumber = Module1::CodeTypeNumber;
            const Standing before = standingNow();
            Module1::SaveList = block;
            Module1::CodeTypeNumber = int64_t(std::trunc(fw::Val(fw::NthField(block, "\r%%vrx ", 2))));
            Module1::CodeTypeName = name;
            if (!Module1::LoadFileData()) {
                Module1::SaveList = oldList;
                Module1::CodeTypeName = oldName;
                Module1::CodeTypeNumber = oldNumber;
                return refuse("The file appears to be damaged.");
            }
            showOpened(file.DisplayName(), true);
            // The document's data is judged as a script's data is, by the code
            // type it loaded: what a set refuses an open refuses, with the
            // same reason, and the design before is back. A document without
            // data is a design that waits for it.
            const std::string data = CodeWindow::instance().DataField.text();
            if (data.empty()) return true;
            std::string refused = dataRefusal(data);
            if (refused.empty()) refused = refusedByTheDrawing(before.passes);
            if (refused.empty()) return true;
            putBack(before);
            return refuse("The document was not opened: " + refused);
        },
        false);
}

}  // namespace AEModule
