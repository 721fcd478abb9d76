/*
 * Tests the sound layer beneath AudioManager, from WAV bytes through clips and sources to the
 * backend. Clips are built in memory with known lengths, Play turns a source's clip into a voice,
 * and stepping frames runs that voice out. What is heard is the product of the source's volume,
 * its chain of groups and the listener. The backend is shared by the whole process and some tests
 * switch it to SDL's mixer, so the fixture selects the silent one before and after each test. The
 * last test loads the game's own sound files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>
#include <set>
#include <vector>

#include "platform/Audio.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
// A mono clip of `seconds` at 1000 Hz, so lengths are exact.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // At 1000 samples a second, 0.5 s gives 500 samples. The first 1000 on this line is that rate,
    // the second is the value of each sample.
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 1000), 1000);
    return AudioClip::FromWav(name, AudioClip::EncodeWav(samples, 1000));
}

// WAV stores numbers with the lowest byte first, whatever the machine's own order: 8000, or
// 0x1F40, becomes 40 1F 00 00.
void PutU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
// A WAV file written field by field, so tests can break any part of it.
std::string Wav(int format, int channels, int rate, int bits, std::uint32_t dataBytes, size_t actualBytes,
                bool withData = true) {
    std::string b = "RIFF";
    // The overall size is left at 0, and the good files below must load all the same, so the
    // reader cannot depend on this field.
    PutU32(b, 0);
    b += "WAVEfmt ";
    PutU32(b, 16);
    PutU16(b, static_cast<std::uint16_t>(format));
    PutU16(b, static_cast<std::uint16_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second: 8000 Hz, one channel and 16 bits give 16000, so a data chunk of 16000
    // bytes lasts one second.
    PutU32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    PutU16(b, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(b, static_cast<std::uint16_t>(bits));
    if (withData) {
        b += "data";
        // The size the header claims and the number of bytes that follow are separate arguments,
        // so a test can write a file that ends too early.
        PutU32(b, dataBytes);
        b += std::string(actualBytes, '\0');
    }
    return b;
}

class AudioPlatform : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        AudioSystem::UseSilent();
        AudioListener::SetVolume(1);
        silent = AudioSystem::Silent();
        ASSERT_NE(silent, nullptr);
    }
    void TearDown() override {
        // A test may leave the mixer in use or the backend shut down, so the silent one is
        // selected again before the engine goes.
        AudioSystem::UseSilent();
        vqtest::EngineTest::TearDown();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    SilentAudio* silent = nullptr;
};
} // namespace

TEST(AudioClipFile, ReadsPcmWavAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        float length;
    };
    // Lengths follow from the bytes: 8-bit stereo at 4000 Hz uses 8000 bytes a second, so 2000
    // last 0.25 s. The short file claims 4000 bytes, or 2 s, but its 1000 bytes hold 500 samples
    // and play for 0.5 s.
    const std::vector<Case> cases = {
        {"16-bit mono", Wav(1, 1, 8000, 16, 16000, 16000), true, 1.0f},
        {"8-bit stereo", Wav(1, 2, 4000, 8, 2000, 2000), true, 0.25f},
        {"a data chunk cut short plays what it has", Wav(1, 1, 1000, 16, 4000, 1000), true, 0.5f},
        {"float samples", Wav(3, 1, 8000, 32, 800, 800), false, 0},
        {"24-bit", Wav(1, 1, 8000, 24, 600, 600), false, 0},
        {"no data chunk", Wav(1, 1, 8000, 16, 0, 0, false), false, 0},
        {"no rate", Wav(1, 1, 0, 16, 100, 100), false, 0},
        {"not RIFF", "RIFX" + Wav(1, 1, 8000, 16, 100, 100).substr(4), false, 0},
        {"cut inside the header", Wav(1, 1, 8000, 16, 100, 100).substr(0, 30), false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav("c", c.bytes);
        EXPECT_EQ(clip != nullptr, c.ok) << c.name;
        // The length is read only when a clip exists, so a wrong refusal is reported by the check
        // above instead of crashing the test.
        if (clip && c.ok) {
            EXPECT_NEAR(clip->Length(), c.length, 1e-4f) << c.name;
        }
    }
}

TEST_F(AudioPlatform, AClipPlaysForItsLengthInUnscaledTimeAndALoopGoesOn) {
    AudioSource* once = Source(Clip("once", 0.5f));
    AudioSource* looped = Source(Clip("loop", 0.5f), true);
    once->Play();
    looped->Play();
    Time::SetTimeScale(0);  // sound does not follow the game's time scale
    Step(20);               // 0.33 s
    EXPECT_TRUE(once->IsPlaying());
    Step(12);               // 0.53 s
    Time::SetTimeScale(1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    // Another 120 frames are 2 s, four times the clip's length. Going round again does not count
    // as a start, so "loop" appears once in the list below.
    Step(120);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_EQ(silent->Started(), (std::vector<std::string>{"once", "loop"}));
}

TEST_F(AudioPlatform, PauseKeepsThePlaceAndPlayStartsOver) {
    AudioSource* s = Source(Clip("c", 0.5f));
    s->Play();
    Step(15);  // 0.25 s played
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // Two seconds pass while paused, far longer than the clip, and none of it may count as played.
    Step(120);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    // With the first 15 frames this makes 29, or 0.48 s, just short of the end. Two more make 31,
    // or 0.52 s, and the clip is over.
    Step(14);
    EXPECT_TRUE(s->IsPlaying());
    Step(2);  // 0.25 s more in all
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());

    s->Play();
    int first = s->Voice();
    Step(20);
    s->Play();
    EXPECT_NE(s->Voice(), first);
    EXPECT_EQ(silent->Find(first), nullptr);  // the earlier voice was stopped
    // 45 frames, or 0.75 s, have passed since the first Play, but only 25, or 0.42 s, since the
    // second. The 0.5 s clip can still be playing only if it started over.
    Step(25);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioPlatform, GroupAndListenerVolumesScaleWhatIsHeard) {
    // Both groups have the master as parent, so a change to one leaves the other alone and a
    // change to the master reaches both.
    auto master = std::make_shared<AudioMixerGroup>("Master");
    auto music = std::make_shared<AudioMixerGroup>("BGM", master);
    auto effects = std::make_shared<AudioMixerGroup>("SE", master);
    AudioSource* m = Source(Clip("m", 5), true);
    m->outputAudioMixerGroup = music;
    m->volume = 0.5f;
    AudioSource* e = Source(Clip("e", 5));
    e->outputAudioMixerGroup = effects;
    m->Play();
    e->Play();
    EXPECT_FLOAT_EQ(silent->Audible(m->Voice()), 0.5f);
    EXPECT_FLOAT_EQ(silent->Audible(e->Voice()), 1.0f);

    // A playing voice follows its groups at once.
    music->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->Audible(m->Voice()), 0.25f);
    EXPECT_FLOAT_EQ(silent->Audible(e->Voice()), 1.0f);
    // For the music, 0.5 from the source times 0.5 from its group times 0.8 from the master gives
    // 0.2. The effect has only the master's 0.8.
    master->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(silent->Audible(m->Voice()), 0.2f);
    EXPECT_FLOAT_EQ(silent->Audible(e->Voice()), 0.8f);
    EXPECT_FLOAT_EQ(e->OutputVolume(), 0.8f);

    // The listener silences everything; the voices keep playing.
    AudioListener::SetVolume(0);
    EXPECT_TRUE(m->IsPlaying());
    EXPECT_EQ(silent->Audible(m->Voice()), 0.0f);
    EXPECT_EQ(silent->Audible(e->Voice()), 0.0f);
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(silent->Audible(e->Voice()), 0.8f);
    // A new backend keeps the listener's volume.
    AudioListener::SetVolume(0);
    AudioSystem::UseSilent();
    EXPECT_EQ(AudioSystem::Silent()->MasterVolume(), 0.0f);
    AudioListener::SetVolume(1);
}

TEST_F(AudioPlatform, ASourceSwitchedOffStopsAndDoesNotStart) {
    LogCapture logs;
    AudioSource* s = Source(Clip("c", 5));
    s->Play();
    ASSERT_TRUE(s->IsPlaying());
    // Switching the object off ends the voice at once, without waiting for a frame. A Play while
    // it is off is refused with a log message.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(logs.Contains("switched off"));
    // The object is switched on again first, so that the missing clip is the one reason left for
    // not playing.
    s->gameObject()->SetActive(true);
    s->clip = nullptr;
    s->Play();  // nothing to play
    EXPECT_FALSE(s->IsPlaying());
    // A destroyed source leaves no voice behind.
    AudioSource* t = Source(Clip("t", 5));
    t->Play();
    int voice = t->Voice();
    Engine::Destroy(t->gameObject());
    Step();
    EXPECT_EQ(silent->Find(voice), nullptr);
}

TEST_F(AudioPlatform, TheMixerBackendTakesTheSameCalls) {
    // SDL's dummy device: the test needs no sound card and makes no noise.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // UseMixer returns false when no device can be opened. The test is then skipped, because that
    // depends on the machine.
    if (!AudioSystem::UseMixer()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    EXPECT_STREQ(AudioSystem::Backend().Name(), "SDL2_mixer");
    // Silent returns null while another backend is in use, so callers can also use it to tell
    // which kind is active.
    EXPECT_EQ(AudioSystem::Silent(), nullptr);
    AudioSource* s = Source(Clip("long", 30), false);
    s->Play();
    ASSERT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_TRUE(s->IsPaused());
    EXPECT_FALSE(s->IsPlaying());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    AudioListener::SetVolume(0.5f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    // Shut down while a sound is playing. The silent backend takes over, and the source must
    // report that it has stopped instead of relying on a voice of the old backend.
    AudioSystem::Shutdown();
    EXPECT_NE(AudioSystem::Silent(), nullptr);
    EXPECT_FALSE(s->IsPlaying());
    AudioListener::SetVolume(1);
}

TEST_F(AudioPlatform, WithoutASoundDeviceTheGameSaysOnceItPlaysSilentAndTheTerminalStaysClean) {
    // A device that does not exist: the sound stack below SDL complains on stderr.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "vq-no-such-device", 1);
    // A writable array is needed because mkstemp replaces the X's with the name it chose.
    char path[] = "/tmp/vq-stderr-XXXXXX";
    const int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    // Text already buffered goes to the terminal now, before stderr is pointed at the file. The
    // flush after the attempt likewise sends its output to the file before stderr is restored.
    std::fflush(stderr);
    // This duplicate is the way back to the real stderr once descriptor 2 has been redirected.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    bool opened = true;
    {
        LogCapture log;
        opened = AudioSystem::UseMixer();
        if (!opened) {
            // The two counts together allow a single "audio:" line, the one that says the game
            // plays silent.
            EXPECT_EQ(log.Count("plays silent"), 1);
            EXPECT_EQ(log.Count("audio:"), 1);
        }
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    const std::string printed = FileSystem::ReadFile(path).value_or("");
    ::unlink(path);
    ::unsetenv("AUDIODEV");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // GTEST_SKIP returns from the test, so it waits until stderr, the environment and the
    // temporary file have been put in order.
    if (opened) GTEST_SKIP() << "a device opened after all";
    EXPECT_NE(AudioSystem::Silent(), nullptr);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(GeneratedSounds, EveryClipIsThereShortAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        auto a = static_cast<Audio>(i);
        auto clip = AudioClip::Load(AudioManager::ClipName(a));
        ASSERT_NE(clip, nullptr) << AudioManager::ClipName(a) << " under " << FileSystem::AssetRoot();
        // The music must last more than 10 s, while effects must lie between 0.05 and 1.5 s, which
        // catches both empty and overlong files.
        if (a == Audio::BgmGame) {
            EXPECT_GT(clip->Length(), 10.0f);
        } else {
            EXPECT_GT(clip->Length(), 0.05f) << clip->Name();
            EXPECT_LT(clip->Length(), 1.5f) << clip->Name();
        }
        // insert reports false when the same bytes are already in the set, so two sounds generated
        // with identical content fail here.
        EXPECT_TRUE(seen.insert(clip->Bytes()).second) << clip->Name() << " sounds like another";
    }
    LogCapture logs;
    EXPECT_EQ(AudioClip::Load("no_such_sound"), nullptr);
    EXPECT_TRUE(logs.Contains("no sound file"));
}
