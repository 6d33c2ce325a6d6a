/*
 * Plays a voice sample and shows its subtitle lines one after another, sharing the duration
 * equally between them. LoadSample and CollectSubtitles prepare the data and have to run before
 * Start, which plays the sound and resets the clock. Update picks the line from the elapsed time,
 * and the step lasts until both the subtitle time and the sound are over.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_audio.h"

#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cmath>
#include <cstdio>

GAME_LESSON_STEP_AUDIO::GAME_LESSON_STEP_AUDIO() = default;

GAME_LESSON_STEP_AUDIO::~GAME_LESSON_STEP_AUDIO()
{
    if (!Sound.IsNull())
        Sound->Stop();
}

void GAME_LESSON_STEP_AUDIO::LoadSample()
{
    Sample = new AUDIO_PERSISTENT_SAMPLE;
    Sample->Name = PRIMITIVE_NAME(SoundName);
    Sample->Load();
}

void GAME_LESSON_STEP_AUDIO::CollectSubtitles()
{
    SubtitleArray.SetItemCount(0);
    const GAME_LESSON_DICTIONARY &dictionary = GAME_LESSON_DICTIONARY::GetInstance();
    // Looks up the sound name with _0, _1 and so on, and stops at the first empty text: with _0,
    // _1 and _3 defined, only two lines are kept.
    for (INT32 line = 0;; ++line)
    {
        char key[256];
        std::snprintf(key, sizeof(key), "%s_%d", SoundName.GetCharacters(), line);
        const FOREIGN_TEXT &text = dictionary.GetText(PRIMITIVE_NAME(key));
        if (text.GetCharacterCount() == 0)
            break;
        SubtitleArray.AppendItem(text);
    }
}

void GAME_LESSON_STEP_AUDIO::PlaySound()
{
    // Cleared first, so an early return leaves no old sound and IsSoundFinished gives true.
    Sound = nullptr;
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    if (Sample.IsNull() || audio == nullptr)
        return;
    Sound = Sample->Play();
    if (Sound.IsNull())
        return;
    audio->AddSound(Sound.Get());
    Sound->Resume();
}

void GAME_LESSON_STEP_AUDIO::StopSound()
{
    if (!Sound.IsNull())
        Sound->Stop();
}

bool GAME_LESSON_STEP_AUDIO::IsSoundFinished() const
{
    return Sound.IsNull() || Sound->IsFinished();
}

PRIMITIVE_TIME GAME_LESSON_STEP_AUDIO::GetSoundLength() const
{
    return Sample.IsNull() ? PRIMITIVE_TIME() : Sample->GetLength();
}

bool GAME_LESSON_STEP_AUDIO::IsFinished()
{
    // Keeps the step running for the full subtitle time even when the sound is missing or shorter.
    if (SubtitleArray.GetItemCount() > 0 && Elapsed.GetSecondCount() < SubtitleDuration)
        return false;
    return IsSoundFinished();
}

void GAME_LESSON_STEP_AUDIO::Start()
{
    PlaySound();
    // A zero duration takes the sample's length, and the result stays in the field for later
    // starts.
    if (SubtitleArray.GetItemCount() > 0 && SubtitleDuration == 0.0f)
        SubtitleDuration = GetSoundLength().GetSecondCount();
    ShownLineIndex = -1;
    Elapsed = PRIMITIVE_TIME();
}

void GAME_LESSON_STEP_AUDIO::Finish()
{
    StopSound();
    HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Subtitle);
}

void GAME_LESSON_STEP_AUDIO::Update(const PRIMITIVE_TIME &step)
{
    const INT32 line_count = SubtitleArray.GetItemCount();
    if (line_count > 0)
    {
        Elapsed += step;
        // Without a duration no line has its time.
        const INT32 line =
            SubtitleDuration > 0.0f
                ? INT32(std::floor(Elapsed.GetSecondCount() / SubtitleDuration * REAL32(line_count)))
                : line_count;
        if (line != ShownLineIndex && line < line_count)
        {
            ShownLineIndex = line;
            if (GAME_HUD_VIEW *hud = GetHudView())
            {
                hud->SetLessonText(GAME_HUD_VIEW::LESSON_TEXT_Subtitle, SubtitleArray[line]);
                hud->SetLessonTextShown(GAME_HUD_VIEW::LESSON_TEXT_Subtitle, true);
            }
        }
    }
    // A voice that ends before its lines' time (a slow frame) leaves the lines to come shown.
    if (IsFinished())
        HideLessonText(GAME_HUD_VIEW::LESSON_TEXT_Subtitle);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_AUDIO, "GAME_LESSON_STEP_AUDIO")
