// libFuzzer target: data verification of every code type. The first byte picks
// a row of the code table, the rest is typed into the data field, and the
// verification and drawing pass runs to its end without a fault whatever the
// bytes are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/text.h"
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"
#include "state/CodeParams.h"
#include "symbols/linear/BarPatternModule.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "verify/Verify.h"
#include "ui/Redraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    if (size < 2 || Module1::RetCount < 1) return 0;
    const int64_t row = (int64_t(data[0]) << 8 | data[1]) % Module1::RetCount + 1;
    const std::string name = Module1::BCArray.at(2, row);
    Module1::DetectChange = false;
    Module1::myInfoSource = name;
    Module1::CodeTypeName = name;
    Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, row));
    Module1::SetCodeParams();
    Module1::UpdateCodeHeight();
    CodeWindow::instance().DataField.setText(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    Module1::DetectChange = true;
    if (BarPatternModule::g_g) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    return 0;
}
