#pragma once

#include "COMMON/EXECUTION/game_championship_bracket.h"
#include "COMMON/EXECUTION/game_combat_screen.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"

// A championship: one-player bouts against the drawn opponents through the quarter final and
// the semifinal to the final, a repechage for the early losers, then the podium and the result
// display with the final place.
class GAME_CHAMPIONSHIP : public GAME_COMBAT_SEQUENCE
{
public:
    // Seconds the bout's result message stays shown, and seconds of the podium.
    static constexpr REAL32 MESSAGE_TIME = 5.0f;
    static constexpr REAL32 PODIUM_DURATION = 20.0f;

    // Stage 0, no place, no opponent drawn, full stamina carried, the result display hidden.
    GAME_CHAMPIONSHIP();
    // Takes the result display off the screen when it is shown.
    ~GAME_CHAMPIONSHIP() override;

    // The dojo of the kind, the AI level, player one from the menu's selection (0, or an
    // unnamed profile judoka, draws one of 1 to 7), the bout duration; stage 0 and the draw.
    void Configure(INT32 dojo_kind, INT32 ai_level, INT32 selection, const PRIMITIVE_TIME &bout_duration);
    // Builds the arena, titles the round "First Round", starts the first bout, shows the HUD and
    // sets up the pause panel with its options.
    void StartInLevel(GAME_LEVEL &level) override;
    // Takes the result display off the screen, then ends as every mode.
    void EndInLevel(GAME_LEVEL &level) override;
    // Shows "MatchYouWin" or "MatchYouLoose" (in the final "CompetitionYouWin" or
    // "CompetitionYouLoose") for 5 seconds.
    void OnCombatEnded() override;
    // Moves through the stage table: the next round's bout, or the podium with the final place;
    // false after the podium.
    bool PrepareNextCombat() override;
    // Updates the shown result display, ends the running scene when it asks to skip, then runs
    // the mode's update.
    void Update(const PRIMITIVE_TIME &step, GAME_COMBAT_SCREEN::MENU_SEQUENCE *menu_sequence) override;

    // Starts the bout of the stage against the next opponent: sounds paused and the loading
    // screen up while the bout and a new pair are built, the staminas set for the round.
    virtual void StartNextCombat(INT32 stage);
    // Ends the tournament on the podium: the bout and the referee go, a 20-second podium scene
    // runs and the result display shows the final place.
    virtual void StartPodium();

    // Returns the stage (-1 once over), the final place (0 before), the opponent who beat the
    // player last (-1 for none) and the stamina carried to the next bout.
    INT32 GetStage() const { return Stage; }
    INT32 GetPlace() const { return Place; }
    INT32 GetBeatingOpponent() const { return BeatingOpponent; }
    REAL32 GetCarriedStamina() const { return CarriedStamina; }
    // Returns the bout duration, the draw and the result display.
    const PRIMITIVE_TIME &GetBoutDuration() const { return BoutDuration; }
    const GAME_CHAMPIONSHIP_BRACKET &GetBracket() const { return Bracket; }
    GAME_COMBAT_SCREEN::RESULT_DISPLAY &GetResultDisplay() { return *ResultDisplay; }
    // Tells whether the result display is on the screen.
    bool IsResultDisplayShown() const { return ItShowsResultDisplay; }

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return 4; }
    // Starts a bout of the stage: one player, the intro played in stage 0 only, the AI level
    // given to the scoring.
    virtual void StartBout();
    // Tells whether player one won the current bout; a draw is not won.
    bool IsBoutWon() const;
    // Puts a display on the screen's shown interfaces, or takes it off.
    static void ShowDisplay(GAME_COMBAT_SCREEN::RESULT_DISPLAY &display, bool it_is_shown);

    PRIMITIVE_TIME BoutDuration;
    GAME_CHAMPIONSHIP_BRACKET Bracket;
    INT32 BeatingOpponent;
    INT32 Place;
    INT32 Stage;
    REAL32 CarriedStamina;
    COUNTED_REF_TO_<GAME_COMBAT_SCREEN::RESULT_DISPLAY> ResultDisplay;
    bool ItShowsResultDisplay;
};
