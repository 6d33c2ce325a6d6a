/*
 * Feeds arbitrary bytes to the lesson loader as a script, covering preprocessing, parsing and the
 * building of steps. The lesson is loaded but never started or updated, and it gets no combat, so
 * only what the loader does with the text is exercised. The folder holds a second script next to
 * the input, so that an include directive has a file to find.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("lesson");
    return folder;
}

// Reads the input as a lesson script, beside a file it may include.
void ReadLesson(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    // Written before the load, since the preprocessor opens included files during it; the second
    // seed names this file.
    folder.WriteFile("steps.txt", "Wait Duration 1.0\n");
    folder.WriteInput("lesson_01.txt", bytes, byte_count);
    COUNTED_REF_TO_<GAME_LESSON> lesson(new GAME_LESSON);
    lesson->Load(folder.GetLogicalPath("lesson_01.txt"), nullptr);
    ClearPendingError();
    folder.Unmount();
}

void WriteLessonSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Covers the single steps, with an empty name between two commas and a number with an exponent
    // among them.
    AppendSeedText(
        seed_array,
        "-- every step\nLesson\n"
        "Text Label LESSON_1_TEXT_1 Duration 2.5 ItIsInterruptible true\n"
        "Audio Name lesson_1_intro ItIsSubtitled true SubtitleDuration 4.0 ItIsInterruptible true\n"
        "Pause ItPauses true\nPauseAtAnimationPercentage P_ONE_O_GOSHI 0.5\n"
        "PauseMiniGameAtPercentage 2 0.25\n"
        "Technique 1 Name 8 Counter true TargetQuality 3 FailureSound fail FailureMessage FAILED\n"
        "State Name 3\nWait Duration 1.5\nContinue Label PRESS_A InterruptButton 54\n"
        "AdvisoryBars false\nActiveAdvisoryBar true false true false false true\n"
        "ExplodeActiveAdvisoryBar 4 2\nSwapAdvisoryBar 5 1\nFadeToBlack Duration 0.5\n"
        "FadeToImage Duration 2.0\nInterfaceControl Label ALL Visible true Highlight false\n"
        "ShowScore AnimatedMode 2 Value -1.5E+1 WinnerIndex 1\nHideScore\nShido Player 1 Level 2\n"
        "Score Player 0 Level 3\nBlockInput true\nSetStamina Player 1 Level 40.0\n"
        "SetQuality Player 0 Level 0.75\n"
        "MiniGame LimitActionCount 3 Input Duration 1.0 Delay 0.5 Action 2\n"
        "PlayStateChartTechnique GUARD_TO_HOLDING,, HOLDING_TO_P_ONE_ARM_LOCK || HOLDING_TO_GUARD\n");
    // Adds what the first seed lacks: a macro, an include, and steps nested in a group and in a
    // loop over a sequence.
    AppendSeedText(seed_array,
                   "#define LONG 8.0\nLesson\nGroup FinishedIfAny true\n    Wait Duration LONG\n"
                   "    Continue Label GO InterruptButton 54\nEnd\n"
                   "Loop 3 Sequence Text Label A Wait Duration 1.0 End\n#include \"steps.txt\"\n");
}
} // namespace

FUZZ_TARGET(lesson, ReadLesson, WriteLessonSeeds);
