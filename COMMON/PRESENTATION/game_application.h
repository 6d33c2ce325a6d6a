#pragma once

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_long_operation_state_chart.h"
#include "COMMON/EXECUTION/game_time_step_manager.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"

// The game's application object over the world's application: its level is a GAME_LEVEL, and its
// stepped update runs the long operation first, else the running bout with the game step.
class GAME_APPLICATION : public VIRTUAL_APPLICATION
{
public:
    // Loads the animation pack when the mounted data has it; Initialize makes the screen, the
    // input and the game level.
    GAME_APPLICATION();

    // Loads the motions of "anim_pak.bin" into the motion table, logged before and after; a
    // missing pack is skipped silently.
    static void LoadAnimationPack();

    // Returns the running application, null while none runs.
    static GAME_APPLICATION *GetInstance();
    // Makes the application the running one (null for none) and returns the previous one.
    static GAME_APPLICATION *SetInstance(GAME_APPLICATION *application);

    // Selects the current language again, reloading its dictionaries, and reloads the lesson
    // dictionary when it holds texts.
    virtual void ReloadLanguage();
    // The per-step pause check of a bout: nothing here; the application's pause panel overrides it.
    virtual void CheckPauseRequest() {}
    // Marks a bout's fighting running or not.
    virtual void SetInFight(bool it_is_in_fight) { ItIsInFight = it_is_in_fight; }
    // Tells whether a bout's fighting runs.
    bool IsInFight() const { return ItIsInFight; }
    // Sets the time-step scaling flag: the slow-motion factor applies to the game step.
    virtual void SetTimeStepScaling(bool it_scales) { ItScalesTimeStep = it_scales; }
    // Tells whether the game step is scaled.
    bool IsTimeStepScaling() const { return ItScalesTimeStep; }
    // Shows the loading screen with the dojo's name: nothing until the application draws it.
    virtual void ShowLoadingScreen(const PRIMITIVE_TEXT &) {}
    // Ends the loading screen: nothing until the application draws it.
    virtual void HideLoadingScreen() {}
    // Asks to leave the arena for the menus: nothing until the application has its menus.
    virtual void AskLeaveArena() {}
    // Sets up the pause panel's lists for the running mode, with or without its options:
    // nothing until the application has its pause panel.
    virtual void SetUpPausePanel(bool) {}
    // Clears the pause panel's mode lists: nothing until the application has its pause panel.
    virtual void ClearPausePanelLists() {}
    // Starts the turn-based explanations of the bout: nothing until the application has them.
    virtual void StartTurnBasedExplanations(GAME_COMBAT *) {}
    // Clears the tactical advisor's events and updates the explanation display: nothing until
    // the application has them.
    virtual void UpdateTurnBasedExplanations(const PRIMITIVE_TIME &) {}
    // Ends the turn-based explanations: nothing until the application has them.
    virtual void EndTurnBasedExplanations() {}
    // Activates the sound bank of the name exclusively in the audio system's sound pool.
    virtual void ActivateSoundBank(const PRIMITIVE_NAME &bank_name);
    // Empties the audio system's list of sounds.
    virtual void RemoveAllSounds();
    // Drops the shader pool's and then the texture pool's entries that only the pool holds.
    virtual void RemoveUnusedPoolEntries();
    // Returns the player's profile, creating it on first use.
    GAME_PROFILE &GetProfile();
    // Returns the time-step manager.
    GAME_TIME_STEP_MANAGER &GetTimeStepManager() { return TimeStepManager; }
    // Returns the game step of the frame step: the game-speed option's factor while the step is
    // scaled, the frame step cut to 0.4 s.
    PRIMITIVE_TIME ComputeGameStep(const PRIMITIVE_TIME &frame_step);
    // Returns the level, creating it on first use.
    GAME_LEVEL &GetLevel();
    // Answers a new game input: the players' pads and the keyboard's key tables.
    COUNTED_REF_TO_<VIRTUAL_INPUT> CreateInput() override;
    // Answers a new game level, set up.
    COUNTED_REF_TO_<VIRTUAL_LEVEL> CreateLevel() override;
    // The game step: the long operation while one runs, else, while the level runs a sequence,
    // the level's update with the game step of the step, and the sequence stopped once finished.
    void UpdateLevel(const PRIMITIVE_TIME &step) override;

    // Activates or deactivates the menus: nothing until the application has its menus.
    virtual void SetMenusActive(bool) {}
    // Returns the message panel, created and loaded on first use.
    GAME_MESSAGE_PANEL &GetMessagePanel();
    // Starts loading the profile from the volume (NO_VALUE chooses one), through the catalogue
    // chart when asked: the menus wait while it runs.
    void StartLoad(INT32 volume_index, bool it_is_catalog, INT32 message_mode);
    // Starts saving the profile to the volume: the menus wait while it runs.
    void StartSave(INT32 volume_index, INT32 message_mode);
    // Steps the long operation; once it has finished, keeps its failed flag, releases it and
    // activates the menus. False when none runs.
    bool UpdateLongOperation();
    // Returns the running long operation, null when none runs.
    GAME_LONG_OPERATION_STATE_CHART *GetLongOperation() const;
    // Tells whether the last long operation failed.
    bool HasLastLongOperationFailed() const { return ItHasLastLongOperationFailed; }

    META_DECLARE_CLASS()

private:
    // Deactivates the menus, keeps the chart and starts it with the message panel.
    void StartLongOperation(GAME_LONG_OPERATION_STATE_CHART *chart, INT32 message_mode);

    COUNTED_REF_TO_<GAME_LONG_OPERATION_STATE_CHART> LongOperation;
    COUNTED_REF_TO_<GAME_MESSAGE_PANEL> MessagePanel;
    bool ItHasLastLongOperationFailed = false;
    COUNTED_REF_TO_<GAME_PROFILE> Profile;
    GAME_TIME_STEP_MANAGER TimeStepManager;
    bool ItIsInFight = false;
    bool ItScalesTimeStep = false;
};
