#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

// "Audio": plays a commented sound, with its subtitles.
class GAME_LESSON_STEP_AUDIO : public GAME_LESSON_STEP
{
public:
    // No sample, no subtitle.
    GAME_LESSON_STEP_AUDIO();
    // Stops the sound.
    ~GAME_LESSON_STEP_AUDIO() override;

    // Tells whether the sound has finished and the subtitle time has run.
    bool IsFinished() override;
    // Plays the sound from its start, the subtitle time the sound's length when it is 0.
    void Start() override;
    // Stops the sound and hides the subtitle.
    void Finish() override;
    // Shows the subtitle line of the elapsed time; hides it once the sound has finished.
    void Update(const PRIMITIVE_TIME &step) override;

    // Names the streamed sample after the sound and loads it.
    void LoadSample();
    // Collects the subtitle lines: the lesson dictionary's texts of "<sound>_0", "<sound>_1" ...
    // up to the first empty one.
    void CollectSubtitles();

    // Plays a new sound of the sample through the audio system.
    virtual void PlaySound();
    // Stops the sound playing.
    virtual void StopSound();
    // Tells whether the sound has finished; true without one.
    virtual bool IsSoundFinished() const;
    // Returns the sample's length.
    virtual PRIMITIVE_TIME GetSoundLength() const;

    // The sound's name.
    PRIMITIVE_TEXT SoundName;
    // The same name as a name.
    PRIMITIVE_NAME SoundKey;
    // Whether a press may end it.
    bool ItIsInterruptible = false;
    // Whether it shows subtitles.
    bool ItIsSubtitled = false;
    // Seconds the subtitles take; 0 for the sound's own length.
    REAL32 SubtitleDuration = 0.0f;
    // The streamed sample of the sound.
    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> Sample;
    // The sound playing, null when none.
    AUDIO_SOUND_REF Sound;
    // The subtitle lines, in order.
    PRIMITIVE_ARRAY_OF_<FOREIGN_TEXT> SubtitleArray;
    // Time since the start.
    PRIMITIVE_TIME Elapsed;
    // The subtitle line shown, -1 for none.
    INT32 ShownLineIndex = -1;

    META_DECLARE_CLASS()
};
