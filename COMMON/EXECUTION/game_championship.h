#pragma once

#include "COMMON/EXECUTION/game_championship_bracket.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/EXECUTION/game_mode_services.h"

#include <memory>

// A championship: one-player bouts against the drawn opponents through the quarter final and
// the semifinal to the final, a repechage for the early losers, then the podium and the result
// with the final place.
class GAME_CHAMPIONSHIP : public GAME_COMBAT_SEQUENCE
{
public:
    // Seconds the bout's result message stays shown, and seconds of the podium.
    static constexpr REAL32 MESSAGE_TIME = 5.0f;
    static constexpr REAL32 PODIUM_DURATION = 20.0f;

    // Stage 0, no place, no opponent drawn, full stamina carried, no result yet.
    GAME_CHAMPIONSHIP();

    // The base's, then the services' championship result made, hidden, once.
    void SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services) override;

    // The dojo of the kind, the AI level, player one from the menu's selection (0, or an
    // unnamed profile judoka, draws one of 1 to 7), the bout duration; stage 0 and the draw.
    void Configure(INT32 dojo_kind, INT32 ai_level, INT32 selection, const PRIMITIVE_TIME &bout_duration);
    // Builds the arena, titles the round "First Round", starts the first bout, shows the HUD and
    // sets up the pause panel with its options.
    void StartInLevel(GAME_LEVEL &level) override;
    // Takes the result off the screen, then ends as every mode.
    void EndInLevel(GAME_LEVEL &level) override;
    // Shows "MatchYouWin" or "MatchYouLoose" (in the final "CompetitionYouWin" or
    // "CompetitionYouLoose") for 5 seconds.
    void OnCombatEnded() override;
    // Moves through the stage table: the next round's bout, or the podium with the final place;
    // false after the podium.
    bool PrepareNextCombat() override;
    // Updates the shown result with the first pad's validate and ends the running scene once it
    // is validated, then runs the mode's update.
    void Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence) override;

    // Starts the bout of the stage against the next opponent: sounds paused and the loading
    // screen up while the bout and a new pair are built, the staminas set for the round.
    virtual void StartNextCombat(INT32 stage);
    // Ends the tournament on the podium: the bout and the referee go, a 20-second podium scene
    // runs and the result shows the final place's message and medal, without the summary.
    virtual void StartPodium();

    // Returns the stage (-1 once over), the final place (0 before), the opponent who beat the
    // player last (-1 for none) and the stamina carried to the next bout.
    INT32 GetStage() const { return Stage; }
    INT32 GetPlace() const { return Place; }
    INT32 GetBeatingOpponent() const { return BeatingOpponent; }
    REAL32 GetCarriedStamina() const { return CarriedStamina; }
    // Returns the bout duration, the draw and the championship's result (made with the screen).
    const PRIMITIVE_TIME &GetBoutDuration() const { return BoutDuration; }
    const GAME_CHAMPIONSHIP_BRACKET &GetBracket() const { return Bracket; }
    GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT &GetChampionshipResult() { return *ChampionshipResult; }
    // Tells whether the result is shown and waits for the player's validate.
    bool IsResultDisplayShown() const { return ItShowsResultDisplay; }

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return GAME_MENU_PANEL_INDEX_ChampionshipJudoka; }
    // Starts a bout of the stage: one player, the intro played in stage 0 only, the AI level
    // given to the scoring.
    virtual void StartBout();
    // Tells whether player one won the current bout; a draw is not won.
    bool IsBoutWon() const;
    // Tells whether the first pad's validate was just pressed.
    static bool IsValidateJustPressed();
    // Returns the main clock's time in seconds, 0 without a clock.
    static REAL32 GetMainClockTime();

    PRIMITIVE_TIME BoutDuration;
    GAME_CHAMPIONSHIP_BRACKET Bracket;
    INT32 BeatingOpponent;
    INT32 Place;
    INT32 Stage;
    REAL32 CarriedStamina;
    std::unique_ptr<GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT> ChampionshipResult;
    bool ItShowsResultDisplay;
};
