// The descriptor parser reads file paths, window names and property codes out
// of flattened references by byte position; every position is checked against
// the text, so a short or damaged reference gives an empty or partial text and
// never reads past its end.

#include <gtest/gtest.h>

#include <string>

#include "scripting/AEModule.h"

namespace {

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += char(v);
    return s;
}

// A reference whose bytes 53-64 hold `form` and whose selection data follows
// its two length bytes at 67-68.
std::string reference(const std::string& form, const std::string& data, int lengthHi, int lengthLo) {
    std::string s = "dle2";
    s.resize(52, '\0');
    s += form;
    s += bytes({0, 0, lengthHi, lengthLo});
    return s + data;
}

TEST(DescriptorParser, FileReferencesInEveryForm) {
    const std::string path300(300, 'p');
    // An alias: volume name in the 27-byte field at byte 80, the full path
    // later, after its two length bytes.
    std::string alias = reference("alisseldalis", "", 0, 0);
    alias.resize(79, '\0');
    alias += "Disk";
    alias.resize(106, '\0');
    alias += bytes({0, 13}) + "Disk:a:b.eps!" + "trailer";
    // The bare alias record: the field at byte 12, the search from byte 13.
    std::string bare(4, '\0');
    bare.resize(11, '\0');
    bare += "Vol";
    bare.resize(38, '\0');
    bare += bytes({0, 9}) + "Vol:x.eps";

    struct Case {
        const char* what;
        std::string raw;
        std::string expected;
    } cases[] = {
        {"a plain path comes back unchanged", "/home/u/label.eps", "/home/u/label.eps"},
        {"TEXT", reference("fileseldTEXT", "/tmp/a.eps", 0, 10), "/tmp/a.eps"},
        {"tag and form in capitals", "DLE2" + reference("FILESELDTEXT", "/tmp/a.eps", 0, 10).substr(4), "/tmp/a.eps"},
        {"a 300-byte path", reference("alisseldTEXT", path300, 1, 44), path300},
        {"utxt keeps its zero bytes", reference("fileseldutxt", bytes({0, '/', 0, 'a'}), 0, 4),
         bytes({0, '/', 0, 'a'})},
        {"length past the end gives what is there", reference("fileseldTEXT", "/tmp/a", 0, 200), "/tmp/a"},
        {"an unknown form", reference("fileseldJUNK", "/tmp/a", 0, 6), ""},
        {"a reference cut before its form", std::string("dle2") + std::string(20, '\0'), ""},
        {"an alias", alias, "Disk:a:b.eps!"},
        {"a bare alias record", bare, "Vol:x.eps"},
        {"an alias whose volume is never named again", std::string(4, '\0') + std::string(7, '\0') + "Gone", ""},
        {"four zero bytes and nothing more", std::string(4, '\0'), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(APP::myAEStringParse(c.raw, "NameOfFileToProcess"), c.expected) << c.what;
}

TEST(DescriptorParser, NamesAndCodesAreTheSliceBetweenHeaderAndTrailer) {
    const std::string code = AEModule::myFlattenName("pMag");
    ASSERT_EQ(code.size(), 84u);
    for (const char* request : {"NameOfPropertyToGet", "NameOfPropertyToSet", "NameOfWindowToClose"})
        EXPECT_EQ(APP::myAEStringParse(code, request), "pMag") << request;
    EXPECT_EQ(APP::myAEStringParse(AEModule::myFlattenName("label.eps"), "NameOfWindowToClose"), "label.eps");
    EXPECT_EQ(APP::myAEStringParse(std::string(79, 'x'), "NameOfPropertyToGet"), "");
    EXPECT_EQ(APP::myAEStringParse(code, "SomethingElse"), "");
}

TEST(DescriptorParser, StripNullTakesTheFirstRun) {
    const std::string s = bytes({0, 0, 0x41, 0x42, 0, 0x43, 0x44, 0});
    EXPECT_EQ(EventModule::myStripNull(s, 1), "AB");
    EXPECT_EQ(EventModule::myStripNull(s, 4), "B");
    EXPECT_EQ(EventModule::myStripNull(s, 5), "CD");
    EXPECT_EQ(EventModule::myStripNull("tail", 1), "tail");
    EXPECT_EQ(EventModule::myStripNull(std::string(3, '\0'), 1), "");
}

TEST(DescriptorParser, MessagesRoundTripAndWordsMakeEvents) {
    std::string why;
    const auto e = AEModule::myEventFromWords({"set", "pUnt", "inches"}, "/w", &why);
    ASSERT_TRUE(e) << why;
    EXPECT_EQ(e->eventClass, "core");
    EXPECT_EQ(e->eventID, "setd");
    EXPECT_EQ(e->StringParam("data"), "eIn ");
    const auto back = AEModule::myReadMessage(AEModule::myWriteMessage(*e), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->params, e->params);

    const auto save = AEModule::myEventFromWords({"save", "sub/label"}, "/work/docs", &why);
    ASSERT_TRUE(save);
    EXPECT_EQ(APP::myAEStringParse(save->StringParam("kfil"), "NameOfFileToProcess"), "/work/docs/sub/label");

    EXPECT_FALSE(AEModule::myEventFromWords({"set", "pMag"}, "/", &why));
    EXPECT_FALSE(AEModule::myEventFromWords({"launch"}, "/", &why));
    EXPECT_EQ(AEModule::mySplitLine("set pETo \"two words\" \"a \\\"q\\\"\""),
              (std::vector<std::string>{"set", "pETo", "two words", "a \"q\""}));
}

// The event-line syntax the README gives: blanks separate, quotes group, and
// inside quotes the escapes of a quote, a backslash, a line feed, a carriage
// return and a TAB; a reply line writes line ends back the same way.
TEST(DescriptorParser, EventLinesAndReplyLines) {
    using W = std::vector<std::string>;
    struct Case {
        std::string line;
        W words;
    };
    const std::vector<Case> cases = {
        {"set pCdt 12/34", {"set", "pCdt", "12/34"}},
        {"  get\tpTNm  ", {"get", "pTNm"}},
        {"set pCdt C:\\new", {"set", "pCdt", "C:\\new"}},  // bare: backslashes as written
        {"set pCdt \"a\\nb\\tc\\rd\"", {"set", "pCdt", "a\nb\tc\rd"}},
        {"set pCdt \"a\\\\b\\\"c\\x\"", {"set", "pCdt", "a\\b\"c\\x"}},  // \\, \" and a plain \x
        {"set pETo \"\"", {"set", "pETo", ""}},
        {"set pETo x\"y z\"", {"set", "pETo", "xy z"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(AEModule::mySplitLine(c.line, &why), c.words) << c.line;
        EXPECT_EQ(why, "") << c.line;
    }
    std::string why;
    EXPECT_TRUE(AEModule::mySplitLine("set pETo \"open", &why).empty());
    EXPECT_EQ(why, "a double quote is not closed");

    EXPECT_EQ(AEModule::myReplyLine("a\\b\nc\rd\te"), "a\\\\b\\nc\\rd\te");
    EXPECT_EQ(AEModule::myRefusalText(""), "False");
    EXPECT_EQ(AEModule::myRefusalText("Bad\tvalue\n"), "False (Bad\\tvalue)");
}

}  // namespace
