// JPEG and TIFF pictures of the symbol at the export resolution, and the PDF of
// the document through Ghostscript.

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
#include "symbols/linear/BarPatternModule.h"

namespace EPSModule {

namespace {

// The preview picture (the symbol's box at theScale pixels per point) stretched
// over the whole export picture.
void drawFromPreview(fw::Picture& pic, bool transparentBackground) {
    auto& g = pic.graphics();
    if (transparentBackground) {
        g.ForeColor = fw::colors::White;
    } else {
        g.ForeColor = Module1::MyBGColor;
    }
    g.FillRect(0, 0, double(pic.Width()), double(pic.Height()));
    const auto src = document::hooks().previewPicture ? document::hooks().previewPicture() : nullptr;
    if (!src || src->isNull()) throw std::runtime_error("no drawing of the symbol to export");
    const double sw = double(src->Width()), sh = double(src->Height());
    g.AntiAlias = false;
    g.DrawPicture(*src, 0, 0, double(pic.Width()), double(pic.Height()), 0, 0, sw, sh);
}

// The mask of a TIFF over the background "None": the symbol opaque (black), the
// background transparent (white).
fw::Picture maskOf(const fw::Picture& pic, fw::Color background) {
    fw::Picture mask(pic.Width(), pic.Height(), 32);
    for (int64_t y = 0; y < pic.Height(); ++y)
        for (int64_t x = 0; x < pic.Width(); ++x) {
            const fw::Color c = pic.Pixel(x, y);
            const bool bg = c.Red() == background.Red() && c.Green() == background.Green() &&
                            c.Blue() == background.Blue();
            mask.SetPixel(x, y, bg ? fw::colors::White : fw::colors::Black);
        }
    return mask;
}

std::shared_ptr<fw::Picture> exportPicture(int64_t dpi, bool transparentBackground) {
    const double scale = double(dpi) / 72.0;
    const auto w = int64_t(BarPatternModule::CodeBoxWidth * scale);
    const auto h = int64_t(BarPatternModule::CodeBoxHeight * scale);
    if (w <= 0 || h <= 0) throw std::runtime_error("the symbol has no size to export");
    auto pic = fw::Picture::create(w, h, 32);
    if (!pic || pic->isNull()) throw std::runtime_error("the export picture could not be made");
    if (document::hooks().drawGroup) {
        document::hooks().drawGroup(*pic, scale, 1);
    } else {
        drawFromPreview(*pic, transparentBackground);
    }
    pic->HorizontalResolution = double(dpi);
    pic->VerticalResolution = double(dpi);
    return pic;
}

}  // namespace

bool myExportJPEG(const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>("EPSModule", "myExportJPEG", [&]() -> bool {
        const int64_t dpi = TIFFModule::theJPEGres > 0 ? TIFFModule::theJPEGres : 900;
        const int quality = TIFFModule::theJPEGquality > 0 ? int(std::min<int64_t>(TIFFModule::theJPEGquality, 100)) : 100;
        const auto pic = exportPicture(dpi, false);
        return pic->Save(target.NativePath(), "JPEG", quality, error);
    }, false);
}

bool myExportTIFF(const fw::FolderItem& target, std::string* error) {
    return fw::guard<bool>("EPSModule", "myExportTIFF", [&]() -> bool {
        const int64_t dpi = TIFFModule::theTIFFres > 0 ? TIFFModule::theTIFFres : 900;
        const int64_t bgRow = Module1::CurrentBGColorRow;
        const bool none = fw::eq(Module1::CMYKArray.at(bgRow, 5), "None");
        const auto pic = exportPicture(dpi, none);
        if (!none) return pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, false, error);
        fw::Picture mask(1, 1, 32);
        if (document::hooks().drawGroup) {
            mask = fw::Picture(pic->Width(), pic->Height(), 32);
            document::hooks().drawGroup(mask, double(dpi) / 72.0, 0);
        } else {
            mask = maskOf(*pic, fw::colors::White);
        }
        return pic->SaveTIFF(target.NativePath(), TIFFModule::theTIFFComp, mask, error);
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
