/*
 * Turns time points into local-time text and back. FormatPointInTime and ParsePointInTime share a
 * month-first layout, so a stored value can be read again to the whole second, while FormatDay
 * puts the day first and its text is not for the parser. No zone is written, so the same text
 * means another instant once the device's zone changes.
 */
#include "flow/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace Manager {
namespace {

constexpr int kLatestYear = 2200;

std::tm LocalParts(TimePoint when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

}  // namespace

std::string FormatPointInTime(TimePoint when)
{
    const std::tm p = LocalParts(when);
    char text[64];
    // Months count from 0 and years from 1900 in std::tm: tm_mon 2 and tm_year 124 print as 03 and
    // 2024.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.tm_mon + 1, p.tm_mday, p.tm_year + 1900, p.tm_hour,
                  p.tm_min, p.tm_sec);
    return text;
}

std::string FormatDay(TimePoint when)
{
    const std::tm p = LocalParts(when);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.tm_mday, p.tm_mon + 1, p.tm_year + 1900);
    return text;
}

std::optional<TimePoint> ParsePointInTime(const std::string& text)
{
    int month, day, year, hour, minute, second;
    char tail;
    // The extra %c detects trailing text: it would make the count 7, and a missing field leaves it
    // below 6.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    // The clock counts nanoseconds from 1970 and reaches only into 2262: later years cannot be held.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1970 ||
        year > kLatestYear || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // A second of 60 is carried into the next minute by mktime; at 23:59:60 that changes the day,
    // so the comparison below refuses it.
    parts.tm_sec = second;
    parts.tm_isdst = -1;  // let the zone rules decide
    const std::time_t t = std::mktime(&parts);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // Reject dates that mktime had to normalise, such as 02/31.
    if (parts.tm_mday != day || parts.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace Manager
