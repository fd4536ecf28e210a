#include "ui/LindqvelWindow.h"

#include <cmath>
#include <optional>
#include <set>

#include "batch/LindqvelOrders.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "state/AppState.h"
#include "state/BatchRun.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"

namespace {

// An order file is read whole; no order file of a working day comes near this.
constexpr uint64_t kMaxOrderFileBytes = 16u << 20;
// One report lists the problems; past this many the rest are counted.
constexpr size_t kReportLines = 40;

}  // namespace

LindqvelWindow::LindqvelWindow() : fw::Window("LindqvelWindow", fw::WindowKind::Document) {
    setTitle("Lindqvel");
    setWidth(505);
    setHeight(425);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = true;
    hasMaximizeBox = false;
    ListButton.setBounds(20, 20, 134, 20);
    ListButton.setCaption("List Files");
    ListButton.Action = [this] { ListButton_Action(); };
    ProcessButton.setBounds(20, 385, 135, 20);
    ProcessButton.setCaption("Process Files");
    ProcessButton.Action = [this] { ProcessButton_Action(); };
    FilePopup.setBounds(20, 84, 131, 20);
    for (const char* row : {"EPS", "PDF", "JPEG", "TIFF"}) FilePopup.addRow(row);
    FilePopup.setListIndex(0);
    FilePopup.Change = [this] { FilePopup_Change(); };
    StaticText1.setBounds(20, 52, 100, 20);
    StaticText1.setText("File Type");
    DataList.setBounds(176, 20, 309, 385);
    DataList.setAccessibleName("Order files");
    DataList.setColumnCount(1);
    DataList.CellClick = [this](int64_t row, int column, int x, int y) {
        return DataList_CellClick(row, column, x, y);
    };
    HelButton.setBounds(20, 148, 100, 20);
    HelButton.setCaption("Helvetica");
    HelButton.setTextSize(11);
    HelButton.Action = [this] {
        if (HelButton.value()) HelButton_MouseDown(0, 0);
    };
    DellimarButton.setBounds(20, 180, 100, 20);
    DellimarButton.setCaption("Dellimar");
    DellimarButton.setTextSize(11);
    DellimarButton.Action = [this] {
        if (DellimarButton.value()) DellimarButton_MouseDown(0, 0);
    };
    StaticText2.setBounds(20, 116, 100, 20);
    StaticText2.setText("Font");
    ListMessage.setBounds(20, 220, 140, 120);
    ListMessage.multiline = true;
}

bool LindqvelWindow::Event_KeyDown(int key) {
    if (key != fw::keys::Escape) return false;
    Minimize();
    return true;
}

// The choices act on the row last clicked; a row that the listing no longer has
// (or before any listing) has nothing to change.
bool LindqvelWindow::rowHasEntry() const {
    return LindqvelRow >= 0 && LindqvelRow < DataList.rowCount() && LindqvelRow < int64_t(LindqvelFileType.size()) &&
           LindqvelRow < int64_t(LindqvelFont.size());
}

void LindqvelWindow::ListButton_Action() {
    fw::guard("LindqvelWindow", "ListButton.Action", [this] {
        if (!ListButton.enabled()) return;
        LindqvelName.assign(1, "");
        LindqvelFont.assign(1, "");
        LindqvelFileType.assign(1, "");
        DataList.deleteAllRows();
        // A new listing is a new set of rows: the choices start at its first row.
        LindqvelRow = 0;
        int64_t count = 0;
        const fw::FolderItem folder = LindqvelOrders::OrdersFolder();
        const std::string problem = folder.FolderProblem();
        if (!problem.empty()) {
            LindqvelName.at(0) = "'Orders folder " + (problem == "is not a folder" ? "is missing" : problem);
        } else {
            if (folder.Count() == 0) LindqvelName.at(0) = "'Orders folder is empty";
            for (const fw::FolderItem& item : folder.Children()) {
                const std::string name = item.Name();
                if (fw::eq(fw::Right(name, 4), ".txt") && !item.Directory()) {
                    if (count == 0) {
                        LindqvelName.at(0) = name;
                        LindqvelFont.at(0) = "H";
                        LindqvelFileType.at(0) = "E";
                    } else {
                        LindqvelName.push_back(name);
                        LindqvelFont.push_back("H");
                        LindqvelFileType.push_back("E");
                    }
                    ++count;
                }
            }
            if (count == 0) LindqvelName.at(0) = "No data found";
        }
        // The name list keeps its message where no row shows it; the window
        // says it, and which folder was looked in.
        std::string said;
        if (count == 0) {
            said = LindqvelName.at(0) == "No data found" ? "No data found in the orders folder"
                                                         : LindqvelName.at(0).substr(1);
            if (!folder.IsNull()) said += ":\r" + folder.NativePath();
        }
        ListMessage.setText(said);
        std::vector<std::string> rows;
        for (int64_t i = 0; i < count; ++i) rows.push_back(LindqvelName.at(size_t(i)));
        DataList.addRows(rows);
    });
}

bool LindqvelWindow::DataList_CellClick(int64_t row, int column, int x, int y) {
    (void)column, (void)x, (void)y;
    return fw::guard<bool>("LindqvelWindow", "DataList.CellClick", [&] {
        LindqvelRow = row;
        if (!rowHasEntry()) return false;
        const std::string type = LindqvelFileType.at(size_t(row));
        const char* kinds[] = {"E", "P", "J", "T"};
        for (int64_t i = 0; i < 4; ++i)
            if (fw::eq(type, kinds[i])) FilePopup.setListIndex(i);
        const std::string font = LindqvelFont.at(size_t(row));
        if (fw::eq(font, "H"))
            HelButton.setValue(true);
        else if (fw::eq(font, "O"))
            DellimarButton.setValue(true);
        return false;
        },
        false);
}

void LindqvelWindow::FilePopup_Change() {
    fw::guard("LindqvelWindow", "FilePopup.Change", [this] {
        if (!rowHasEntry()) return;
        const std::string t = FilePopup.text();
        std::string kind;
        if (t == "EPS")
            kind = "E";
        else if (t == "PDF")
            kind = "P";
        else if (t == "TIFF")
            kind = "T";
        else if (t == "JPEG")
            kind = "J";
        if (!kind.empty()) LindqvelFileType.at(size_t(LindqvelRow)) = kind;
    });
}

bool LindqvelWindow::HelButton_MouseDown(int x, int y) {
    (void)x, (void)y;
    return fw::guard<bool>(
        "LindqvelWindow", "HelButton.MouseDown",
        [this] {
        if (rowHasEntry()) LindqvelFont.at(size_t(LindqvelRow)) = "H";
        return false;
        },
        false);
}

bool LindqvelWindow::DellimarButton_MouseDown(int x, int y) {
    (void)x, (void)y;
    return fw::guard<bool>(
        "LindqvelWindow", "DellimarButton.MouseDown",
        [this] {
        if (rowHasEntry()) LindqvelFont.at(size_t(LindqvelRow)) = "O";
        return false;
        },
        false);
}

void LindqvelWindow::ProcessButton_Action() {
    fw::guard("LindqvelWindow", "ProcessButton.Action", [this] {
        // The run yields to other events after every line: a second run or a new
        // listing then would change the lists under it.
        if (!ProcessButton.enabled()) return;
        ProcessButton.setEnabled(false);
        ListButton.setEnabled(false);
        struct Restore {
            LindqvelWindow* w;
            ~Restore() {
                w->ProcessButton.setEnabled(true);
                w->ListButton.setEnabled(true);
            }
        } restore{this};
        const std::string title = CodeWindow::exists() ? CodeWindow::instance().title() : APP::CodeWindowTitle_prf;
        processFiles();
        // The outputs were written by the run, not saved as this document: it
        // keeps the title it had (a PDF or picture is no document to re-save),
        // and what the run left in it is saved in no file of that name.
        if (CodeWindow::exists() && CodeWindow::instance().title() != title) {
            CodeWindow::instance().setTitle(title);
            APP::CodeWindowTitle_prf = title;
            Module1::HasSavedFile = false;
        }
    });
}

void LindqvelWindow::processFiles() {
    using namespace LindqvelOrders;
    theRunReport.clear();
    // Only the files the list shows are processed: a listing that found none
    // leaves its message in the name list and nothing to do.
    const int64_t files = std::min<int64_t>(DataList.rowCount(), int64_t(LindqvelName.size()));
    if (files <= 0) return;
    std::vector<std::string>& report = theRunReport;
    auto problem = [&](const std::string& where, const std::string& what) { report.push_back(where + ": " + what); };
    // Lines that share an output name, within a file or across the files of the
    // run, each keep their own file: the second is numbered, as batch records
    // are, and the report says so. A file there before the run is replaced.
    batch::OutputNames names;  // letter case ignored, as the user reads names
    std::vector<std::string> renamed;

    const LindqvelCommands::Table& commands = LindqvelCommands::table;
    if (commands.LindqvelOpen == nullptr) {
        fw::MsgBox("The script commands are missing: no order was processed.");
        return;
    }
    const fw::FolderItem orders = OrdersFolder();
    const fw::FolderItem constants = ConstantsFolder();
    if (const std::string problem = orders.FolderProblem(); !problem.empty()) {
        fw::MsgBox("The orders folder " + (problem == "is not a folder" ? std::string("is missing") : problem) + ".");
        return;
    }
    if (constants.IsNull() || !constants.Directory()) {
        fw::MsgBox("The Constants folder is missing: no order was processed.");
        return;
    }
    // The picture resolutions that the run writes at are its own; the user's
    // export settings are given back when it ends.
    const int64_t jpegRes = TIFFModule::theJPEGres, tiffRes = TIFFModule::theTIFFres;

    DataList.setListIndex(-1);
    std::string lastKind, lastFont;
    bool lastLoaded = false;
    for (int64_t i = 0; i < files; ++i) {
        DataList.setListIndex(i);
        const std::string listed = LindqvelName.at(size_t(i));
        const std::string font = i < int64_t(LindqvelFont.size()) ? LindqvelFont.at(size_t(i)) : "H";
        const std::string type = i < int64_t(LindqvelFileType.size()) ? LindqvelFileType.at(size_t(i)) : "E";
        if (CodeWindow::exists()) CodeWindow::instance().DataField.setText("");
        const fw::FolderItem file = fw::SafeChild(orders, listed);
        if (file.IsNull() || file.Name() != listed || !file.Exists()) continue;
        fw::ReadRefusal why = fw::ReadRefusal::None;
        const auto text = fw::ReadRegularFile(file, kMaxOrderFileBytes, &why);
        if (!text) {
            problem(listed, why == fw::ReadRefusal::TooLarge
                                ? "File Input Problem: the file is larger than 16 MB, the most an order file may hold"
                                : "File Input Problem: the file could not be read");
            continue;
        }
        std::string lastExtraText;
        int64_t written = 0, failed = 0;
        for (const OrderLine& line : myOrderLines(*text)) {
            const std::string where = listed + ", line " + fw::StrInteger(line.number);
            std::string error;
            const auto v = myReadLine(line, lastExtraText, &error);
            if (!v) {
                problem(where, error);
                ++failed;
                continue;
            }
            if (!v->interleaved) lastExtraText = v->extraText;
            // A constants document is loaded for the first line and again when the
            // code kind or the font changes; one that failed is not tried again for
            // the lines that follow with the same code kind and font.
            if (!fw::eq(v->kind, lastKind) || !fw::eq(font, lastFont)) {
                const fw::FolderItem doc = constants.Child(myConstantName(v->kind, font));
                lastLoaded = doc.Exists() && commands.LindqvelOpen(doc.NativePath());
                lastKind = v->kind;
                lastFont = font;
            }
            if (!lastLoaded) {
                // Without its constants the symbol would carry another design's
                // settings: the line gives no output.
                problem(where, "Error Opening Constant (" + myConstantName(v->kind, font) + ")");
                ++failed;
                continue;
            }
            bool ok = true;
            // A command's refusal says why (the check digit that is wrong, the
            // height's range): the report gives that after the step's own text.
            auto reason = [&]() -> std::string {
                if (commands.failureText == nullptr) return "";
                std::string why = std::move(*commands.failureText);
                commands.failureText->clear();
                return why;
            };
            reason();
            auto step = [&](bool done, const char* text) {
                const std::string why = reason();
                if (!done) {
                    ok = false;
                    problem(where, why.empty() ? std::string(text) : std::string(text) + ": " + why);
                }
            };
            step(commands.ChangeCodeData(v->data), "error setting barcode data");
            step(commands.ChangeUnits("millimetres"), "error setting units");
            step(commands.ChangeBWA(-v->reduction), "error setting BWR");
            step(commands.ChangeBearer(v->bearer ? 1 : 0), "error setting Bearer");
            step(commands.ChangeETone(v->extraText), "error setting text");
            if (fw::eq(v->kind, "ER") &&
                (fw::eq(fw::Left(v->extraText, 4), "ISBN") || fw::eq(fw::Left(v->extraText, 4), "ISSN")))
                step(commands.ChangeSizeETOne(myISBNTextSize(v->mag)), "error setting Point Size");
            if (v->interleaved) {
                step(commands.ChangeLMI("false"), "error setting LMI");
                step(commands.ChangeRatio(v->ratio), "error setting ratio");
                step(commands.ChangeNarrowBar(v->narrowBar), "error setting narrow bar");
            } else {
                if (!v->addon.empty()) step(commands.ChangeAddonData(v->addon), "error setting addon data");
                step(commands.ChangeMag(v->mag), "error setting magnification");
                if (!fw::eq(v->kind, "UA") && !fw::eq(v->kind, "U2") && !fw::eq(v->kind, "UE"))
                    step(commands.ChangeLMI(v->lmi ? "true" : "false"), "error setting LMI");
            }
            // The overall height is set last: the least it may be takes in the
            // text's room at this line's magnification, extra text and size,
            // not those of the line or constants document before.
            step(commands.ChangeCodeHeight(v->height), "error setting barcode height");
            step(commands.ChangeDraw(), "error drawing");
            // A symbol whose values were not all taken is not written: it would
            // carry the previous line's data or sizes under this line's name.
            std::string chosen, stem, ext;
            if (ok) {
                const std::string fixed = EPSModule::myNameFix(v->output, fw::eq(type, "P")   ? ".pdf"
                                                                          : fw::eq(type, "J") ? ".jpg"
                                                                          : fw::eq(type, "T") ? ".tif"
                                                                                              : ".eps");
                stem = fixed.substr(0, fixed.size() - 4);
                ext = fixed.substr(fixed.size() - 4);
                chosen = names.choose(stem, ext);
                if (chosen != fixed)
                    renamed.push_back(where + ": \"" + fixed + "\" was written before in this run; saved as \"" +
                                      chosen + "\"");
                const std::string target = orders.Child(chosen).NativePath();
                if (fw::eq(type, "E")) {
                    step(commands.ChangeSave(target), "error saving");
                } else if (fw::eq(type, "P")) {
                    step(commands.ChangePDFExport(target), "error saving");
                } else if (fw::eq(type, "J")) {
                    step(commands.ChangeJPEGresolution(2400), "error setting res");
                    if (ok) step(commands.ChangeJPEGexport(target), "error saving");
                } else if (fw::eq(type, "T")) {
                    step(commands.ChangeTIFFresolution(2400), "error setting res");
                    if (ok) step(commands.ChangeTIFFexport(target), "error saving");
                } else {
                    step(false, "unknown output kind");
                }
            }
            step(commands.ChangeETone(""), "error setting text");
            if (ok) names.keep(chosen, stem, ext);
            if (ok)
                ++written;
            else
                ++failed;
            fw::YieldToNextThread();
        }
        // Marked as processed only when every order of it gave its file: a file
        // with a failed order keeps its name, so it is seen and run again.
        if (written > 0 && failed == 0) {
            fw::FolderItem f = file;
            if (!f.Rename("P" + listed)) problem(listed, "could not be renamed to \"P" + listed + "\"");
        }
        DataList.setListIndex(-1);
        fw::YieldToNextThread();
    }
    TIFFModule::theJPEGres = jpegRes;
    TIFFModule::theTIFFres = tiffRes;
    DataList.setListIndex(-1);
    auto listed = [](std::string& text, const std::vector<std::string>& lines) {
        for (size_t k = 0; k < lines.size() && k < kReportLines; ++k) text += std::string("\r") + lines.at(k);
        if (lines.size() > kReportLines)
            text += std::string("\r") + "... and " + fw::StrInteger(int64_t(lines.size() - kReportLines)) + " more";
    };
    if (!report.empty() || !renamed.empty()) {
        std::string text;
        if (!report.empty()) {
            text = "Some orders were not processed:";
            listed(text, report);
        }
        if (!renamed.empty()) {
            text += std::string(text.empty() ? "" : "\r\r") + "Some orders share an output name and were numbered:";
            listed(text, renamed);
        }
        report.insert(report.end(), renamed.begin(), renamed.end());
        fw::MsgBox(text);
    }
}
