#include "state/Windows.h"

namespace state {

StandInWindows& Windows() {
    static StandInWindows w;
    return w;
}

}  // namespace state
