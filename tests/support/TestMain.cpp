#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the echo only clutters the output.
    Platform::Log::SetEcho(std::getenv("VQ_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
