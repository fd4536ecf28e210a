#pragma once
// The program's date object: a local date and time, its text forms and the date parser.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

class Date {
public:
    // The current local date and time, read from the clock once.
    Date();
    static Date Now() { return Date(); }
    // A given local date and time. Out-of-range parts are not normalised; use Valid().
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const { return year_; }
    int Month() const { return month_; }  // 1..12
    int Day() const { return day_; }      // 1..31
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int DayOfWeek() const;  // 1 Sunday .. 7 Saturday
    int DayOfYear() const;  // 1..366
    bool Valid() const;     // a day that the calendar has, time within the day

    // Text forms in the user's locale (see setDateLocale). ShortTime has hours and
    // minutes, LongTime hours, minutes and seconds (never a time-zone name).
    std::string ShortDate() const;
    std::string LongDate() const;
    std::string ShortTime() const;
    std::string LongTime() const;
    // Year-month-day with four, two and two digits joined by "-": "2026-03-05".
    std::string SQLDate() const;
    // SQLDate + " " + hours, minutes, seconds with two digits joined by ":".
    std::string SQLDateTime() const;
    // Seconds since 1970-01-01 00:00:00 local time (may be negative).
    int64_t TotalSeconds() const;

    bool operator==(const Date&) const = default;

private:
    int year_ = 1970, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

// Days in a month of a year of the Gregorian calendar (0 for a month outside 1..12).
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

// Reads a date written in the order of the locale's short date form (day-month-year,
// month-day-year or year-month-day), three numeric fields separated by "-", "/", "."
// or a blank; leading zeros are fine. A year of one or two digits is 2000 + year
// (so year 00 is a leap year), three or four digits are taken as written. Returns
// false and leaves `d` alone when the text is not a date the calendar has (day or
// month 00, month above 12, 31 April, 29 February of a common year).
bool ParseDate(std::string_view text, Date& d);

// The locale for the text forms and the parser's field order: "" (the default) is
// the user's locale; otherwise a locale name such as "en_US" or "de_DE" (tests).
void setDateLocale(const std::string& name);

}  // namespace fw
