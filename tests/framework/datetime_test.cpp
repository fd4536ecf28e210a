#include "framework/datetime.h"

#include <gtest/gtest.h>

namespace {

class DateLocale : public ::testing::Test {
protected:
    void TearDown() override { fw::setDateLocale(""); }
};

TEST_F(DateLocale, FixedForms) {
    fw::Date d(2026, 3, 5, 23, 30, 15);
    EXPECT_EQ(d.SQLDate(), "2026-03-05");
    EXPECT_EQ(d.SQLDateTime(), "2026-03-05 23:30:15");
    EXPECT_EQ(fw::Date(2009, 12, 31).SQLDate(), "2009-12-31");
    EXPECT_EQ(d.DayOfWeek(), 5);  // a Thursday
    EXPECT_EQ(d.DayOfYear(), 64);
}

TEST_F(DateLocale, LocaleForms) {
    fw::Date d(2026, 12, 15, 23, 30, 15);
    fw::setDateLocale("en_US");
    EXPECT_EQ(d.LongTime(), "11:30:15 PM");  // no zone name
    EXPECT_EQ(d.ShortTime(), "11:30 PM");
    EXPECT_EQ(d.ShortDate(), "12/15/26");
    fw::setDateLocale("en_GB");
    EXPECT_EQ(d.ShortDate(), "15/12/2026");
    EXPECT_EQ(d.ShortTime(), "23:30");
    EXPECT_EQ(d.LongTime(), "23:30:15");
    fw::setDateLocale("C");
    EXPECT_EQ(d.ShortTime(), "23:30");  // seconds left out even where the locale has them
    EXPECT_EQ(d.LongTime(), "23:30:15");
}

TEST_F(DateLocale, EachDateAndTimeIsWrittenForItselfOneAfterAnother) {
    // A run of saves asks for the same stamp over and over; whatever is kept
    // between two askings, each answer is the date's and the locale's own.
    struct Case {
        const char* locale;
        fw::Date d;
        const char* date;
        const char* time;
    } cases[] = {
        {"en_GB", fw::Date(2026, 12, 15, 23, 30, 15), "15/12/2026", "23:30"},
        {"en_GB", fw::Date(2026, 12, 15, 23, 30, 59), "15/12/2026", "23:30"},
        {"en_GB", fw::Date(2026, 12, 15, 23, 31, 0), "15/12/2026", "23:31"},
        {"en_GB", fw::Date(2026, 12, 15, 22, 31, 0), "15/12/2026", "22:31"},
        {"en_GB", fw::Date(2026, 12, 16, 22, 31, 0), "16/12/2026", "22:31"},
        {"en_GB", fw::Date(2026, 11, 16, 22, 31, 0), "16/11/2026", "22:31"},
        {"en_GB", fw::Date(2027, 11, 16, 22, 31, 0), "16/11/2027", "22:31"},
        {"en_US", fw::Date(2027, 11, 16, 22, 31, 0), "11/16/27", "10:31 PM"},
        {"en_GB", fw::Date(2027, 11, 16, 22, 31, 0), "16/11/2027", "22:31"},
        {"C", fw::Date(2027, 11, 16, 22, 31, 7), "16 Nov 2027", "22:31"},
    };
    for (const auto& c : cases) {
        fw::setDateLocale(c.locale);
        EXPECT_EQ(c.d.ShortDate(), c.date) << c.locale << " " << c.d.SQLDateTime();
        EXPECT_EQ(c.d.ShortTime(), c.time) << c.locale << " " << c.d.SQLDateTime();
    }
}

TEST_F(DateLocale, NowReadsTheClock) {
    fw::Date now;
    EXPECT_TRUE(now.Valid());
    EXPECT_GE(now.Year(), 2024);
}

TEST_F(DateLocale, ParseFollowsTheLocaleOrder) {
    struct Case {
        const char* locale;
        const char* text;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"en_GB", "01-02-03", true, 2003, 2, 1},   {"en_US", "01-02-03", true, 2003, 1, 2},
        {"sv_SE", "01-02-03", true, 2001, 2, 3},   {"de_DE", "31.12.03", true, 2003, 12, 31},
        {"en_GB", "29-02-03", false, 0, 0, 0},     {"en_GB", "29-02-04", true, 2004, 2, 29},
        {"en_GB", "29-02-00", true, 2000, 2, 29},  {"en_GB", "00-02-03", false, 0, 0, 0},
        {"en_GB", "01-13-03", false, 0, 0, 0},     {"en_GB", "01-00-03", false, 0, 0, 0},
        {"en_GB", "31-04-03", false, 0, 0, 0},     {"en_GB", "", false, 0, 0, 0},
        {"en_GB", "1-2", false, 0, 0, 0},          {"en_GB", "aa-02-03", false, 0, 0, 0},
        {"en_GB", "05/03/2026", true, 2026, 3, 5}, {"en_GB", "01--03", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        fw::setDateLocale(c.locale);
        fw::Date d(1999, 9, 9);
        EXPECT_EQ(fw::ParseDate(c.text, d), c.ok) << c.locale << " " << c.text;
        if (c.ok) {
            EXPECT_EQ(d.Year(), c.y) << c.text;
            EXPECT_EQ(d.Month(), c.m) << c.text;
            EXPECT_EQ(d.Day(), c.d) << c.text;
        } else {
            EXPECT_EQ(d, fw::Date(1999, 9, 9)) << "a failed parse leaves the date alone: " << c.text;
        }
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(fw::IsLeapYear(2000));
    EXPECT_FALSE(fw::IsLeapYear(1900));
    EXPECT_TRUE(fw::IsLeapYear(2004));
    EXPECT_EQ(fw::DaysInMonth(2003, 2), 28);
    EXPECT_EQ(fw::DaysInMonth(2004, 2), 29);
    EXPECT_EQ(fw::DaysInMonth(2004, 13), 0);
}

}  // namespace
