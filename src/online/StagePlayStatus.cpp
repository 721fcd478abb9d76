/*
 * Counts the seconds of one stage play and turns its end into server requests. Play stores the
 * stage, zeroes the clock and sets `play`; OnFrame then runs the steps in `update`, where Timer
 * adds the frame time for as long as it is listed. Finish and Interruption both require `play` and
 * clear it, so one Play yields at most one report. Finish goes through FinishExecute and then
 * InsertCommonHistory, while Interruption sends the stage history record alone. The puzzle classes
 * arrange their values into the int03 to int30 list and hand it to the base Finish.
 */
#include "online/StagePlayStatus.h"

#include <algorithm>

#include "framework/Utility.h"
#include "platform/Clock.h"

namespace Morva::WebService {

void StagePlayStatus::OnFrame() {
    // Runs on a copy, because a step may call Pause or Resume, which change `update` and would
    // invalidate the loop's iterators. Such a change takes effect in the next frame.
    const auto steps = update;
    for (auto step : steps) (this->*step)();
}

void StagePlayStatus::Timer() { time += Platform::Time::DeltaTime(); }

void StagePlayStatus::Play(int id, int ver) {
    stageId = id;
    stageVer = ver;
    time = 0;
    interruption = false;
    Resume();
    play = true;
}

void StagePlayStatus::Pause() { update.erase(std::remove(update.begin(), update.end(), &StagePlayStatus::Timer), update.end()); }

void StagePlayStatus::Resume() {
    // Removing the timer first keeps it listed once however often Resume is called; two entries
    // would add each frame's time twice. `time` is left alone, so the count goes on from where it
    // paused.
    Pause();
    update.push_back(&StagePlayStatus::Timer);
}

// Reads the stage and the clock at the moment of the call, so it has to run before another Play
// overwrites them. A stopped clock is fine, as `time` keeps its last value.
Service::Operation StagePlayStatus::AddStageHistoryPlay(ResultType result, OptInt int01, OptInt int02, OptInt int03,
                                                        OptInt int04, OptInt int05, Callback success, Callback failure,
                                                        Callback finally) {
    return Service::AddStageHistoryPlay(stageId, stageVer, PlaySeconds(), result, int01, int02, int03, int04, int05,
                                        std::move(success), std::move(failure), std::move(finally));
}

Service::Operation StagePlayStatus::InsertCommonHistory(const std::optional<std::string>& string02,
                                                        const std::optional<std::string>& string03,
                                                        const EventInts& ints, Callback success, Callback failure,
                                                        Callback finally) {
    CommonHistory h;
    h.type = 1;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = string02;
    h.string03 = string03;
    h.int01 = stageId;
    h.int02 = stageVer;
    // Entry i goes to field i + 3: ints[0] is int03 and ints[27] is int30. A shorter list leaves
    // the later fields as they were, and entries past the 28th are ignored.
    for (size_t i = 0; i < ints.size() && i < 28; ++i) h.Int(static_cast<int>(i) + 3) = ints[i];
    return Service::InsertCommonHistory(h, std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatus::Finish(ResultType result, const std::optional<std::string>& string02,
                             const std::optional<std::string>& string03, const EventInts& ints, Callback success,
                             Callback failure, Callback finally) {
    if (!play) return;
    // Cleared before anything is sent, so the Interruption that follows when the object is
    // disabled or destroyed returns at once instead of reporting the play again.
    play = false;
    update.clear();
    // The callbacks are copied here and moved only in the next call, which still needs them.
    FinishExecute(result, string02, string03, ints, success, failure, finally);
    InsertCommonHistory(string02, string03, ints, std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatus::Interruption() {
    if (!play) return;
    play = false;
    if (interruption) return;
    interruption = true;
    // Sends zeros, not absent values, and no callbacks, since the object may be going away.
    Service::AddStageHistoryPlay(stageId, stageVer, PlaySeconds(), ResultType::Interruption, 0, 0, 0, 0, 0, nullptr,
                                 nullptr, nullptr);
}

// ---- puzzle

void StagePlayStatusPuzzle::Finish(ResultType result, OptInt score, OptInt achievement, OptInt usableMove,
                                   OptInt usedMove, OptInt retry, Callback success, Callback failure,
                                   Callback finally) {
    // The 23 entries are all absent. The long form is virtual, so a line puzzle passes through its
    // own override on the way.
    Finish(result, std::nullopt, std::nullopt, score, achievement, usableMove, usedMove, retry, EventInts(23),
           std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatusPuzzle::Finish(ResultType result, const std::optional<std::string>& string02,
                                   const std::optional<std::string>& string03, OptInt score, OptInt achievement,
                                   OptInt usableMove, OptInt usedMove, OptInt retry, const EventInts& int08to30,
                                   Callback success, Callback failure, Callback finally) {
    const int t = PlaySeconds();
    auto flag = [](bool b) { return OptInt(b ? 1 : 0); };
    // A success after 73.8 seconds gives t = 73, so int03 to int05 become 1, 0, 0, int06 is 73,
    // and int07 to int09 become 73, 0, 0.
    EventInts ints(28);  // int03 .. int30
    auto at = [&ints](int n) -> OptInt& { return ints[static_cast<size_t>(n - 3)]; };
    at(3) = flag(result == ResultType::Success);
    at(4) = flag(result == ResultType::Failure);
    at(5) = flag(result == ResultType::Interruption);
    at(6) = t;
    at(7) = result == ResultType::Success ? t : 0;
    at(8) = result == ResultType::Failure ? t : 0;
    at(9) = result == ResultType::Interruption ? t : 0;
    at(10) = score;
    at(11) = flag(achievement == 1);
    // An absent achievement equals none of the three numbers, so the flags are then 0, not absent.
    at(12) = flag(achievement == 2);
    at(13) = flag(achievement == 3);
    at(14) = retry;
    at(15) = usableMove;
    at(16) = usedMove;
    // The caller's list starts at int08, hence n - 8: int17 takes entry 9 and int30 takes entry
    // 22. Entries beyond a short list stay absent.
    for (int n = 17; n <= 30; ++n) {
        const size_t i = static_cast<size_t>(n - 8);
        if (i < int08to30.size()) at(n) = int08to30[i];
    }
    StagePlayStatus::Finish(result, string02, string03, ints, std::move(success), std::move(failure),
                            std::move(finally));
}

void StagePlayStatusPuzzle::FinishExecute(ResultType result, const std::optional<std::string>&,
                                          const std::optional<std::string>&, const EventInts& ints, Callback,
                                          Callback, Callback) {
    auto at = [&ints](int n) { return ints.size() > static_cast<size_t>(n - 3) ? ints[static_cast<size_t>(n - 3)] : OptInt(); };
    // Takes the achievement flags back out of the event values, so achievement 2 is recorded as 0,
    // 1, 0. No callbacks are passed: the caller's are left to the event that Finish sends next.
    AddStageHistoryPlay(result, at(11), at(12), at(13), std::nullopt, std::nullopt, nullptr, nullptr, nullptr);
}

// ---- line puzzle

void StagePlayStatusPuzzleLine::Finish(ResultType result, const std::optional<std::string>& string02,
                                       const std::optional<std::string>& string03, OptInt score, OptInt achievement,
                                       OptInt usableMove, OptInt usedMove, OptInt retry, const EventInts& int08to30,
                                       Callback success, Callback failure, Callback finally) {
    StagePlayStatusPuzzle::Finish(result, string02, string03, score, achievement, usableMove, usedMove, retry,
                                  int08to30, std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatusPuzzleLine::Finish(ResultType result, OptInt score, OptInt achievement, OptInt usableMove,
                                       OptInt usedMove, OptInt retry, OptInt clearScore, OptInt clearTime,
                                       OptInt clearPanel, OptInt getClearPanel, OptInt clearBlock,
                                       OptInt getClearBlock, OptInt clearPairBlock, OptInt getClearPairBlock,
                                       Callback success, Callback failure, Callback finally) {
    EventInts int08to30(23);
    const OptInt eight[] = {clearScore, clearTime, clearPanel, getClearPanel, clearBlock, getClearBlock, clearPairBlock,
                            getClearPairBlock};
    for (size_t i = 0; i < 8; ++i) int08to30[i] = eight[i];  // int08 .. int15: the table fills those fields
    Finish(result, std::nullopt, std::nullopt, score, achievement, usableMove, usedMove, retry, int08to30,
           std::move(success), std::move(failure), std::move(finally));
}

} // namespace Morva::WebService
