// The payload editors as a user drives them: the code window's Edit button opens
// the editor of the format menu's kind, fields are filled by control name, OK
// writes the payload into the data field and draws the QR Code, which two
// independent readers read back; a small reader of each format here gives the
// fields back. Then the refusals: messages, typed keys, bad dates.

#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/payload/BookmarkWindow.h"
#include "ui/payload/FreeFormWindow.h"
#include "ui/payload/MeCardWindow.h"
#include "ui/payload/SMSWindow.h"
#include "ui/payload/TelURLWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/vCalWindow.h"
#include "ui/payload/vCardWindow.h"
#include "verify/Verify.h"

namespace {

// ---- small readers of the formats, written apart from the program's ----

std::string unescapeBackslash(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) out += (s[i] == '\\' && i + 1 < s.size()) ? s[++i] : s[i];
    return out;
}

// Pieces split at separators no backslash escapes, still escaped.
std::vector<std::string> pieces(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out.back() += s.substr(i++, 2);
        } else if (s[i] == sep) {
            out.emplace_back();
        } else {
            out.back() += s[i];
        }
    }
    return out;
}

// MECARD / MEBKM: "TAG:value" records; every value unescaped, in order.
std::vector<std::pair<std::string, std::string>> docomo(const std::string& payload) {
    std::vector<std::pair<std::string, std::string>> out;
    const size_t first = payload.find(':');
    for (const std::string& p : pieces(payload.substr(first + 1), ';')) {
        const size_t c = p.find(':');
        if (c != std::string::npos) out.emplace_back(p.substr(0, c), p.substr(c + 1));
    }
    return out;
}

// Content lines (vCard, vCalendar): "NAME;PARAMS" -> raw value.
std::vector<std::pair<std::string, std::string>> contentLines(const std::string& text, bool* onlyCRLF) {
    std::vector<std::pair<std::string, std::string>> out;
    *onlyCRLF = true;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find_first_of("\r\n") != std::string::npos) *onlyCRLF = false;
        const size_t c = line.find(':');
        out.emplace_back(line.substr(0, c), c == std::string::npos ? "" : line.substr(c + 1));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

std::string quotedPrintable(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string calText(const std::string& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 >= v.size()) {
            out += v[i];
            continue;
        }
        const char n = v[++i];
        out += n == 'n' ? '\n' : n;
    }
    return out;
}

// ---- the fixture ----

::testing::AssertionResult bothRead(const std::vector<vrxtest::Reading>& readings, const std::string& expected) {
    bool zxing = false, zbar = false;
    for (const auto& r : readings) {
        if (r.text != expected) continue;
        zxing = zxing || r.decoder == "zxing";
        zbar = zbar || r.decoder == "zbar";
    }
    if (zxing && zbar) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "readings:\n" << vrxtest::describe(readings);
}

class PayloadEditors : public ::testing::Test {
protected:
    std::string dir;
    int saved = 0;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        load("QR Code");
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("payload_editors");
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    CodeWindow& cw() { return CodeWindow::instance(); }
    void load(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::DetectChange = true;
    }
    // Chooses the format and presses Edit, on the data now in the data field.
    void edit(const std::string& kind) {
        for (int64_t i = 0; i < cw().FormatMenu.rowCount(); ++i)
            if (cw().FormatMenu.list(i) == kind) cw().FormatMenu.setListIndex(i);
        ASSERT_EQ(cw().FormatMenu.text(), kind);
        cw().QREditButton.Push();
    }
    static void set(fw::Window& w, const std::string& control, const std::string& text) {
        fw::Control& c = w.control(control);
        if (auto* f = dynamic_cast<fw::TextControl*>(&c))
            f->setText(text);
        else
            FAIL() << control;
    }
    static void press(fw::Window& w, const std::string& button) { w.controlAs<fw::PushButton>(button).Push(); }
    std::string data() { return cw().DataField.text(); }
    std::string lastMessage() { return fw::shownMessages().empty() ? "" : fw::shownMessages().back().message; }

    // The symbol drawn from the data field is read back by ZXing and zbar.
    ::testing::AssertionResult symbolReads(const std::string& expected) {
        // The event loop runs the redraw the data change asked for (the QR
        // Code's second pass among them) before anyone saves.
        while (Drawing::RunPendingRedraw()) {}
        if (Drawing::theLastOutcome != Drawing::Outcome::Drawn) {
            std::string lines;
            for (const auto& l : verify::theDrawnLines) lines += l.text + "\n";
            return ::testing::AssertionFailure() << "not drawn: " << Drawing::theLastMessage << lines;
        }
        const std::string path = dir + "/p" + std::to_string(++saved) + ".eps";
        std::string error;
        if (!EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "p.eps", &error))
            return ::testing::AssertionFailure() << "not written: " << error;
        const QImage page = vrxtest::rasterise(path, 300, &error);
        if (page.isNull()) return ::testing::AssertionFailure() << error;
        return bothRead(vrxtest::readPicture(page, "QRCode"), expected);
    }
};

TEST_F(PayloadEditors, FreeFormShowsTheDataAndWritesItBack) {
    cw().DataField.setText("Hello");
    edit("Free-form");
    FreeFormWindow& w = FreeFormWindow::instance();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.MsgField.text(), "Hello");
    EXPECT_EQ(w.CharCount.text(), "5 Chars");
    set(w, "MsgField", "\xC3\xA9t\xC3\xA9\rline two");
    EXPECT_EQ(w.CharCount.text(), "12 Chars");  // characters, not bytes
    Module1::HasSavedFile = true;
    press(w, "OKButton");
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(data(), "\xC3\xA9t\xC3\xA9\rline two");
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_TRUE(symbolReads("\xC3\xA9t\xC3\xA9\r\nline two"));
    // Cancel leaves the data as it was.
    edit("Free-form");
    set(w, "MsgField", "typed");
    press(w, "CancelButton");
    EXPECT_EQ(data(), "\xC3\xA9t\xC3\xA9\rline two");
}

TEST_F(PayloadEditors, BookmarkFieldsReadBackWithTheirSeparators) {
    const struct {
        const char *title, *url, *storedURL;
    } cases[] = {
        {"News", "example.com/news", "http://example.com/news"},
        {"Caf\xC3\xA9; Men\xC3\xBC: 1,2", "https://example.com/a;b?c=1", "https://example.com/a;b?c=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        edit("Bookmark");
        BookmarkWindow& w = BookmarkWindow::instance();
        set(w, "TitleField", c.title);
        set(w, "URLField", c.url);
        press(w, "PushButton1");
        EXPECT_FALSE(w.visible());
        const auto fields = docomo(data());
        ASSERT_EQ(fields.size(), 2u) << data();
        EXPECT_EQ(fields[0].first, "TITLE");
        EXPECT_EQ(unescapeBackslash(fields[0].second), c.title);
        EXPECT_EQ(unescapeBackslash(fields[1].second), c.storedURL);
        EXPECT_TRUE(symbolReads(data()));
        // Opened again, the editor shows what was typed.
        set(w, "TitleField", "");
        set(w, "URLField", "");
        edit("Bookmark");
        EXPECT_EQ(w.TitleField.text(), c.title);
        EXPECT_EQ(w.URLField.text(), c.url);
    }
}

TEST_F(PayloadEditors, TelephoneAndURLAddTheirPrefixOnlyWhereNeeded) {
    const struct {
        const char *kind, *typed, *payload;
    } cases[] = {
        {"Telephone", "+1 (555) 123-4567", "TEL:+1 (555) 123-4567"},
        {"URL", "example.com/a?x=http://b", "http://example.com/a?x=http://b"},
        {"URL", "https://example.com/\xC3\xBC", "https://example.com/\xC3\xBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit(c.kind);
        TelURLWindow& w = TelURLWindow::instance();
        EXPECT_EQ(w.TitleText.text(), fw::eq(c.kind, "URL") ? "URL:" : "Tel:");
        set(w, "DataField", c.typed);
        press(w, "PushButton1");
        EXPECT_EQ(data(), c.payload);
        EXPECT_TRUE(symbolReads(c.payload));
        edit(c.kind);
        EXPECT_EQ(w.DataField.text(), c.typed);
    }
    // Data of the other kind empties the field; the bare prefix is an empty number.
    TelURLWindow& w = TelURLWindow::instance();
    cw().DataField.setText("MECARD:N:Doe;;");
    edit("URL");
    EXPECT_FALSE(w.Repopulate(data()));
    EXPECT_EQ(w.DataField.text(), "");
    edit("Telephone");
    EXPECT_FALSE(w.Repopulate("http://example.com"));
    EXPECT_TRUE(w.Repopulate("tel:"));
    EXPECT_EQ(w.DataField.text(), "");
}

TEST_F(PayloadEditors, RefusedEntriesShowTheirMessageAndWriteNothing) {
    cw().DataField.setText("before");
    const struct {
        const char* kind;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* button;
        const char* message;
    } cases[] = {
        {"URL", {{"DataField", ""}}, "PushButton1", "Field must contain data"},
        {"URL",
         {{"DataField", "HTTP://example.com"}},
         "PushButton1",
         "Do not enter 'http://' It is added automatically"},
        {"Bookmark",
         {{"TitleField", ""}, {"URLField", "http://x"}},
         "PushButton1",
         "Do not enter 'http://' It is added automatically"},
        {"Bookmark", {{"TitleField", ""}, {"URLField", "x"}}, "PushButton1", "Both fields must contain data"},
        {"SMS", {{"PhoneNoField", "123"}, {"MsgField", ""}}, "OKButton", "Both fields must contain data"},
        {"SMS",
         {{"PhoneNoField", "12:3"}, {"MsgField", "Hi"}},
         "OKButton",
         "The number or address must not contain ':'"},
        {"MeCard",
         {{"Data1", ""}, {"Data2", ""}, {"Data3", "x"}},
         "PushButton1",
         "First Name and/or Last Name must contain data"},
        {"vCard", {{"FirstF", "Ann"}, {"LastF", ""}}, "PushButton1", "First Name and Last Name must not be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.message);
        edit(c.kind);
        fw::Window* w = fw::frontWindow();
        for (fw::Window* any : fw::allWindows())
            if (any->visible() && any != &cw() && any->findControl(c.button) && any->findControl(c.fields[0].first))
                w = any;
        ASSERT_NE(w, nullptr);
        for (const auto& [name, text] : c.fields) set(*w, name, text);
        fw::clearShownMessages();
        Module1::HasSavedFile = true;
        press(*w, c.button);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_TRUE(w->visible());
        EXPECT_EQ(data(), "before");
        EXPECT_TRUE(Module1::HasSavedFile);
        w->Hide();
    }
}

// An editor's OK refuses what the QR Code cannot take, naming the character
// with the message the symbol would draw, and writes nothing: "Kovač" was
// taken, and the symbol then answered with the message twice and Save off.
// What it takes reads back from the symbol as typed.
TEST_F(PayloadEditors, AnEditorRefusesAtOKWhatItsCodeTypeCannotTake) {
    const struct {
        const char* kind;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* button;
    } cases[] = {
        {"vCard", {{"FirstF", "Ivan"}, {"LastF", "Kova\xC4\x8D"}}, "PushButton1"},
        {"MeCard", {{"Data1", "Ivan"}, {"Data2", "Kova\xC4\x8D"}}, "PushButton1"},
        {"email", {{"PhoneNoField", "ivan@example.com"}, {"MsgField", "Pozdrav, Kova\xC4\x8D"}}, "OKButton"},
        {"SMS", {{"PhoneNoField", "+385 1 234"}, {"MsgField", "Kova\xC4\x8D"}}, "OKButton"},
        {"vCalendar", {{"Titlef", "Sastanak Kova\xC4\x8D"}, {"StartYear", "2026"}, {"EndYear", "2026"}}, "PushButton1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const bool refused : {true, false}) {
            cw().DataField.setText("before");
            edit(c.kind);
            fw::Window* w = nullptr;
            for (fw::Window* any : fw::allWindows())
                if (any->visible() && any != &cw() && any->findControl(c.button) && any->findControl(c.fields[0].first))
                    w = any;
            ASSERT_NE(w, nullptr);
            if (auto* cal = dynamic_cast<vCalWindow*>(w)) {
                cal->StartMonth.setListIndex(2);
                cal->StartDay.setListIndex(14);
                cal->EndMonth.setListIndex(2);
                cal->EndDay.setListIndex(15);
                cal->starthour.setListIndex(9);
                cal->startmins.setListIndex(0);
                cal->endhour.setListIndex(10);
                cal->endmins.setListIndex(0);
                cal->TimeZone.setListIndex(0);
            }
            // Taken: the last name as a German one, whose "ü" ISO 8859-1 holds.
            std::string typed;
            for (const auto& [name, text] : c.fields) {
                const std::string t = refused ? text : fw::ReplaceAllB(text, "Kova\xC4\x8D", "M\xC3\xBCller");
                set(*w, name, t);
                typed += t;
            }
            fw::clearShownMessages();
            Module1::HasSavedFile = true;
            press(*w, c.button);
            if (refused) {
                EXPECT_EQ(lastMessage(), "The character '\xC4\x8D' is not allowed in this bar code");
                EXPECT_TRUE(w->visible());
                EXPECT_EQ(data(), "before");
                EXPECT_TRUE(Module1::HasSavedFile);
                w->Hide();
                continue;
            }
            EXPECT_EQ(lastMessage(), "");
            EXPECT_NE(data().find("M\xC3\xBCller"), std::string::npos) << data();
            EXPECT_TRUE(symbolReads(fw::ReplaceLineEndings(data(), "\r\n")));
            if (vCalWindow::exists() && vCalWindow::instance().visible()) vCalWindow::instance().Hide();
        }
    }
}

TEST_F(PayloadEditors, TypedKeysAreFilteredByField) {
    const struct {
        const char *kind, *window, *field;
        int key;
        bool refused;
    } cases[] = {
        {"Bookmark", "BookmarkWindow", "TitleField", ':', true},
        {"Bookmark", "BookmarkWindow", "URLField", ':', false},
        {"Bookmark", "BookmarkWindow", "URLField", ';', true},
        {"Bookmark", "BookmarkWindow", "TitleField", 0xA3, false},  // the pound sign
        {"Bookmark", "BookmarkWindow", "TitleField", '%', true},
        {"Bookmark", "BookmarkWindow", "TitleField", 30, true},  // up arrow
        {"SMS", "SMSWindow", "PhoneNoField", ':', true},
        {"SMS", "SMSWindow", "MsgField", ';', false},
        {"MeCard", "MeCardWindow", "Data3", ':', true},
        {"MeCard", "MeCardWindow", "Data8", ':', false},
        {"MeCard", "MeCardWindow", "Data8", ';', true},
        {"vCard", "vCardWindow", "CoF", ';', true},
        {"vCard", "vCardWindow", "WebF", ':', false},
        {"vCalendar", "vCalWindow", "Titlef", ':', true},
        {"vCalendar", "vCalWindow", "Locf", ';', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.key));
        edit(c.kind);
        fw::Window* w = nullptr;
        for (fw::Window* any : fw::allWindows())
            if (any->name() == c.window) w = any;
        ASSERT_NE(w, nullptr);
        auto& f = w->controlAs<fw::TextControl>(c.field);
        f.setText("ab");
        f.setSelStart(2);
        const int64_t beeps = fw::BeepCount();
        f.typeKey(c.key);
        EXPECT_EQ(f.text() == "ab", c.refused) << f.text();
        EXPECT_EQ(fw::BeepCount() - beeps, c.refused ? 1 : 0);
    }
}

TEST_F(PayloadEditors, SMSAndEmailKeepTheWholeMessage) {
    const struct {
        const char *kind, *to, *message, *prefix;
    } cases[] = {
        {"SMS", "+44 7700 900123", "Ready at 10:30; caf\xC3\xA9 B", "SMSTO:"},
        {"email", "ann@example.com", "Subject: hi, all", "SMTP:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        edit(c.kind);
        SMSWindow& w = SMSWindow::instance();
        EXPECT_EQ(w.SMSCount.visible(), fw::eq(c.kind, "SMS"));
        set(w, "PhoneNoField", c.to);
        set(w, "MsgField", c.message);
        press(w, "OKButton");
        const std::string d = data();
        ASSERT_EQ(d.rfind(c.prefix, 0), 0u) << d;
        const std::string rest = d.substr(std::string(c.prefix).size());
        EXPECT_EQ(rest.substr(0, rest.find(':')), c.to);
        EXPECT_EQ(rest.substr(rest.find(':') + 1), c.message);
        EXPECT_TRUE(symbolReads(d));
        set(w, "MsgField", "");
        edit(c.kind);
        EXPECT_EQ(w.PhoneNoField.text(), c.to);
        EXPECT_EQ(w.MsgField.text(), c.message);
    }
    SMSWindow& w = SMSWindow::instance();
    for (const auto& [n, count] :
         std::vector<std::pair<int, const char*>>{{0, "1 SMS"}, {160, "1 SMS"}, {161, "2 SMS"}, {321, "3 SMS"}}) {
        set(w, "MsgField", n ? std::string(size_t(n), 'x') : "x");
        if (n == 0) set(w, "MsgField", "");
        EXPECT_EQ(w.SMSCount.text(), count) << n;
    }
}

TEST_F(PayloadEditors, MeCardRowsReadBack) {
    edit("MeCard");
    MeCardWindow& w = MeCardWindow::instance();
    EXPECT_TRUE(w.visible());
    set(w, "Data1", "Zo\xC3\xAB");
    set(w, "Data2", "O'Brien, Jr.");
    set(w, "Data3", "+1 555 0100");
    w.controlAs<fw::PopupMenu>("PopupMenu3").setListIndex(1);
    set(w, "Data5", "Note: a;b\\c");
    w.controlAs<fw::PopupMenu>("PopupMenu5").setListIndex(7);
    set(w, "Data6", "https://example.com:8080/x");
    w.controlAs<fw::PopupMenu>("PopupMenu6").setListIndex(5);
    press(w, "PushButton1");
    const auto fields = docomo(data());
    ASSERT_EQ(fields.size(), 4u) << data();
    const std::vector<std::string> name = pieces(fields[0].second, ',');
    ASSERT_EQ(name.size(), 2u) << data();
    EXPECT_EQ(unescapeBackslash(name[0]), "O'Brien, Jr.");
    EXPECT_EQ(unescapeBackslash(name[1]), "Zo\xC3\xAB");
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"TEL", "+1 555 0100"}));
    EXPECT_EQ(fields[2].first, "NOTE");
    EXPECT_EQ(unescapeBackslash(fields[2].second), "Note: a;b\\c");
    EXPECT_EQ(unescapeBackslash(fields[3].second), "https://example.com:8080/x");
    EXPECT_EQ(data().substr(data().size() - 2), ";;");
    EXPECT_TRUE(symbolReads(data()));
    // Reopened: the items move up into rows 3, 4, 5 in their order.
    w.ClearMeCard();
    edit("MeCard");
    EXPECT_EQ(w.Data1.text(), "Zo\xC3\xAB");
    EXPECT_EQ(w.Data2.text(), "O'Brien, Jr.");
    EXPECT_EQ(w.Data4.text(), "Note: a;b\\c");
    EXPECT_EQ(w.PopupMenu4.listIndex(), 7);
    EXPECT_EQ(w.Data5.text(), "https://example.com:8080/x");
    EXPECT_EQ(w.Data6.text(), "");
}

TEST_F(PayloadEditors, VCardReadsBackLineByLine) {
    edit("vCard");
    vCardWindow& w = vCardWindow::instance();
    const std::map<std::string, std::string> typed = {{"FirstF", "J\xC3\xBCrgen"}, {"LastF", "M\xC3\xBCller;Smith"},
                                                      {"CoF", "ACME\\Labs"},       {"PhoneF", "+49 89 1234"},
                                                      {"EmailF", "j@example.com"}, {"WebF", "https://example.com"},
                                                      {"CityF", "M\xC3\xBCnchen"}, {"CountryF", "Germany"}};
    for (const auto& [name, text] : typed) set(w, name, text);
    press(w, "PushButton1");
    // The data field holds the program's CR line ends; the symbol carries CR LF.
    EXPECT_EQ(data().find('\n'), std::string::npos);
    const std::string scanned = fw::ReplaceAllB(data(), "\r", "\r\n");
    bool onlyCRLF = false;
    const auto lines = contentLines(scanned, &onlyCRLF);
    EXPECT_TRUE(onlyCRLF) << scanned;
    std::map<std::string, std::vector<std::string>> found;
    for (const auto& [head, raw] : lines) {
        std::vector<std::string> head_parts = pieces(head, ';');
        std::string value = raw;
        bool qp = false, utf8 = false;
        for (const std::string& p : head_parts) {
            qp = qp || p == "ENCODING=QUOTED-PRINTABLE";
            utf8 = utf8 || p == "CHARSET=UTF-8";
        }
        if (qp) value = quotedPrintable(value);
        bool ascii = true;
        for (unsigned char ch : value) ascii = ascii && ch < 0x80;
        // A label names the bytes of the value it stands on: quoted-printable
        // writes UTF-8; a value as it stands is in the symbol's own bytes
        // (ISO 8859-1 here), which a label of UTF-8 contradicted: a phone that
        // followed it met the byte 0xFC in "Müller".
        EXPECT_EQ(utf8, qp && !ascii) << head;
        std::vector<std::string> parts;
        for (const std::string& p : pieces(value, ';')) parts.push_back(unescapeBackslash(p));
        found[head_parts[0] + (head_parts.size() > 1 && head_parts[1] == "CELL" ? ";CELL" : "")] = parts;
    }
    EXPECT_EQ(found["N"], (std::vector<std::string>{"M\xC3\xBCller;Smith", "J\xC3\xBCrgen"}));
    EXPECT_EQ(found["ORG"], std::vector<std::string>{"ACME\\Labs"});
    EXPECT_EQ(found["TEL"], std::vector<std::string>{"+49 89 1234"});
    EXPECT_EQ(found["URL"], std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(found["ADR"], (std::vector<std::string>{"", "", "", "M\xC3\xBCnchen", "", "", "Germany"}));
    EXPECT_EQ(found.count("TITLE"), 0u);
    EXPECT_TRUE(symbolReads(scanned));
    for (const auto& [name, text] : typed) set(w, name, "");
    edit("vCard");
    for (const auto& [name, text] : typed) EXPECT_EQ(w.controlAs<fw::TextField>(name).text(), text) << name;
}

TEST_F(PayloadEditors, VCalendarEventsReadBack) {
    struct Case {
        const char* what;
        const char *title, *location;
        int startMonth, startDay;  // menu indexes
        const char* startYear;
        int startHour, startMin;
        int endMonth, endDay;
        const char* endYear;
        int endHour, endMin, zone;
        const char *dtstart, *dtend;
    };
    const Case cases[] = {
        {"timed", "Review", "Room 4:2; B", 2, 14, "2026", 9, 30, 2, 14, "2026", 10, 45, 0, "20260315T093000",
         "20260315T104500"},
        {"all day", "Holiday", "", 11, 23, "2026", 0, 0, 11, 24, "2026", 0, 0, 1, "20261224T000000Z",
         "20261225T000000Z"},
        {"non-ASCII summary", "Fr\xC3\xBChst\xC3\xBC\x63k, \xC3\x86gir", "Caf\xC3\xA9", 1, 28, "2028", 8, 0, 1, 28,
         "2028", 9, 0, 0, "20280229T080000", "20280229T090000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit("vCalendar");
        vCalWindow& w = vCalWindow::instance();
        set(w, "Titlef", c.title);
        set(w, "DescF", "");
        set(w, "Locf", c.location);
        w.StartMonth.setListIndex(c.startMonth);
        w.StartDay.setListIndex(c.startDay);
        set(w, "StartYear", c.startYear);
        w.starthour.setListIndex(c.startHour);
        w.startmins.setListIndex(c.startMin);
        w.EndMonth.setListIndex(c.endMonth);
        w.EndDay.setListIndex(c.endDay);
        set(w, "EndYear", c.endYear);
        w.endhour.setListIndex(c.endHour);
        w.endmins.setListIndex(c.endMin);
        w.TimeZone.setListIndex(c.zone);
        press(w, "PushButton1");
        EXPECT_FALSE(vCalWindow::exists());  // OK closes the editor
        const std::string scanned = fw::ReplaceAllB(data(), "\r", "\r\n");
        bool onlyCRLF = false;
        std::map<std::string, std::string> found;
        for (const auto& [head, value] : contentLines(scanned, &onlyCRLF)) found[head] = value;
        EXPECT_TRUE(onlyCRLF);
        EXPECT_EQ(calText(found["SUMMARY"]), c.title);
        EXPECT_EQ(calText(found["LOCATION"]), c.location);
        EXPECT_EQ(found["DTSTART"], c.dtstart);
        EXPECT_EQ(found["DTEND"], c.dtend);
        EXPECT_TRUE(symbolReads(scanned));
        edit("vCalendar");
        vCalWindow& again = vCalWindow::instance();
        EXPECT_EQ(again.Titlef.text(), c.title);
        EXPECT_EQ(again.Locf.text(), c.location);
        EXPECT_EQ(again.StartDay.listIndex(), c.startDay);
        EXPECT_EQ(again.endmins.listIndex(), c.endMin);
        EXPECT_EQ(again.TimeZone.listIndex(), c.zone);
        again.Hide();
    }
}

TEST_F(PayloadEditors, VCalendarRefusesBadDatesAndReadsAnyValueSafely) {
    cw().DataField.setText("before");
    const struct {
        int month, day;
        const char* year;
        int endDay;
        const char* message;
    } cases[] = {
        {3, 30, "2026", 0, "Bad start date"},  // 31 April
        {1, 28, "2100", 0, "Bad start date"},  // 29 February of a year that is no leap year
        {0, 0, "26", 0, "Bad start date"},     // two-digit year
        {0, 9, "2026", 4, "The event ends before it starts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        edit("vCalendar");
        vCalWindow& w = vCalWindow::instance();
        w.StartMonth.setListIndex(c.month);
        w.StartDay.setListIndex(c.day);
        set(w, "StartYear", c.year);
        w.EndMonth.setListIndex(0);
        w.EndDay.setListIndex(c.endDay);
        set(w, "EndYear", "2026");
        fw::clearShownMessages();
        press(w, "PushButton1");
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(data(), "before");
        EXPECT_TRUE(vCalWindow::exists());
        w.Hide();
    }
    // Values outside the menus leave them without a selection; nothing fails.
    cw().DataField.setText("BEGIN:VCALENDAR\r\nDTSTART:20261399T9999\r\nDTEND:2026\r\nEND:VCALENDAR");
    edit("vCalendar");
    vCalWindow& w = vCalWindow::instance();
    EXPECT_EQ(w.StartMonth.listIndex(), -1);
    EXPECT_EQ(w.StartDay.listIndex(), -1);
    EXPECT_EQ(w.starthour.listIndex(), -1);
    EXPECT_EQ(w.EndMonth.listIndex(), -1);
    fw::clearShownMessages();
    press(w, "PushButton1");
    EXPECT_EQ(lastMessage(), "Bad start date");
}

TEST_F(PayloadEditors, IntelligentMailFieldsMakeTheDataString) {
    load("Intelligent Mail");
    cw().DataField.setText("0127012345612345678912345");
    cw().QREditButton.Push();
    USPSIMEditor& w = USPSIMEditor::instance();
    EXPECT_EQ(w.BCIDField.text(), "01");
    EXPECT_EQ(w.ServiceField.text(), "270");
    EXPECT_EQ(w.MailerIDField.text(), "123456");
    EXPECT_EQ(w.SerialField.text(), "123456789");
    EXPECT_EQ(w.ZIPField.text(), "12345");
    // A short service type would move every following field: refused.
    set(w, "ServiceField", "27");
    fw::clearShownMessages();
    press(w, "PushButton1");
    EXPECT_EQ(lastMessage(), "Service Type Identifier must be 3 digits long. ");
    EXPECT_EQ(cw().DataField.text(), "0127012345612345678912345");
    const std::vector<std::vector<const char*>> entries = {{"00", "270", "123456", "123456789", "12345"},
                                                           {"01", "234", "900000000", "123456", ""}};
    for (const auto& e : entries) {
        cw().QREditButton.Push();
        USPSIMEditor& editor = USPSIMEditor::instance();
        const char* names[] = {"BCIDField", "ServiceField", "MailerIDField", "SerialField", "ZIPField"};
        std::string joined;
        for (size_t k = 0; k < 5; ++k) {
            set(editor, names[k], e[k]);
            joined += e[k];
        }
        press(editor, "PushButton1");
        EXPECT_EQ(cw().DataField.text(), joined);
        EXPECT_FALSE(USPSIMEditor::exists());
    }
    // A letter typed into a field is refused with the field's message.
    cw().QREditButton.Push();
    fw::clearShownMessages();
    USPSIMEditor::instance().ZIPField.setText("");
    USPSIMEditor::instance().ZIPField.typeKey('a');
    EXPECT_EQ(USPSIMEditor::instance().ZIPField.text(), "");
    EXPECT_EQ(lastMessage(), "11 digits max. Numbers only!");
}

}  // namespace
