// JPEG and TIFF files of the symbol drawn at the export resolution
// (TIFFExportDrawing.cpp), and the PDF of the document through Ghostscript.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <thread>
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
// What Ghostscript left in `pdf` put over `target`, or why not in *error
// (`refused`: what it said; a file that is not a PDF is "Ghostscript wrote no
// PDF"); the PostScript and the PDF made for the conversion are deleted.
bool putInPlace(const fw::FolderItem& ps, const fw::FolderItem& pdf, std::optional<std::string> refused,
                const fw::FolderItem& target, std::string* error) {
    std::optional<std::string> bytes;
    if (!refused) {
        bytes = fw::ReadRegularFile(pdf, 1ull << 30);
        if (bytes && bytes->rfind("%PDF", 0) != 0) bytes.reset();
        if (!bytes) refused = "Ghostscript wrote no PDF";
    }
    ps.Delete();
    if (!pdf.IsNull()) pdf.Delete();
    if (refused) {
        if (error) *error = *refused;
        return false;
    }
    std::string why;
    if (!fw::WriteFileAtomic(target, *bytes, &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

bool convertThrough(
    const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error,
    const std::function<std::optional<std::string>(const fw::FolderItem& ps, const fw::FolderItem& pdf)>& make) {
    std::string why;
    const fw::FolderItem ps = fw::MakePrivateTemporaryFile(".ps", postScriptBytes, &why);
    if (ps.IsNull()) {
        if (error) *error = "the PostScript could not be written: " + why;
        return false;
    }
    const fw::FolderItem pdf = fw::MakePrivateTemporaryFile(".pdf", "", &why);
    if (pdf.IsNull()) {
        if (error) *error = "the PDF could not be written: " + why;
        ps.Delete();
        return false;
    }
    return putInPlace(ps, pdf, make(ps, pdf), target, error);
}

// Ghostscript's own scratch files go into the private folder too (TMPDIR is
// where it makes them): a run killed in the middle leaves them where the next
// start clears what killed runs left.
std::vector<std::pair<std::string, std::string>> ghostscriptEnvironment() {
    const std::string scratch = fw::SpecialFolder::PrivateTemporary().NativePath();
    return {{"TMPDIR", scratch}, {"TEMP", scratch}};
}

// The PDF of the PostScript `ps` made into `pdf` by a Ghostscript of its own;
// why not, when it made none.
std::optional<std::string> ownGhostscript(const fw::FolderItem& ps, const fw::FolderItem& pdf) {
    // Left to itself, Ghostscript's PDF writer turns a page whose text mostly
    // runs other than left to right (a symbol whose only text is a turned
    // extra text) until the text does: the page stands as the document does.
    std::vector<std::string> args = pdfwriteArguments();
    args.push_back("-sOutputFile=" + outputName(pdf));
    args.push_back(ps.NativePath());
    const fw::ShellResult r = fw::Shell("gs", args, 120000, {}, ghostscriptEnvironment());
    if (!r.started) return "Ghostscript (gs) could not be run";
    if (!r.ok()) return ghostscriptFailure(r);
    return std::nullopt;
}

}  // namespace

struct PdfRun::Session {
    std::unique_ptr<fw::ShellSession> gs;
    std::string folder;  // the private folder it may read and write in
    // The output Ghostscript writes between documents (nothing). Each
    // document's own PDF is opened just before the document, which leaves
    // its fonts' objects in the order a Ghostscript of its own writes them
    // (an output opened any other way, the one Ghostscript starts with or
    // one opened at the end of the document before, lists a page's faces in
    // another order), and finished by turning the output back to this one.
    fw::FolderItem idle;
    int64_t converted = 0;  // the documents it has converted
};

// A document handed in and not yet put in place.
struct PdfRun::Document {
    fw::FolderItem target, ps, pdf;
    size_t session = 0;                  // the Ghostscript making it, while busy
    bool busy = false;                   // its answer is still to come
    std::string done, failed;            // the line its answer ends with; the one a refusal begins with
    std::optional<std::string> refused;  // why it has no PDF, once answered
};

PdfRun::PdfRun(int ghostscripts) : ghostscripts_(std::max(1, ghostscripts)) {}

PdfRun::~PdfRun() { end(); }

int PdfRun::forThisMachine() {
    // Ghostscript's work on the pages is nearly all of a PDF run's time, one
    // page a Ghostscript at a time; the program's own share is small.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 2, 4);
}

size_t PdfRun::pending() const { return documents_.size(); }

int64_t PdfRun::converted() const {
    int64_t n = 0;
    for (const auto& s : sessions_)
        if (s) n += s->converted;
    return n;
}

void PdfRun::endSession(size_t at) {
    if (at >= sessions_.size() || !sessions_.at(at)) return;
    const fw::FolderItem idle = sessions_.at(at)->idle;
    sessions_.at(at).reset();  // Ghostscript ends (and finishes its idle output) first
    if (!idle.IsNull()) idle.Delete();
}

void PdfRun::abandon() {
    for (Document& d : documents_) {
        // What a Ghostscript still makes is wanted no more: it ends first.
        if (d.busy) endSession(d.session);
        d.ps.Delete();
        if (!d.pdf.IsNull()) d.pdf.Delete();
    }
    documents_.clear();
}

void PdfRun::end() {
    abandon();
    for (size_t i = 0; i < sessions_.size(); ++i) endSession(i);
}

bool PdfRun::startSession(size_t at, std::string* error) {
    auto s = std::make_unique<Session>();
    std::string why;
    s->idle = fw::MakePrivateTemporaryFile(".pdf", "", &why);
    if (s->idle.IsNull()) {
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
    args.push_back("-sOutputFile=" + outputName(s->idle));
    s->gs = fw::ShellSession::Start("gs", args, ghostscriptEnvironment());
    if (!s->gs) {
        s->idle.Delete();
        if (error) *error = "Ghostscript (gs) could not be run";
        return false;
    }
    sessions_.at(at) = std::move(s);
    ++started_;
    return true;
}

void PdfRun::await(Document& d) {
    Session& s = *sessions_.at(d.session);
    d.busy = false;
    std::string said;
    fw::ShellResult ended;
    if (!s.gs->Await(d.done, 120000, &said, &ended)) {
        endSession(d.session);
        d.refused = ghostscriptFailure(ended);
        return;
    }
    ++s.converted;
    const size_t at = said.find(d.failed);
    if (at != std::string::npos)
        d.refused = "Ghostscript failed: Error: " + fw::Trim(said.substr(at + d.failed.size()));
}

bool PdfRun::hasDocument(size_t session) const {
    for (const Document& d : documents_)
        if (d.busy && d.session == session) return true;
    return false;
}

std::optional<size_t> PdfRun::freeSession(std::string* error) {
    if (sessions_.size() < size_t(ghostscripts_)) sessions_.resize(size_t(ghostscripts_));
    // A Ghostscript running with nothing in hand, else room for another, else
    // the one the oldest document is with, once it has answered.
    std::optional<size_t> at;
    for (size_t i = 0; i < sessions_.size() && !at; ++i)
        if (sessions_.at(i) && !hasDocument(i)) at = i;
    for (size_t i = 0; i < sessions_.size() && !at; ++i)
        if (!sessions_.at(i)) at = i;
    for (Document& d : documents_)
        if (!at && d.busy) {
            await(d);
            at = d.session;
        }
    if (!at) {
        if (error) *error = "no Ghostscript was free";
        return std::nullopt;
    }
    // A Ghostscript kept may read and write only where the private folder was
    // when it started, and it is started again after a few hundred documents.
    const std::unique_ptr<Session>& s = sessions_.at(*at);
    if (s &&
        (s->converted >= kDocumentsAGhostscript || s->folder != fw::SpecialFolder::PrivateTemporary().NativePath()))
        endSession(*at);
    if (!sessions_.at(*at) && !startSession(*at, error)) return std::nullopt;
    return at;
}

bool PdfRun::submit(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "PdfRun",
        [&]() -> bool {
            Document doc;
            doc.target = target;
            std::string why;
            doc.ps = fw::MakePrivateTemporaryFile(".ps", postScriptBytes, &why);
            if (doc.ps.IsNull()) {
                if (error) *error = "the PostScript could not be written: " + why;
                return false;
            }
            // With the test hook standing in for programs, there is no program
            // of its own to keep: one Ghostscript for each document, made now.
            if (fw::hooks::shell) {
                doc.pdf = fw::MakePrivateTemporaryFile(".pdf", "", &why);
                if (doc.pdf.IsNull()) {
                    doc.ps.Delete();
                    if (error) *error = "the PDF could not be written: " + why;
                    return false;
                }
                doc.refused = ownGhostscript(doc.ps, doc.pdf);
                documents_.push_back(std::move(doc));
                return true;
            }
            const std::optional<size_t> at = freeSession(error);
            doc.pdf = at ? fw::MakePrivateTemporaryFile(".pdf", "", &why) : fw::FolderItem();
            if (!at || doc.pdf.IsNull()) {
                if (at && error) *error = "the PDF could not be written: " + why;
                doc.ps.Delete();
                return false;
            }
            Session& s = *sessions_.at(*at);
            // The document's page goes into a PDF of its own, which
            // Ghostscript finishes when its output turns back to the idle one.
            // The document runs inside a save and its restore, so it finds
            // Ghostscript as a Ghostscript of its own would (the faces it
            // loads, the names it defines are gone after it); one Ghostscript
            // refuses says why, and the next document starts from clean stacks.
            doc.done = "VRX-PDF-" + std::to_string(++serial_);
            doc.failed = doc.done + " failed: Error: ";
            const std::string request =
                "<< /OutputFile " + postScriptString(outputName(doc.pdf)) + " >> setpagedevice\n" + "save\n{ " +
                postScriptString(doc.ps.NativePath()) + " run } stopped\n" + "{ (" + doc.failed +
                ") print $error /errorname get ==only ( in ) print $error /command get ==only () = } if\n" +
                "count 1 sub { pop } repeat cleardictstack restore\n" + "<< /OutputFile " +
                postScriptString(outputName(s.idle)) + " >> setpagedevice\n" + "clear cleardictstack (" + doc.done +
                ") = flush\n";
            doc.session = *at;
            doc.busy = true;
            // A Ghostscript that has ended takes nothing: its answer says how.
            s.gs->Send(request);
            documents_.push_back(std::move(doc));
            return true;
        },
        false);
}

bool PdfRun::settle(std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "PdfRun",
        [&]() -> bool {
            if (documents_.empty()) {
                if (error) *error = "no document was handed in";
                return false;
            }
            if (documents_.front().busy) await(documents_.front());
            const Document d = std::move(documents_.front());
            documents_.erase(documents_.begin());
            return putInPlace(d.ps, d.pdf, d.refused, d.target, error);
        },
        false);
}

bool PdfRun::convert(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    // Documents handed in before go first, each to its own outcome.
    while (!documents_.empty()) settle(nullptr);
    return submit(postScriptBytes, target, error) && settle(error);
}

bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "myConvertToPDF",
        [&]() -> bool { return convertThrough(postScriptBytes, target, error, ownGhostscript); }, false);
}

}  // namespace EPSModule
