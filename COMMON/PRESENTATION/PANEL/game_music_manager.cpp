/*
 * Plays one music at a time by holding a sound and its name together; PlayMusic compares names to
 * decide whether the current sound is stopped and another started.
 */
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

META_DEFINE_NAMED_CLASS(GAME_MUSIC_MANAGER, "GAME_MUSIC_MANAGER")

GAME_MUSIC_MANAGER &GAME_MUSIC_MANAGER::GetInstance()
{
    static const COUNTED_REF_TO_<GAME_MUSIC_MANAGER> instance(new GAME_MUSIC_MANAGER);
    return *instance.Get();
}

void GAME_MUSIC_MANAGER::PlayMusic(const PRIMITIVE_NAME &name)
{
    if (name == MusicName)
        return;
    if (!Music.IsNull())
        Music->Stop();
    MusicName = name;
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    Music = audio != nullptr ? audio->StartSound(name) : AUDIO_SOUND_REF();
}

void GAME_MUSIC_MANAGER::PlayMainMenuMusic()
{
    static const PRIMITIVE_NAME main_menu_music("main_menu_music");
    PlayMusic(main_menu_music);
}

void GAME_MUSIC_MANAGER::StopMusic()
{
    if (Music.IsNull())
        return;
    Music->Stop();
    Music.Reset();
    // The name goes too, or the next PlayMusic of the same name would return early and stay
    // silent.
    MusicName = PRIMITIVE_NAME();
}
