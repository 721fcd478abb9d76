#pragma once
// Times one stage play and reports it twice when it ends or is cut off: a stage history record and
// a stage play event (history type 1). Fire and forget; a play is reported once.
#include <optional>
#include <string>
#include <vector>

#include "online/Service.h"
#include "platform/Object.h"

// A stage by number; nothing uses it.
class Stage {
public:
    int Index = 0;
};

namespace Morva::WebService {

class StagePlayStatus : public Platform::Behaviour {
public:
    using ResultType = Service::StageResultType;
    using Callback = Service::Callback;
    using OptInt = std::optional<int>;
    // int03 .. int30 of the event (28 values).
    using EventInts = std::vector<OptInt>;

    int stageId = 0;
    int stageVer = 0;
    float time = 0;
    // The per-frame steps: the timer while the clock runs, else nothing.
    std::vector<void (StagePlayStatus::*)()> update;
    bool interruption = false;
    bool play = false;

    void OnFrame() override;
    void OnDisabled() override { Interruption(); }
    void OnDestroyed() override { Interruption(); }
    void OnAppQuit() override { Interruption(); }

    virtual void Play(int stageId, int stageVer);
    void Timer();
    void Pause();
    void Resume();
    virtual Service::Operation AddStageHistoryPlay(ResultType result, OptInt int01, OptInt int02, OptInt int03,
                                                   OptInt int04, OptInt int05, Callback success, Callback failure,
                                                   Callback finally);
    // The stage play event: type 1, the player id, the stage and the caller's values.
    virtual Service::Operation InsertCommonHistory(const std::optional<std::string>& string02,
                                                   const std::optional<std::string>& string03,
                                                   const EventInts& int03to30, Callback success, Callback failure,
                                                   Callback finally);
    virtual void Finish(ResultType result, const std::optional<std::string>& string02,
                        const std::optional<std::string>& string03, const EventInts& int03to30, Callback success,
                        Callback failure, Callback finally);
    virtual void FinishExecute(ResultType result, const std::optional<std::string>& string02,
                               const std::optional<std::string>& string03, const EventInts& int03to30,
                               Callback success, Callback failure, Callback finally) = 0;
    virtual void Interruption();

    // Whole seconds played.
    int PlaySeconds() const { return static_cast<int>(time); }
};

class StagePlayStatusPuzzle : public StagePlayStatus {
public:
    using StagePlayStatus::Finish;
    // The short form: these five values, no texts, int08 .. int30 absent.
    void Finish(ResultType result, OptInt score, OptInt achievement, OptInt usableMove, OptInt usedMove, OptInt retry,
                Callback success, Callback failure, Callback finally);
    // int08to30: 23 values; int08 .. int16 of them reach no request (the table fills those fields).
    virtual void Finish(ResultType result, const std::optional<std::string>& string02,
                        const std::optional<std::string>& string03, OptInt score, OptInt achievement,
                        OptInt usableMove, OptInt usedMove, OptInt retry, const EventInts& int08to30,
                        Callback success, Callback failure, Callback finally);
    void FinishExecute(ResultType result, const std::optional<std::string>& string02,
                       const std::optional<std::string>& string03, const EventInts& int03to30, Callback success,
                       Callback failure, Callback finally) override;
};

class StagePlayStatusPuzzleLine : public StagePlayStatusPuzzle {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<StagePlayStatusPuzzleLine>(*this);
    }
    using StagePlayStatusPuzzle::Finish;
    // The thirteen values go to the puzzle's long form in this order (int08 .. int15 there).
    void Finish(ResultType result, const std::optional<std::string>& string02,
                const std::optional<std::string>& string03, OptInt score, OptInt achievement, OptInt usableMove,
                OptInt usedMove, OptInt retry, const EventInts& int08to30, Callback success, Callback failure,
                Callback finally) override;
    virtual void Finish(ResultType result, OptInt score, OptInt achievement, OptInt usableMove, OptInt usedMove,
                        OptInt retry, OptInt clearScore, OptInt clearTime, OptInt clearPanel, OptInt getClearPanel,
                        OptInt clearBlock, OptInt getClearBlock, OptInt clearPairBlock, OptInt getClearPairBlock,
                        Callback success, Callback failure, Callback finally);
};

} // namespace Morva::WebService
