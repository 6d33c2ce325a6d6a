#pragma once

#include "COMMON/EXECUTION/game_judoka_controller.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR_STATE_CHART;

// The computer opponent: a state chart that watches the pair-state chart, waits delays drawn
// from its profile's delay file at its level, asks its profile's Lua script ("GetTransition")
// which transition to aim for, escapes the border of the contest area, times its technique
// input and presses the inputs of its fighter in the combat parameter table. In training mode
// it aims for the training transitions led by player two without a script.
class GAME_COMPUTER_JUDOKA_CONTROLLER : public GAME_JUDOKA_CONTROLLER
{
public:
    // The event of a controller update, carrying the step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        // The event of the step.
        explicit UPDATE_EVENT(const PRIMITIVE_TIME &step) : Step(step) {}

        REACTIVE_DECLARE_EVENT_CLASS("GAME_COMPUTER_JUDOKA_CONTROLLER::UPDATE_EVENT")

        PRIMITIVE_TIME Step;
    };

    // The escape actions.
    static constexpr INT32 ESCAPE_TURN_CLOCKWISE = 0;
    static constexpr INT32 ESCAPE_TURN_COUNTER_CLOCKWISE = 1;
    static constexpr INT32 ESCAPE_PUSH = 2;
    static constexpr INT32 ESCAPE_PULL = 3;
    static constexpr INT32 ESCAPE_ATTACK = 4;
    static constexpr INT32 ESCAPE_NONE = 5;
    // The AI timing qualities that mean a drawn return time, and never.
    static constexpr REAL32 RETURN_TIME_QUALITY = -1.0f;
    static constexpr REAL32 NEVER_QUALITY = 1000.0f;
    // The pair-state types the controller reads.
    static constexpr INT32 MINI_GAME_STATE_TYPE = 9;

    // Level 0, no profile, no script, the chart not entered: the reflection's instance.
    GAME_COMPUTER_JUDOKA_CONTROLLER();
    // The opponent of the level (0 to 3) and profile for the player: enters DEFAULT_STATE and
    // so WAITING_PLAYER_TWO_STATE, reads "<profile>_delay_configuration.txt", then creates the
    // script in the Lua system's manager and runs "<profile>.lua" in it. The judoka index is
    // not used.
    GAME_COMPUTER_JUDOKA_CONTROLLER(INT32 level, const PRIMITIVE_TEXT &profile_name, INT32 judoka_index,
                                    INT32 player_index);
    // Finalizes the chart, removes the script from its manager and collects the manager's
    // garbage, so the references the script kept are released now; drops the links and the name.
    ~GAME_COMPUTER_JUDOKA_CONTROLLER() override;

    // The per-step operation: times the state, notes a change of the pair's state and sends
    // the update event.
    void Update(const PRIMITIVE_TIME &step) override;
    // Measures the distance to the border and presses the fighter's inputs in the table.
    void WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &step) override;

    // Reads the four values of the level's section of "<profile>_delay_configuration.txt"; an
    // absent file or key gives 0.
    void ReadDelayConfiguration();
    // Loads the profile's script: a precompiled "<profile>.bin" is refused, "<profile>.lua" is
    // preprocessed, compiled and run; failures are reported and leave the script without
    // functions.
    void LoadScript();

    // Draws the action delay from the maximum reaction delay; 0 in training.
    void GetReactionDelay();
    // Draws the action delay from the maximum waiting delay; 1 second in training.
    void GetWaitingDelay();
    // Draws the move duration from the maximum movement time and waits 0.2 seconds; in
    // training a move of 1 second at once, nothing drawn.
    void ComputeMoveDuration();
    // Waits 0.5 seconds after one dropped draw.
    void CompteEscapeFromBorderDuration();

    // The decisions.

    // Aims for a transition of the pair's state: the training search, else the script's; none
    // when passive.
    void SearchTarget();
    // Empties the aim, searches a target, and waits 1000 seconds without one.
    void TakeDecision();
    // Decides and goes to the waiting, finishing or move state.
    void TakeDecisionAndAct();
    // Returns the input parameter that triggers the aimed transition, -1 when none or when it
    // may not be taken now.
    INT32 GetCommand() const;
    // Returns the attack pressed together with the command of the aimed transition when its
    // conditions ask for two at once (hip and arm), -1 when none or when it may not be taken now.
    INT32 GetJointCommand() const;
    // Returns the input parameter of the player that the transition's conditions press: the last
    // "=" condition on the player's eleven buttons, -1 unless it compares with 1; the index of
    // that condition's clause goes to clause_index when given.
    static INT32 GetTransitionCommand(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 player_index,
                                      INT32 *clause_index = nullptr);
    // Returns the other attack (Leg, Hip or Arm) of the player that the clause of the
    // transition's command also asks to be 1, -1 when the command is no attack or is pressed
    // alone.
    static INT32 GetTransitionJointCommand(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                                           INT32 player_index);
    // Returns the time in the pair's state at which to finish with the transition.
    PRIMITIVE_TIME GetReturnTime(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition);
    // Tells whether the time to finish with the transition has come.
    bool IsReturnTimeReached(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                             const PRIMITIVE_TIME &time) const;
    // Draws the escape action.
    void ChooseEscapeAction();
    // Presses the input of the escape action.
    void ApplyEscapeAction();
    // Returns the script's transition for the pair's state, null when none or on a failure.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *CallGetTransition();
    // Returns the first training transition of the pair's state led by player two, given the
    // quality 0.8; null when none.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindTrainingTransition();

    // Links the match whose area, pair, mini-game and chart the controller reads (null for
    // none).
    void SetCombat(GAME_COMBAT *combat);
    // Returns the match, null when none is linked.
    GAME_COMBAT *GetCombat() const;
    // Returns the pair-state chart: the match's, else the running one.
    GAME_JUDOKA_PAIR_STATE_CHART &GetPairStateChart() const;
    // Returns the script, null when the Lua system has none.
    LUA_SCRIPT *GetScript() const { return Script.Get(); }

    // The states; each answers its name "GAME_COMPUTER_JUDOKA_CONTROLLER::<state>".
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WAITING_PLAYER_TWO_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WAITING_DELAY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE ESCAPING_FROM_BORDER_ACTION_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FINISHING_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE MOVE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE PLAYING_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event);

    // The free distance to the border, the escape threshold and its factor for the choice.
    REAL32 DistanceToBorder;
    REAL32 DistanceToBorderDanger;
    REAL32 BorderDangerFactor;
    // The pair changed state this step to another than the aim; the log flag (never set);
    // the pair is in a mini-game; training mode; the aim's command was given; never aims.
    bool ItHasStateChanged;
    bool ItLogs;
    bool ItIsInMiniGame;
    bool ItIsInTrainingMode;
    bool ItHasAppliedCommand;
    bool ItIsPassive;
    // The time in the controller's state, the delay before acting, the move left, the time in
    // the pair's state to finish at, and the three maxima of the profile's level.
    PRIMITIVE_TIME TimeInCurrentState;
    PRIMITIVE_TIME ActionDelay;
    PRIMITIVE_TIME MoveDuration;
    PRIMITIVE_TIME ReturnTime;
    PRIMITIVE_TIME MaximumWaitingPlayerTwoDelayTimeCharacteristic;
    PRIMITIVE_TIME MaximumReactionDelayTimeCharacteristic;
    PRIMITIVE_TIME MaximumDeplacementTimeCharacteristic;
    // The transition aimed for, its target, and the pair's state seen at the last step.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK DesiredTransition;
    GAME_JUDOKA_PAIR_STATE_LINK TargetState;
    GAME_JUDOKA_PAIR_STATE_LINK PreviousState;
    // The escape action (ESCAPE_NONE as made), the profile's level (0 to 3) and name.
    INT32 EscapeAction;
    INT32 Level;
    PRIMITIVE_TEXT ProfileName;
    // The parameter to press at the next writing, and the held one pressed with it; -1 none.
    INT32 CommandParameterIndex;
    INT32 PreviousCommandParameterIndex;
    // The attack pressed in the same writing as the pending command when the aimed transition
    // asks for two at once; -1 none.
    INT32 JointCommandParameterIndex;

    META_DECLARE_CLASS()

private:
    // The smallest distance from the pair's "player_1_center" to the border of the match's
    // area along the pair's directions 6, 7 and 5, each also given; false without a match,
    // dojo or pair.
    bool MeasureBorderDistances(REAL32 distances[3]) const;
    // The type of the pair's current state, -1 without one.
    INT32 GetPairStateType() const;
    // Empties the aim.
    void ClearTarget();
    // Returns the aimed transition when its command may be pressed now, null otherwise.
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *GetPressableTransition() const;
    // Finishes the aimed technique: the press of its command, once.
    void ApplyFinishingCommand();

    LUA_SCRIPT_REF Script;
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
};
