/*
 * Creates one audio source per sound and plays them by enum value through static calls. A call
 * finds its source through the live manager's list and gives null when either is absent. Play also
 * remembers the current music track, which is how a new track knows what to stop; effects leave
 * that memory untouched.
 */
#include "shell/AudioManager.h"

#include "data/UserSave.h"
#include "platform/Engine.h"

using Platform::AudioSource;

namespace {
// The order must match the Audio enum, since Create and ClipName index this table by enum value. A
// new sound needs an entry in both at the same position.
constexpr const char* kClipNames[] = {
    "SeAllButton", "BgmGame",   "se_esa",    "se_esainhaus", "se_hoeru",   "se_naderu",        "se_nakigoe",    "se_page",
    "se_shear1",   "se_shear2", "se_shear3", "se_taberu",    "se_whistle", "se_new_egg", "se_new_fish_food", "se_new_iem_use",
};
constexpr int kSoundCount = sizeof(kClipNames) / sizeof(kClipNames[0]);
} // namespace

const char* AudioManager::ClipName(Audio name) {
    int i = static_cast<int>(name);
    return i >= 0 && i < kSoundCount ? kClipNames[i] : "";
}

AudioManager::SourceList* AudioManager::AudioSourceList() {
    if (!Platform::Engine::Exists()) return nullptr;
    AudioManager* m = Instance();
    if (!m || m->audioSourceList.empty()) return nullptr;
    return &m->audioSourceList;
}

AudioSource* AudioManager::SourceOf(Audio name) {
    SourceList* list = AudioSourceList();
    if (!list) return nullptr;
    // A negative value turns into a huge one as size_t, so the single comparison below rejects it
    // along with values past the end.
    auto i = static_cast<size_t>(name);
    if (i >= list->size()) return nullptr;
    return (*list)[i].Get();
}

AudioSource* AudioManager::Play(Audio name) {
    AudioSource* source = SourceOf(name);
    if (!source) return nullptr;
    AudioManager* m = Instance();
    AudioSource* music = m->playingBgmAudioSource.Get();
    // Only running music is left alone; music that was stopped or paused starts again.
    if (source != music || !source->IsPlaying()) {
        // An effect comes here on each call, even while it is still sounding; only the remembered
        // music track is skipped while it plays.
        source->Play();
        // The last test matters when the remembered track had been stopped and is asked for again:
        // without it the track would start and be stopped at once.
        if (m->IsMusic(*source) && music && music != source) music->Stop();
    }
    if (m->IsMusic(*source)) m->playingBgmAudioSource = source;
    return source;
}

AudioSource* AudioManager::PlayResume(Audio name) {
    AudioSource* source = SourceOf(name);
    if (!source) return nullptr;
    source->Play();
    AudioManager* m = Instance();
    if (m->IsMusic(*source)) m->playingBgmAudioSource = source;
    return source;
}

AudioSource* AudioManager::PlayLoop(Audio name) {
    AudioSource* source = SourceOf(name);
    // Null here means either that there is no source or that it is already playing, so a caller
    // can't tell the two apart by the result.
    if (!source || source->IsPlaying()) return nullptr;
    return Play(name);
}

AudioSource* AudioManager::Stop(Audio name) {
    AudioSource* source = SourceOf(name);
    // The remembered music stays set after a stop; Play checks IsPlaying as well, so the same
    // track can start again.
    if (source) source->Stop();
    return source;
}

AudioSource* AudioManager::Pause(Audio name) {
    AudioSource* source = SourceOf(name);
    if (source) source->Pause();
    return source;
}

void AudioManager::TitleSoundStart() {
    // A stored value of 1 mutes the listener and any other value gives full volume. It is set
    // before the music starts, so a muted game doesn't let the first notes through.
    Platform::AudioListener::SetVolume(UserSave::SoundVolume.Get() == 1 ? 0.0f : 1.0f);
    Play(Audio::BgmGame);
}

Platform::GameObject* AudioManager::Create() {
    using Platform::AudioMixerGroup;
    Platform::GameObject* obj = Platform::GameObject::Create("AudioManager");
    auto* m = obj->AddComponent<AudioManager>();
    // Made first because the other three groups take it as their parent.
    m->mixerMasterGroup = std::make_shared<AudioMixerGroup>("Master");
    m->mixerBgmGroup = std::make_shared<AudioMixerGroup>("BGM", m->mixerMasterGroup);
    m->mixerSeGroup = std::make_shared<AudioMixerGroup>("SE", m->mixerMasterGroup);
    m->mixerVoiceGroup = std::make_shared<AudioMixerGroup>("Voice", m->mixerMasterGroup);
    for (int i = 0; i < kSoundCount; ++i) {
        auto name = static_cast<Audio>(i);
        Platform::GameObject* child = Platform::GameObject::Create(kClipNames[i], obj);
        auto* source = child->AddComponent<AudioSource>();
        source->clip = Platform::AudioClip::Load(kClipNames[i]);
        if (name == Audio::BgmGame) {
            // This routing is what makes a source music for IsMusic; in another group the track
            // would be treated as an effect and never remembered or replaced.
            source->outputAudioMixerGroup = m->mixerBgmGroup;
            source->loop = true;
            source->volume = 0.7f;
        } else if (name == Audio::se_hoeru || name == Audio::se_nakigoe) {
            source->outputAudioMixerGroup = m->mixerVoiceGroup;
        } else {
            source->outputAudioMixerGroup = m->mixerSeGroup;
        }
        // Appended in enum order, which SourceOf relies on: Audio value 4 must find its source at
        // index 4.
        m->audioSourceList.emplace_back(source);
    }
    return obj;
}
