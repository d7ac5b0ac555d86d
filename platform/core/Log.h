#pragma once
// Single-line diagnostics to stderr and to a log file in the data folder.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Appends every line to this file as well (empty path: stderr only).
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Lines below this level are not written to stderr (the file keeps everything).
    static void SetConsoleLevel(LogLevel level);

    // Tests and tools watch the log through a listener; returns a token for RemoveListener.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
};

const char* ToString(LogLevel level);

}  // namespace engine
