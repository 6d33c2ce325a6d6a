#pragma once

#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound_effect.h"

// What a fade does: towards full volume, or towards silence.
enum AUDIO_FADE_KIND
{
    AUDIO_FADE_KIND_In = 0,
    AUDIO_FADE_KIND_Out = 1
};

// What a fade-out does on reaching silence.
enum AUDIO_FADE_END_ACTION
{
    AUDIO_FADE_END_ACTION_Stop = 0,
    AUDIO_FADE_END_ACTION_Pause = 1,
    AUDIO_FADE_END_ACTION_RewindAndPause = 2
};

// A fade of a sound's volume in or out over a duration, from whatever volume it starts at.
class AUDIO_FADE_EFFECT : public AUDIO_SOUND_EFFECT
{
public:
    AUDIO_FADE_EFFECT();

    // Sets the duration, the kind (AUDIO_FADE_KIND) and the end action (AUDIO_FADE_END_ACTION).
    void Initialize(const PRIMITIVE_TIME &duration, INT32 fade_kind, INT32 end_action);
    // Moves the volume one step; a fade-out that reaches silence carries out its end action
    // and leaves; any fade leaves once its duration has passed.
    bool Apply(AUDIO_SOUND &sound, const PRIMITIVE_TIME &step) override;

    PRIMITIVE_TIME Duration;
    PRIMITIVE_TIME ElapsedTime;
    INT32 FadeKind;
    REAL32 VolumeRate; // volume change per second; 0 until the first application
    INT32 EndAction;

    META_DECLARE_CLASS()
};
