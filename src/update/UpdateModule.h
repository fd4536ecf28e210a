#pragma once
// UpdateModule: the check for program and ISBN range-list updates.

#include <string>

namespace UpdateModule {

inline bool theCheckOne = false;
inline bool theCheckTwo = false;
inline std::string theCheckVersionOld;

}  // namespace UpdateModule
