// The host the program starts with: the display's size and the
// segments-per-row field are the drawing dispatcher's view of the code window,
// and AddonGlobal is the flag the makers set. The rest (data field, buttons, cautions) is the windowless default of
// Host; the program's windows bring their own host (ui::installHosts).

#include <memory>

#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "verify/Verify.h"

namespace verify {

namespace {

class DrawingHost : public Host {
public:
    bool CodeDisplaySize(int64_t& width, int64_t& height) override {
        width = Drawing::host().DisplayWidth();
        height = Drawing::host().DisplayHeight();
        return true;
    }
    std::string DBExpSkdRowsText() override { return Drawing::host().DBExpSkdRowsText(); }
    void ClearAddonGlobal() override {
        Host::ClearAddonGlobal();
        BarPatternModule::theCodeWindow.AddonGlobal = false;
    }
};

}  // namespace

std::shared_ptr<Host> makeDrawingHost() { return std::make_shared<DrawingHost>(); }

}  // namespace verify
