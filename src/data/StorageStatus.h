#pragma once
// What the player must be told about the save: it cannot be written (a failed load or save on
// the user database) or it was repaired at this start. Set by the data layer, read by the
// scene's notice.
#include <string>

class StorageStatus {
public:
    // A load or a save of the player's database failed in this run.
    static bool Failed() { return failed_; }
    // The damaged database was rebuilt from its readable rows at this start, and the player
    // has not been told yet.
    static bool Repaired() { return repaired_; }
    // Failures so far in this run: a group of saves compares it before and after, since a part
    // of a nested group that failed shows only when the outermost group commits.
    static int FailureCount() { return failures_; }

    // One log line naming what failed; the first failure of a streak is logged as an error,
    // repeats until the next success as a warning.
    static void Fail(const std::string& what, const std::string& error);
    // A save went through again.
    static void Succeeded() { streak_ = false; }
    static void MarkRepaired() { repaired_ = true; }
    // The repair message was shown.
    static void RepairTold() { repaired_ = false; }
    // Back to the state of program start (tests).
    static void Reset();

private:
    static inline bool failed_ = false;
    static inline bool repaired_ = false;
    static inline bool streak_ = false;
    static inline int failures_ = 0;
};
