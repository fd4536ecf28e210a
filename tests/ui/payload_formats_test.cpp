// The payload texts without windows: each format's special characters survive a
// write and a read, texts from other writers are read, and the checks of the
// vCalendar dates and the Intelligent Mail fields give their messages.

#include <gtest/gtest.h>

#include <string>

#include "ui/payload/PayloadFormats.h"

namespace {

using namespace payload;

TEST(PayloadFormats, OnlyAnAddressWithoutSchemeGetsHttp) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"example.com/a", "http://example.com/a"},
        {"https://example.com/a", "https://example.com/a"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},
        {"ftp://files.example.com", "ftp://files.example.com"},
        {"mailto:a@example.com", "mailto:a@example.com"},
        {"example.com:8080/x", "http://example.com:8080/x"},  // a port is no scheme
        {"", "http://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(composeURL(c.typed), c.stored);
        // Read back, the editor shows what was typed.
        EXPECT_EQ(parseURL(c.stored).value_or("<none>"), c.typed);
    }
}

TEST(PayloadFormats, BookmarkEscapesItsSeparators) {
    const struct {
        Bookmark b;
        const char* payload;
    } cases[] = {
        {{"News", "example.com"}, "MEBKM:TITLE:News;URL:http://example.com;;"},
        {{"A;B:C,D\\E", "example.com/a;b"}, "MEBKM:TITLE:A\\;B\\:C\\,D\\\\E;URL:http://example.com/a\\;b;;"},
        {{"Caf\xC3\xA9", "https://example.com:8443/x,y"}, "MEBKM:TITLE:Caf\xC3\xA9;URL:https://example.com:8443/x,y;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(composeBookmark(c.b), c.payload);
        const auto back = parseBookmark(c.payload);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->title, c.b.title);
        EXPECT_EQ(back->url, c.b.url);
    }
    EXPECT_FALSE(parseBookmark("MEBKM:URL:http://x;TITLE:y;;"));
    EXPECT_FALSE(parseBookmark("free text"));
}

TEST(PayloadFormats, MessagesKeepColonsInTheText) {
    const Message m{"+1 (555) 123", "Meet at 10:30; bring \xE2\x82\xAC 5\rthanks"};
    EXPECT_EQ(composeSMS(m), "SMSTO:+1 (555) 123:Meet at 10:30; bring \xE2\x82\xAC 5\rthanks");
    EXPECT_EQ(composeEmail({"a@b.c", "Hi"}), "SMTP:a@b.c:Hi");
    for (const std::string& data :
         {composeSMS(m), std::string("smsto:+1 (555) 123:Meet at 10:30; bring \xE2\x82\xAC 5\rthanks")}) {
        const auto back = parseSMS(data);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->to, m.to);
        EXPECT_EQ(back->text, m.text);
    }
    EXPECT_FALSE(parseSMS("SMTP:a@b.c:Hi"));
    EXPECT_FALSE(parseEmail("SMSTO:1:Hi"));
    const auto bare = parseSMS("SMSTO:123");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->to, "123");
    EXPECT_EQ(bare->text, "");
}

TEST(PayloadFormats, MeCardItemsComeBackInOrder) {
    const struct {
        const char* what;
        MeCard card;
        const char* payload;
    } cases[] = {
        {"both names", {"John", "Doe", {}}, "MECARD:N:Doe,John;;"},
        {"first only", {"John", "", {}}, "MECARD:N:John;;"},
        {"items skip blank rows",
         {"John", "Doe", {{1, "5551234"}, {0, "ignored"}, {7, ""}, {7, "Hello"}}},
         "MECARD:N:Doe,John;TEL:5551234;NOTE:Hello;;"},
        {"special characters",
         {"Mary,Ann", "O'Neil;Lee", {{7, "a:b;c,d\\e"}, {5, "https://example.com/a,b"}, {3, "M\xC3\xBCnchen"}}},
         "MECARD:N:O'Neil\\;Lee,Mary\\,Ann;NOTE:a\\:b\\;c\\,d\\\\e;URL:https://example.com/a,b;ADR:M\xC3\xBCnchen;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composeMeCard(c.card), c.payload);
        const auto back = parseMeCard(c.payload);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->first, c.card.first);
        EXPECT_EQ(back->last, c.card.last);
        size_t row = 0;
        for (const MeCardItem& item : c.card.items) {
            if (item.kind == 0 || item.text.empty()) continue;
            ASSERT_TRUE(back->rows.at(row)) << row;
            EXPECT_EQ(back->rows.at(row)->kind, item.kind);
            EXPECT_EQ(back->rows.at(row)->text, item.text);
            ++row;
        }
        for (; row < 9; ++row) EXPECT_FALSE(back->rows.at(row)) << row;
    }
    // An item of unknown kind leaves its row empty; an item before the name and
    // items past the ninth row have no row.
    const auto r = parseMeCard("MECARD:N:Doe;XX:1;TEL:2;;");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->rows.at(0));
    ASSERT_TRUE(r->rows.at(1));
    EXPECT_EQ(r->rows.at(1)->text, "2");
    const auto first = parseMeCard("MECARD:TEL:1;N:Doe,John;;");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, "John");
    for (const auto& row : first->rows) EXPECT_FALSE(row);
    const auto many =
        parseMeCard("MECARD:N:Doe;NOTE:1;NOTE:2;NOTE:3;NOTE:4;NOTE:5;NOTE:6;NOTE:7;NOTE:8;NOTE:9;NOTE:10;;");
    ASSERT_TRUE(many);
    ASSERT_TRUE(many->rows.at(8));
    EXPECT_EQ(many->rows.at(8)->text, "9");
}

// A value is labelled with a character set only where the label is true of
// its bytes: quoted-printable writes UTF-8 and says so; a value written as it
// stands goes in the symbol's own bytes, which no label may contradict.
TEST(PayloadFormats, VCardLinesEndWithCRLFAndCarryTheirCharset) {
    VCard c;
    c.first = "Ann";
    c.last = "Lee";
    EXPECT_EQ(composeVCard(c), "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann\r\nFN:Ann Lee\r\nEND:VCARD");

    c.first = "J\xC3\xBCrgen";
    c.last = "M\xC3\xBCller;Smith";
    c.org = "A\\B";
    c.title = "Line one\r\nLine two";
    c.mobile = "+49 170 1";
    c.web = "https://example.com";
    c.zip = "80331";
    const std::string card = composeVCard(c);
    EXPECT_NE(card.find("\r\nN:M\xC3\xBCller\\;Smith;J\xC3\xBCrgen\r\n"), std::string::npos) << card;
    EXPECT_EQ(card.find("CHARSET"), std::string::npos) << card;
    EXPECT_NE(card.find("\r\nORG:A\\\\B\r\n"), std::string::npos) << card;
    EXPECT_NE(card.find("\r\nTITLE;ENCODING=QUOTED-PRINTABLE:Line one=0D=0ALine two\r\n"), std::string::npos) << card;
    EXPECT_NE(card.find("\r\nADR;WORK:;;;;;80331;\r\n"), std::string::npos) << card;
    // No line ends in a lone CR or LF.
    for (size_t i = 0; i < card.size(); ++i) {
        if (card[i] == '\r') EXPECT_EQ(card.at(i + 1), '\n') << i;
        if (card[i] == '\n') EXPECT_EQ(card.at(i - 1), '\r') << i;
    }
    const auto back = parseVCard(card);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->first, c.first);
    EXPECT_EQ(back->last, c.last);
    EXPECT_EQ(back->org.value_or("-"), c.org);
    EXPECT_EQ(back->title.value_or("-"), c.title);
    EXPECT_EQ(back->mobile.value_or("-"), c.mobile);
    EXPECT_FALSE(back->phone);
    EXPECT_FALSE(back->email);
    EXPECT_EQ(back->web.value_or("-"), c.web);
    EXPECT_TRUE(back->hasAddress);
    EXPECT_EQ(back->zip, "80331");
    EXPECT_EQ(back->country, "");
    // A line break beyond ASCII: the UTF-8 bytes, quoted, under their label.
    c.title = "Gr\xC3\xBC\xC3\x9F\r\nA";
    const std::string quoted = composeVCard(c);
    EXPECT_NE(quoted.find("\r\nTITLE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Gr=C3=BC=C3=9F=0D=0AA\r\n"),
              std::string::npos)
        << quoted;
    EXPECT_EQ(parseVCard(quoted)->title.value_or("-"), c.title);
    // A card of the older form, lines separated by CR alone, in lower case.
    const auto old =
        parseVCard("begin:vcard\rversion:2.1\rn:Lee;Ann\rorg:ACME\radr;work:;;1 Main St;Town;;;UK\rend:vcard");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->first, "Ann");
    EXPECT_EQ(old->org.value_or("-"), "ACME");
    EXPECT_EQ(old->street, "1 Main St");
    EXPECT_EQ(old->country, "UK");
    EXPECT_FALSE(parseVCard("MECARD:N:x;;"));
}

CalEvent event(const char* y1, int m1, int d1, int h1, int n1, const char* y2, int m2, int d2, int h2, int n2) {
    CalEvent e;
    e.start = {y1, m1, d1, h1, n1};
    e.end = {y2, m2, d2, h2, n2};
    return e;
}

TEST(PayloadFormats, CalendarDatesAreRealAndInOrder) {
    const struct {
        const char* what;
        CalEvent e;
        const char* message;
    } cases[] = {
        {"timed", event("2026", 3, 15, 9, 30, "2026", 3, 15, 10, 0), ""},
        {"same minute", event("2026", 3, 15, 9, 30, "2026", 3, 15, 9, 30), ""},
        {"29 February of a leap year", event("2024", 2, 29, 0, 0, "2024", 3, 1, 0, 0), ""},
        {"29 February of 2000", event("2000", 2, 29, 0, 0, "2000", 2, 29, 1, 0), ""},
        {"29 February of 1900", event("1900", 2, 29, 0, 0, "1900", 3, 1, 0, 0), "Bad start date"},
        {"29 February of 2025", event("2026", 1, 1, 0, 0, "2025", 2, 29, 0, 0), "Bad end date"},
        {"31 April", event("2026", 4, 31, 0, 0, "2026", 5, 1, 0, 0), "Bad start date"},
        {"two-digit year", event("26", 4, 1, 0, 0, "2026", 5, 1, 0, 0), "Bad start date"},
        {"empty year", event("2026", 4, 1, 0, 0, "", 5, 1, 0, 0), "Bad end date"},
        {"month not chosen", event("2026", 0, 1, 0, 0, "2026", 5, 1, 0, 0), "Bad start date"},
        {"hour not chosen", event("2026", 1, 1, 0, 0, "2026", 5, 1, -1, 0), "Bad end date"},
        {"end before start", event("2026", 3, 15, 10, 0, "2026", 3, 15, 9, 59), "The event ends before it starts"},
        {"end a year before", event("2027", 1, 1, 0, 0, "2026", 12, 31, 23, 59), "The event ends before it starts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkEvent(c.e), c.message);
    }
}

TEST(PayloadFormats, CalendarTextEscapesAndReadsBack) {
    CalEvent e = event("2026", 12, 24, 18, 5, "2026", 12, 24, 23, 0);
    e.summary = "Fr\xC3\xBChst\xC3\xBC\x63k; Caf\xC3\xA9, \xE6\x97\xA5\xE6\x9C\xAC";
    e.description = "a\\b";
    e.location = "Room 4:2; B,C";
    e.utc = true;
    const std::string text = composeEvent(e);
    EXPECT_EQ(text,
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
              "SUMMARY:Fr\xC3\xBChst\xC3\xBC\x63k\\; Caf\xC3\xA9\\, \xE6\x97\xA5\xE6\x9C\xAC\r\n"
              "DESCRIPTION:a\\\\b\r\nLOCATION:Room 4:2\\; B\\,C\r\n"
              "DTSTART:20261224T180500Z\r\nDTEND:20261224T230000Z\r\nEND:VEVENT\r\nEND:VCALENDAR");
    for (const std::string& data : {text, std::string("begin:vcalendar\r") + text.substr(17)}) {
        const auto back = parseEvent(data);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->summary, e.summary);
        EXPECT_EQ(back->description, e.description);
        EXPECT_EQ(back->location, e.location);
        EXPECT_EQ(back->start.year, "2026");
        EXPECT_EQ(back->start.month, 12);
        EXPECT_EQ(back->start.day, 24);
        EXPECT_EQ(back->start.hour, 18);
        EXPECT_EQ(back->start.minute, 5);
        EXPECT_EQ(back->end.hour, 23);
        EXPECT_TRUE(back->utc);
    }
}

TEST(PayloadFormats, CalendarValuesOutOfRangeAreNotChosen) {
    const auto e = parseEvent("BEGIN:VCALENDAR\nDTSTART:20261399T2599\nDTEND;VALUE=DATE:20270101\nEND:VCALENDAR");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->start.month, 0);
    EXPECT_EQ(e->start.day, 0);
    EXPECT_EQ(e->start.hour, -1);
    EXPECT_EQ(e->start.minute, -1);
    // A date without a time is the day from its first minute.
    EXPECT_EQ(e->end.year, "2027");
    EXPECT_EQ(e->end.month, 1);
    EXPECT_EQ(e->end.hour, 0);
    EXPECT_FALSE(e->utc);
    EXPECT_FALSE(parseEvent("BEGIN:VCAL"));
}

TEST(PayloadFormats, DateVerifierTakesTheFieldOrder) {
    const struct {
        const char* date;
        int64_t order;
        const char* result;
    } cases[] = {
        {"15/03/2025", 1, "OK"},      {"31/04/2025", 1, "bad day"},   {"29/02/2024", 1, "OK"},
        {"29/02/2100", 1, "bad day"}, {"01/13/2025", 1, "bad month"}, {"2025/03/15", 2, "OK"},
        {"03/15/2025", 3, "OK"},      {"0/03/2025", 1, "bad day"},    {"15/03/2025", 4, "bad format"},
        {"", 1, "bad month"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(dateVerifier(c.date, "/", c.order), c.result);
    }
}

TEST(PayloadFormats, IntelligentMailFieldRules) {
    const struct {
        const char *bcid, *service, *mailer, *serial, *zip, *messages;
    } cases[] = {
        {"00", "270", "123456", "123456789", "12345", ""},
        {"01", "234", "900000000", "123456", "", ""},
        {"", "", "", "", "",
         "Barcode Identifier must be 2 digits long. Service Type Identifier must be 3 digits long. "
         "Mailer Identifier must be 6 or 9 digits long. Serial Number must be 6 or 9 digits long. "},
        {"05", "270", "123456", "123456789", "", "2nd digit of Barcode Identifier must be 0-4. "},
        {"00", "27", "123456", "123456789", "", "Service Type Identifier must be 3 digits long. "},
        {"00", "270", "923456", "123456789", "", "Six-digit Mailer Identifier must be in the range 000000-899999. "},
        {"00", "270", "123456789", "123456", "",
         "Nine-digit Mailer Identifier must be in the range 900000000-999999999. "},
        {"00", "270", "123456", "1234567", "",
         "When Mailer Identifier field is 6 digits long, Serial Number must be 9 digits. "
         "Serial Number must be 6 or 9 digits long. "},
        {"00", "270", "123456", "123456789", "1234567890", "ZIP Code must be 0, 5, 9 or 11 digits. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bcid) + "|" + c.service + "|" + c.mailer + "|" + c.serial + "|" + c.zip);
        EXPECT_EQ(imFieldCheck(c.bcid, c.service, c.mailer, c.serial, c.zip), c.messages);
    }
}

}  // namespace

namespace {

// Texts of the characters each format has to escape, mixed with plain and
// non-ASCII ones; a fixed seed keeps every run the same.
struct Texts {
    uint32_t state = 12345;
    std::string operator()(const std::vector<std::string>& alphabet, bool nonEmpty = true) {
        std::string out;
        const uint32_t n = next() % 12 + (nonEmpty ? 1 : 0);
        for (uint32_t i = 0; i < n; ++i) out += alphabet.at(next() % alphabet.size());
        return out;
    }
    uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

const std::vector<std::string> kLine = {
    "a", "Z", "7", " ", ";", ":", ",", "\\", "=", "\xC3\xA9", "\xE2\x82\xAC", "N:", "URL:", "END:VCARD"};

}  // namespace

TEST(PayloadFormats, RandomFieldsSurviveEveryFormat) {
    Texts text;
    std::vector<std::string> withBreaks = kLine;
    withBreaks.push_back("\r");
    withBreaks.push_back("\r\n");
    std::vector<std::string> calendar = kLine;
    calendar.push_back("\r");
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::string url = text(kLine);
        if (hasScheme(url) && url.rfind("http", 0) == 0) url = "x" + url;
        const Bookmark b{text(kLine), url};
        const auto bb = parseBookmark(composeBookmark(b));
        ASSERT_TRUE(bb);
        EXPECT_EQ(bb->title, b.title);
        EXPECT_EQ(bb->url, b.url);

        const MeCard card{text(kLine), text(kLine), {{int(text.next() % 7) + 1, text(kLine)}, {7, text(kLine)}}};
        const auto mc = parseMeCard(composeMeCard(card));
        ASSERT_TRUE(mc);
        EXPECT_EQ(mc->first, card.first);
        EXPECT_EQ(mc->last, card.last);
        for (size_t k = 0; k < 2; ++k) {
            ASSERT_TRUE(mc->rows.at(k));
            EXPECT_EQ(mc->rows.at(k)->kind, card.items.at(k).kind);
            EXPECT_EQ(mc->rows.at(k)->text, card.items.at(k).text);
        }

        VCard v;
        for (std::string* f : {&v.first, &v.last, &v.org, &v.title, &v.phone, &v.mobile, &v.email, &v.web, &v.street,
                               &v.city, &v.state, &v.zip, &v.country})
            *f = text(withBreaks);
        const auto vc = parseVCard(composeVCard(v));
        ASSERT_TRUE(vc);
        EXPECT_EQ(vc->first, v.first);
        EXPECT_EQ(vc->last, v.last);
        EXPECT_EQ(vc->org.value_or("-"), v.org);
        EXPECT_EQ(vc->title.value_or("-"), v.title);
        EXPECT_EQ(vc->phone.value_or("-"), v.phone);
        EXPECT_EQ(vc->mobile.value_or("-"), v.mobile);
        EXPECT_EQ(vc->email.value_or("-"), v.email);
        EXPECT_EQ(vc->web.value_or("-"), v.web);
        EXPECT_EQ(vc->street, v.street);
        EXPECT_EQ(vc->city, v.city);
        EXPECT_EQ(vc->state, v.state);
        EXPECT_EQ(vc->zip, v.zip);
        EXPECT_EQ(vc->country, v.country);

        CalEvent e = event("2026", 1, 2, 3, 4, "2027", 5, 6, 7, 8);
        e.summary = text(calendar, false);
        e.description = text(calendar, false);
        e.location = text(calendar, false);
        const auto ce = parseEvent(composeEvent(e));
        ASSERT_TRUE(ce);
        EXPECT_EQ(ce->summary, e.summary);
        EXPECT_EQ(ce->description, e.description);
        EXPECT_EQ(ce->location, e.location);

        const Message m{text({"1", "+", " ", "a", "@", ";"}), text(withBreaks, false)};
        const auto sm = parseSMS(composeSMS(m));
        ASSERT_TRUE(sm);
        EXPECT_EQ(sm->to, m.to);
        EXPECT_EQ(sm->text, m.text);
    }
}
