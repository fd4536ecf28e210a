#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <filesystem>
#include <fstream>

#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "resources/Adler32.h"
#include "resources/Pictures.h"
#include "resources/ResourceText.h"
#include "resources/SmallClasses.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"

namespace fs = std::filesystem;

TEST(Adler32, KnownValues) {
    Adler32 a;
    EXPECT_EQ(a.Checksum(""), "00000001");
    EXPECT_EQ(a.Checksum("abc"), "024D0127");
    EXPECT_EQ(a.Checksum(std::string{char(0x11), char(0x22), char(0x33)}), "00AD0067");
    EXPECT_EQ(a.Checksum("\xC2\xB9"), "023F017C");  // U+00B9 counts both its bytes
    EXPECT_EQ(a.Checksum("Wikipedia"), "11E60398");
    EXPECT_TRUE(a.SelfTest());
}

TEST(Adler32, LongTextStaysEightDigitsAndReduced) {
    Adler32 a;
    std::string big(5'000'000, '\xFF');
    std::string v = a.Checksum(big);
    ASSERT_EQ(v.size(), 8u);
    unsigned long n = std::stoul(v, nullptr, 16);
    EXPECT_LT(n & 0xFFFF, 65521u);
    EXPECT_LT(n >> 16, 65521u);
}

// The sums reduced once a run of bytes are those reduced after every byte, at
// the runs' bounds too and with the largest bytes, which grow them fastest.
TEST(Adler32, ReducedOnceARunAsAfterEveryByte) {
    auto byByte = [](const std::string& text) {
        uint64_t s1 = 1, s2 = 0;
        for (unsigned char b : text) {
            s1 = (s1 + b) % 65521;
            s2 = (s2 + s1) % 65521;
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(s2 << 16 | s1));
        return std::string(hex);
    };
    std::mt19937 rng(120);
    for (const size_t n : {5551u, 5552u, 5553u, 11104u, 11105u, 100000u}) {
        std::string largest(n, '\xFF'), random(n, '\0');
        for (char& c : random) c = char(rng());
        EXPECT_EQ(Adler32().Checksum(largest), byByte(largest)) << n;
        EXPECT_EQ(Adler32().Checksum(random), byByte(random)) << n;
    }
}

namespace {

// A bundle of this test's own, so the first call of each accessor reads from it.
std::string bundle(const std::string& name) {
    std::string dir = vrxtest::scratchDir(name);
    fs::create_directories(dir + "/Resources");
    setenv("VRX_BUNDLE", dir.c_str(), 1);
    return dir + "/Resources";
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(ResourceText, ReturnsTheFileByteForByteAndKeepsIt) {
    std::string res = bundle("res-exact");
    const std::string text = "1\tAB C \t\r2\tx\r\n3\t\xC3\xA9\n";
    write(res + "/validCha.txt", text);
    EXPECT_EQ(res::_x_validChars::validChars(), text);
    write(res + "/validCha.txt", "changed");
    fs::remove(res + "/bpC39.txt");
    EXPECT_EQ(res::_x_validChars::validChars(), text);
    EXPECT_EQ(&res::_x_validChars::validChars(), &res::_x_validChars::validChars());  // no copy
}

TEST(ResourceText, MissingFileStaysEmptyForTheRun) {
    std::string res = bundle("res-missing");
    EXPECT_EQ(res::_x_CodeDat::CodeDat(), "");
    write(res + "/CodeDat.txt", "1\tEAN-13\r");
    EXPECT_EQ(res::_x_CodeDat::CodeDat(), "");
    // The failure of one accessor leaves the others alone.
    write(res + "/theHRCDa.txt", "hrc\r");
    EXPECT_EQ(res::_x_theHRCData::theHRCData(), "hrc\r");
}

TEST(ResourceText, NoResourcesFolderGivesEmptyTexts) {
    if (vrxtest::ranInAFreshProcess()) return;
    std::string dir = vrxtest::scratchDir("res-none");
    setenv("VRX_BUNDLE", dir.c_str(), 1);
    EXPECT_EQ(res::_x_AIList::AIList(), "");
    EXPECT_EQ(res::_x_PSChunks::PSChunks(), "");
    EXPECT_EQ(res::PSChunk(45), "");
}

TEST(ResourceText, PiecesOfThePostScriptChunksCountFromOne) {
    if (vrxtest::ranInAFreshProcess()) return;
    std::string res = bundle("res-chunks");
    write(res + "/PSChunks.txt", "%!PS-Adobe-3.0 EPSF-3.0\r|two|\r|four");
    EXPECT_EQ(res::PSChunk(1), "%!PS-Adobe-3.0 EPSF-3.0\r");
    EXPECT_EQ(res::PSChunk(3), "\r");
    EXPECT_EQ(res::PSChunk(4), "four");
    EXPECT_EQ(res::PSChunk(75), "");
}

// The pictures are kept for the run: the first call must find none yet.
TEST(PictureResources, MissingPictureIsTriedAgainAndThenShared) {
    if (vrxtest::ranInAFreshProcess()) return;
    std::string res = bundle("res-pictures");
    EXPECT_EQ(res::_x_KeyUp::KeyUp(), nullptr);
    auto pic = fw::Picture::create(42, 20);
    ASSERT_TRUE(pic->Save(res + "/KeyUp", "PNG"));
    auto first = res::_x_KeyUp::KeyUp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 42);
    EXPECT_EQ(res::_x_KeyUp::KeyUp(), first);
}

TEST(PictureResources, TheProgramsOwnPicturesAreAllPresent) {
    unsetenv("VRX_BUNDLE");
    setenv("VRX_BUNDLE", VRX_SOURCE_DIR, 1);
    struct Case {
        fw::PicturePtr (*get)();
        int w, h;
    };
    for (Case c : {Case{res::_x_KeyUp::KeyUp, 42, 20},
                   {res::_x_Keydown::Keydown, 42, 20},
                   {res::_x_DelKeyUp::DelKeyUp, 42, 20},
                   {res::_x_DelKeydown::DelKeydown, 42, 20},
                   {res::_x_QMbutton::QMbutton, 24, 23},
                   {res::_x_QMbuttonDk::QMbuttonDk, 24, 23},
                   {res::_x_rotateicon::rotateicon, 23, 23},
                   {res::_x_rotateicondown::rotateicondown, 23, 23},
                   {res::_x_topleft::topleft, 50, 24},
                   {res::_x_botleftt::botleftt, 50, 24},
                   {res::_x_toprightt::toprightt, 50, 24},
                   {res::_x_botrightt::botrightt, 50, 24},
                   {res::_x_toplef::toplef, 51, 29},
                   {res::_x_botleft::botleft, 51, 29},
                   {res::_x_topright::topright, 51, 29},
                   {res::_x_botright::botright, 51, 29},
                   {res::_x_locked::locked, 16, 16},
                   {res::_x_NoWrite::NoWrite, 16, 16},
                   {res::_x_rgbpict::rgbpict, 16, 16},
                   {res::_x_cmykpict::cmykpict, 16, 16},
                   {res::_x_LeftArr::LeftArr, 7, 9},
                   {res::_x_RightArr::RightArr, 7, 9},
                   {res::_x_UpArr::UpArr, 9, 7},
                   {res::_x_DownArr::DownArr, 9, 7},
                   {res::_x_VRX41::VRX41, 64, 64},
                   {res::_x_AboutVRX4::AboutVRX4, 338, 283}}) {
        auto p = c.get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Width(), c.w);
        EXPECT_EQ(p->Height(), c.h);
    }
}

TEST(SmallClasses, KeyCaptionIsCentredOnTwenty) {
    EXPECT_EQ(tkdButton::CaptionLeft(0), 20);
    EXPECT_EQ(tkdButton::CaptionLeft(10), 15);
    EXPECT_EQ(tkdButton::CaptionLeft(11), 14);  // 5.5 rounds away from zero
    EXPECT_EQ(tkdButton::CaptionLeft(60), -10);
    tkdButton key(nullptr);
    EXPECT_EQ(key.tkdSize, 9);
    EXPECT_EQ(key.tkdFont, "Arial");
}

TEST(SmallClasses, KeyPaintsItsCaptionAroundTwentyWhateverItsFont) {
    auto inkColumns = [](const std::string& caption, int64_t size, const std::string& font) {
        auto pic = fw::Picture::create(42, 20, 32);
        tkdButton key(nullptr);
        key.Text = caption;
        key.tkdSize = size;
        key.tkdFont = font;
        key.paintInto(pic->graphics());
        int64_t lo = 99, hi = -1;
        for (int64_t x = 0; x < 42; ++x)
            for (int64_t y = 0; y < 20; ++y)
                if (pic->Pixel(x, y).Red() < 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::make_pair(lo, hi);
    };
    EXPECT_EQ(inkColumns("", 9, "Arial").second, -1);  // an empty caption draws nothing
    auto [lo, hi] = inkColumns("ESC", 9, "Arial");
    ASSERT_GE(hi, 0);
    EXPECT_NEAR((lo + hi) / 2.0, 20.0, 2.0);
    EXPECT_EQ(inkColumns("ESC", 30, "Courier"), std::make_pair(lo, hi));
}

TEST(SmallClasses, MenuItemsAndDownloadList) {
    TemplatesName t;
    EXPECT_EQ(t.name(), "TemplatesName");
    EXPECT_EQ(t.text(), "Name");
    OpenRecentSub r;
    EXPECT_EQ(r.name(), "OpenRecentSub");
    EXPECT_EQ(r.text(), "None available");
    tvlListbox list(nullptr);
    EXPECT_EQ(list.index_i, std::vector<int64_t>({0, 0, 0}));
}

// The thread hands the quit to the program's end, which waits for what is
// under way: the thread itself quits nothing.
TEST(SmallClasses, QuitThreadHandsTheQuitToTheProgramsEnd) {
    int ends = 0;
    fw::app().EndProgram = [&] { ++ends; };
    QuitThread q;
    q.runNow();
    EXPECT_EQ(q.quitRequests, 1);
    EXPECT_EQ(ends, 1);
    fw::app().EndProgram = nullptr;
}
