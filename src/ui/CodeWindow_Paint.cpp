// The code window's display and scroll bars hand over to the drawing dispatcher;
// the window itself only answers the dispatcher's questions about its controls.
// The scroll values stay with the link to the window
// (BarPatternModule::theCodeWindow), which the window's host hands a pass as it
// begins and the window's drawing sets from the ranges the pass fitted; after
// each pass the window's bars take those ranges, and a bar the user moves hands
// its value back to the link before the redraw.

#include "ui/CodeWindow_Paint.h"

#include <algorithm>
#include <memory>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/payload/inputWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/Redraw.h"
#include "ui/WindowTwo.h"
#include "state/Module1.h"

namespace {

// Without the window (closed, or not made yet) each question gets the stand-in's
// answer; the scroll bars and the add-on are the window's link's, which stays.
class CodeWindowHost : public Drawing::PreviewHost {
public:
    BarPatternModule::ScrollRange HScrollBar() override { return BarPatternModule::theCodeWindow.hScrollBar; }
    BarPatternModule::ScrollRange VScrollBar() override { return BarPatternModule::theCodeWindow.vScrollBar; }
    bool AddonGlobal() override { return BarPatternModule::theCodeWindow.AddonGlobal; }
    fw::PicturePtr Surface() override { return BarPatternModule::theSurfacePic; }
    fw::PicturePtr Display() override { return Drawing::miniPict; }
    int64_t DisplayWidth() override {
        return CodeWindow::exists() ? CodeWindow::instance().CodeDisplay.width() : PreviewHost::DisplayWidth();
    }
    int64_t DisplayHeight() override {
        return CodeWindow::exists() ? CodeWindow::instance().CodeDisplay.height() : PreviewHost::DisplayHeight();
    }
    // Every pass of the window ends here (the queued redraw, Draw, Hyphenate,
    // Correct): Save, the display and the scroll bars follow what it left.
    void RefreshDisplay() override {
        ui::afterCodeWindowPass();
        if (CodeWindow::exists()) CodeWindow::instance().CodeDisplay.Refresh();
        PreviewHost::RefreshDisplay();
    }
    void AskToConfirmData(const std::string& data) override {
        PreviewHost::AskToConfirmData(data);
        inputWindow::Ask(data);
    }
    std::string DBExpSkdRowsText() override {
        return WindowTwo::exists() ? WindowTwo::instance().DBExpSkdRowsField.text() : PreviewHost::DBExpSkdRowsText();
    }
    // Writing the field runs its change handler, which takes the new segments across.
    void SetDBExpSkdRowsText(const std::string& text) override {
        if (WindowTwo::exists()) {
            WindowTwo::instance().DBExpSkdRowsField.setText(text);
        } else {
            PreviewHost::SetDBExpSkdRowsText(text);
        }
    }
};

// When a moved scroll bar of the window redraws.
Drawing::ScrollRule scrollRule() {
    return {Module1::DetectChange, Module1::CodeTypeName,
            CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled()};
}

}  // namespace

Drawing::PreviewHost& codeWindowPreviewHost() {
    static std::shared_ptr<CodeWindowHost> host = std::make_shared<CodeWindowHost>();
    if (&Drawing::host() != host.get()) Drawing::setHost(host);
    return *host;
}

void CodeWindow::CodeDisplay_Paint(fw::Graphics& g) {
    ui::installHosts();
    // The view may have told the density while the window was still being
    // built, when no event runs: the picture follows it at the first paint.
    if (Drawing::miniPict && Drawing::miniPict->PixelRatio() != CodeDisplay.pixelRatio())
        CodeDisplay_PixelRatioChange();
    // A pass that failed since the last composition never shows the previous symbol.
    if (verify::theLastPass == verify::PassResult::Failed) ui::afterCodeWindowPass();
    // The symbol shows only when it was drawn for the data now entered;
    // otherwise the preview picture shows the messages (or nothing).
    Drawing::CodeDisplay_Paint(codeWindowPreviewHost(), g, ui::redrawDisplay, codeWindowDataShown(*this));
}

bool codeWindowDataShown(const CodeWindow& w) {
    return w.DrawButton.enabled() && Module1::MyBadCharCount == 0 && Module1::CheckErrorString.empty();
}

void CodeWindow::MakeDisplayPicture(int64_t width, int64_t height) {
    Drawing::miniPict =
        fw::Picture::create(std::max<int64_t>(1, width), std::max<int64_t>(1, height), 16, CodeDisplay.pixelRatio());
    BarPatternModule::g_g = &Drawing::miniPict->graphics();
}

void CodeWindow::CodeDisplay_PixelRatioChange() {
    fw::guard("CodeWindow", "CodeDisplay.PixelRatioChange", [this] {
        // A pass or a measuring run under way draws into the display's
        // picture: the new one is made once it has ended.
        if (ui::AfterDrawingWork([] {
                if (CodeWindow::exists()) CodeWindow::instance().CodeDisplay_PixelRatioChange();
            }))
            return;
        const fw::PicturePtr was = Drawing::miniPict;
        if (!was || was->isNull() || was->PixelRatio() == CodeDisplay.pixelRatio()) return;
        // The same size as before: the picture keeps the display's size at the start.
        MakeDisplayPicture(was->Width(), was->Height());
        Drawing::RequestRedraw(codeWindowPreviewHost(), ui::redrawDisplay);
    });
}

void CodeWindow::vScrollBar_ValueChanged() {
    if (ui::syncingScrollBars()) return;
    BarPatternModule::theCodeWindow.vScrollBar.Value = vScrollBar.value();
    Drawing::ScrollBar_ValueChanged(codeWindowPreviewHost(), "CodeWindow.vScrollBar", ui::redrawDisplay, scrollRule());
}

void CodeWindow::hScrollBar_ValueChanged() {
    if (ui::syncingScrollBars()) return;
    BarPatternModule::theCodeWindow.hScrollBar.Value = hScrollBar.value();
    Drawing::ScrollBar_ValueChanged(codeWindowPreviewHost(), "CodeWindow.hScrollBar", ui::redrawDisplay, scrollRule());
}
