// The pass's guards, its ways out and the faults it must not have: every failing
// pass reads as failed, corrections are written once, long profiles fit, and
// a check routine without a character is a data error.

#include <algorithm>

#include "VerifyTestSupport.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "render/Pass.h"

#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "state/WindowHooks.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "support/row_data.h"

namespace {

using verifytest::VerifyTest;

class Pass : public VerifyTest {};

TEST_F(Pass, ChangeDetection) {
    verifytest::loadCodeType("EAN-13");
    Module1::MyBadCharCount = 5;
    Module1::CheckErrorString = "old";
    Module1::DetectChange = false;
    run("4006381333931");
    EXPECT_EQ(Module1::MyBadCharCount, 5);
    EXPECT_EQ(Module1::CheckErrorString, "");
    EXPECT_TRUE(paints.empty());

    // A quit's question is up: the pass draws (a script's export served
    // meanwhile wrote the symbol drawn before). Once the quit closes the
    // windows, nothing is drawn.
    Module1::DetectChange = true;
    Module1::AppIsQuitting = true;
    run("4006381333931");
    EXPECT_EQ(paints.size(), 1u);
    struct Closing : fw::Window {
        std::function<void()> asked;
        Closing() : fw::Window("Closing") {}
        bool Event_CancelClose(bool) override {
            asked();
            return false;
        }
    } closing;
    int asked = 0;
    closing.asked = [&] {
        ++asked;
        run("4006381333931");
    };
    closing.Show();
    paints.clear();
    fw::quitApplication();  // the window in front is asked first
    ASSERT_EQ(asked, 1);
    EXPECT_FALSE(Module1::DetectChange);
    EXPECT_TRUE(paints.empty());
    Module1::AppIsQuitting = false;
}

// A batch record is drawn while the windows' pass is held: the question of a
// quit asked during the run is up (AppIsQuitting), or the code window has
// closed (change detection off). It read as not valid and ended the run.
TEST_F(Pass, ABatchRecordIsDrawnWhateverHoldsTheWindowsPass) {
    verifytest::loadCodeType("EAN-13");
    APP::DataField_prf = "4006381333931";
    for (const bool quitting : {true, false}) {
        SCOPED_TRACE(quitting ? "a quit's question is up" : "change detection is off");
        Module1::AppIsQuitting = quitting;
        Module1::DetectChange = false;
        paints.clear();
        Drawing::PassStart start = verify::passStartNow();
        verify::CheckState own = verify::checkStateNow();
        verify::BatchRecordPass p(start, own);
        const verify::Verdict verdict = p.check(g(), in());
        for (const Drawing::Half& half : verdict.halves) record(half, p.work().design);
        ASSERT_EQ(paints.size(), 1u) << "the record was not drawn";
        EXPECT_EQ(paints.at(0).data, "4006381333931");
    }
    Module1::AppIsQuitting = false;
    Module1::DetectChange = true;
}

TEST_F(Pass, LengthGateComesFirstAndLinesStack) {
    verifytest::loadCodeType("EAN-13");
    run("40063813339314");  // too long, and holds no refused character
    EXPECT_EQ(lines(), std::vector<std::string>{"The barcode must contain 13 digits"});
    run("4A06B81C33931");
    ASSERT_EQ(verify::theDrawnLines.size(), 3u);
    EXPECT_EQ(verify::theDrawnLines.at(2).y, 60);
    EXPECT_EQ(Module1::MyBadCharCount, 3);
}

// A length failure in the same drawing cycle draws no message a second time,
// yet the pass must still read as failed and the lines stay true.
TEST_F(Pass, SecondLengthFailureStillFails) {
    verifytest::loadCodeType("EAN-13");
    run("123");
    EXPECT_EQ(Module1::MyBadCharCount, 1);
    APP::DataField_prf = "1234";  // the cycle goes on: the guards stay off
    verify::theDrawnLines.clear();
    pass();
    EXPECT_EQ(Module1::MyBadCharCount, 1);
    EXPECT_TRUE(verify::LastPassFailed());
    EXPECT_EQ(verify::theStandingLines.size(), 1u);
    EXPECT_TRUE(paints.empty());

    // A valid pass in between wipes the picture; the next failure draws again.
    run("4006381333931");
    ASSERT_EQ(paints.size(), 1u);
    APP::DataField_prf = "12";
    Module1::OKtoCheckLengthAgain = false;
    pass();
    EXPECT_EQ(lines(), std::vector<std::string>{"The barcode must contain 13 digits"});
    EXPECT_EQ(Module1::MyBadCharCount, 1);
    EXPECT_EQ(paints.size(), 1u);
}

// POSTNET and PLANET rows carry a negative add-on minimum, which only hides them
// from the selection: data of their length passes and is painted.
TEST_F(Pass, RowHiddenFromTheSelectionPasses) {
    verifytest::loadCodeType("POSTNET");
    run("12345");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(Module1::MyBadCharCount, 0);
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(Pass, EmptyKeyboardTextIsAFailure) {
    verifytest::loadCodeType("Code 128 Subset A");
    run("AB");
    EXPECT_TRUE(paints.empty());
    EXPECT_EQ(lines(), std::vector<std::string>{verify::kEmptyKeyboardMessage});
    EXPECT_EQ(Module1::MyBadCharCount, 1);
    EXPECT_TRUE(verify::LastPassFailed());
    in().c128KeyboardText = "A";
    run("AB");
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_FALSE(verify::LastPassFailed());
}

// A GS1 element-string variant whose check character is wrong after a profile
// finding: the user must see why nothing is drawn.
TEST_F(Pass, GS1CheckFailureAfterAProfileFindingIsShown) {
    verifytest::loadCodeType("GS1-128 Kaldor 3");
    AI_Module::myBuildAIarray();
    Module1::CheckAlgorithm = "Mod10_1";
    run("12345");  // Mod10_1 of 1234 is 6
    EXPECT_EQ(lines(), std::vector<std::string>{" You must use parentheses when entering data."});
    EXPECT_FALSE(window().correctEnabled);
    EXPECT_TRUE(paints.empty());
    EXPECT_TRUE(verify::LastPassFailed());
}

TEST_F(Pass, GS1BypassPaintsOnceWithoutComparing) {
    verifytest::loadCodeType("GS1-128 Freeform");
    AI_Module::myBuildAIarray();
    Module1::CheckAlgorithm = "Mod10_1";
    // A sound element string: its own check digit was checked by the profile.
    run("(01)09501101530003");
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_EQ(fw::BeepCount(), 0);
    EXPECT_EQ(BarPatternModule::theFree128String, "0109501101530003");
}

TEST_F(Pass, ProfileFindingsAllFitAndOnlyTheFirstIsDrawn) {
    verifytest::loadCodeType("GS1-128 Freeform");
    AI_Module::myBuildAIarray();
    // An AI 390n may not stand with an AI 391n: four of one and three of the
    // other are twelve findings, more than the table's nine columns.
    run("(3900)(3901)(3902)(3903)(3910)(3911)(3912)");
    EXPECT_EQ(lines(), std::vector<std::string>{" The AI 3910 cannot appear with AI 3900"});
    EXPECT_FALSE(Module1::vcdAIcheck_b);
    ASSERT_GE(Module1::VCDc_i, 13);
    EXPECT_GE(Module1::VCDerror_s.Ubound2(), Module1::VCDc_i);
    EXPECT_EQ(Module1::VCDerror_s.at(4, 13), " The AI 3912 cannot appear with AI 3903");
}

TEST_F(Pass, ProfileCheckDigitFindingNamesTheCorrectDigit) {
    verifytest::loadCodeType("GS1-128 Freeform");
    AI_Module::myBuildAIarray();
    run("(01)12345678901234");
    EXPECT_EQ(lines(), std::vector<std::string>{
                           " The data following AI (01) has an incorrect check digit '4'. You must change it to '1'"});
}

TEST_F(Pass, FNC1SpacingAndLeadingNotice) {
    const std::string f = fw::Chr(185);
    verifytest::loadCodeType("GS1-128 Freeform");
    AI_Module::myBuildAIarray();
    run("1" + f + "23" + f + "45");
    EXPECT_EQ(
        lines(),
        (std::vector<std::string>{
            "2 FNC1 characters have less than 3 characers between them.",
            "There is no need to enter a FNC1 character at the start of the data as it is included by default."}));
    // Without those notices the profile's finding is the line shown.
    run("123" + f + "567" + f);
    EXPECT_EQ(lines(), std::vector<std::string>{" You must start with parentheses when entering data."});
}

// Which FNC1 notices a variant gets: the spacing for every Code 128 row and the
// DataBar Expanded forms, the needless leading FNC1 only for the free element
// strings of GS1-128, whose FNC1 the program puts first itself.
TEST_F(Pass, FNC1NoticesFollowTheVariant) {
    const std::string f = fw::Chr(185);
    const std::string spacing = "2 FNC1 characters have less than 3 characers between them.";
    const std::string leading =
        "There is no need to enter a FNC1 character at the start of the data as it is included by default.";
    const struct Case {
        const char* codeType;
        bool spacing, leading;
    } cases[] = {
        {"GS1-128 Freeform", true, true},
        {"GS1-128 Kaldor 3", true, true},
        {"GS1-128 Kaldor T1", true, true},
        {"GS1-128", true, false},
        {"Code 128", true, false},
        {"GS1-Databar Expanded", true, false},
        {"GS1-Databar US Coupon", true, false},
        {"GS1-Databar Limited", false, false},
        {"GS1-Datamatrix", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        verifytest::loadCodeType(c.codeType);
        AI_Module::myBuildAIarray();
        run(f + "1" + f + "23" + f + "45");
        const std::vector<std::string> shown = lines();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), spacing), c.spacing ? 1 : 0);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), leading), c.leading ? 1 : 0);
    }
}

TEST_F(Pass, CharacterRulesOfQRAndDataMatrix) {
    verifytest::loadCodeType("QR Code");
    Module1::DataKind = 1;
    run("\xC3\xA9\r\t\xC2\xAD\xE2\x82\xAC\xF0\x9F\x98\x80");  // é CR TAB soft-hyphen € and an emoji
    EXPECT_EQ(lines(), (std::vector<std::string>{"The character '\t' is not allowed in this bar code",
                                                 "The character '\xC2\xAD' is not allowed in this bar code",
                                                 "The character '\xE2\x82\xAC' is not allowed in this bar code"}));
    Module1::DataKind = 0;
    run("12A4B");
    EXPECT_EQ(lines(), (std::vector<std::string>{"The character 'A' is not allowed in this bar code",
                                                 "The character 'B' is not allowed in this bar code"}));

    verifytest::loadCodeType("Data Matrix");
    Module1::DataKind = 1;
    run("\xE2\x82\xAC?\xE2\x80\x9A\xCE\xB1");  // € ? ‚ α
    EXPECT_EQ(lines(), (std::vector<std::string>{"The character '\xE2\x80\x9A' is not allowed in this bar code",
                                                 "The character '\xCE\xB1' is not allowed in this bar code"}));
}

// A data character is refused by the set of the code type in use, found
// without regard to case: the answers kept for one code type's set are never
// those of the row before (every row of the code table in turn, each after a
// row of another set).
TEST_F(Pass, EachCodeTypeRefusesByItsOwnCharacterSet) {
    std::vector<std::string> names;
    for (const vrxtest::TableRow& row : vrxtest::codeTableRows()) names.push_back(row.name);
    ASSERT_GT(names.size(), 2u);
    int refusedSomewhere = 0, takenSomewhere = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        verifytest::loadCodeType(names.at(k));
        const std::string set = verify::chooseCharsAllowed();
        // QR Code and Data Matrix refuse by rules of their own.
        const family::Characters rule = family::of(state::theDesign.code.CodeTypeNumber).characters;
        if (set.empty() || rule == family::Characters::QR || rule == family::Characters::DataMatrix) continue;
        for (char32_t c = 1; c < 128; ++c) {
            const bool inSet = fw::InStr(set, fw::FromCodePoints({c})) != 0;
            const bool refused = verify::CharacterFaults(c, set) > 0;
            EXPECT_EQ(refused, !inSet) << names.at(k) << " character " << int(c);
            refusedSomewhere += refused;
            takenSomewhere += !refused;
        }
    }
    EXPECT_GT(refusedSomewhere, 0);
    EXPECT_GT(takenSomewhere, 0);
}

// Auto-correct writes the field only when the data changes, and the field's
// change handler asking for a pass does not run one inside the pass.
TEST_F(Pass, AutoCorrectWritesOnceAndDoesNotRecurse) {
    verifytest::loadCodeType("EAN-13");
    Module1::VerifyMenuSelection = 1;
    window().exists = true;
    int handlerCalls = 0;
    window().onDataFieldChange = [&] {
        ++handlerCalls;
        pass();
    };
    // The text palette rebuilds the extra texts after each auto-correcting
    // check, from the data as it now stands.
    WindowHooks::window(WindowHooks::Win::WindowThree);
    static int rebuilds = 0;
    rebuilds = 0;
    const auto rebuild = WindowHooks::table.extraTextRecords;
    WindowHooks::table.extraTextRecords = [](const std::string&) { ++rebuilds; };
    run("4006381333932");
    EXPECT_EQ(APP::DataField_prf, "4006381333931");
    EXPECT_EQ(window().dataFieldWrites, 1);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(paints.size(), 1u);
    EXPECT_EQ(rebuilds, 1);
    run("4006381333931");
    EXPECT_EQ(window().dataFieldWrites, 1);
    EXPECT_EQ(paints.size(), 2u);
    EXPECT_EQ(rebuilds, 2);
    // While a batch runs the batch rebuilds its own extra texts.
    in().batchProcessing = true;
    run("4006381333932");
    EXPECT_EQ(APP::DataField_prf, "4006381333931");
    EXPECT_EQ(rebuilds, 2);
    WindowHooks::table.extraTextRecords = rebuild;
}

TEST_F(Pass, LowerCaseCheckCharacterCounts) {
    verifytest::loadCodeType("ISBN 10");
    Module1::VerifyMenuSelection = 0;
    run("0-306-40615-2");
    EXPECT_EQ(paints.size(), 1u);
    run("0-8044-2957-x");  // ISBN-10 check X
    EXPECT_EQ(lines(), std::vector<std::string>{});
    EXPECT_EQ(paints.size(), 2u);
}

TEST_F(Pass, SpecialRangeCorrection) {
    verifytest::loadCodeType("GS1-128 Kaldor 1");
    ASSERT_EQ(Module1::theStructure, "3-20");
    APP::Algorithm_prf = 1;
    Module1::VerifyMenuSelection = 1;
    window().exists = true;
    const std::string body = "00" + std::string("10614141000000001");
    const std::string check = CheckSums::Mod10_1(body.substr(2));
    const std::string wrong = check == "0" ? "1" : "0";
    run(body + wrong);
    EXPECT_EQ(APP::DataField_prf, body + check);
    EXPECT_EQ(window().selStart, 20);
    EXPECT_EQ(paints.size(), 1u);
    APP::Algorithm_prf = 0;
}

TEST_F(Pass, CodabarCheckCharacterBeforeTheStop) {
    verifytest::loadCodeType("Codabar");
    Module1::CheckAlgorithm = "Mod16_1";
    const std::string expected = CheckSums::Mod16_1("A123456B");
    run("A1234567B");
    EXPECT_EQ(Module1::EnteredCheck, "7");
    EXPECT_EQ(Module1::TempCodeString, "A123456B");
    EXPECT_EQ(Module1::VerifiedCheck, expected);
    Module1::VerifyMenuSelection = 1;
    run("A1234567B");
    EXPECT_EQ(APP::DataField_prf, "A123456" + expected + "B");
}

// A Code 128 sum that leaves no printable check character is a data error: the
// data is never cut down by writing an empty check character.
TEST_F(Pass, NoCheckCharacterIsADataError) {
    verifytest::loadCodeType("Code 128");
    Module1::CheckAlgorithm = "Mod103_1";
    ASSERT_FALSE(CheckSums::myCheckFor("Mod103_1", "~!").exists);
    for (int64_t setting : {0, 1}) {
        Module1::VerifyMenuSelection = setting;
        paints.clear();
        run("~!x");
        EXPECT_EQ(APP::DataField_prf, "~!x");
        EXPECT_EQ(Module1::CheckErrorString, verify::kNoCheckMessage);
        EXPECT_EQ(lines(), std::vector<std::string>{verify::kNoCheckMessage});
        EXPECT_FALSE(window().correctEnabled);
        EXPECT_TRUE(paints.empty());
        EXPECT_TRUE(verify::LastPassFailed());
    }
    Module1::VerifyMenuSelection = 2;
    run("~!x");
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(Pass, AddonPassSwapsTheCodeTypeAndPutsItBack) {
    verifytest::loadCodeType("EAN-13 + 5");
    const int64_t maxChars = Module1::MaxChars;
    run("4006381333931", "12345");
    ASSERT_EQ(paints.size(), 2u);
    const verifytest::PaintRecord& addon = paints.at(0);
    EXPECT_EQ(addon.addonState, 1);
    EXPECT_FALSE(addon.uvSB);
    EXPECT_EQ(addon.family, 1);
    EXPECT_EQ(addon.name, "EAN-Addon 5");
    EXPECT_EQ(addon.subType, 6);
    const verifytest::PaintRecord& main = paints.at(1);
    EXPECT_EQ(main.addonState, 0);
    EXPECT_TRUE(main.uvSB);
    EXPECT_EQ(main.name, "EAN-13 + 5");
    EXPECT_EQ(Module1::MaxChars, maxChars);
    EXPECT_EQ(Module1::myInfoSource, "EAN-13 + 5");
    EXPECT_EQ(SettingsModule::AddonCodeName, "EAN-Addon 5");
}

// A failure while the add-on is painted leaves the main code type in place.
TEST_F(Pass, FailingAddonPaintRestoresTheMainCode) {
    painter = [](const Drawing::Half& half) {
        if (half.addonState == 1) throw std::runtime_error("add-on painter");
    };
    verifytest::loadCodeType("EAN-13 + 5");
    fw::setExceptionReporter([](const std::exception*, const std::string&, const std::string&) {});
    run("4006381333931", "12345");
    fw::setExceptionReporter(nullptr);
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 + 5");
    EXPECT_EQ(Module1::CodeTypeNumber, 1);
    EXPECT_EQ(Module1::MaxChars, 13);
    EXPECT_TRUE(verify::LastPassFailed());
    EXPECT_FALSE(Module1::areWeDoingNormalDrawing_b);
}

// While a batch runs, the pass paints through the batch painter and leaves the
// windows alone: no button changes, no caution.
TEST_F(Pass, BatchRunTouchesNoWindow) {
    verifytest::loadCodeType("EAN-13");
    in().batchProcessing = true;
    window().correctEnabled = true;
    run("4006381333932");
    EXPECT_TRUE(window().correctEnabled);
    EXPECT_EQ(Module1::CheckErrorString, "The check digit  '2'  is not correct");
    window().correctEnabled = false;
    run("4006381333932");
    EXPECT_FALSE(window().correctEnabled);
    run("4006381333931");
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(paints.at(0).batch);
}

TEST_F(Pass, StackedDataBarHeightRaisedToTheRows) {
    verifytest::loadCodeType("GS1-Databar Expanded Stacked");
    AI_Module::myBuildAIarray();
    // Six segments (the GTIN alone, padded) at four a row: two rows.
    DatabarModule::GlobalSegsAcross = "4";
    Module1::mag = 100;
    Module1::XatNominal = 0.33;
    Module1::myheight = 10;
    in().heightFieldText = "10.000";
    in().measUnitsIndex = 1;
    in().heightFieldText = "0.400";
    run("(01)12345678901231");
    EXPECT_NEAR(Module1::myheight, 23.43, 1e-9);
    EXPECT_EQ(in().heightFieldText, ".922");  // the heights' mask "#.000"
    EXPECT_EQ(paints.size(), 1u);
    // A height already above the minimum stays.
    in().heightFieldText = "1.000";
    Module1::myheight = 25.4;
    run("(01)12345678901231");
    EXPECT_EQ(in().heightFieldText, "1.000");
    EXPECT_EQ(Module1::myheight, 25.4);
}

}  // namespace

// A failed value check turns Draw off in an interactive pass only; a batch run
// decides for itself.
TEST_F(Pass, GS1ValueCheckFailureDisablesDrawOnlyInteractively) {
    verifytest::loadCodeType("GS1-128 Freeform");
    AI_Module::myBuildAIarray();
    run("(17)250230");
    EXPECT_EQ(lines(), std::vector<std::string>{" The data following AI (17) is not a valid date."});
    EXPECT_EQ(window().drawButtonDisables, 1);
    run("(17)250228");
    EXPECT_EQ(window().drawButtonDisables, 1);
    in().batchProcessing = true;
    run("(17)250230");
    EXPECT_EQ(window().drawButtonDisables, 1);
}
