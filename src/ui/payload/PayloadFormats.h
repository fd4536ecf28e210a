#pragma once
// The payload texts of the QR Code editors, composed and read back without any
// window: bookmark (MEBKM), telephone, web address, SMS, e-mail, MECARD,
// vCard 2.1 and vCalendar, and the field rules of the Intelligent Mail data.
//
// Each format escapes its own special characters by its own rules, so a field
// holding ";" or ":" reads back as it was typed, whatever reader scans the
// symbol. The editors' key filters keep most of those characters out of typed
// text, but pasted text passes them, so the escaping here is what counts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace payload {

// ---------------------------------------------------------------- shared

// True when the address carries its own scheme ("https://...", "ftp://...",
// "mailto:..."): such an address is stored as typed.
bool hasScheme(const std::string& address);
// The stored form of a web address: "http://" in front only when the address
// has no scheme of its own.
std::string webAddress(const std::string& address);

// The escaping of the MECARD family (MECARD, MEBKM): "\" before "\", ";", ":"
// and ",". Web addresses keep ":" and "," as they are (readers split the record
// only at ";"), so `url` escapes only "\" and ";".
std::string escapeDoCoMo(const std::string& text, bool url = false);
std::string unescapeDoCoMo(const std::string& text);
// Splits at every `sep` that no "\" escapes; the pieces keep their escapes.
std::vector<std::string> splitUnescaped(const std::string& text, char sep);

// ---------------------------------------------------------------- bookmark

struct Bookmark {
    std::string title, url;  // url as the editor shows it: without "http://"
};
std::string composeBookmark(const Bookmark& b);
// Only a record that begins "MEBKM:TITLE:" (any letter case) is read.
std::optional<Bookmark> parseBookmark(const std::string& data);

// ---------------------------------------------------------------- telephone, URL

std::string composeTelephone(const std::string& number);
std::optional<std::string> parseTelephone(const std::string& data);
std::string composeURL(const std::string& address);
// The field of a stored address: the text after "http://", or an address with
// its own scheme whole.
std::optional<std::string> parseURL(const std::string& data);

// ---------------------------------------------------------------- SMS, e-mail

struct Message {
    std::string to, text;  // number or address; the message
};
// "SMSTO:" + number + ":" + message, or "SMTP:" + address + ":" + message. The
// number or address ends at the first colon, so it may not hold one; the message
// may hold any text, colons included.
std::string composeSMS(const Message& m);
std::string composeEmail(const Message& m);
std::optional<Message> parseSMS(const std::string& data);
std::optional<Message> parseEmail(const std::string& data);

// ---------------------------------------------------------------- MECARD

// The item kinds of the MECARD editor's kind menus, by menu index (0 "-blank-").
extern const std::array<const char*, 8> kMeCardKindTexts;  // "-blank-", "Tel" ...
extern const std::array<const char*, 8> kMeCardPrefixes;   // "", "TEL:" ...
int meCardKindOfPrefix(const std::string& prefix);         // 0 when unknown

struct MeCardItem {
    int kind = 0;  // kind menu index
    std::string text;
};
struct MeCard {
    std::string first, last;
    std::vector<MeCardItem> items;  // in row order; rows without text or kind are left out
};
// The name part: "last,first", or the one name that is filled.
std::string composeMeCard(const MeCard& card);
struct MeCardReading {
    bool hasName = false;
    std::string first, last;
    // The nine item rows (rows 3 to 11) by the item's position in the record: the
    // name first puts the items into rows 3, 4 ...; an item that cannot be placed
    // leaves its row empty (kind 0).
    std::array<std::optional<MeCardItem>, 9> rows;
};
std::optional<MeCardReading> parseMeCard(const std::string& data);

// ---------------------------------------------------------------- vCard 2.1

struct VCard {
    std::string first, last, org, title, phone, mobile, email, web, street, city, state, zip, country;
};
// Lines end with CR LF. Values escape "\" and ";"; a value with a line break is
// written quoted-printable, its UTF-8 bytes labelled CHARSET=UTF-8 where they
// go beyond ASCII; any other value carries no character set.
std::string composeVCard(const VCard& c);
struct VCardReading {
    std::string first, last;  // always read (empty without an N line)
    std::optional<std::string> org, title, phone, mobile, email, web;
    bool hasAddress = false;
    std::string street, city, state, zip, country;
};
std::optional<VCardReading> parseVCard(const std::string& data);

// ---------------------------------------------------------------- vCalendar

struct CalDateTime {
    std::string year;          // four digits
    int month = 1, day = 1;    // 1-based; 0 when not chosen
    int hour = 0, minute = 0;  // -1 when not chosen
};
struct CalEvent {
    std::string summary, description, location;
    CalDateTime start, end;
    bool utc = false;
};
// "" when the event may be written, else the message to show: "Bad start date",
// "Bad end date" (a year of other than four digits, a date that does not exist,
// a part not chosen), "The event ends before it starts".
std::string checkEvent(const CalEvent& e);
// The calendar text, lines ending with CR LF, text values escaped by the
// iCalendar rules ("\\", "\;", "\,", "\n").
std::string composeEvent(const CalEvent& e);
// Reads a calendar text back: lines may end with CR LF, CR or LF; property
// parameters and date-only values are understood. Parts that are missing or out
// of range come back as 0 (month, day) or -1 (hour, minute): not chosen.
std::optional<CalEvent> parseEvent(const std::string& data);
// A date test by field order (1 day/month/year, 2 year/month/day, 3
// month/day/year): "OK", "bad day", "bad month" or "bad format". The year is taken
// whole: 29 February needs a Gregorian leap year.
std::string dateVerifier(const std::string& date, const std::string& separator, int64_t order);

// ---------------------------------------------------------------- Intelligent Mail

// The messages of every failing field rule, each followed by ". "; "" when the
// fields make a valid data string. The service type must have its three digits:
// the data string is split again by fixed positions.
std::string imFieldCheck(const std::string& barcodeId, const std::string& service, const std::string& mailer,
                         const std::string& serial, const std::string& zip);

}  // namespace payload
