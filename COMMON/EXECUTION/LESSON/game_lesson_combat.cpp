/*
 * Runs a bout that plays one lesson at a time and moves between lessons. Control comes in through
 * Update: a press on pad 0 after the lesson has finished calls ChangeLesson, which only moves
 * LessonIndex, starts a fade and sets ItHasRestartPending. A later Update sees the fade end and
 * calls StartLesson, which puts the bout back, loads the file of LessonIndex and restarts the
 * lesson. Lesson stays null until the first StartLesson, so Update tests it before using it. Start
 * loads the lesson dictionary and makes both controllers; Stop empties the dictionary again.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <algorithm>

META_DEFINE_CLASS_BUILDER(GAME_LESSON_COMBAT)

void GAME_LESSON_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LESSON_COMBAT", sizeof(GAME_LESSON_COMBAT),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_LESSON_COMBAT::GAME_LESSON_COMBAT() : LessonIndex(0), AILevel(0), ItHasRestartPending(false)
{
}

GAME_LESSON_COMBAT::GAME_LESSON_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                                       GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                                       const PRIMITIVE_TIME &duration, INT32 ai_level)
    : GAME_COMBAT(hud_view, services, dojo, pair, duration), LessonIndex(0), AILevel(ai_level),
      ItHasRestartPending(false)
{
    SetReferee(referee);
    hud_view.SetLessonTextShown(GAME_HUD_VIEW::LESSON_TEXT_Description, false);
    if (pair != nullptr)
        pair->JudokaConfigurations[1] = new GAME_JUDOKA_CONFIGURATION;
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
    {
        AUDIO_SOUND_POOL &pool = audio->SoundPool;
        // The exclusive activation has to come first: made second, it would leave
        // "combat_traditional" inactive again.
        pool.ActivateBankExclusively(pool.GetBankIndex(PRIMITIVE_NAME("tutorial")));
        pool.ActivateBank(pool.GetBankIndex(PRIMITIVE_NAME("combat_traditional")));
    }
}

GAME_LESSON_COMBAT::~GAME_LESSON_COMBAT()
{
    // The lesson's steps link into the pair-state graph: they go first.
    Lesson = nullptr;
}

void GAME_LESSON_COMBAT::Start()
{
    GAME_COMBAT::Start();
    GAME_LESSON_DICTIONARY::GetInstance().Load();
    CreatePlayerController(0);
    CreateComputerController(1, AILevel, JudokaIndices[1], true);
    LessonValueArray.SetItemCount(GetDefaultArrayItemCount());
    LessonFlagArray.SetItemCount(GetDefaultArrayItemCount());
    // Both arrays were given the same item count, so one index serves both, and nothing of an
    // earlier run stays in them.
    for (INT32 index = 0; index < LessonValueArray.GetItemCount(); ++index)
    {
        LessonValueArray[index] = 0;
        LessonFlagArray[index] = 0;
    }
}

void GAME_LESSON_COMBAT::Stop()
{
    GAME_COMBAT::Stop();
    GAME_LESSON_DICTIONARY::GetInstance().SetEmpty();
    GetHudView().ClearLessonTexts();
}

void GAME_LESSON_COMBAT::ResetForNewBout()
{
    GAME_COMBAT::ResetForNewBout();
    SetPaused(false);
    GetHudView().SetAdvisoryBarAnimationRunning(true);
    if (GAME_COMPUTER_JUDOKA_CONTROLLER *computer = GetComputerController())
    {
        computer->DesiredTransition = nullptr;
        computer->TargetState = nullptr;
        computer->Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE);
    }
}

void GAME_LESSON_COMBAT::StartLesson()
{
    // The first call has no steps to finish and no bout to put back, so it only makes the lesson.
    // Later calls keep the same GAME_LESSON object and load another file into it.
    if (!Lesson.IsNull())
    {
        Lesson->FinishSteps();
        ResetForNewBout();
        // A bout still fighting enters nothing on going to the state it is in: it leaves it
        // first, so that the entry starts the clock again that the reset stopped.
        if (IsInState(&GAME_COMBAT::OPPONENTS_FIGHTING_STATE))
            ForceState(0);
        ForceState(3);
        if (GAME_CAMERA_CONTROLLER *camera_controller = GetCameraController())
            camera_controller->SetFollowJudokasState(false);
    }
    else
        Lesson = new GAME_LESSON;
    Lesson->Load(GetLessonFileName(LessonIndex), this);
    GetHudView().ClearLessonTexts();
    GAME_JUDOKA_PAIR_STATE_CHART *chart = GetPairStateChart();
    const PRIMITIVE_NAME holding("HOLDING");
    // A graph without this state is left in the state it is in, and the lesson starts from there.
    if (chart != nullptr && chart->HasState(holding))
        chart->EnterStateByName(holding, GetParameterTable());
    ResetPlayerInputs();
    Lesson->Restart();
    GetScore().Reset();
    GetHudView().HideScorePanels();
    SetLessonControlsShown(false);
}

void GAME_LESSON_COMBAT::ChangeLesson(INT32 delta)
{
    // The index stops at both ends: with 8 lessons, 7 + 1 is clamped back to 7 and 0 - 1 to 0, so
    // going past an end restarts the same lesson. A delta of 0 does the same on purpose for the
    // replay.
    LessonIndex = std::clamp(LessonIndex + delta, 0, LESSON_COUNT - 1);
    GetHudView().FadeOut(PRIMITIVE_TIME(CHANGE_FADE_TIME));
    ItHasRestartPending = true;
}

void GAME_LESSON_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    UpdateStamina(step);
    GAME_COMBAT::Update(step);
    // The sequence moves the HUD's screen fade on.
    if (ItHasRestartPending && !GetHudView().IsFading())
    {
        GetServices().StartLoadingScreen(false, PRIMITIVE_TEXT());
        StartLesson();
        GetServices().StopLoadingScreen();
        // Cleared only after StartLesson has run, so one change gives one restart.
        ItHasRestartPending = false;
    }
    UpdateControllerAgain(1, step);
    if (!Lesson.IsNull() && Lesson->IsFinished())
    {
        // The old lesson still counts as finished while the fade of a chosen change runs, so
        // without this test the controls would come back on screen during the fade.
        if (!ItHasRestartPending)
            SetLessonControlsShown(true);
        // When several buttons are pressed in the same step, the first in this chain wins:
        // validate, back, menu Y, then menu X.
        if (IsButtonJustPressed(0, GAME_JOYPAD::VALIDATE_BUTTON))
        {
            SetLessonControlsShown(false);
            ChangeLesson(1);
        }
        else if (IsButtonJustPressed(0, GAME_JOYPAD::BACK_BUTTON))
        {
            SetLessonControlsShown(false);
            ChangeLesson(-1);
        }
        else if (IsButtonJustPressed(0, GAME_JOYPAD::MENU_Y_BUTTON))
        {
            SetLessonControlsShown(false);
            GetServices().StartLoadingScreen(false, PRIMITIVE_TEXT());
            ChangeLesson(0);
        }
        else if (IsButtonJustPressed(0, GAME_JOYPAD::MENU_X_BUTTON))
        {
            SetLessonControlsShown(false);
            GetServices().AskLeaveArena(0);
        }
    }
    if (!Lesson.IsNull())
        Lesson->Update(step);
}

void GAME_LESSON_COMBAT::SetLessonControlsShown(bool it_is_shown)
{
    GetHudView().SetLessonCommandsShown(it_is_shown);
}

GAME_COMPUTER_JUDOKA_CONTROLLER *GAME_LESSON_COMBAT::GetComputerController() const
{
    // The cast gives null when slot 1 is empty or holds another kind of controller, so callers
    // have to test the result.
    return dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(GetPlayerController(1));
}

bool GAME_LESSON_COMBAT::IsSalutePressed(INT32 player_index)
{
    return player_index == 1 || IsButtonJustPressed(0, GAME_JOYPAD::HIPS_BUTTON);
}

REACTIVE_STATE GAME_LESSON_COMBAT::OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event)
{
    return RunLessonFinishing(event, "GAME_LESSON_COMBAT::OPPONENTS_FINISHING_ANIMATION", false);
}

REACTIVE_STATE GAME_LESSON_COMBAT::REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    return RunLessonShowingScore(event, "GAME_LESSON_COMBAT::REFEREE_SHOWING_SCORE_STATE");
}
