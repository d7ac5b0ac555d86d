#pragma once
// The theme and rent stores read their JSON values afresh on every call, so an unreadable value
// would be met again and again. It is reported once per key and stored text in a run: one line
// saying which key, what it holds, why it cannot be read and how it is read instead.
#include <string>
#include <string_view>

namespace ThemeSelection {

void ReportUnreadableStoredValue(std::string_view owner, const std::string& key, const std::string& storedText,
                                 std::string_view problem, std::string_view readAs);

}  // namespace ThemeSelection
