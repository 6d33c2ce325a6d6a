#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// "Audio": plays a commented sound, with its subtitles.
class GAME_LESSON_STEP_AUDIO : public GAME_LESSON_STEP
{
public:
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

    META_DECLARE_CLASS()
};
