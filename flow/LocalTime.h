#pragma once
// Points in time as the stores write them: local time, "MM/dd/yyyy HH:mm:ss", which parses back
// to the same second.
#include <chrono>
#include <optional>
#include <string>

namespace Manager {

using TimePoint = std::chrono::system_clock::time_point;

std::string FormatPointInTime(TimePoint when);
// None when the text is not a point in time of that form.
std::optional<TimePoint> ParsePointInTime(const std::string& text);
// "dd/MM/yyyy": a day, as the cross-promotion download date is kept.
std::string FormatDay(TimePoint when);

}  // namespace Manager
