// JPEG and TIFF files of the symbol drawn at the export resolution
// (TIFFExportDrawing.cpp), and the PDF of the document through Ghostscript.

#include <unistd.h>

#include <atomic>
#include <cmath>

#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/ExportModule.h"
#include "output/TIFFModule.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"

namespace EPSModule {

bool myExportJPEG(const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>("EPSModule", "myExportJPEG", [&]() -> bool {
        const int64_t dpi = TIFFModule::theJPEGres > 0 ? TIFFModule::theJPEGres : 900;
        const int quality = TIFFModule::theJPEGquality > 0 ? int(std::min<int64_t>(TIFFModule::theJPEGquality, 100)) : 100;
        const auto pic = TIFFModule::myExportPicture(dpi, nullptr, error);
        return pic && pic->Save(target.NativePath(), "JPEG", quality, error);
    }, false);
}

bool myExportTIFF(const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>("EPSModule", "myExportTIFF", [&]() -> bool {
        const int64_t dpi = TIFFModule::theTIFFres > 0 ? TIFFModule::theTIFFres : 900;
        const int64_t bgRow = Module1::CurrentBGColorRow;
        const bool none = fw::eq(Module1::CMYKArray.at(bgRow, 5), "None");
        // Over the background "None" the TIFF carries a mask of the symbol's marks.
        std::shared_ptr<fw::Picture> mask;
        const auto pic = TIFFModule::myExportPicture(dpi, none ? &mask : nullptr, error);
        if (!pic) return false;
        if (!none) return pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, false, error);
        return mask && pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, *mask, error);
    }, false);
}

bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>("EPSModule", "myConvertToPDF", [&]() -> bool {
        static std::atomic<int> serial{0};
        const std::string tag = fw::StrInteger(int64_t(getpid())) + "-" + fw::StrInteger(int64_t(++serial)) + "-" +
                                fw::StrInteger(fw::Ticks());
        // The PostScript goes to a private temporary file, the PDF to a hidden
        // file beside the target, so the finished PDF can be renamed over the
        // target in one step. No file of the user's is renamed or deleted.
        const fw::FolderItem ps = fw::SpecialFolder::Temporary().Child("vrx-pdf-" + tag + ".ps");
        const fw::FolderItem folder = target.Parent();
        fw::FolderItem pdf = folder.Child(".vrx-" + tag + ".pdf.part");
        auto cleanup = [&] {
            if (ps.Exists()) ps.Delete();
            if (pdf.Exists()) pdf.Delete();
        };
        std::string why;
        if (!fw::WriteFileAtomic(ps, postScriptBytes, &why)) {
            if (error) *error = "the PostScript could not be written: " + why;
            cleanup();
            return false;
        }
        const fw::ShellResult r =
            fw::Shell("gs", {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-sDEVICE=pdfwrite", "-dEPSCrop",
                             "-sOutputFile=" + pdf.NativePath(), ps.NativePath()});
        bool ok = r.ok();
        if (ok) {
            const auto head = fw::ReadWholeFile(pdf);
            ok = head && head->rfind("%PDF", 0) == 0;
        }
        if (!ok) {
            if (error) {
                if (!r.started) *error = "Ghostscript (gs) could not be run";
                else *error = "Ghostscript failed: " + fw::Trim(r.errors.empty() ? r.output : r.errors);
            }
            cleanup();
            return false;
        }
        if (!pdf.MoveTo(target)) {
            if (error) *error = "the PDF could not be put in place";
            cleanup();
            return false;
        }
        // The part file is the target now; only the PostScript is left to remove.
        if (ps.Exists()) ps.Delete();
        return true;
    }, false);
}

}  // namespace EPSModule
