#pragma once
// Picture accessors of the Resources folder. Each keeps the first picture it
// could open and hands that same picture to every caller; while it has none it
// tries again at the next call, so a picture put in place later still appears.
//     res::_x_KeyUp::KeyUp()

#include <cstdint>
#include <string_view>

#include "framework/picture.h"

namespace res {

// The shared mechanism: the picture named `name` in the Resources folder.
fw::PicturePtr ResourcePicture(std::string_view name);

#define VRX_RES_PICT(name)     \
    namespace _x_##name {      \
        fw::PicturePtr name(); \
    }

VRX_RES_PICT(KeyUp)
VRX_RES_PICT(Keydown)
VRX_RES_PICT(DelKeyUp)
VRX_RES_PICT(DelKeydown)
VRX_RES_PICT(QMbutton)
VRX_RES_PICT(QMbuttonDk)
VRX_RES_PICT(rotateicon)
VRX_RES_PICT(rotateicondown)
VRX_RES_PICT(topleft)
VRX_RES_PICT(botleftt)
VRX_RES_PICT(toprightt)
VRX_RES_PICT(botrightt)
VRX_RES_PICT(toplef)
VRX_RES_PICT(botleft)
VRX_RES_PICT(topright)
VRX_RES_PICT(botright)
VRX_RES_PICT(locked)
VRX_RES_PICT(NoWrite)
VRX_RES_PICT(rgbpict)
VRX_RES_PICT(cmykpict)
VRX_RES_PICT(LeftArr)
VRX_RES_PICT(RightArr)
VRX_RES_PICT(UpArr)
VRX_RES_PICT(DownArr)
VRX_RES_PICT(VRX41)
VRX_RES_PICT(AboutVRX4)

#undef VRX_RES_PICT

// The picture of a code family in the code-type selection window,
// "Family<n>.png"; the application icon for a number below 1 or a missing file.
fw::PicturePtr FamilyPicture(int64_t family);

}  // namespace res
