#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The bout of the numbered lessons: runs one lesson at a time inside a real bout against a
// computer opponent in training mode; once the lesson has run, pad 0 chooses the next or
// previous lesson, a replay or leaving the arena.
class GAME_LESSON_COMBAT : public GAME_COMBAT
{
public:
    // The number of lessons.
    static constexpr INT32 LESSON_COUNT = 8;
    // Seconds of the fade out before another lesson starts.
    static constexpr REAL32 CHANGE_FADE_TIME = 1.5f;
    // The reflection's instance.
    GAME_LESSON_COMBAT();
    // The bout in the dojo with the pair, the referee, the duration and the computer's level:
    // the HUD's lesson description hidden, player two given a default judoka configuration, the
    // sound bank "tutorial" activated alone and then "combat_traditional" too.
    GAME_LESSON_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                       GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee, const PRIMITIVE_TIME &duration,
                       INT32 ai_level);
    // Releases the lesson.
    ~GAME_LESSON_COMBAT() override;

    // The base set-up, then the lesson dictionary of the current language, the player controller
    // on pad 0 and player two's computer opponent of the AI level in training mode, and the
    // per-lesson arrays of LESSON_COUNT items.
    void Start() override;
    // The base tear-down, then the lesson dictionary emptied and the lesson texts cleared.
    void Stop() override;
    // The base reset, the fighters let go and the HUD's cues moving again, and the computer
    // opponent without aim waiting for player two again.
    void ResetForNewBout() override;
    // The stamina step and the base update; a pending restart once the HUD stops fading; player
    // two's controller once more; the choice of pad 0 once the lesson has run (validate next,
    // back previous, menu Y replay, menu X leave, one per step); then the lesson's frame.
    void Update(const PRIMITIVE_TIME &step) override;

    // Player two always; player one when pad 0's hips button was pressed this step.
    bool IsSalutePressed(INT32 player_index) override;
    // The lesson's finishing of an exchange; answers
    // "GAME_LESSON_COMBAT::OPPONENTS_FINISHING_ANIMATION".
    REACTIVE_STATE OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event) override;
    // Goes to FADE_OUT_SALUTING_STATE at its first update; answers
    // "GAME_LESSON_COMBAT::REFEREE_SHOWING_SCORE_STATE".
    REACTIVE_STATE REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event) override;
    // Stops the running lesson and puts the bout back, or makes the lesson; loads the lesson of
    // the index, clears the lesson texts, restarts the pair in "HOLDING" without inputs, starts
    // the lesson, resets the score and hides the score panels and the lesson controls.
    void StartLesson();
    // Moves the lesson index by the delta, kept within 0 to LESSON_COUNT - 1, fades the scene out
    // over CHANGE_FADE_TIME and asks for a restart.
    void ChangeLesson(INT32 delta);
    // Shows or hides the HUD's lesson choice controls.
    void SetLessonControlsShown(bool it_is_shown);

    // Returns the lesson, null before the first start.
    GAME_LESSON *GetLesson() const { return Lesson.Get(); }
    // Returns player two's computer opponent, null when none.
    GAME_COMPUTER_JUDOKA_CONTROLLER *GetComputerController() const;

    // Time kept by the bout.
    PRIMITIVE_TIME Time;
    // Two per-lesson values.
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> LessonValueArray;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> LessonFlagArray;
    // The lesson running.
    COUNTED_REF_TO_<GAME_LESSON> Lesson;
    // The index of the lesson, 0 to LESSON_COUNT - 1.
    INT32 LessonIndex;
    // The computer's level.
    INT32 AILevel;
    // Set by a lesson change until the lesson restarts.
    bool ItHasRestartPending;

    META_DECLARE_CLASS()
};
