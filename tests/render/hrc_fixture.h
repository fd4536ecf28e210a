#pragma once
// Common set-up of the human-readable text tests: the start-up constants the
// layout relies on, without reading prefs or resources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace hrctest {

inline void startUp() {
    SettingsModule::theScale = 2.0;
    SettingsModule::thePointFac = 72.0 / 25.4;
    HRCModule::thePictScale = 2;
    Module1::theSep = "\t";
    Module1::theCR = "\r";
    Module1::mag = 100;
    Module1::myBarColor = fw::Color(0, 0, 0);
    Module1::MyBGColor = fw::Color(255, 255, 255);
    Module1::CodeFont = "Helvetica";
    Module1::LabelFont = "Helvetica";
    for (int c = 0; c <= 3; ++c) EPSModule::theFontStyles.at(0, c) = "0";
    VectorModule::VectorDefaults(Drawing::thePass.vector);
}

// A record of 13 header fields and 17 pieces; `pieces` holds the 9 fields of
// the first pieces, the rest are filler slots. Header field 8 holds the option
// flags (1: ITF text keeps its size from 62.5 % magnification upward).
inline std::string record(int family, const std::string& name, int count, const std::vector<std::string>& pieces,
                          const std::string& align = "0", const std::string& optionFlags = "0") {
    std::string r = std::to_string(family) + "\t\t\t" + name + "\t\t\t" + align + "\t" + optionFlags + "\t" +
                    std::to_string(count) + "\t\t\t1\t";
    for (size_t k = 0; k < 17; ++k)
        r += "\t" + (k < pieces.size() ? pieces.at(k) : std::string("0\t0\t\t0\t0\t0\t0\t\t0"));
    return r;
}

inline std::vector<std::string> lines(const std::string& crText) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : crText) {
        if (c == '\r') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

class HrcTest : public ::testing::Test {
protected:
    void SetUp() override { startUp(); }
};

}  // namespace hrctest
