// libFuzzer target: the scripting messages of the local socket and the
// flattened references inside them. Any bytes are read without a fault; a
// message that reads writes out as a message that reads to the same event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "app/APP.h"
#include "scripting/AEModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* request :
         {"NameOfFileToProcess", "NameOfWindowToClose", "NameOfPropertyToGet", "NameOfPropertyToSet"})
        (void)APP::myAEStringParse(text, request);
    (void)EventModule::myStripNull(text, size > 0 ? int64_t(data[0]) - 8 : 1);

    std::string why;
    const auto event = AEModule::myReadMessage(text, &why);
    if (!event) {
        fuzzsupport::require(!why.empty(), "a message was refused without a reason");
        return 0;
    }
    const std::string written = AEModule::myWriteMessage(*event);
    const auto again = AEModule::myReadMessage(written);
    fuzzsupport::require(again.has_value(), "a message the program wrote does not read");
    fuzzsupport::require(AEModule::myWriteMessage(*again) == written, "a message does not write back the same");
    return 0;
}
