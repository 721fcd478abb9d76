#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/Log.h"

int main(int argc, char** argv) {
    // Local time is UTC in tests, and nothing opens a real display or sound card.
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the echo only clutters the output.
    Platform::Log::SetEcho(std::getenv("VQ_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
