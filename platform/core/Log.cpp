#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace engine {
namespace {

// The log is one of the engine's documented single instances.
struct LogState {
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    std::map<int, Log::Listener> listeners;
    int nextToken = 1;
};

LogState& State()
{
    static LogState state;
    return state;
}

// A log line stays one line even when a message carries a newline.
std::string OneLine(std::string_view line)
{
    std::string out(line);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

const char* ToString(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line)
{
    auto& s = State();
    const std::string text = OneLine(line);
    if (level >= s.consoleLevel) std::cerr << '[' << ToString(level) << "] " << text << '\n';
    if (s.file.is_open()) s.file << '[' << ToString(level) << "] " << text << '\n' << std::flush;
    // Copy so a listener may remove itself while being called.
    auto listeners = s.listeners;
    for (auto& [token, listener] : listeners) listener(level, text);
}

void Log::OpenFile(const std::string& path)
{
    auto& s = State();
    s.file.close();
    s.file.clear();
    if (path.empty()) return;
    s.file.open(path, std::ios::app);
    if (!s.file) Write(LogLevel::Warning, "Log file cannot be opened: " + path);
}

void Log::CloseFile() { State().file.close(); }

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

int Log::AddListener(Listener listener)
{
    auto& s = State();
    const int token = s.nextToken++;
    s.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) { State().listeners.erase(token); }

}  // namespace engine
