#pragma once
// RSSModule: the GS1 DataBar encoder and its module drawing.

#include <memory>

#include "framework/shapes.h"

namespace RSSModule {

inline std::shared_ptr<fw::Group2D> lmiGrid_rss;

}  // namespace RSSModule
