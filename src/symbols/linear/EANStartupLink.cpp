// The values of the start-up record that the layouts and makers read. This file
// alone includes the record's header, whose stand-ins of the text module's
// properties would collide with the text module's own header elsewhere.

#include <cstdint>

#include "state/Neighbours.h"

namespace BarPatternModule {

int64_t& appXtraQZ() { return APP::XtraQZ; }
double& appBearAdj() { return APP::BearAdj; }
bool& graphicsUvSB() { return GraphicsModule::theUvSB; }

}  // namespace BarPatternModule
