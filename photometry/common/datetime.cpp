/*
 * Converts dates to and from day counts from 1899-12-30, with the fraction as the time of day, and
 * to and from short text. EncodeDate and DecodeDate do the calendar work with std::chrono by
 * shifting the Unix epoch, and the other conversions build on them.
 */
#include "photometry/common/datetime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "photometry/common/numtext.h"

namespace brisel {

namespace {

using namespace std::chrono;

// Days from 1899-12-30 to 1970-01-01.
constexpr int kUnixEpochDay = 25569;

bool ValidDate(int y, int m, int d)
{
    // Ranges are checked first because month and day take unsigned values; ok() then rejects dates
    // such as 2023-02-30.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1
        && year_month_day(year(y), month(m), day(d)).ok();
}

}  // namespace

double EncodeDate(int y, int m, int d)
{
    const sys_days days{year_month_day(year(y), month(m), day(d))};
    // 1970-01-01 is day 0 of sys_days, so 1970-01-02 gives 1 + 25569 = 25570.
    return double(days.time_since_epoch().count() + kUnixEpochDay);
}

void DecodeDate(double date, int &y, int &m, int &d)
{
    // Day counts of the years 1 and 9999; anything outside (or not a number) is clamped.
    constexpr double kFirstDay = -693593, kLastDay = 2958465;
    date = std::isfinite(date) ? std::clamp(date, kFirstDay, kLastDay) : 0.0;
    // floor drops the time of day, also below zero: -0.5 is 1899-12-29, not 1899-12-30.
    const long long dayNumber = static_cast<long long>(std::floor(date)) - kUnixEpochDay;
    const year_month_day ymd{sys_days{days{dayNumber}}};
    y = int(ymd.year());
    m = int(unsigned(ymd.month()));
    d = int(unsigned(ymd.day()));
}

double DateFromUnixTime(long long seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // A local time of 06:00 adds 21600 / 86400 = 0.25.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

double DateTimeNow()
{
    return DateFromUnixTime(std::time(nullptr));
}

std::string FormatShortDate(double date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

std::optional<double> ParseShortDate(std::string_view text)
{
    text = Trim(text);
    for (const char separator : {'-', '.', '/'}) {
        // Text with another number of parts goes on to the next separator.
        if (WordCount(text, std::string_view(&separator, 1)) != 3)
            continue;
        const std::string_view sep(&separator, 1);
        const auto a = ParseInt(Word(text, 1, sep));
        const auto b = ParseInt(Word(text, 2, sep));
        const auto c = ParseInt(Word(text, 3, sep));
        if (!a || !b || !c)
            continue;
        // A four-digit first part means year-month-day; otherwise the order is day-month-year and
        // the last part must have four digits, as in 31.12.2020.
        const bool yearFirst = Word(text, 1, sep).size() == 4;
        const int y = int(yearFirst ? *a : *c), m = int(*b), d = int(yearFirst ? *c : *a);
        if (Word(text, yearFirst ? 1 : 3, sep).size() != 4 || !ValidDate(y, m, d))
            continue;
        return EncodeDate(y, m, d);
    }
    return std::nullopt;
}

}  // namespace brisel
