#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

// The menu music: at most one sound at a time, not started again while the same music is asked
// for, even once it has ended.
class GAME_MUSIC_MANAGER : public META_COUNTED_OBJECT
{
public:
    // No music, no name.
    GAME_MUSIC_MANAGER() = default;
    // Stops nothing: the sound list keeps what still plays.
    ~GAME_MUSIC_MANAGER() override = default;

    // The manager, made on first use and kept for the whole run.
    static GAME_MUSIC_MANAGER &GetInstance();

    // Nothing for the name asked last; otherwise stops the music, keeps the name and starts the
    // sound of the name from the active banks (none when no bank defines it).
    void PlayMusic(const PRIMITIVE_NAME &name);
    // PlayMusic of "main_menu_music".
    void PlayMainMenuMusic();
    // With a music: stops and drops it and forgets its name. Without one, nothing changes.
    void StopMusic();

    // The sound last started; null when none.
    AUDIO_SOUND *GetMusic() const { return Music.Get(); }
    // The name last asked for; empty when none.
    const PRIMITIVE_NAME &GetMusicName() const { return MusicName; }

    META_DECLARE_CLASS()

private:
    AUDIO_SOUND_REF Music;
    PRIMITIVE_NAME MusicName;
};
