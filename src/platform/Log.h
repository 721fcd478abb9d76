#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Message, Warning, Error };

// The platform's log: every line goes to stderr (or a file) and to any sinks tests attach.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Message(std::string_view text) { Write(LogLevel::Message, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard error output can be silenced (tests keep their own capture).
    static void SetEcho(bool on);
};

// Collects log lines while alive; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view part) const;
    int Count(std::string_view part) const;
    void Clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

} // namespace Platform
