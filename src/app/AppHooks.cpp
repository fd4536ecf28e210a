// Hands the application's routines to the areas below it (state/AppHooks.h),
// while the program is loaded, before main().

#include "app/APP.h"
#include "state/AppHooks.h"

namespace {

const bool filled = [] {
    AppHooks::table.MfileOpen = &APP::MfileOpen;
    AppHooks::table.RetItem = &APP::RetItem;
    AppHooks::table.OpenZero = &APP::OpenZero;
    return true;
}();

}  // namespace
