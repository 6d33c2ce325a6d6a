#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The timing duel of a hold-down: button prompts scroll on each player's rolling cue; a right
// press in a prompt's window scores by its timing, a wrong or missing press gives the opponent
// points. The holder wins by leading by the win margin while the duel runs; both scores decay
// while both are positive.
class GAME_ROLLING_MINI_GAME : public GAME_MINI_GAME
{
public:
    // Grades of a press.
    static constexpr INT32 GRADE_MISS = 0;
    static constexpr INT32 GRADE_BAD = 1;
    static constexpr INT32 GRADE_GREAT = 2;
    static constexpr INT32 GRADE_PERFECT = 3;
    // The scroll speed kept when the configuration gives none that is positive.
    static constexpr REAL32 DEFAULT_SPEED = 100.0f;

    // The defaults (multiplier 20, wrong 10, speed 100, no increase, margin 100), no bout: the
    // reflection's instance.
    GAME_ROLLING_MINI_GAME();
    // The defaults, shown on the bout's HUD: both HUD score bars and the bout's display values 2
    // and 3 set to 0; the ground state found.
    explicit GAME_ROLLING_MINI_GAME(GAME_COMBAT &combat);
    // Runs End and releases the cues.
    ~GAME_ROLLING_MINI_GAME() override;

    // Tells whether the player leads by more than the win margin while running, by more than 0
    // once finished.
    bool HasWon(INT32 player_index) const override;
    // One step of the duel; nothing while the bout is frozen.
    void Update(GAME_COMBAT_PARAMETER_TABLE &parameter_table, REAL32 step) override;
    // Places and shows the grade texts, plays their sounds and fills the score bars.
    void UpdateDisplay(GAME_HUD_VIEW &hud) override;
    // Takes the HUD's cues 2 and 5, reads the configuration and clears the cues.
    void Begin() override;
    // Empties the sequence and the cues and gives the HUD's cues their normal visibility.
    void End() override;
    // Reads the level's timing distribution and draws the computer's target.
    void SetAILevel(INT32 level) override;
    // Grades a press of the player against the first prompt of its cue.
    void OnButton(INT32 player_index, INT32 code) override;
    // Returns the computer's press for player two, 0 for none.
    INT32 GetAIButton() override;

    // Returns a button code drawn at random, different from the previous code.
    static INT32 DrawPromptCode(INT32 previous_code);

    // Returns the player's score.
    REAL32 GetScore(INT32 player_index) const { return ScoreTable[player_index]; }
    // Sets the player's score.
    void SetScore(INT32 player_index, REAL32 score) { ScoreTable[player_index] = score; }
    // Returns the player's cue, null before Begin and after End.
    GAME_HUD_VIEW::ROLLING_CUE *GetCue(INT32 player_index) const { return CueTable[player_index].Get(); }
    // Returns the code of the player's latest prompt.
    INT32 GetLastGeneratedCode(INT32 player_index) const { return LastGeneratedCodeTable[player_index]; }
    // Returns the grade of the player's latest press.
    INT32 GetGrade(INT32 player_index) const { return GradeTable[player_index]; }
    // Returns how long the player's grade text stays shown.
    PRIMITIVE_TIME GetDisplayTimer(INT32 player_index) const { return DisplayTimerTable[player_index]; }
    // Returns the configured values.
    REAL32 GetMultiplier() const { return Multiplier; }
    REAL32 GetWrong() const { return Wrong; }
    REAL32 GetSpeed() const { return Speed; }
    REAL32 GetSpeedIncrease() const { return SpeedIncrease; }
    REAL32 GetWinMargin() const { return WinMargin; }
    REAL32 GetPromptDuration() const { return PromptDuration; }
    REAL32 GetPromptDelay() const { return PromptDelay; }
    // Returns the computer's timing distribution and its current draw.
    REAL32 GetAIMean() const { return AIMean; }
    REAL32 GetAIDeviation() const { return AIDeviation; }
    REAL32 GetAITarget() const { return AITarget; }
    // Sets the computer's current draw.
    void SetAITarget(REAL32 target) { AITarget = target; }
    // Returns the time left in which presses are ignored.
    PRIMITIVE_TIME GetCoolDown() const { return CoolDown; }
    // Returns the pair state of the hold-down.
    GAME_JUDOKA_PAIR_STATE *GetGroundState() const { return GroundState.Get(); }

    META_DECLARE_CLASS()

protected:
    // Plays the named sound at the volume.
    virtual void PlaySound(const PRIMITIVE_NAME &name, REAL32 volume);

private:
    // Adds a new random prompt to the player's cue.
    void AddPrompt(INT32 player_index);
    // Draws the computer's target from its distribution.
    void DrawAITarget();

    REAL32 ScoreTable[2];
    COUNTED_REF_TO_<GAME_HUD_VIEW::ROLLING_CUE> CueTable[2];
    INT32 LastGeneratedCodeTable[2];
    PRIMITIVE_TIME DisplayTimerTable[2];
    INT32 GradeTable[2];
    REAL32 Multiplier;
    REAL32 Wrong;
    REAL32 Speed;
    REAL32 SpeedIncrease;
    REAL32 WinMargin;
    REAL32 PromptDuration;
    REAL32 PromptDelay;
    REAL32 AIMean;
    REAL32 AIDeviation;
    REAL32 AITarget;
    PRIMITIVE_TIME CoolDown;
    INT32 PromptGeneratorState;
    GAME_JUDOKA_PAIR_STATE_LINK GroundState;
    // The bout the duel is shown in, and its HUD.
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    GAME_HUD_VIEW *HudView;
};
