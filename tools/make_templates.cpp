// Writes the templates shipped in Templates/: ordinary documents made by the
// program's own writer from a started program, one per entry below.
//
//   build/tools/make_templates Templates
//
// Run it again when the document format changes; the results are committed.

#include <cstdio>
#include <string>

#include "app/APP.h"
#include "framework/app.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/Redraw.h"
#include "verify/Verify.h"

namespace {

struct Template {
    const char* file;
    const char* codeType;
    const char* data;
    const char* addon;
};

const Template kTemplates[] = {
    {"EAN-13 Retail.eps", "EAN-13", "4006381333931", ""},
    {"ITF-14 Carton.eps", "ITF-14", "10012345678902", ""},
    {"QR Code Link.eps", "QR Code", "https://example.com/product/4006381333931", ""},
    {"Code 128 Stock & Shelf.eps", "Code 128", "VRX-12345", ""},
};

bool make(const fw::FolderItem& folder, const Template& t) {
    Module1::DetectChange = false;
    Module1::myInfoSource = t.codeType;
    Module1::CodeTypeName = t.codeType;
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        if (fw::eq(Module1::BCArray.at(2, r), t.codeType))
            Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
    Module1::SetCodeParams();
    Module1::UpdateCodeHeight();
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText(t.data);
    w.AddonField.setText(t.addon);
    Module1::DetectChange = true;
    ui::installHosts();
    Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    if (verify::LastPassFailed()) {
        std::fprintf(stderr, "%s: the data does not draw\n", t.file);
        return false;
    }
    std::string why;
    if (!EPSModule::myWriteDocument(Drawing::drawnPass(), folder.Child(t.file), t.file, &why)) {
        std::fprintf(stderr, "%s: %s\n", t.file, why.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates FOLDER\n");
        return 2;
    }
    fw::ensureGuiApplication();
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    if (!CodeWindow::exists() || Module1::RetCount == 0) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const fw::FolderItem folder{std::string(argv[1])};
    folder.CreateAsFolder();
    int failed = 0;
    for (const Template& t : kTemplates) failed += make(folder, t) ? 0 : 1;
    fw::destroyAllWindows();
    return failed == 0 ? 0 : 1;
}
