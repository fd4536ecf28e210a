// JPEG and TIFF files of the symbol drawn at the export resolution
// (TIFFExportDrawing.cpp), and the PDF of the document through Ghostscript.

#include <cmath>
#include <optional>

#include "framework/core.h"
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

bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>(
        "EPSModule", "myConvertToPDF",
        [&]() -> bool {
            // The PostScript and Ghostscript's PDF are made in the program's private
            // temporary folder, each under a name made exclusively for it: another
            // user can neither guess them nor put a link in their place. The finished
            // PDF is then written beside the target and renamed over it, as every
            // document is, so a failed conversion leaves the old file as it was.
            std::string why;
            const fw::FolderItem ps = fw::MakePrivateTemporaryFile(".ps", postScriptBytes, &why);
            if (ps.IsNull()) {
                if (error) *error = "the PostScript could not be written: " + why;
                return false;
            }
            const fw::FolderItem pdf = fw::MakePrivateTemporaryFile(".pdf", "", &why);
            auto cleanup = [&] {
                ps.Delete();
                if (!pdf.IsNull()) pdf.Delete();
            };
            if (pdf.IsNull()) {
                if (error) *error = "the PDF could not be written: " + why;
                cleanup();
                return false;
            }
            // Ghostscript reads "%d" and its kin in an output name as a page number;
            // "%%" is its literal percent sign, so no character of the name is taken
            // for anything but itself. Left to itself, its PDF writer turns a page
            // whose text mostly runs other than left to right (a symbol whose only
            // text is a turned extra text) until the text does: the page stands as
            // the document does.
            // Ghostscript's own scratch files go into the private folder too
            // (TMPDIR is where it makes them): a run killed in the middle leaves
            // them where the next start clears what killed runs left.
            const std::string scratch = fw::SpecialFolder::PrivateTemporary().NativePath();
            const fw::ShellResult r =
                fw::Shell("gs",
                          {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-sDEVICE=pdfwrite", "-dEPSCrop",
                           "-dAutoRotatePages=/None", "-sOutputFile=" + fw::ReplaceAllB(pdf.NativePath(), "%", "%%"),
                           ps.NativePath()},
                          120000, {}, {{"TMPDIR", scratch}, {"TEMP", scratch}});
            std::optional<std::string> bytes;
            if (r.ok()) {
                bytes = fw::ReadRegularFile(pdf, 1ull << 30);
                if (bytes && bytes->rfind("%PDF", 0) != 0) bytes.reset();
            }
            if (!bytes) {
                if (error) {
                    if (!r.started)
                        *error = "Ghostscript (gs) could not be run";
                    else if (!r.ok())
                        *error = ghostscriptFailure(r);
                    else
                        *error = "Ghostscript wrote no PDF";
                }
                cleanup();
                return false;
            }
            cleanup();
            if (!fw::WriteFileAtomic(target, *bytes, &why)) {
                if (error) *error = why;
                return false;
            }
            return true;
        },
        false);
}

}  // namespace EPSModule
