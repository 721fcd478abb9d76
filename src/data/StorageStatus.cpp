/*
 * Records storage failures and a pending repair notice as flags shared by the whole program, and
 * picks the log level from the current streak.
 */
#include "data/StorageStatus.h"

#include "framework/Debug.h"

void StorageStatus::Fail(const std::string& what, const std::string& error) {
    const std::string line = "Player data: " + what + " failed (" + error + ")";
    if (streak_) Debug::LogWarning(line);
    else Debug::LogError(line);
    failed_ = true;
    streak_ = true;
    ++failures_;
}

void StorageStatus::Reset() {
    failed_ = false;
    repaired_ = false;
    streak_ = false;
}
