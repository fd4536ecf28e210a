#pragma once
// The texts the verification pass reads: properties of the application object
// mirrored from the code window's fields. Kept apart from VerifyNeighbours.h so
// that code which also sees the makers' neighbours can include it.

#include <string>

// TODO(application shell and start-up): properties of the application object.
namespace APP {
inline std::string DataField_prf;    // the code window's data field, mirrored on every change
inline std::string AddonField_prf;   // the add-on field, mirrored on every change
inline std::string ExtraText1_prf;
inline std::string ExtraText2_prf;
inline std::string GlobalIMCodedata; // the 65 Intelligent Mail bar states
}  // namespace APP
