/*
 * Moves a sound's volume by a fixed rate at each Apply, which AUDIO_SOUND::Update calls until it
 * answers false. The rate is worked out at the first Apply, when the starting volume is known.
 */
#include "MEDIA/COMMON/AUDIO/SOUND/audio_fade_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

AUDIO_FADE_EFFECT::AUDIO_FADE_EFFECT() : FadeKind(AUDIO_FADE_KIND_In), VolumeRate(0.0f), EndAction(0)
{
}

// Leaves VolumeRate and ElapsedTime alone, so it belongs before the first Apply.
void AUDIO_FADE_EFFECT::Initialize(const PRIMITIVE_TIME &duration, INT32 fade_kind, INT32 end_action)
{
    Duration = duration;
    FadeKind = fade_kind;
    EndAction = end_action;
}

bool AUDIO_FADE_EFFECT::Apply(AUDIO_SOUND &sound, const PRIMITIVE_TIME &step)
{
    const REAL32 duration = Duration.GetSecondCount();
    if (VolumeRate == 0.0f)
    {
        // A fade of no duration gets there at once.
        const REAL32 rate = duration > 0.0f ? 1.0f / duration : 1.0e30f;
        // A fade-in rises at the full-range rate: over 2 s it gains 0.5 per second, so from 0.5 it
        // is full after 1 s. A fade-out scales by the volume: from 0.5 it loses 0.25 per second
        // and takes the whole 2 s.
        if (FadeKind == AUDIO_FADE_KIND_In)
            VolumeRate = rate;
        else if (FadeKind == AUDIO_FADE_KIND_Out)
            VolumeRate = -rate * sound.GetVolume();
    }
    REAL32 volume = step.GetSecondCount() * VolumeRate + sound.GetVolume();
    volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    sound.SetVolume(volume);
    ElapsedTime += step;
    if (FadeKind == AUDIO_FADE_KIND_Out && (!sound.HasChannel() || sound.GetVolume() == 0.0f))
    {
        if (EndAction == AUDIO_FADE_END_ACTION_Stop)
            sound.Stop();
        else if (EndAction == AUDIO_FADE_END_ACTION_Pause)
            sound.Pause();
        else if (EndAction == AUDIO_FADE_END_ACTION_RewindAndPause)
        {
            sound.SetTime(PRIMITIVE_TIME(0.0f));
            sound.Pause();
        }
        return false;
    }
    return ElapsedTime.GetSecondCount() < duration;
}

META_DEFINE_NAMED_CLASS(AUDIO_FADE_EFFECT, "AUDIO_FADE_EFFECT")
