#pragma once
// Sound: clips, output groups, sources and the listener volume, over one backend chosen at start-up
// (SDL2_mixer with a window, a silent one headless and in tests; both take the same calls).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace Platform {

// A PCM WAV sound. The file's bytes stay with the clip; each backend decodes them its own way.
class AudioClip {
public:
    // "<asset root>/sounds/<name>.wav"; null (and a log line) when missing or unreadable.
    // Clips are shared while anything holds them.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Null when the bytes are not a PCM WAV file of 8 or 16 bits.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, std::string bytes);
    // A 16-bit mono WAV file of these samples.
    static std::string EncodeWav(const std::vector<std::int16_t>& samples, int frequency);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    const std::string& Bytes() const { return bytes_; }
    // Unique for the run; backends key their decoded copies by it.
    unsigned Id() const { return id_; }

private:
    std::string name_;
    std::string bytes_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    unsigned id_ = 0;
};

// An output group: its volume multiplies those of the sources routed to it and of its child groups.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr)
        : name_(std::move(name)), parent_(std::move(parent)) {}
    const std::string& Name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }
    float Volume() const { return volume_; }
    // 0..1; sources that play now follow at once.
    void SetVolume(float volume);
    // This group's volume times its parents'.
    float EffectiveVolume() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volume_ = 1;
};

// Plays one clip at a time into an output group.
class AudioSource : public Behaviour {
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<AudioSource>(*this); }

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;
    bool loop = false;

    // From the beginning, also when already playing or paused.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding now: false when stopped, paused or at the end of a clip that does not loop.
    bool IsPlaying() const;
    bool IsPaused() const;
    // The source's volume times its groups' (the listener volume applies on top).
    float OutputVolume() const;
    // The backend's voice, 0 when none (tests).
    int Voice() const { return voice_; }

    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class AudioSystem;
    int voice_ = 0;
};

// The one listener: its volume scales everything heard.
class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);
};

// What the sources play through.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Returns a voice id, or 0 when the clip cannot be played.
    virtual int Start(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Playing or paused (not yet stopped or ended).
    virtual bool IsActive(int voice) const = 0;
    virtual bool IsPaused(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing but keeps every voice's state, timed by the engine's unscaled clock, so tests can
// see what would be heard.
class SilentAudio : public AudioBackend {
public:
    struct VoiceState {
        std::string clip;
        bool loop = false;
        float volume = 1;
        float length = 0;
        bool paused = false;
        bool stopped = false;
        double startedAt = 0;  // unscaled seconds
        double playedBeforePause = 0;
    };

    const char* Name() const override { return "silent"; }
    int Start(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsActive(int voice) const override;
    bool IsPaused(int voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }

    float MasterVolume() const { return master_; }
    const VoiceState* Find(int voice) const;
    // How loud a voice would be heard now: 0 unless it sounds, else its volume times the master volume.
    float Audible(int voice) const;
    // Clip names in the order they were started.
    const std::vector<std::string>& Started() const { return started_; }
    void ClearStarted() { started_.clear(); }

private:
    double Played(const VoiceState& v) const;
    std::map<int, VoiceState> voices_;
    std::vector<std::string> started_;
    float master_ = 1;
    int next_ = 1;
};

class AudioSystem {
public:
    // The backend in use; the silent one until another is chosen.
    static AudioBackend& Backend();
    static void UseSilent();
    // Opens the audio device through SDL2_mixer; false (staying silent) when it cannot.
    static bool UseMixer();
    // The silent backend when it is the one in use, else null.
    static SilentAudio* Silent();
    // Closes the device and goes back to silence.
    static void Shutdown();

private:
    friend class AudioSource;
    friend class AudioMixerGroup;
    friend class AudioListener;
    static void Install(std::unique_ptr<AudioBackend> backend, bool announce);
    static void RefreshVolumes();
    static std::vector<AudioSource*>& Sources();
};

} // namespace Platform
