#include "framework/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cctype>
#include <cstdio>
#include <vector>

#include "framework/hooks.h"

namespace fw {

namespace {
std::string& localeName() {
    static std::string name;
    return name;
}

QLocale locale() { return localeName().empty() ? QLocale::system() : QLocale(QString::fromStdString(localeName())); }

// The locale's time format without the time-zone part: a stamp that names the zone
// would differ between machines and puts odd characters into file names.
QString withoutZone(QString fmt) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        QChar c = fmt.at(i);
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == 't') continue;
        out += c;
    }
    return out.trimmed();
}

QDateTime toQt(const Date& d) {
    return QDateTime(QDate(d.Year(), d.Month(), d.Day()), QTime(d.Hour(), d.Minute(), d.Second()));
}

// Order of day, month and year in the locale's short date form: for each field of
// a written date, 'd', 'M' or 'y'.
std::string fieldOrder() {
    QString fmt = locale().dateFormat(QLocale::ShortFormat);
    std::string order;
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        char k = c == 'd' ? 'd' : c == 'M' ? 'M' : c == 'y' ? 'y' : 0;
        // "ddd"/"dddd" name the weekday, which a numeric date does not carry.
        if (k && order.find(k) == std::string::npos) order += k;
    }
    if (order.size() != 3) order = "dMy";
    return order;
}
}  // namespace

void setDateLocale(const std::string& name) { localeName() = name; }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

Date::Date() {
    if (hooks::now) {
        *this = hooks::now();
        return;
    }
    QDateTime now = QDateTime::currentDateTime();
    year_ = now.date().year();
    month_ = now.date().month();
    day_ = now.date().day();
    hour_ = now.time().hour();
    minute_ = now.time().minute();
    second_ = now.time().second();
}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {}

bool Date::Valid() const {
    return month_ >= 1 && month_ <= 12 && day_ >= 1 && day_ <= DaysInMonth(year_, month_) && hour_ >= 0 && hour_ < 24 &&
           minute_ >= 0 && minute_ < 60 && second_ >= 0 && second_ < 60;
}

int Date::DayOfWeek() const { return QDate(year_, month_, day_).dayOfWeek() % 7 + 1; }
int Date::DayOfYear() const { return QDate(year_, month_, day_).dayOfYear(); }

namespace {
// The last text written in one form, with the locale and the fields it was
// written from: every document a run saves is stamped with the same date and,
// for a minute, the same time, and the locale's formatting is the dearest part
// of the stamp.
struct Written {
    std::string locale;
    int a = -1, b = -1, c = -1;
    std::string text;
};

template <class Make>
std::string rememberedOr(Written& w, int a, int b, int c, Make make) {
    if (w.a != a || w.b != b || w.c != c || w.locale != localeName()) {
        w.text = make();
        w.locale = localeName();
        w.a = a, w.b = b, w.c = c;
    }
    return w.text;
}
}  // namespace

std::string Date::ShortDate() const {
    thread_local Written written;
    return rememberedOr(written, year_, month_, day_, [&] {
        return locale().toString(QDate(year_, month_, day_), QLocale::ShortFormat).toStdString();
    });
}
std::string Date::LongDate() const {
    return locale().toString(QDate(year_, month_, day_), QLocale::LongFormat).toStdString();
}

std::string Date::ShortTime() const {
    // The short time is hours and minutes; some locales (C among them) put seconds in it.
    thread_local Written form, written;
    const std::string fmt = rememberedOr(form, 0, 0, 0, [] {
        QString fmt = withoutZone(locale().timeFormat(QLocale::ShortFormat));
        return fmt.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss")).toStdString();
    });
    // A form that still shows the seconds (or a letter s of its own) is kept
    // for one second only.
    const int seconds = fmt.find('s') == std::string::npos ? 0 : second_;
    return rememberedOr(written, hour_, minute_, seconds, [&] {
        return locale().toString(QTime(hour_, minute_, second_), QString::fromStdString(fmt)).toStdString();
    });
}

std::string Date::LongTime() const {
    QLocale l = locale();
    return l.toString(QTime(hour_, minute_, second_), withoutZone(l.timeFormat(QLocale::LongFormat))).toStdString();
}

std::string Date::SQLDate() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year_, month_, day_);
    return buf;
}

std::string Date::SQLDateTime() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", hour_, minute_, second_);
    return SQLDate() + buf;
}

int64_t Date::TotalSeconds() const { return toQt(*this).toSecsSinceEpoch(); }

bool ParseDate(std::string_view text, Date& d) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            fields.back() += c;
        } else if (c == '-' || c == '/' || c == '.' || c == ' ') {
            if (fields.back().empty()) return false;
            fields.emplace_back();
        } else {
            return false;
        }
    }
    if (fields.size() != 3) return false;
    for (const auto& f : fields)
        if (f.empty() || f.size() > 4) return false;
    std::string order = fieldOrder();
    int day = 0, month = 0, year = 0;
    bool shortYear = false;
    for (size_t k = 0; k < 3; ++k) {
        int v = std::stoi(fields.at(k));
        switch (order.at(k)) {
            case 'd':
                day = v;
                break;
            case 'M':
                month = v;
                break;
            default:
                year = v;
                shortYear = fields.at(k).size() <= 2;
        }
    }
    if (shortYear) year += 2000;
    Date parsed(year, month, day);
    if (!parsed.Valid()) return false;
    d = parsed;
    return true;
}

}  // namespace fw
