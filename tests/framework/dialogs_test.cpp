// Message boxes answered by tests, the clipboard and the URL rules.
#include <gtest/gtest.h>

#include "framework/dialogs.h"

namespace {

TEST(MsgBox, AnswererDecidesAndMessagesAreRecorded) {
    fw::clearShownMessages();
    fw::MsgBox("Invalid Magnification");
    fw::MessageDialog d;
    d.message = "Save changes?";
    d.cancelCaption = "Cancel";
    d.alternateCaption = "Don't Save";
    EXPECT_EQ(d.ShowModal(), fw::MessageDialog::Button::Action) << "without a display the action button answers";
    fw::setMessageAnswerer([](const fw::MessageDialog& m) {
        return m.alternateCaption.empty() ? fw::MessageDialog::Button::Action : fw::MessageDialog::Button::Alternate;
    });
    EXPECT_EQ(d.ShowModal(), fw::MessageDialog::Button::Alternate);
    fw::setMessageAnswerer(nullptr);
    ASSERT_EQ(fw::shownMessages().size(), 3u);
    EXPECT_EQ(fw::shownMessages()[0].message, "Invalid Magnification");
}

TEST(Clipboard, KeepsText) {
    fw::Clipboard::setText("4006381333931");
    EXPECT_TRUE(fw::Clipboard::hasText());
    EXPECT_EQ(fw::Clipboard::text(), "4006381333931");
}

TEST(ShowURL, OnlyHttpsAndMailtoPercentEncoded) {
    struct Case {
        std::string url, expect;  // expect "" = refused
    };
    const std::vector<Case> cases = {
        {"https://example.com/downloads/VRX 4.9.dmg", "https://example.com/downloads/VRX%204.9.dmg"},
        {"HTTPS://example.com/a?b=1&c=%20", "HTTPS://example.com/a?b=1&c=%20"},
        {"mailto:support@example.com?subject=Prefs error&body=Line\r2",
         "mailto:support@example.com?subject=Prefs%20error&body=Line%0D2"},
        {"https://example.com/caf\xC3\xA9", "https://example.com/caf%C3%A9"},
        {"https://example.com/\"<x>", "https://example.com/%22%3Cx%3E"},
        {"https://example.com/100%", "https://example.com/100%25"},
        {"http://example.com/", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"", ""},
    };
    std::vector<std::string> opened;
    fw::setURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(fw::encodeURL(c.url), c.expect);
        opened.clear();
        EXPECT_EQ(fw::ShowURL(c.url), !c.expect.empty());
        EXPECT_EQ(opened.size(), c.expect.empty() ? 0u : 1u);
    }
    fw::setURLOpener(nullptr);
}

}  // namespace
