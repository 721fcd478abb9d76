/*
 * Plays WAV clips for sources through one replaceable backend, either SDL2_mixer or a silent one
 * that just keeps time. AudioSource::Play hands its clip to the backend and keeps the voice number
 * it gets back, which later calls use to stop, pause or query the sound. Loudness has two stages:
 * the source's volume times its groups' goes to the voice, and the listener volume goes to the
 * backend as master. Sources enter themselves in a shared list, so a group change can reach
 * running voices and a backend change can clear their numbers.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {
namespace {

// Counts from 1, so no clip made by FromWav shares the 0 that a default-constructed clip carries.
unsigned NextClipId() {
    static unsigned next = 0;
    return ++next;
}

// Little-endian, as WAV stores numbers: 44 AC 00 00 gives 0xAC44 = 44100. There is no bounds
// check, so the caller must know that four bytes follow `at`. The top byte is widened to unsigned
// first because shifting a plain int by 24 could run into its sign bit.
std::uint32_t ReadU32(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t ReadU16(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PutU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Kept outside the backend so the value outlives a change of backend; Install hands it to the new
// one.
float& ListenerVolume() {
    static float v = 1;
    return v;
}

// The sound stack below SDL (ALSA, PulseAudio clients) prints its own error lines straight to
// the terminal while a device is looked for; they are kept out for that time. Ours go to the log.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed before the switch so text already buffered still reaches the real stderr; the
        // destructor flushes again so text buffered meanwhile goes to /dev/null and not to the
        // terminal.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Without a saved descriptor the constructor left stderr alone, so there is nothing to put
        // back.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void SdlLogToOurs(void*, int, SDL_LogPriority priority, const char* message) {
    if (priority >= SDL_LOG_PRIORITY_ERROR) Log::Error(std::string("audio: ") + message);
    else if (priority >= SDL_LOG_PRIORITY_WARN) Log::Warning(std::string("audio: ") + message);
}

// SDL2_mixer: one channel per voice; the channel's volume is the voice's, the master volume on top.
class MixerAudio : public AudioBackend {
public:
    // Null, with why in `why`, when no device can be opened.
    static std::unique_ptr<MixerAudio> Open(std::string& why) {
        SDL_LogSetOutputFunction(&SdlLogToOurs, nullptr);
        // Lasts until Open returns, so the failure paths restore stderr too.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            why = Mix_GetError();
            // No MixerAudio exists yet whose destructor would undo the SDL_InitSubSystem above, so
            // it is undone here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto m = std::unique_ptr<MixerAudio>(new MixerAudio());
        // Sized by what the mixer reports rather than by kChannels, so the table's indexes match
        // real channel numbers.
        m->channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
        return m;
    }
    ~MixerAudio() override {
        // The order matters: channels are halted before the chunks they read from are freed, and
        // the device closes last. Chunks that failed to decode are null entries, which
        // Mix_FreeChunk accepts.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "SDL2_mixer"; }

    int Start(const AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return 0;
        // Channel -1 lets the mixer pick a free one. The loop argument counts repeats after the
        // first pass: 0 plays once, -1 repeats without end.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= static_cast<int>(channels_.size())) {
            Log::Warning("audio: no free channel for " + clip.Name());
            return 0;
        }
        int voice = next_++;
        // Overwrites the number of a voice that ended on this channel, so from here on ChannelOf
        // no longer finds the old one.
        channels_[ch] = voice;
        Mix_Volume(ch, Level(volume));
        return voice;
    }
    void Stop(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            channels_[ch] = 0;
        }
    }
    void Pause(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, Level(volume));
    }
    bool IsActive(int voice) const override { return ChannelOf(voice) >= 0; }
    bool IsPaused(int voice) const override {
        int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Paused(ch);
    }
    void SetMasterVolume(float volume) override { Mix_MasterVolume(Level(volume)); }

private:
    static constexpr int kChannels = 32;
    MixerAudio() = default;
    // Adding 0.5 rounds to the nearest step instead of cutting off: 0.7 * 128 = 89.6 becomes 90,
    // not 89.
    static int Level(float v) { return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

    // A channel still holding this voice: it was started there and has not ended.
    int ChannelOf(int voice) const {
        // 0 marks a free channel in the table, so searching for it would match one; it must stay
        // "no voice". Mix_Playing also counts paused channels, which is why a paused voice stays
        // active.
        if (voice <= 0) return -1;
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        return -1;
    }
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        auto it = chunks_.find(clip.Id());
        if (it != chunks_.end()) return it->second;
        // The stream reads the clip's bytes in place. That is enough, since Mix_LoadWAV_RW decodes
        // into memory of its own before returning, and its second argument makes it close the
        // stream.
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Log::Error("audio: the mixer cannot decode " + clip.Name() + ": " + Mix_GetError());
        // A failure is stored as null as well, so a bad clip is decoded and logged once per
        // backend and later starts just return 0.
        chunks_[clip.Id()] = chunk;
        return chunk;
    }

    std::map<unsigned, Mix_Chunk*> chunks_;
    std::vector<int> channels_;  // voice per channel, 0 = free
    int next_ = 1;
};

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentAudio>();
    return b;
}

} // namespace

// ---- AudioClip ----

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    std::string path = FileSystem::Join(FileSystem::Join(FileSystem::AssetRoot(), "sounds"), name + ".wav");
    // The cache holds weak pointers and does not keep clips alive. An expired or new entry locks
    // to null and falls through to reading the file; failed loads are not remembered, so the next
    // call tries again.
    if (auto hit = cache[path].lock()) return hit;
    auto bytes = FileSystem::ReadFile(path);
    if (!bytes) {
        Log::Error("audio: no sound file " + path);
        return nullptr;
    }
    auto clip = FromWav(name, std::move(*bytes));
    if (!clip) {
        Log::Error("audio: not a PCM WAV file: " + path);
        return nullptr;
    }
    cache[path] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::string bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return nullptr;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::uint32_t dataSize = 0;
    bool haveFmt = false, haveData = false;
    // Each chunk is a four-byte id, a four-byte size and a body. Unknown chunks are stepped over,
    // so "fmt " and "data" may come in either order with others between them.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // Compared with the bytes left rather than by adding to `body`; the loop condition has
        // already ensured that `body` is within the file, so the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            // A data chunk cut short still plays what it has.
            if (id != "data") return nullptr;
            size = static_cast<std::uint32_t>(bytes.size() - body);
        }
        if (id == "fmt " && size >= 16) {
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            dataSize = size;
            haveData = true;
        }
        // RIFF pads odd chunks to an even length: a body of 5 bytes is followed by one filler
        // byte, so the step is 6.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData || format != 1 || channels < 1 || channels > 2 || rate <= 0 ||
        (bits != 8 && bits != 16))
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->bytes_ = std::move(bytes);
    clip->frequency_ = rate;
    clip->channels_ = channels;
    // Bytes to frames to seconds: 88200 bytes of 16-bit stereo at 44100 Hz are 88200 / 4 = 22050
    // frames, or 0.5 s.
    clip->length_ = static_cast<float>(double(dataSize) / (channels * (bits / 8)) / rate);
    clip->id_ = NextClipId();
    return clip;
}

std::string AudioClip::EncodeWav(const std::vector<std::int16_t>& samples, int frequency) {
    std::string b;
    auto data = static_cast<std::uint32_t>(samples.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples. Three samples give 36 + 6 = 42 in a file of 50 bytes.
    PutU32(b, 36 + data);
    b += "WAVEfmt ";
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, static_cast<std::uint32_t>(frequency));
    PutU32(b, static_cast<std::uint32_t>(frequency) * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    b += "data";
    PutU32(b, data);
    for (std::int16_t s : samples) PutU16(b, static_cast<std::uint16_t>(s));
    return b;
}

// ---- AudioMixerGroup ----

void AudioMixerGroup::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    AudioSystem::RefreshVolumes();
}

// Multiplies up the parent chain: 0.5 inside a parent at 0.5 yields 0.25.
float AudioMixerGroup::EffectiveVolume() const {
    float v = volume_;
    for (const AudioMixerGroup* p = parent_.get(); p; p = p->parent_.get()) v *= p->volume_;
    return v;
}

// ---- AudioSource ----

AudioSource::AudioSource() { AudioSystem::Sources().push_back(this); }

// The voice is deliberately not copied: a clone starts without a sound, as sharing the number
// would let either source stop the other's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), outputAudioMixerGroup(o.outputAudioMixerGroup), volume(o.volume), loop(o.loop) {
    AudioSystem::Sources().push_back(this);
}

AudioSource::~AudioSource() {
    Stop();
    auto& all = AudioSystem::Sources();
    // Must happen before the object is gone, since RefreshVolumes and Install follow these raw
    // pointers.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: cannot play a source that is switched off: " + clip->Name());
        return;
    }
    Stop();
    // Loop and volume are read once here; writing those fields later does not by itself change the
    // running voice. A failed start leaves voice_ at 0.
    voice_ = AudioSystem::Backend().Start(*clip, loop, OutputVolume());
}

void AudioSource::Stop() {
    if (voice_) AudioSystem::Backend().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (voice_) AudioSystem::Backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_) AudioSystem::Backend().Resume(voice_);
}

bool AudioSource::IsPlaying() const {
    auto& b = AudioSystem::Backend();
    // voice_ stays set after a clip runs out, so the backend has to be asked whether the voice
    // still lives.
    return voice_ && b.IsActive(voice_) && !b.IsPaused(voice_);
}

bool AudioSource::IsPaused() const { return voice_ && AudioSystem::Backend().IsPaused(voice_); }

float AudioSource::OutputVolume() const {
    float v = Clamp01(volume);
    if (outputAudioMixerGroup) v *= outputAudioMixerGroup->EffectiveVolume();
    return v;
}

void AudioSource::OnDisabled() { Stop(); }
void AudioSource::OnDestroyed() { Stop(); }

// ---- AudioListener ----

float AudioListener::Volume() { return ListenerVolume(); }

void AudioListener::SetVolume(float volume) {
    ListenerVolume() = Clamp01(volume);
    AudioSystem::Backend().SetMasterVolume(ListenerVolume());
}

// ---- SilentAudio ----

int SilentAudio::Start(const AudioClip& clip, bool loop, float volume) {
    int id = next_++;
    VoiceState v;
    v.clip = clip.Name();
    v.loop = loop;
    v.volume = volume;
    v.length = clip.Length();
    v.startedAt = Time::RealtimeSinceStartup();
    voices_[id] = v;
    started_.push_back(clip.Name());
    return id;
}

void SilentAudio::Stop(int voice) { voices_.erase(voice); }

void SilentAudio::Pause(int voice) {
    auto it = voices_.find(voice);
    // An ended voice must not be paused: the paused flag alone makes IsActive true and would bring
    // it back.
    if (it == voices_.end() || it->second.paused || !IsActive(voice)) return;
    // Taken before the flag is set, because Played returns this very field once the voice is
    // paused.
    it->second.playedBeforePause = Played(it->second);
    it->second.paused = true;
}

void SilentAudio::Resume(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // Moves the start so that the pause does not count. With 2 s played and the clock at 10, the
    // start becomes 8, and at 11 Played gives 3.
    it->second.startedAt = Time::RealtimeSinceStartup() - it->second.playedBeforePause;
}

void SilentAudio::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

double SilentAudio::Played(const VoiceState& v) const {
    return v.paused ? v.playedBeforePause : Time::RealtimeSinceStartup() - v.startedAt;
}

bool SilentAudio::IsActive(int voice) const {
    const VoiceState* v = Find(voice);
    if (!v) return false;
    // Ended voices stay in the map until Stop erases them; the clock alone tells that they are
    // over.
    return v->loop || v->paused || Played(*v) < v->length;
}

bool SilentAudio::IsPaused(int voice) const {
    const VoiceState* v = Find(voice);
    return v && v->paused && IsActive(voice);
}

const SilentAudio::VoiceState* SilentAudio::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

float SilentAudio::Audible(int voice) const {
    const VoiceState* v = Find(voice);
    if (!v || !IsActive(voice) || v->paused) return 0;
    return v->volume * master_;
}

// ---- AudioSystem ----

AudioBackend& AudioSystem::Backend() { return *Current(); }

// The numbers must be cleared because both backends count voices from 1: an old number could
// otherwise name another source's voice in the new backend.
void AudioSystem::Install(std::unique_ptr<AudioBackend> backend, bool announce) {
    // Voices of the old backend end with it.
    for (AudioSource* s : Sources()) s->voice_ = 0;
    Current() = std::move(backend);
    Current()->SetMasterVolume(ListenerVolume());
    if (announce) Log::Message(std::string("audio: ") + Current()->Name());
}

void AudioSystem::UseSilent() {
    Current().reset();
    Install(std::make_unique<SilentAudio>(), true);
}

bool AudioSystem::UseMixer() {
    // The old backend goes first, since a MixerAudio's destructor halts all channels of the
    // process-wide mixer and would silence a newer one. Until Install runs, Current() is null and
    // Backend() must not be called.
    Current().reset();
    std::string why;
    auto mixer = MixerAudio::Open(why);
    if (!mixer) {
        Log::Warning("audio: no sound device (" + why + "); the game plays silent");
        Install(std::make_unique<SilentAudio>(), false);
        return false;
    }
    Install(std::move(mixer), true);
    return true;
}

SilentAudio* AudioSystem::Silent() { return dynamic_cast<SilentAudio*>(Current().get()); }

void AudioSystem::Shutdown() {
    Current().reset();
    // Leaves a working backend behind, so sources that stop or are destroyed afterwards still have
    // one to call.
    Install(std::make_unique<SilentAudio>(), false);
}

void AudioSystem::RefreshVolumes() {
    for (AudioSource* s : Sources())
        if (s->voice_) Backend().SetVolume(s->voice_, s->OutputVolume());
}

std::vector<AudioSource*>& AudioSystem::Sources() {
    static std::vector<AudioSource*> all;
    return all;
}

} // namespace Platform
