// JPEG and TIFF files of the symbol drawn at the export resolution
// (TIFFExportDrawing.cpp), and the PDF of the document through Ghostscript.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/hooks.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/ExportModule.h"
#include "output/TIFFModule.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"

namespace EPSModule {

namespace {
// Why Ghostscript made no PDF: what it said, or, when it said nothing (killed,
// crashed, stopped at the time limit), how it ended.
std::string ghostscriptFailure(const fw::ShellResult& r) {
    const std::string said = fw::Trim(r.errors.empty() ? r.output : r.errors);
    if (!said.empty()) return "Ghostscript failed: " + said;
    if (r.timedOut) return "Ghostscript failed: it did not finish in time and was stopped";
    if (r.exitCode < 0) return "Ghostscript failed: it stopped before it finished (it crashed or was killed)";
    return "Ghostscript failed: it ended with exit status " + std::to_string(r.exitCode) + " without a word";
}
}  // namespace

bool myExportJPEG(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error, int64_t given) {
    return fw::guard<bool>(
        "EPSModule", "myExportJPEG",
        [&]() -> bool {
            const int64_t setting = given != 0 ? given : TIFFModule::theJPEGres;
            const int64_t dpi = setting > 0 ? setting : 900;
            const int quality =
                TIFFModule::theJPEGquality > 0 ? int(std::min<int64_t>(TIFFModule::theJPEGquality, 100)) : 100;
            const auto pic = TIFFModule::myExportPicture(pass, dpi, nullptr, error);
            return pic && pic->Save(target.NativePath(), "JPEG", quality, error);
        },
        false);
}

bool myExportTIFF(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error, int64_t given) {
    return fw::guard<bool>(
        "EPSModule", "myExportTIFF",
        [&]() -> bool {
            const int64_t setting = given != 0 ? given : TIFFModule::theTIFFres;
            const int64_t dpi = setting > 0 ? setting : 900;
            const bool none = fw::eq(pass.design.cmyk.at(pass.design.bgColourRow, 5), "None");
            // Over the background "None" the TIFF carries a mask of the symbol's marks.
            std::shared_ptr<fw::Picture> mask;
            const auto pic = TIFFModule::myExportPicture(pass, dpi, none ? &mask : nullptr, error);
            if (!pic) return false;
            if (!none) return pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, false, error);
            return mask && pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, *mask, error);
        },
        false);
}

namespace {

// The arguments every conversion gives Ghostscript, before its output and input.
std::vector<std::string> pdfwriteArguments() {
    return {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-sDEVICE=pdfwrite", "-dEPSCrop", "-dAutoRotatePages=/None"};
}

// Ghostscript reads "%d" and its kin in an output name as a page number; "%%"
// is its literal percent sign, so no character of the name is taken for
// anything but itself.
std::string outputName(const fw::FolderItem& file) { return fw::ReplaceAllB(file.NativePath(), "%", "%%"); }

// A path as a PostScript string: backslashes and parentheses escaped.
std::string postScriptString(const std::string& path) {
    std::string out = "(";
    for (const char c : path) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out + ")";
}

// What `make` leaves in the PDF file is put over `target`: the PostScript and
// Ghostscript's PDF are made in the program's private temporary folder, each
// under a name made exclusively for it, so another user can neither guess
// them nor put a link in their place; the finished PDF is then written beside
// the target and renamed over it, as every document is, so a failed
// conversion leaves the old file as it was. `make` returns why it made no
// PDF, or nothing once Ghostscript is done with it; a file that is not a PDF
// is "Ghostscript wrote no PDF".
bool convertThrough(
    const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error,
    const std::function<std::optional<std::string>(const fw::FolderItem& ps, const fw::FolderItem& pdf)>& make,
    const fw::FolderItem& madePdf = {}) {
    std::string why;
    const fw::FolderItem ps = fw::MakePrivateTemporaryFile(".ps", postScriptBytes, &why);
    if (ps.IsNull()) {
        // A PDF handed in is left as it is: nothing was asked of it.
        if (error) *error = "the PostScript could not be written: " + why;
        return false;
    }
    const fw::FolderItem pdf = madePdf.IsNull() ? fw::MakePrivateTemporaryFile(".pdf", "", &why) : madePdf;
    auto cleanup = [&] {
        ps.Delete();
        if (!pdf.IsNull()) pdf.Delete();
    };
    if (pdf.IsNull()) {
        if (error) *error = "the PDF could not be written: " + why;
        cleanup();
        return false;
    }
    std::optional<std::string> bytes;
    std::optional<std::string> refused = make(ps, pdf);
    if (!refused) {
        bytes = fw::ReadRegularFile(pdf, 1ull << 30);
        if (bytes && bytes->rfind("%PDF", 0) != 0) bytes.reset();
        if (!bytes) refused = "Ghostscript wrote no PDF";
    }
    cleanup();
    if (refused) {
        if (error) *error = *refused;
        return false;
    }
    if (!fw::WriteFileAtomic(target, *bytes, &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

// Ghostscript's own scratch files go into the private folder too (TMPDIR is
// where it makes them): a run killed in the middle leaves them where the next
// start clears what killed runs left.
std::vector<std::pair<std::string, std::string>> ghostscriptEnvironment() {
    const std::string scratch = fw::SpecialFolder::PrivateTemporary().NativePath();
    return {{"TMPDIR", scratch}, {"TEMP", scratch}};
}

}  // namespace

struct PdfRun::Session {
    std::unique_ptr<fw::ShellSession> gs;
    std::string folder;  // the private folder it may read and write in
    // The output Ghostscript writes now: the next document's PDF. Each
    // document ends by turning the output to a new file, which finishes the
    // document's PDF; the new file is the PDF of the document after it.
    fw::FolderItem next;
};

PdfRun::PdfRun() = default;

PdfRun::~PdfRun() { end(); }

void PdfRun::end() {
    if (!session_) return;
    const fw::FolderItem next = session_->next;
    session_.reset();  // Ghostscript ends (and finishes the output no document took) first
    if (!next.IsNull()) next.Delete();
    converted_ = 0;
}

bool PdfRun::startSession(std::string* error) {
    auto s = std::make_unique<Session>();
    std::string why;
    s->next = fw::MakePrivateTemporaryFile(".pdf", "", &why);
    if (s->next.IsNull()) {
        if (error) *error = "the PDF could not be written: " + why;
        return false;
    }
    // Ghostscript takes its requests on its input, a statement a line, as it
    // would a user's at its prompt (without -dBATCH and without its prompt;
    // "-" would read its input as a file, which it takes in only when a
    // buffer of it is full); of the files it may read and write, beside its
    // own, there are only those of the private folder, where the documents,
    // the PDFs and its scratch files are.
    std::vector<std::string> args;
    for (const std::string& a : pdfwriteArguments())
        if (a != "-dBATCH") args.push_back(a);
    args.push_back("-dNOPROMPT");
    // The faces a document loads go into the VM its save and restore undo
    // (Ghostscript keeps them for good otherwise): each document loads them
    // again, as a Ghostscript of its own does, and the PDF's objects come in
    // the order they would there.
    args.push_back("-dLOCALFONTS");
    s->folder = fw::SpecialFolder::PrivateTemporary().NativePath();
    args.push_back("--permit-file-read=" + s->folder + "/");
    args.push_back("--permit-file-write=" + s->folder + "/");
    args.push_back("-sOutputFile=" + outputName(s->next));
    s->gs = fw::ShellSession::Start("gs", args, ghostscriptEnvironment());
    if (!s->gs) {
        s->next.Delete();
        if (error) *error = "Ghostscript (gs) could not be run";
        return false;
    }
    session_ = std::move(s);
    ++started_;
    return true;
}

bool PdfRun::convert(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "PdfRun",
        [&]() -> bool {
            // With the test hook standing in for programs, there is no program
            // of its own to keep: one Ghostscript for each document.
            if (fw::hooks::shell) return myConvertToPDF(postScriptBytes, target, error);
            // A Ghostscript kept may read and write only where the private
            // folder was when it started.
            if (converted_ >= kDocumentsAGhostscript ||
                (session_ && session_->folder != fw::SpecialFolder::PrivateTemporary().NativePath()))
                end();
            if (!session_ && !startSession(error)) return false;
            // The output the document's end turns to, made before anything is
            // asked: the output Ghostscript writes now is the document's PDF.
            std::string why;
            const fw::FolderItem after = fw::MakePrivateTemporaryFile(".pdf", "", &why);
            if (after.IsNull()) {
                if (error) *error = "the PDF could not be written: " + why;
                return false;
            }
            const fw::FolderItem pdf = session_->next;
            const bool ok = convertThrough(
                postScriptBytes, target, error,
                [&](const fw::FolderItem& ps, const fw::FolderItem&) -> std::optional<std::string> {
                    // The document's page goes into a PDF of its own, which
                    // Ghostscript finishes when its output turns to the next
                    // one. The document runs inside a save and its restore, so
                    // it finds Ghostscript as a Ghostscript of its own would
                    // (the faces it loads, the names it defines are gone after
                    // it); one Ghostscript refuses says why, and the next
                    // document starts from clean stacks.
                    const std::string done = "VRX-PDF-" + std::to_string(++serial_);
                    const std::string failed = done + " failed: Error: ";
                    const std::string request =
                        "save\n{ " + postScriptString(ps.NativePath()) + " run } stopped\n" + "{ (" + failed +
                        ") print $error /errorname get ==only ( in ) print $error /command get ==only () = } if\n" +
                        "count 1 sub { pop } repeat cleardictstack restore\n" + "<< /OutputFile " +
                        postScriptString(outputName(after)) + " >> setpagedevice\n" + "clear cleardictstack (" + done +
                        ") = flush\n";
                    session_->next = after;
                    std::string said;
                    fw::ShellResult ended;
                    if (!session_->gs->Ask(request, done, 120000, &said, &ended)) {
                        end();
                        return ghostscriptFailure(ended);
                    }
                    ++converted_;
                    const size_t at = said.find(failed);
                    if (at != std::string::npos)
                        return "Ghostscript failed: Error: " + fw::Trim(said.substr(at + failed.size()));
                    return std::nullopt;
                },
                pdf);
            // The PostScript could not be written: nothing was asked, and
            // Ghostscript still writes the document's PDF.
            if (session_ && session_->next != after) after.Delete();
            return ok;
        },
        false);
}

bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "myConvertToPDF",
        [&]() -> bool {
            return convertThrough(
                postScriptBytes, target, error,
                [&](const fw::FolderItem& ps, const fw::FolderItem& pdf) -> std::optional<std::string> {
                    // Left to itself, Ghostscript's PDF writer turns a page
                    // whose text mostly runs other than left to right (a
                    // symbol whose only text is a turned extra text) until the
                    // text does: the page stands as the document does.
                    std::vector<std::string> args = pdfwriteArguments();
                    args.push_back("-sOutputFile=" + outputName(pdf));
                    args.push_back(ps.NativePath());
                    const fw::ShellResult r = fw::Shell("gs", args, 120000, {}, ghostscriptEnvironment());
                    if (!r.started) return "Ghostscript (gs) could not be run";
                    if (!r.ok()) return ghostscriptFailure(r);
                    return std::nullopt;
                });
        },
        false);
}

}  // namespace EPSModule
