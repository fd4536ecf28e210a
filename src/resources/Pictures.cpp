#include "resources/Pictures.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "resources/ResourceText.h"

namespace res {

fw::PicturePtr ResourcePicture(std::string_view name) {
    static std::mutex m;
    static std::map<std::string, fw::PicturePtr, std::less<>> cache;
    std::lock_guard<std::mutex> lock(m);
    auto it = cache.find(name);
    if (it != cache.end() && it->second) return it->second;
    std::string folder = ResourcesFolderPath();
    fw::PicturePtr pic;
    if (!folder.empty()) pic = fw::Picture::Open((std::filesystem::path(folder) / std::string(name)).string());
    cache[std::string(name)] = pic;
    return pic;
}

#define VRX_RES_PICT_DEF(name, file)                            \
    namespace _x_##name {                                       \
        fw::PicturePtr name() { return ResourcePicture(file); } \
    }

VRX_RES_PICT_DEF(KeyUp, "KeyUp")
VRX_RES_PICT_DEF(Keydown, "Keydown")
VRX_RES_PICT_DEF(DelKeyUp, "DelKeyUp.png")
VRX_RES_PICT_DEF(DelKeydown, "DelKeydown")
VRX_RES_PICT_DEF(QMbutton, "QMbutton.png")
VRX_RES_PICT_DEF(QMbuttonDk, "QMbuttonDk.png")
VRX_RES_PICT_DEF(rotateicon, "rotateicon.png")
VRX_RES_PICT_DEF(rotateicondown, "rotateicondown.png")
VRX_RES_PICT_DEF(topleft, "topleft")
VRX_RES_PICT_DEF(botleftt, "botleftt")
VRX_RES_PICT_DEF(toprightt, "toprightt")
VRX_RES_PICT_DEF(botrightt, "botrightt")
VRX_RES_PICT_DEF(toplef, "toplef.png")
VRX_RES_PICT_DEF(botleft, "botleft.png")
VRX_RES_PICT_DEF(topright, "topright.png")
VRX_RES_PICT_DEF(botright, "botright.png")
VRX_RES_PICT_DEF(locked, "locked")
VRX_RES_PICT_DEF(NoWrite, "NoWrite")
VRX_RES_PICT_DEF(rgbpict, "rgbpict")
VRX_RES_PICT_DEF(cmykpict, "cmykpict")
VRX_RES_PICT_DEF(LeftArr, "LeftArr")
VRX_RES_PICT_DEF(RightArr, "RightArr")
VRX_RES_PICT_DEF(UpArr, "UpArr")
VRX_RES_PICT_DEF(DownArr, "DownArr")
VRX_RES_PICT_DEF(VRX41, "VRX41")
VRX_RES_PICT_DEF(AboutVRX4, "AboutVRX4")

#undef VRX_RES_PICT_DEF

fw::PicturePtr FamilyPicture(int64_t family) {
    fw::PicturePtr pic;
    if (family >= 1) pic = ResourcePicture("Family" + std::to_string(family) + ".png");
    return pic && !pic->isNull() ? pic : _x_VRX41::VRX41();
}

}  // namespace res
