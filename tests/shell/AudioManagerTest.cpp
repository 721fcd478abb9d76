/*
 * Plays sounds through AudioManager against a silent backend that records which clips start and
 * how loud each voice would be heard. Tests create the manager, call its static operations and
 * compare voice numbers to tell a sound that ran on from one started afresh. Music is whatever
 * source is routed to the music group, and the manager remembers the one it started last. Muting
 * works through the listener's volume, a global that the fixture sets to 1 before and after each
 * test. Two tests load the boot scene instead, so that the title creates the manager and starts
 * the music.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/UserSave.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "shell/AudioManager.h"
#include "shell/AudioPlayer.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/Scenes.h"
#include "shell/TitleManager.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
// The fixture does not create a manager, because one test needs to see what happens without it.
// Tests that need it call MakeManager first.
class Sound : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        AudioSystem::UseSilent();
        AudioListener::SetVolume(1);
        // Fetched after UseSilent, since that call puts a new backend in place and a pointer taken
        // earlier would belong to the old one.
        silent = AudioSystem::Silent();
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioSystem::UseSilent();
        vqtest::EngineTest::TearDown();
    }
    AudioManager* MakeManager() {
        AudioManager::Create();
        return AudioManager::Instance();
    }
    // Indexes the list directly by the enum's value, so a manager must exist and the value must
    // lie within its list.
    AudioSource* SourceOf(Audio a) { return AudioManager::Instance()->audioSourceList[static_cast<size_t>(a)].Get(); }
    // Counts starts by clip name over the whole test, including sounds that have since ended or
    // been stopped.
    int Starts(const std::string& clip) const {
        int n = 0;
        for (auto& s : silent->Started()) n += s == clip;
        return n;
    }
    SilentAudio* silent = nullptr;
};
} // namespace

TEST_F(Sound, TheManagerHasASourcePerSoundAndOnlyTheMusicGoesToTheMusicGroup) {
    AudioManager* m = MakeManager();
    ASSERT_EQ(m->audioSourceList.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        AudioSource* s = m->audioSourceList[i].Get();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->clip, nullptr) << i;
        EXPECT_EQ(s->clip->Name(), AudioManager::ClipName(static_cast<Audio>(i)));
        // BgmGame alone is expected to loop and to use the music group. The comparisons run both
        // ways, so an effect routed to that group fails as well.
        bool music = static_cast<Audio>(i) == Audio::BgmGame;
        EXPECT_EQ(s->outputAudioMixerGroup == m->mixerBgmGroup, music) << i;
        EXPECT_EQ(s->loop, music) << i;
    }
    EXPECT_EQ(m->playingBgmAudioSource.Get(), nullptr);
}

TEST_F(Sound, AskingForTheRunningMusicAgainDoesNotRestartIt) {
    MakeManager();
    AudioSource* music = AudioManager::Play(Audio::BgmGame);
    ASSERT_EQ(music, SourceOf(Audio::BgmGame));
    // A fresh start gets a new voice number, so an unchanged number after the second Play proves
    // that the music was not restarted.
    int voice = music->Voice();
    Step(30);
    EXPECT_EQ(AudioManager::Play(Audio::BgmGame), music);
    EXPECT_EQ(music->Voice(), voice);
    EXPECT_EQ(Starts("BgmGame"), 1);
    EXPECT_EQ(AudioManager::Instance()->playingBgmAudioSource.Get(), music);
}

TEST_F(Sound, EffectsNeverInterruptTheMusic) {
    AudioManager* m = MakeManager();
    AudioSource* music = AudioManager::Play(Audio::BgmGame);
    AudioSource* bark = AudioManager::Play(Audio::se_hoeru);
    ASSERT_NE(bark, nullptr);
    EXPECT_TRUE(bark->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(m->playingBgmAudioSource.Get(), music);
    // An effect played again starts over.
    int voice = bark->Voice();
    AudioManager::Play(Audio::se_hoeru);
    EXPECT_NE(bark->Voice(), voice);
    EXPECT_EQ(Starts("se_hoeru"), 2);
}

TEST_F(Sound, ASecondMusicReplacesTheFirstUnlessResumedBeside) {
    AudioManager* m = MakeManager();
    // Scene data decides what is music: route a second source to the music group.
    SourceOf(Audio::se_whistle)->outputAudioMixerGroup = m->mixerBgmGroup;
    // Both sources now count as music, so Play stops the first before the second takes its place.
    AudioSource* first = AudioManager::Play(Audio::BgmGame);
    AudioSource* second = AudioManager::Play(Audio::se_whistle);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(m->playingBgmAudioSource.Get(), second);

    AudioSource* back = AudioManager::PlayResume(Audio::BgmGame);
    EXPECT_EQ(back, first);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());  // not stopped by PlayResume
    EXPECT_EQ(m->playingBgmAudioSource.Get(), first);
}

TEST_F(Sound, LoopStopAndPause) {
    MakeManager();
    AudioSource* food = AudioManager::PlayLoop(Audio::se_new_fish_food);
    ASSERT_NE(food, nullptr);
    // A null result here means "nothing started", not a failure: PlayLoop leaves a sound that is
    // still playing alone, and the start count stays at 1.
    EXPECT_EQ(AudioManager::PlayLoop(Audio::se_new_fish_food), nullptr);  // already playing
    EXPECT_EQ(Starts("se_new_fish_food"), 1);
    // The effect's source has no loop flag, so the sound runs out by itself, within 120 frames or
    // about two seconds. Code that wants it to go on has to keep calling PlayLoop, which then
    // starts it again.
    EXPECT_TRUE(StepUntil([&] { return !food->IsPlaying(); }, 120));
    EXPECT_EQ(AudioManager::PlayLoop(Audio::se_new_fish_food), food);

    AudioSource* music = AudioManager::Play(Audio::BgmGame);
    EXPECT_EQ(AudioManager::Pause(Audio::BgmGame), music);
    EXPECT_TRUE(music->IsPaused());
    // Stop is called on music that is paused, and still returns its source.
    EXPECT_EQ(AudioManager::Stop(Audio::BgmGame), music);
    EXPECT_FALSE(music->IsPlaying());
    // Music that was stopped starts again when asked for.
    EXPECT_EQ(AudioManager::Play(Audio::BgmGame), music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Starts("BgmGame"), 2);
}

TEST_F(Sound, WithoutAManagerOrASourceNothingPlaysAndNothingIsSaid) {
    using Op = std::function<AudioSource*(Audio)>;
    // The five operations share one signature, so each situation below is tried on all of them.
    const std::vector<std::pair<const char*, Op>> ops = {
        {"Play", AudioManager::Play},           {"PlayResume", AudioManager::PlayResume},
        {"PlayLoop", AudioManager::PlayLoop},   {"Stop", AudioManager::Stop},
        {"Pause", AudioManager::Pause},
    };
    LogCapture logs;
    auto noneFor = [&](const char* situation, Audio a) {
        for (auto& [name, op] : ops) EXPECT_EQ(op(a), nullptr) << name << " " << situation;
    };
    noneFor("no manager", Audio::BgmGame);
    EXPECT_EQ(AudioManager::AudioSourceList(), nullptr);

    AudioManager* m = MakeManager();
    // The manager's list holds 16 sources, numbered 0 to 15, so 16 is the first value past its
    // end.
    noneFor("beyond the list", static_cast<Audio>(16));
    Engine::Destroy(SourceOf(Audio::se_page)->gameObject());
    // The frame lets the destruction finish. The list keeps its 16 entries, but the one for
    // se_page no longer leads to a source.
    Step();
    noneFor("a missing source", Audio::se_page);
    // An emptied list is reported as null, the same answer as with no manager at all.
    m->audioSourceList.clear();
    EXPECT_EQ(AudioManager::AudioSourceList(), nullptr);
    noneFor("an empty list", Audio::SeAllButton);
    EXPECT_TRUE(silent->Started().empty());
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(Sound, TheSoundSwitchMutesEverythingButSoundsStillStart) {
    MakeManager();
    // The stored switch runs against its name: 1 means muted and 0 means sound on. TitleSoundStart
    // turns it into a listener volume of 0 or 1 and also starts the music.
    UserSave::SoundVolume.Set(1);
    AudioManager::TitleSoundStart();
    AudioSource* music = SourceOf(Audio::BgmGame);
    AudioSource* button = AudioManager::Play(Audio::SeAllButton);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(button->IsPlaying());
    // Audible includes the listener's volume, so it is 0 even though the voice is running. Because
    // muted sounds really start, switching sound back on lets the music be heard from where it has
    // got to.
    EXPECT_EQ(silent->Audible(music->Voice()), 0.0f);
    EXPECT_EQ(silent->Audible(button->Voice()), 0.0f);

    UserSave::SoundVolume.Set(0);
    AudioManager::TitleSoundStart();
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_GT(silent->Audible(music->Voice()), 0.0f);
    EXPECT_EQ(Starts("BgmGame"), 1);  // the music ran on
}

TEST_F(Sound, GroupVolumesSetTheBalanceOfMusicAndEffects) {
    AudioManager* m = MakeManager();
    AudioSource* music = AudioManager::Play(Audio::BgmGame);
    AudioSource* bark = AudioManager::Play(Audio::se_hoeru);
    AudioSource* scoop = AudioManager::Play(Audio::se_shear1);
    // The music's level is measured first and used as a base, while the effects are expected at
    // exactly 1.
    const float musicLevel = silent->Audible(music->Voice());
    m->mixerBgmGroup->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->Audible(music->Voice()), musicLevel * 0.5f);
    EXPECT_FLOAT_EQ(silent->Audible(scoop->Voice()), 1.0f);
    // The bark follows the voice group and the scoop does not, so the two effects are routed
    // differently. Both are below the master group, as is the music.
    m->mixerVoiceGroup->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(silent->Audible(bark->Voice()), 0.25f);
    EXPECT_FLOAT_EQ(silent->Audible(scoop->Voice()), 1.0f);
    m->mixerMasterGroup->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->Audible(scoop->Voice()), 0.5f);
    // The factors multiply along the chain: 0.5 from the music group times 0.5 from the master
    // gives 0.25 of the base level.
    EXPECT_FLOAT_EQ(silent->Audible(music->Voice()), musicLevel * 0.25f);
}

TEST_F(Sound, TheTitleStartsTheMusicAndItPlaysOnThroughThePondAndTheAquarium) {
    UserSave::SoundVolume.Set(0);
    // Starting from 0 makes the later reading of 1 meaningful: the title itself must have raised
    // the volume from the stored switch.
    AudioListener::SetVolume(0);
    RegisterScenes(*engine);
    engine->LoadSceneNow(BootSceneName);
    Step();  // Main opens the title
    EXPECT_TRUE(silent->Started().empty());
    Step();  // the title's first frame
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    AudioSource* music = manager->playingBgmAudioSource.Get();
    ASSERT_EQ(music, SourceOf(Audio::BgmGame));
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    // Kept across both scene changes. If a scene restarted the music or played it from its own
    // manager, this number would no longer match.
    const int voice = music->Voice();

    Step(15);
    engine->InjectTap(0.5f, 0.5f);
    // Loading takes a varying number of frames, so the wait ends when the scene is active, or
    // fails after 600 frames, about ten seconds.
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveScene()->Name() == GameScene::Game; }, 600));
    Step(2);
    // The pond's own copy of the manager gave way to the one that plays.
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(engine->FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(music->Voice(), voice);
    EXPECT_TRUE(music->IsPlaying());

    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveScene()->Name() == GameScene::Aquarium; }, 600));
    Step(2);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(music->Voice(), voice);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Starts("BgmGame"), 1);
}

TEST_F(Sound, TheTitleHonoursAMutedSwitch) {
    UserSave::SoundVolume.Set(1);
    RegisterScenes(*engine);
    engine->LoadSceneNow(BootSceneName);
    // One frame opens the title and the next is its first, in which the music starts.
    Step(2);
    AudioSource* music = SourceOf(Audio::BgmGame);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(silent->Audible(music->Voice()), 0.0f);
}

TEST_F(Sound, AnAudioPlayerPlaysItsSoundWhenClicked) {
    MakeManager();
    GameObject* ui = CreateUIRoot();
    GameObject* next = GameObject::Create("next page", ui);
    // The tap at 0.5, 0.5 is the middle of the screen, and the collider gives the object an area
    // there to be hit. AudioPlayer then plays its sound through the manager, so the manager has to
    // exist.
    next->AddComponent<Collider>()->size = {200, 200};
    next->AddComponent<AudioPlayer>()->audio = Audio::se_page;
    engine->InjectTap(0.5f, 0.5f);
    Step(2);
    EXPECT_EQ(Starts("se_page"), 1);
    EXPECT_TRUE(SourceOf(Audio::se_page)->IsPlaying());
}
