#pragma once

#include "COMMON/INFORMATION/game_audio_configuration.h"
#include "COMMON/INFORMATION/game_gameplay_configuration.h"
#include "COMMON/INFORMATION/game_joypad_configuration.h"
#include "COMMON/INFORMATION/game_video_configuration.h"

// The player's options, one singleton: the audio, video, joypad and gameplay groups.
class GAME_CONFIGURATION : public META_COUNTED_OBJECT
{
public:
    // Every group with its defaults.
    GAME_CONFIGURATION() = default;

    // Returns the singleton, creating it with the defaults on first use.
    static GAME_CONFIGURATION *GetInstance();
    // Releases the singleton; the next GetInstance makes a new one.
    static void RemoveInstance();

    GAME_AUDIO_CONFIGURATION AudioConfiguration;
    GAME_VIDEO_CONFIGURATION VideoConfiguration;
    GAME_JOYPAD_CONFIGURATION JoypadConfiguration;
    GAME_GAMEPLAY_CONFIGURATION GameplayConfiguration;

    META_DECLARE_CLASS()
    // Adds the four groups in the order audio, video, joypad, gameplay.
    static void RegisterMetaMembers(META_TYPE &type);
};
