#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/PRESENTATION/game_turn_based_event_table.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

#include <vector>

class GAME_TIME_STEP_MANAGER;
class GAME_TURN_BASED_HUD_PANEL;

// The explanations of a turn-based bout: the manager watches the bout through its event table,
// starts an explanation when one is due, shows its screen, pauses the bout (at once, or after
// 0.6 seconds for an explanation begun in a neutral state) and lets it run again when the player
// closes the explanation, when the pair state moves on from a state explanation or when the
// screen goes. Player one's pad closes an explanation (button 40) or asks for the next screen
// (button 41). Each close calls the bout's player-flag hook of player two with false.
class GAME_TURN_BASED_MANAGER : public GAME_MODE_SERVICES::TURN_BASED_MANAGER
{
public:
    // The seconds a timed explanation waits before it pauses the bout.
    static constexpr REAL32 EXPLANATION_DELAY_SECONDS = 0.6f;
    // Player one's buttons that close an explanation and show its next screen.
    static constexpr INT32 CLOSE_BUTTON = 40;
    static constexpr INT32 NEXT_BUTTON = 41;

    // The explanation screens as the manager shows them: a panel whose screens a script builds
    // by name over the in-bout HUD.
    class HUD
    {
    public:
        virtual ~HUD() = default;
        // Loads the layout and the script; unloads them.
        virtual void Load() = 0;
        virtual void Unload() = 0;
        // Tells whether the script builds a screen of the name.
        virtual bool HasScreen(const PRIMITIVE_TEXT &name) = 0;
        // Builds the screen of the name, offering a restart or not.
        virtual void ShowPanel(const PRIMITIVE_TEXT &name, bool it_offers_restart) = 0;
        // Returns the screen the shown one names as the next, empty when none.
        virtual const PRIMITIVE_TEXT &GetNextPanelName() const = 0;
        // Frees every element of the screen.
        virtual void Reset() = 0;
        // Puts the layout on screen or takes it off, and tells whether it is on screen.
        virtual void SetShown(bool it_is_shown) = 0;
        virtual bool IsShown() const = 0;
        // Keeps the last action of the player (0 or 1) for the screens' texts.
        virtual void SetLastPlayerAction(INT32 player_index, INT32 action) = 0;
        // Moves the blinking controls on by the step.
        virtual void UpdateBlinking(const PRIMITIVE_TIME &step) = 0;
    };

    // A screen shown in this bout, and whether its explanation was held.
    struct SHOWN_SCREEN
    {
        PRIMITIVE_TEXT Name;
        bool ItIsHeld;
    };

    // Waiting, no bout, no screens.
    GAME_TURN_BASED_MANAGER();
    ~GAME_TURN_BASED_MANAGER() override;

    // Loads the screens, keeps the bout and the application's time-step manager and fills the
    // event table.
    void Attach(GAME_COMBAT &combat) override;
    // Reads player one's buttons, then starts an explanation when one is due, or runs the shown
    // one: its delay, its end when its pair state has moved on or its screen has gone.
    void Update(const PRIMITIVE_TIME &step) override;
    // Lets the bout run, lets go of the time-step manager, unloads the screens, clears the bout.
    void Detach() override;

    // Sets the panel that shows the screens (null: none, every screen is missing) and the
    // time-step manager that pauses the bout (null: the application's at Attach).
    void SetHud(HUD *hud) { Hud = hud; }
    // Sets the script-built panel as the one that shows the screens, kept as long as the manager.
    void SetHudPanel(GAME_TURN_BASED_HUD_PANEL *panel);
    void SetTimeStepManager(GAME_TIME_STEP_MANAGER *manager) { BoutTimeStep = manager; }

    // Returns the panel that shows the screens, null when none.
    HUD *GetHud() const { return Hud; }
    // Returns the event table.
    GAME_TURN_BASED_EVENT_TABLE &GetEvents() { return Events; }
    const GAME_TURN_BASED_EVENT_TABLE &GetEvents() const { return Events; }
    // Tells whether no explanation is shown.
    bool IsWaiting() const { return ItIsWaiting; }
    // Returns the screens shown in this bout, in order.
    const std::vector<SHOWN_SCREEN> &GetHistory() const { return History; }
    // Returns the seconds left before a timed explanation pauses the bout.
    REAL32 GetExplanationTimer() const { return ExplanationTimer; }
    // Returns the number of screens the script lacked.
    INT32 GetMissingScreenCount() const { return MissingScreenCount; }

    META_DECLARE_CLASS()

private:
    // What the event table reads of the in-bout HUD: its flags and its advisory bars' queries.
    class SCREEN_VIEW : public GAME_TURN_BASED_EVENT_TABLE::SCREEN_VIEW
    {
    public:
        bool IsHudHidden() const override;
        bool IsPerfectShown(INT32 player_index) const override;
        bool AreBarsNeutral() const override;
        bool AnyBarShowsCursor() const override;
        bool AnyBarShowsDodge() const override;
        bool AnyBarLastElementHasInformationBit11() const override;
        bool AnyBarFirstElementIsEasy() const override;
        bool AnyBarFirstElementIsMedium() const override;
        bool AnyBarFirstElementIsHard() const override;
        bool AnyBarHasSingleElementWithInformationBit5() const override;
        bool AnyBarHasSingleElementWithInformationBit6() const override;
    };

    // Begins an explanation when a screen of it is accepted; otherwise the bout goes on.
    void StartExplanation();
    // Accepts the name when the script builds its screen (kept in the history); a missing one is
    // reported and notified.
    bool ChoosePanel(const PRIMITIVE_TEXT &name);
    // Selects screens until one is accepted or none is left.
    bool ChooseNextPanel(PRIMITIVE_TEXT &name);
    // The buttons of player one's pad pressed in this step, then the screen's blinking by the
    // frame clock's step (the given step without a clock).
    void HandleInput(const PRIMITIVE_TIME &step);
    // Shows the next screen of the explanation (button 41).
    void ShowNextScreen();
    // Takes the screen off, lets the bout run and tells the bout.
    void CloseExplanation();
    // Ends the explanation: waiting again, the bout running, the screen off, the bout told and
    // its flags restored.
    void EndExplanation();
    // Pauses the bout, or lets it run.
    void SetBoutPaused(bool it_is_paused);
    // Calls the bout's player-flag hook of player two with false.
    void NotifyClose();

    REAL32 ExplanationTimer;
    GAME_TIME_STEP_MANAGER *BoutTimeStep;
    HUD *Hud;
    COUNTED_REF_TO_<META_OBJECT> HudPanel;
    GAME_TURN_BASED_EVENT_TABLE Events;
    SCREEN_VIEW Screen;
    bool ItIsWaiting;
    bool ItIsExplanationHeld;
    std::vector<SHOWN_SCREEN> History;
    size_t ReplayIndex;
    INT32 MissingScreenCount;
};
