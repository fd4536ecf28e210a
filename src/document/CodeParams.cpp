// Loading a code type's row of the code table into the design: the identity
// and the columns of the row. The windows' steps of the load, and their order,
// are the windows' own (ui/CodeParams.cpp).

#include "state/CodeParams.h"

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "render/HRCModule.h"
#include "state/HRCTables.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParamsSteps.h"
#include "state/CodeVariants.h"
#include "state/SettingsModule.h"

namespace codeparams {

std::string col(int64_t n) {
    // A table narrower than n columns is a damaged table: the checked access
    // throws and the load ends through its guard.
    return Module1::BCArray.at(n, Module1::TheBarCodeArrayNumber);
}

namespace {

double num(int64_t n) { return fw::Val(col(n)); }
int64_t whole(int64_t n) { return fw::ValInt(col(n)); }

std::string crForVT(const std::string& s) { return fw::ReplaceAllB(s, fw::Chr(11), "\r"); }

}  // namespace

namespace steps {

void loadIdentity(int64_t row, bool& hideFlag) {
    using namespace Module1;
    // Step 4: identity.
    CodeTypeFound = 1;
    TheBarCodeArrayNumber = row;
    CodeTypeNumber = whole(1);
    CodeTypeName = col(2);
    // Step 5: judged on the name as the table writes it.
    hideFlag = HRCModule::myHideHRC(CodeTypeName);
    // Step 6.
    CodeTypeName = state::currentName(CodeTypeName);
    // Step 7.
    if (PrefsFound && thePrefsArray.size() > 2) thePrefsArray.at(2) = CodeTypeName;
    // Step 8.
    PrevCodeName = CodeTypeName;
    myInfoSource = CodeTypeName;
    // Step 9.
    myInfoText = col(3);
    myExtraInfo = myInfoText + theCR + col(4);
    // Step 10.
    HRCModule::theHRCinfo = HRCModule::myHRCparser(CodeTypeNumber, CodeTypeName);
    MyMissingHRCFonts = HRCModule::myHRCfontCheck(HRCModule::theHRCinfo);
    myInfoText = crForVT(myInfoText);
    myExtraInfo = crForVT(myExtraInfo);
    // Step 11. The starting magnification is the row's own: a document of one
    // variant must not start at the value of whichever row happened to load first.
    CanAlterMag = col(5) == "1";
    InitialMag = num(6);
}

void rowColumns() {
    using namespace Module1;
    InitialHeight = num(10);
    VerifyCheckDigit = whole(11);
    if (VerifyCheckDigit == 1 || VerifyCheckDigit == 2) VerifyCheckDigit = 0;
    MaxChars = whole(12);
    MinChars = whole(13);
    ShowStartStop = whole(14);
    LMIAllowed = whole(15);
    ShortGuardBars = whole(16);
    ShortAddon = whole(17);
    ShowLabel = whole(18);
    if (!PrefsLoading) LabelFont = col(19);
    BearerBars = whole(20);
    // QR Code keeps its quality choice in the bearer-bar property.
    if (family::qualityInBearers(CodeTypeNumber)) BearerBars = SavedBearerBars;
    Hguages = whole(21);
    CheckAlgorithm = col(22);

    // Ratio limits from the human-readable-text line; each default on its own.
    const std::string sep = theSep.empty() ? "\t" : theSep;
    LowerRatioLimit = fw::Val(fw::NthFieldB(HRCModule::theHRCinfo, sep, 10));
    UpperRatioLimit = fw::Val(fw::NthFieldB(HRCModule::theHRCinfo, sep, 11));
    if (UpperRatioLimit == 0) UpperRatioLimit = 3.0;
    if (LowerRatioLimit == 0) LowerRatioLimit = 2.0;

    // Allowed characters: the last line of the family wins.
    const std::string family = fw::Str(CodeTypeNumber);
    const std::string cr = theCR.empty() ? "\r" : theCR;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), cr))
        if (fw::eq(fw::NthFieldB(line, sep, 1), family)) CharsAllowed = fw::NthFieldB(line, sep, 2);
    if (!col(23).empty()) CharsAllowed = col(23);
    if (family::of(CodeTypeNumber).fnc1) CharsAllowed += fw::Chr(185);

    theStructure = col(24);
    ShortCentreBars = whole(25);
    MinimizeLengthAllowed = whole(28);
    AddonMaxChars = whole(29);
    AddonMinChars = whole(30);
    ImportCodeWidth = num(31);
    ImportBarWidth = num(33);
    ImportBarHeight = num(34);
    MinMag = num(35);
    MaxMag = num(36);
    MinX = num(37);
    MaxX = num(38);
    XatNominal = num(39);
    SettingsModule::offsetX = num(40);
    SettingsModule::offsetY = num(41);
    SettingsModule::AddonRatio = num(42);
    SettingsModule::AddonCodeNumber = whole(43);
    SettingsModule::AddonCodeName = col(44);
    SubTypeNumber = whole(45);
    AddonSubType = whole(46);
    AlphaOrNum = col(47);
}

}  // namespace steps
}  // namespace codeparams
