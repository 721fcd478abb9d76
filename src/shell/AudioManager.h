#pragma once
// Owns every sound source: plays sounds by name and keeps exactly one music track playing.
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "platform/Audio.h"

// The sounds; the value is the index into the manager's source list.
enum class Audio {
    SeAllButton = 0,
    BgmGame = 1,
    se_esa = 2,
    se_esainhaus = 3,
    se_hoeru = 4,
    se_naderu = 5,
    se_nakigoe = 6,
    se_page = 7,
    se_shear1 = 8,
    se_shear2 = 9,
    se_shear3 = 10,
    se_taberu = 11,
    se_whistle = 12,
    se_new_egg = 13,
    se_new_fish_food = 14,
    se_new_iem_use = 15,
};

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    using SourceList = std::vector<Platform::Ref<Platform::AudioSource>>;

    // Scene data: element k plays Audio value k.
    SourceList audioSourceList;
    // A source routed to this group is music; any other is an effect.
    std::shared_ptr<Platform::AudioMixerGroup> mixerBgmGroup;
    // The rest of the routing, held as scene references only.
    std::shared_ptr<Platform::AudioMixerGroup> mixerMasterGroup;
    std::shared_ptr<Platform::AudioMixerGroup> mixerSeGroup;
    std::shared_ptr<Platform::AudioMixerGroup> mixerVoiceGroup;
    Platform::Ref<Platform::AudioSource> playingBgmAudioSource;

    // Each returns the affected source, or null (playing nothing) without a manager or source.
    // Music replaces music; asking for the music that plays does not restart it.
    static Platform::AudioSource* Play(Audio name);
    // Starts a source without stopping the music that plays.
    static Platform::AudioSource* PlayResume(Audio name);
    // Plays only when that source is not playing already.
    static Platform::AudioSource* PlayLoop(Audio name);
    static Platform::AudioSource* Stop(Audio name);
    static Platform::AudioSource* Pause(Audio name);
    // The live manager's list; null without a manager or when the list is empty.
    static SourceList* AudioSourceList();

    // The title's sound start: the listener volume from the sound switch, then the title music.
    static void TitleSoundStart();

    // The manager's object with a source per sound, its clips and its routing (a scene's data).
    static Platform::GameObject* Create();
    // The clip's file name of a sound.
    static const char* ClipName(Audio name);

private:
    static Platform::AudioSource* SourceOf(Audio name);
    bool IsMusic(const Platform::AudioSource& source) const {
        return mixerBgmGroup && source.outputAudioMixerGroup == mixerBgmGroup;
    }
};
