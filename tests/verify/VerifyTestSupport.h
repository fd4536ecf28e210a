#pragma once
// Helpers of the verification tests: the shipped code table, a code type loaded
// as the program loads it, a preview picture, the check's inputs as a program
// without windows gives them, a code window that shows what each check asks
// for, and the pass run as the program runs it with a painter that records
// each half.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/window.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "verify/Verify.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/Pass.h"

namespace verifytest {

inline void loadCodeTable() {
    Module1::theSep = "\t";
    Module1::theCR = "\r";
    SettingsModule::theSP = "|";
    SettingsModule::thePointFac = 72.0 / 25.4;
    if (Module1::RetCount == 0) {
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::myParseCodeTable();
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
    }
}

inline int64_t rowOf(const std::string& name) {
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        if (fw::eq(Module1::BCArray.at(2, r), name)) return r;
    return 0;
}

// The row's identity and add-on limits straight from the table, the rest through
// the reduced loader.
inline void loadRowDirect(const std::string& name) {
    const int64_t r = rowOf(name);
    ASSERT_GT(r, 0) << name;
    auto col = [&](int c) { return Module1::BCArray.at(c, r); };
    Module1::CodeTypeNumber = fw::ValInt(col(1));
    Module1::CodeTypeName = col(2);
    Module1::myInfoSource = col(2);
    Module1::SubTypeNumber = fw::ValInt(col(45));
    Module1::AddonSubType = fw::ValInt(col(46));
    Module1::AddonMaxChars = fw::ValInt(col(29));
    Module1::AddonMinChars = fw::ValInt(col(30));
    Module1::AlphaOrNum = col(47);
    Module1::LoadAddonCodeParams();
    if (Module1::MinChars == Module1::MaxChars) Module1::BCLen = Module1::MaxChars;
    Module1::SpecialCheckStart = fw::ValInt(fw::NthFieldB(Module1::theStructure, "-", 1));
    Module1::SpecialCheckStop = fw::ValInt(fw::NthFieldB(Module1::theStructure, "-", 2));
}

// Which loader the last loadCodeType used.
inline bool gFullLoaderUsed = false;

// Loads a code type as choosing it in the program does (the full loader), or
// straight from the table should the full loader not find it.
inline void loadCodeType(const std::string& name) {
    loadCodeTable();
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    Module1::DetectChange = false;
    Module1::myInfoSource = name;
    const bool ok = Module1::SetCodeParams();
    gFullLoaderUsed = ok && fw::eq(Module1::CodeTypeName, name);
    if (!gFullLoaderUsed) loadRowDirect(name);
    Module1::DetectChange = true;
    Module1::OKtoCheckLengthAgain = true;
    Module1::OKtoCheckAddonAgain = true;
    Module1::VerifyMenuSelection = 0;
    // The palette's data kind as the row sets it: "N" numeric only.
    Module1::DataKind = fw::eq(Module1::AlphaOrNum, "N") ? 0 : 1;
    APP::Algorithm_prf = 0;
}

// One half the check asked for, as it was drawn: the half, and the code type
// and data it was drawn with.
struct PaintRecord {
    bool batch = false;
    int64_t addonState = 0;
    bool uvSB = true;
    int64_t family = 0;
    std::string name;
    int64_t subType = 0;
    std::string data;
};

// The code window as far as the checks change it: each verdict's changes
// taken in the order the program shows them. The height field is the one the
// inputs read, so a raised height is what the next check reads.
struct ShownWindow {
    bool exists = false;  // a data field to write corrections into
    bool correctEnabled = false;
    int64_t drawButtonDisables = 0;
    bool hyphenateEnabled = false;
    std::vector<std::string> cautions;
    int64_t dataFieldWrites = 0;
    int64_t selStart = -1;
    bool addonAway = false;                   // the add-on taken off the display
    std::function<void()> onDataFieldChange;  // the field's change handler

    void show(const verify::WindowChanges& c, verify::Inputs& in) {
        if (c.correctEnabled) correctEnabled = *c.correctEnabled;
        if (c.drawOff) ++drawButtonDisables;
        if (c.hyphenateOn) hyphenateEnabled = true;
        if (c.addonCaution) cautions.push_back(*c.addonCaution);
        if (exists && c.correctedData) {
            ++dataFieldWrites;
            if (onDataFieldChange) onDataFieldChange();
        }
        if (exists && c.caretAt) selStart = *c.caretAt;
        if (c.heightField) in.heightFieldText = *c.heightField;
        if (c.addonAway) addonAway = true;
    }
};

// Each test starts from the inputs of a program without windows, no hooks and
// a white picture.
class VerifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        in_ = verify::Inputs{};
        window_ = ShownWindow{};
        pict_ = fw::Picture::create(400, 300);
        fw::ResetBeepCount();
        Module1::beeped = 0;
        APP::DataField_prf.clear();
        APP::AddonField_prf.clear();
        verify::theDrawnLines.clear();
        verify::theStandingLines.clear();
        // A check called on its own finds what a pass would start it with.
        verify::resetPassState();
    }
    // The windows a code-type load creates go before the program's statics do.
    void TearDown() override { fw::destroyAllWindows(); }
    fw::Graphics& g() { return pict_->graphics(); }
    verify::Inputs& in() { return in_; }
    ShownWindow& window() { return window_; }
    // The window shows what a check asked for, as the program's windows do.
    void show(const verify::WindowChanges& c) { window_.show(c, in_); }

    void run(const std::string& data, const std::string& addon = "") {
        APP::DataField_prf = data;
        APP::AddonField_prf = addon;
        Module1::OKtoCheckLengthAgain = true;
        Module1::OKtoCheckAddonAgain = true;
        Module1::beeped = 0;
        pass();
    }

    // The check and then the halves it asks for, each with its code parameters,
    // inside one pass (a pass asked for inside it does nothing).
    void pass() {
        verify::InteractivePass p;
        if (!p.entered()) return;
        fw::guard("Module1", "VerifyCheckAndDraw", [&] {
            const verify::Verdict verdict = p.check(g(), in_);
            show(verdict.window);
            if (verdict.halves.empty()) return;
            for (const Drawing::Half& half : verdict.halves) {
                const verify::HalfParams params(half, p.work());
                painter ? painter(half) : record(half, p.work().design);
            }
            p.drawn(true);
        });
    }

    // A half as the drawing hands it to its pass: with the design it works on.
    void record(const Drawing::Half& half, const state::Design& drawn) {
        PaintRecord r;
        r.batch = in_.batchProcessing;
        r.addonState = half.addonState;
        r.uvSB = half.uvSB;
        r.family = drawn.code.CodeTypeNumber;
        r.name = drawn.code.CodeTypeName;
        r.subType = drawn.code.SubTypeNumber;
        r.data = half.addonState == 1 ? drawn.shown.AddonField_prf : drawn.shown.DataField_prf;
        paints.push_back(r);
    }

    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : verify::theDrawnLines) out.push_back(l.text);
        return out;
    }

    verify::Inputs in_;
    ShownWindow window_;
    fw::PicturePtr pict_;
    // What each half drawn does instead of recording it.
    std::function<void(const Drawing::Half&)> painter;
    std::vector<PaintRecord> paints;
};

}  // namespace verifytest
