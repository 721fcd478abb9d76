/*
 * Sends each line to standard error, unless echo is off, and then to the attached sinks in the
 * order they were added. LogCapture is such a sink, attached for exactly its own lifetime.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace Platform {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.echo) {
        const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids only count up, so a removed sink's id is not handed out again.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetEcho(bool on) { State().echo = on; }

LogCapture::LogCapture() {
    // Stores a copy of the text, as the view may not outlast the call. The sink captures this
    // object's address, which is why the destructor must remove it.
    id_ = Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

// Counts matching lines, not occurrences: a line holding the part twice adds one.
int LogCapture::Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

} // namespace Platform
