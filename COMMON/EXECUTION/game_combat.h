#pragma once

#include "COMMON/EXECUTION/game_camera_controller.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_judoka_controller.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/EXECUTION/game_referee.h"
#include "COMMON/EXECUTION/game_referee_controller.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_channel.h"

class GAME_LEVEL;
class GAME_MINI_GAME;
class GAME_ROLLING_MINI_GAME;

// The match scene of one bout: a state chart that runs the bout each step, links the dojo, the
// judoka pair, the referee and the pair-state chart, owns the camera, its controller, the
// referee's controller, the fighters' controllers and the technique score manager, and holds
// the parameter table the pair-state graph reads, the score record, the zone and passivity
// times, the pending penalties and the on-screen message. The display values 2 and 3 hold the
// duel's score bars, each with its change since the previous step. It speaks to the HUD's view
// and the application's services its sequence hands it, and hands them to its lessons and
// mini-games; the level that runs it answers its sequence's kind.
class GAME_COMBAT : public REACTIVE_STATE_CHART
{
public:
    // The event of a match update, carrying the step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        // Command Process with the step.
        explicit UPDATE_EVENT(const PRIMITIVE_TIME &step) : Step(step) {}

        REACTIVE_DECLARE_EVENT_CLASS("GAME_COMBAT::UPDATE_EVENT")

        PRIMITIVE_TIME Step;
    };

    // Seconds the fighters have to bow.
    static REAL32 MaxSalutingTime;
    // Registered only: the danger-zone limit is DANGER_ZONE_TIME.
    static REAL32 RedZoneTime;
    // Seconds of passivity before a non-combativity penalty.
    static REAL32 NonCombativityTime;
    // Seconds of the fade to black after a lesson exchange, and of the fade back in.
    static REAL32 FadeOutTime;
    static REAL32 FadeInTime;

    // Seconds in the danger zone that give a penalty.
    static constexpr REAL32 DANGER_ZONE_TIME = 5.0f;
    // A bout of this length or more is not timed.
    static constexpr REAL32 UNLIMITED_DURATION = 15000.0f;
    // No penalty, no score level.
    static constexpr INT32 NONE = INT32(0x80000000u);
    // The penalty codes.
    static constexpr INT32 PENALTY_NO_SALUTE = 0;
    static constexpr INT32 PENALTY_NON_COMBATIVITY = 1;
    static constexpr INT32 PENALTY_OUTSIDE = 2;
    static constexpr INT32 PENALTY_DANGER_ZONE = 3;
    // The per-player motions.
    enum PLAYER_MOTION
    {
        PLAYER_MOTION_Salute,
        PLAYER_MOTION_WaitingForEngaging,
        PLAYER_MOTION_SalutePenalty,
        PLAYER_MOTION_Winning,
        PLAYER_MOTION_Losing,
        PLAYER_MOTION_Count
    };
    // The number of display values.
    static constexpr INT32 DISPLAY_VALUE_COUNT = 4;

    // Every link null, times zero, the flags at their defaults, no screen: the reflection's
    // instance.
    GAME_COMBAT();
    // The bout in the dojo with the pair and the duration, speaking to the HUD's view and the
    // services (which outlive it); the HUD prepared for it: its bout time hidden, its animated
    // score linked, its rolling-cue panel enabled, the empty score shown and its round texts
    // refreshed.
    GAME_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration);
    // Finalizes the chart while the match's states still answer.
    ~GAME_COMBAT() override;

    // Builds the bout's objects: links the pair-state chart (the running one when none is
    // linked) and sets it up for the pair, links the chart and the pair to the bout, makes the
    // camera (pushed on the current render target) and its controller, enters the chart's
    // DEFAULT_STATE and so BEGIN_STATE, makes the technique score manager and puts the fighters
    // back for a bout.
    virtual void Start();
    // Prepares the pair-state chart for the pair's bout: linked both ways, reset, every state's
    // per-bout values reset, converged on the two judokas' records (when both are set), every
    // transition shown and allowed, the pair's motions preloaded, the zone lengths applied, the
    // dodges given their zone length and the counter chains marked from "HOLDING".
    void SetUpPairStateChart(GAME_JUDOKA_PAIR_STATE_CHART &chart, GAME_JUDOKA_PAIR &pair);
    // Releases the bout's objects: finishes the HUD's animated score, releases the camera
    // (popped from the render target) and its controller, the technique score manager and the
    // fighters' controllers, drops the animated score and resets the HUD. The chart and the pair
    // keep answering this bout until another starts.
    virtual void Stop();
    // Puts the fighters back at their start turned half a turn with the waiting motion at full
    // influence at once, clears the zone and passivity times, the penalties and the mini-game
    // request, starts the clock outside lessons, makes "HOLDING" the pair's state and fades the
    // HUD in over 2.5 seconds, its texts reset.
    virtual void ResetForNewBout();
    // Resets the HUD's texts and shows the bout's names, score and round marks again.
    void ResetScreen();
    // The per-step update.
    virtual void Update(const PRIMITIVE_TIME &step);
    // Counts the fighters' passivity and gives its penalty.
    virtual void UpdateNonCombativity(const PRIMITIVE_TIME &step);
    // Updates the controllers and lets them write their inputs.
    virtual void UpdateControllers(const PRIMITIVE_TIME &step);
    // Holds a player's lone attack press back while the pair's state waits for a joint press
    // of it (hip and arm for the hold-down), until the other buttons come or 0.1 s runs out:
    // two keys struck by hand seldom land in one step.
    void JoinAttackPresses(const PRIMITIVE_TIME &step);
    // Times the fighters in the danger zone and gives the zone penalties.
    virtual void UpdateDangerZone(const PRIMITIVE_TIME &step);
    // Moves the pair by the ground velocities its motion drives (held still while a salute
    // channel lives), keeps the channel of PairMotionName playing, writes the motion's time,
    // duration and their ratio, runs the chart's settling step while the clock runs and decays
    // the qualities outside the mini-game; nothing while paused or saluting.
    virtual void UpdatePairMotion(const PRIMITIVE_TIME &step);
    // Plays the channel at full influence blended in over the frames (0.04 s each), from time 0
    // unless it is playing; nothing when its influence is already 1.
    void PlayPairMotion(VARIABLE_MOTION_CHANNEL &channel, INT32 frame_count);
    // Returns the player's channel of the per-player motion, made from the pair motion
    // restricted to the player's body part when the pair's blender has none (cycling for the
    // waiting for the engagement); null without a pair, or with an error for a bad motion or
    // player.
    VARIABLE_MOTION_CHANNEL *GetPlayerMotionChannel(INT32 motion, INT32 player_index);
    // Keeps the player's channel of the per-player motion as his salute channel, his previous
    // one silenced at once first; returns it (null as GetPlayerMotionChannel).
    VARIABLE_MOTION_CHANNEL *StartPlayerMotion(INT32 motion, INT32 player_index);
    // StartPlayerMotion of the salute, of the waiting for the engagement and of the missed
    // salute.
    VARIABLE_MOTION_CHANNEL *StartSaluteMotion(INT32 player_index)
    {
        return StartPlayerMotion(PLAYER_MOTION_Salute, player_index);
    }
    VARIABLE_MOTION_CHANNEL *StartWaitingForEngagingMotion(INT32 player_index)
    {
        return StartPlayerMotion(PLAYER_MOTION_WaitingForEngaging, player_index);
    }
    VARIABLE_MOTION_CHANNEL *StartSalutePenaltyMotion(INT32 player_index)
    {
        return StartPlayerMotion(PLAYER_MOTION_SalutePenalty, player_index);
    }
    // Keeps the winner's winning channel and the other player's losing channel as the salute
    // channels (player one's first), the previous ones silenced at once; another index leaves
    // both empty.
    void SetWinnerChannels(INT32 winner_index);
    // Fades each live salute channel out over 0.24 seconds and drops the links.
    void ReleaseSaluteChannels();
    // Returns the pair motion channel, null when none plays.
    VARIABLE_MOTION_CHANNEL *GetPairChannel() const { return PairChannel.Get(); }
    // Updates the referee; nothing without one.
    virtual void UpdateReferee(const PRIMITIVE_TIME &step);
    // Counts player one's technique entries of the last change of the pair-state chart.
    virtual void CountTechniqueEntries();
    // The application's per-step hook.
    virtual void RunApplicationStep();

    // Restricts the pair-state chart to the practice of the training technique (-1 for none):
    // every transition's per-bout values reset, the training paths read again and their zone
    // lengths applied, the dodges' zone lengths, both judokas' technique weights cleared; the
    // HUD's animated score enabled unless a technique is given, whose attacker's paths (sets 0
    // and 1, the defender's 2 and 3) are taken and whose perform and resist values become 10
    // for player one and 1 for player two; the chart converged again on the judokas; the
    // technique's path marked training with cues, cue level 1 (3 for a dodge) and its targets
    // given the technique (41 for a dodge), the answer's path given cues; every transition's
    // perform/resist 1 for both players and allowed; with a highlight above 0 the advisory bars
    // reset and bars h and h + 3 lit; without a technique every transition shows its cue; the
    // chart restarted in "HOLDING", its counter chains marked and the end of the answer marked.
    // A training technique outside -1 to 71 is an error and changes nothing.
    virtual void StartTechniqueTraining(INT32 training_technique, bool it_is_defender, INT32 highlight_index);
    // Lifts the practice as StartTechniqueTraining(-1, false, -1) does, but leaves the pair in its
    // state: a throw that ends the practice plays on.
    virtual void EndTechniqueTraining();
    // Hook of the turn-based explanations: the player's flag (empty here).
    virtual void OnModeEvent(INT32 player_index, bool flag);

    // The states, in slot order; each answers its name "GAME_COMBAT::<state>" and its parent.
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_SALUTING_SHORT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_SALUTING_LONG_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_SALUTING_OUT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_SALUTING_PENALTY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_ENGAGING_COMBAT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_GETTING_DRESSED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_FIGHTING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE HAJIME_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_RESULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_GIVING_SCORE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_PENALTY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_EQUALITY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_WINNER_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_WINNER_IN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_WINNER_MAIN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE REFEREE_SHOWING_WINNER_OUT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE ANIMATED_CAMERA_PATH_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE BEGIN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE END_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FADE_IN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FADE_OUT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FADE_OUT_SALUTING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE PLAYING_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE TUTORIAL_SALUTING_LONG_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE TUTORIAL_SALUTING_SHORT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE TUTORIAL_ENGAGING_COMBAT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DEBUG_MINI_GAME_IN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DEBUG_MINI_GAME_IN_DIFFICULTY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DEBUG_MINI_GAME_IN_AI_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DEBUG_MINI_GAME_OUT_STATE(REACTIVE_BASE_EVENT &event);
    // Tells whether the player bows this step: always here.
    virtual bool IsSalutePressed(INT32 player_index);
    // Tells whether the skip is asked this step: the validate button just pressed on pad 0
    // while the controllers run.
    virtual bool IsSkipPressed();

    // Makes the lesson state of the index current: 0 DEFAULT, 1 TUTORIAL_SALUTING_SHORT,
    // 2 TUTORIAL_SALUTING_LONG, 3 FIGHTING, 4 FADE_IN, 5 FADE_OUT, 6 PLAYING_MINI_GAME,
    // 7 TUTORIAL_ENGAGING_COMBAT; other indices do nothing.
    void ForceState(INT32 index);
    // Plays the sound of the name through the audio system.
    virtual void PlaySound(const PRIMITIVE_NAME &name);
    // Tells whether the logical button of the pad was pressed this step; false without the pad.
    virtual bool IsButtonJustPressed(INT32 pad_index, INT32 button_index);
    // Tells whether the pad of the index is present.
    virtual bool IsPadPresent(INT32 pad_index);
    // Takes the chart's pending score when none waits to be announced.
    void TakePendingScore();
    // Runs the pair's stamina step with the parameter table.
    void UpdateStamina(const PRIMITIVE_TIME &step);
    // Updates the player's controller once more while fighter input and controllers run.
    void UpdateControllerAgain(INT32 player_index, const PRIMITIVE_TIME &step);
    // Returns the player's controller, null when none.
    GAME_JUDOKA_CONTROLLER *GetPlayerController(INT32 player_index) const
    {
        return PlayerControllers[player_index].Get();
    }
    // Gives the player a controller on the game pad of his index.
    void CreatePlayerController(INT32 player_index);
    // Gives the player a computer controller of the level, its profile the judoka's of the
    // index (none outside the roster), linked to this bout; in training mode when asked.
    void CreateComputerController(INT32 player_index, INT32 level, INT32 judoka_index,
                                  bool it_is_in_training_mode);
    // Makes the bout finished.
    void SetFinished(bool it_is_finished) { ItIsFinished = it_is_finished; }
    // Returns the running duel, null when none.
    GAME_ROLLING_MINI_GAME *GetRollingMiniGame() const { return RollingMiniGame.Get(); }

    // Shows the message for the time: the title, the referee's message and the subtitle.
    void ShowMessage(const FOREIGN_TEXT &title, const FOREIGN_TEXT &referee_message,
                     const FOREIGN_TEXT &subtitle, const PRIMITIVE_TIME &time);
    // Hides the message shown and empties its texts.
    void HideMessage();
    // Empties the three message texts.
    void ClearMessageTexts();
    // Sets the two players' names in the score record.
    void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name);
    // Gives the player the penalty of the code and shows it for 2 seconds.
    void GivePenalty(INT32 code, INT32 player_index);
    // Sets the players' buttons false and sticks 0 in the parameter table.
    void ResetPlayerInputs();
    // Computes the score of the finished technique: the leader of the chart's last technique
    // state scores at the level the technique score manager gives; nothing while a mini-game is
    // requested.
    void ComputeTechniqueScore();
    // Announces and books the pending score of ScoringPlayer at ScoreLevel.
    void AwardScore();
    // Hands the scoring level to the technique score manager, the HUD's animated score and its
    // score bars.
    void SetScoringLevel(INT32 level);

    // Returns the parameter table of the pair.
    GAME_COMBAT_PARAMETER_TABLE &GetParameterTable() { return ParameterTable; }
    const GAME_COMBAT_PARAMETER_TABLE &GetParameterTable() const { return ParameterTable; }
    // Returns the HUD's view and the services the bout speaks to; not for the reflection's
    // instance.
    GAME_HUD_VIEW &GetHudView() const { return *HudView; }
    GAME_MODE_SERVICES &GetServices() const { return *Services; }
    // Links the level that runs the bout (null for none): its running sequence answers the
    // questions below.
    void SetLevel(GAME_LEVEL *level);
    // Returns the level that runs the bout, null when none.
    GAME_LEVEL *GetLevel() const;
    // Returns the combat kind of the level's running sequence, GAME_LEVEL::NO_COMBAT_KIND without
    // one.
    INT32 GetSequenceCombatKind() const;
    // Tells whether the level's running sequence is a lesson.
    bool IsLessonRunning() const;
    // Tells whether the meta type of the level's running sequence has the name.
    bool IsSequenceOfType(const char *type_name) const;
    // Returns the computer opponents' strength, the level's AI level counted from 1; 0 without a
    // running sequence.
    INT32 GetAIStrength() const;

    // Returns the pair-state chart, null when unset or gone.
    GAME_JUDOKA_PAIR_STATE_CHART *GetPairStateChart() const { return PairStateChart.Get(); }
    // Links the pair-state chart.
    void SetPairStateChart(GAME_JUDOKA_PAIR_STATE_CHART *chart) { PairStateChart = chart; }
    // Returns the dojo and the pair, null when unset or gone.
    GAME_DOJO *GetDojo() const { return Dojo.Get(); }
    GAME_JUDOKA_PAIR *GetJudokaPair() const { return JudokaPair.Get(); }
    // Returns the referee, null when the bout has none.
    GAME_REFEREE *GetReferee() const { return Referee.Get(); }
    // Links the referee (null for none), who shows his words on the bout's HUD.
    void SetReferee(GAME_REFEREE *referee);
    // Returns the referee's controller, null outside Start and Stop.
    GAME_REFEREE_CONTROLLER *GetRefereeController() const { return RefereeController.Get(); }
    // Returns the score record.
    GAME_JUDOKA_SCORE &GetScore() { return Score; }
    // Returns the time left in the bout.
    const PRIMITIVE_TIME &GetRemainingTime() const { return RemainingTime; }
    // Sets the time left in the bout.
    void SetRemainingTime(const PRIMITIVE_TIME &time) { RemainingTime = time; }
    // Returns the bout's duration and whether it is timed.
    const PRIMITIVE_TIME &GetDuration() const { return Duration; }
    bool HasLimitedDuration() const { return ItHasLimitedDuration; }
    // Makes the bout timed or untimed.
    void SetLimitedDuration(bool it_is_limited) { ItHasLimitedDuration = it_is_limited; }
    // Takes the controller of the player (null for none).
    void SetPlayerController(INT32 player_index, GAME_JUDOKA_CONTROLLER *controller);
    // Returns the camera and its controller, null outside Start and Stop.
    GAME_CAMERA *GetCamera() const { return Camera.Get(); }
    GAME_CAMERA_CONTROLLER *GetCameraController() const { return CameraController.Get(); }
    // Returns the technique score manager, null outside Start and Stop.
    GAME_TECHNIQUE_SCORE_MANAGER *GetTechniqueScoreManager() const { return TechniqueScoreManager.Get(); }
    // Takes the camera (null for none); Stop pops it from the render target.
    void SetCamera(GAME_CAMERA *camera) { Camera = camera; }
    // Takes the camera controller (null for none).
    void SetCameraController(GAME_CAMERA_CONTROLLER *controller) { CameraController = controller; }
    // Takes the technique score manager (null for none).
    void SetTechniqueScoreManager(GAME_TECHNIQUE_SCORE_MANAGER *manager) { TechniqueScoreManager = manager; }

    // Tells whether the fighters are held still (the mini-games do nothing then).
    bool IsPaused() const { return ItIsPaused; }
    // Holds the fighters still or lets them go.
    void SetPaused(bool it_is_paused) { ItIsPaused = it_is_paused; }
    // Tells whether the bout is over.
    bool IsFinished() const { return ItIsFinished; }
    // Stores the display value of the index and its change from the value it replaces.
    void SetDisplayValue(INT32 index, REAL32 value);
    // Sets the display value of the index and its change to 0.
    void ResetDisplayValue(INT32 index);
    // Returns the display value of the index.
    REAL32 GetDisplayValue(INT32 index) const { return DisplayValueTable[index]; }
    // Returns the change of the display value of the index at its last setting.
    REAL32 GetDisplayValueChange(INT32 index) const { return DisplayValueChangeTable[index]; }

    // Notes the timing of the player's press in an exchange's window: its kind (the press's input
    // code, 15 for a press after the window) and its quality, the perform/resist value the score
    // takes from the window (below 0 before it opens). The last one stays until it is taken.
    void NoteTiming(INT32 player_index, INT32 kind, REAL32 quality);
    // Takes the player's noted timing, once: false when none is noted.
    bool TakeTiming(INT32 player_index, INT32 &kind, REAL32 &quality);

    // The pending penalty of each player: a code or NONE.
    INT32 PlayerPenalty[2];
    // Seconds each player has spent in the danger zone, and of passivity.
    REAL32 DangerZoneTime[2];
    REAL32 NonCombativityCounter[2];
    // The flags of the bout.
    bool ItHasRunningClock;
    bool ItIsSaluting;
    bool ItHasMiniGameRequest;
    bool ItShowsMessage;
    bool ItAcceptsInput;
    bool ItUpdatesControllers;
    bool ItTakesPlayerOneStick;
    // The level of the pending score (0 koka to 3 ippon, NONE) and the player who scores.
    INT32 ScoreLevel;
    INT32 ScoringPlayer;
    // The message time left and texts.
    PRIMITIVE_TIME MessageTime;
    FOREIGN_TEXT MessageSubtitle;
    FOREIGN_TEXT MessageTitle;
    FOREIGN_TEXT RefereeMessage;
    // The name of the pair-state chart's current state, refreshed every step.
    PRIMITIVE_NAME PairStateName;
    // The pair motion the fighters play.
    PRIMITIVE_NAME PairMotionName;
    // The salute motion channels of player one and player two.
    COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> SaluteChannels[2];
    // Player one's technique entries and scores.
    INT32 AggressivenessCount;
    INT32 DefensivenessCount;
    INT32 ScoreCount;
    INT32 CounterTechniqueCount;
    // The mini-game of the bout, null when none; the computer opponent plays it.
    COUNTED_LINK_TO_<GAME_MINI_GAME> MiniGame;
    // The computer opponents' strength in the mini-game, -1 for their own level.
    INT32 AIStrengthOverride;
    // The timer of the timed states, and the salute's time left.
    PRIMITIVE_TIME StateTimer;
    PRIMITIVE_TIME SalutingTimeLeft;
    // Each player's salute: 0 waiting, 1 bowing, 2 done.
    INT32 SaluteStage[2];
    bool ItShowsSalutePrompt;
    // The countdown: the thirty-second beep given and the next whole second that beeps.
    bool ItHasPlayedLastBeep;
    INT32 NextBeepSecond;
    // Seconds fought.
    PRIMITIVE_TIME FightingTime;
    bool ItIsFighting;
    bool ItHasShownWinner;
    // Set by the sequence: the intro flight is skipped.
    bool ItSkipsCameraPath;
    // The caption of the round, shown for 2 seconds as the bout begins.
    FOREIGN_TEXT CompetitionText;
    // The holder of the running duel, -1 when none.
    INT32 MiniGamePlayer;
    // The debugging duel's set-up.
    bool ItIsDebugMiniGame;
    INT32 DebugPlayer;
    INT32 DebugDifficulty;
    INT32 DebugArtificialIntelligenceSkill;
    // Player one's techniques that scored, and that scored ippon, without duplicates.
    PRIMITIVE_ARRAY_OF_<INT32> ScoredTechniques;
    PRIMITIVE_ARRAY_OF_<INT32> IpponTechniques;
    // The fighters' roster numbers, set by the sequence; -1 for none.
    INT32 JudokaIndices[2];

    META_DECLARE_CLASS()
    // Adds the five static timings.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // The finishing state of the lesson and tutorial bouts, answering as the state of the name:
    // on entry the clock stops, 5 seconds, input off and cleared, the message hidden, the
    // camera and referee at the end of the technique (the tutorial also empties both advisory
    // bars); it goes to FADE_OUT_SALUTING_STATE once the time is out, when at most half of
    // FadeOutTime is left of the pair's motion, or (tutorial) on a skip.
    REACTIVE_STATE RunLessonFinishing(REACTIVE_BASE_EVENT &event, const char *state_name,
                                      bool it_is_tutorial);
    // The score state of the lesson and tutorial bouts, answering as the state of the name: its
    // first update goes to FADE_OUT_SALUTING_STATE.
    REACTIVE_STATE RunLessonShowingScore(REACTIVE_BASE_EVENT &event, const char *state_name);

private:
    // StartTechniqueTraining's work; the pair restarts in "HOLDING" only when asked.
    void ApplyTechniqueTraining(INT32 training_technique, bool it_is_defender, INT32 highlight_index,
                                bool it_restarts_in_holding);
    // The centre of the player's fighter: player one stands at the pair's second centre node.
    MATH_VECTOR_3 GetPlayerCenter(INT32 player_index) const;
    // Silences the player's salute channel at once and drops the link.
    void SilenceSaluteChannel(INT32 player_index);
    // Shows the danger message naming the player.
    void ShowDangerMessage(INT32 player_index);
    // The shared steps of the states.
    void RunSaluteStages(const PRIMITIVE_TIME &step, bool it_asks_salute, bool &it_is_complete,
                         bool &it_has_failed);
    void EnterSalute(bool it_shows_prompt_now);
    void ExitSalute();
    void TakeEngagingPose();
    void UpdateFightingClock(const PRIMITIVE_TIME &step);
    void PlayNamedPairMotion(const char *name, bool it_restarts);
    // Stops the camera and the referee following the fighters.
    void StopFollowingJudokas();
    // Input off and cleared, the message hidden, the camera and the referee at the end of the
    // technique.
    void EnterEndOfTechnique();
    void SettlePairAtOrigin();
    void ShowSalutePrompt(const PRIMITIVE_TIME &time);
    void RefreshDebugMessage();
    bool IsValidatePressed();
    bool ItRefreshesDebug;

    GAME_HUD_VIEW *HudView;
    GAME_MODE_SERVICES *Services;
    COUNTED_LINK_TO_<GAME_LEVEL> Level;
    COUNTED_LINK_TO_<GAME_DOJO> Dojo;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR> JudokaPair;
    COUNTED_LINK_TO_<GAME_HUD_VIEW::ANIMATED_SCORE> AnimatedScore;
    COUNTED_LINK_TO_<GAME_REFEREE> Referee;
    COUNTED_REF_TO_<GAME_REFEREE_CONTROLLER> RefereeController;
    GAME_COMBAT_PARAMETER_TABLE ParameterTable;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> PairStateChart;
    GAME_JUDOKA_SCORE Score;
    COUNTED_REF_TO_<GAME_CAMERA> Camera;
    COUNTED_REF_TO_<GAME_CAMERA_CONTROLLER> CameraController;
    PRIMITIVE_TIME RemainingTime;
    PRIMITIVE_TIME Duration;
    COUNTED_REF_TO_<GAME_JUDOKA_CONTROLLER> PlayerControllers[2];
    // Each player's attack presses held back for a joint press, as bits, and how long.
    INT32 HeldAttackPresses[2] = {0, 0};
    REAL32 HeldAttackTime[2] = {0.0f, 0.0f};
    bool ItHasLimitedDuration;
    bool ItIsPaused;
    bool ItIsFinished;
    COUNTED_REF_TO_<GAME_TECHNIQUE_SCORE_MANAGER> TechniqueScoreManager;
    COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> PairChannel;
    COUNTED_REF_TO_<GAME_ROLLING_MINI_GAME> RollingMiniGame;
    REAL32 DisplayValueTable[DISPLAY_VALUE_COUNT];
    REAL32 DisplayValueChangeTable[DISPLAY_VALUE_COUNT];
    // Each player's noted timing: its kind (0 none) and quality.
    INT32 TimingKind[2];
    REAL32 TimingQuality[2];
};
