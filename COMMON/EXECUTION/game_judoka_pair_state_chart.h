#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref_array.h"
#include "COMMON/INFORMATION/game_combat_training_technique_index.h"

class GAME_COMBAT;
class GAME_COMBAT_PARAMETER_TABLE;
class GAME_JUDOKA_CONFIGURATION;
class GAME_JUDOKA_PAIR;
class GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR;
class PARSED_NODE;

// The pair-state chart: every state of the pair-state graph, read from "state_chart.txt" (or
// the compiled "state_chart.bin"), and the pair's position in it: the current state and its
// mirror, the transition playing, the state and transition about to be taken, each player's
// attempt in the current exchange, the fighters' advantages and the technique-value
// propagations; and the four sets of training paths through the graph (0 perform paths of the
// computer opponent, 1 perform paths of the advisory bars, 2 and 3 the resist paths of both).
class GAME_JUDOKA_PAIR_STATE_CHART : public META_OBJECT
{
public:
    // The number of passes of one technique-value propagation.
    static constexpr INT32 CONVERGENCE_PASS_COUNT = 15;
    // The input code of a player who pressed too late.
    static constexpr INT32 LATE_INPUT_CODE = 15;

    // Empty links, flags false, codes 0, no settled winner; reads the list file.
    explicit GAME_JUDOKA_PAIR_STATE_CHART(const char *list_path = "state_chart.txt");
    // Drops the links, then releases the states.
    ~GAME_JUDOKA_PAIR_STATE_CHART() override;

    // Returns the singleton, creating it (and reading "state_chart.txt") on first use.
    static GAME_JUDOKA_PAIR_STATE_CHART &GetInstance();
    // Tells whether the singleton exists.
    static bool HasInstance();
    // Releases the singleton; the next GetInstance makes and reads a new one.
    static void RemoveInstance();

    // Reading the graph.

    // Reads the compiled table beside the list file when there is one, else every state file
    // of the list (each followed by its mirrored copy unless its line names
    // "holding_state.txt"); then links the mirrors, sets the player bits, fills the filtered
    // tables and names the transitions. A file that cannot be used is reported and adds nothing.
    void LoadStates(const PRIMITIVE_TEXT &list_path);
    // Returns the text with "ONE"/"TWO", "One"/"Two", "one"/"two", "LEFT"/"RIGHT",
    // "Left"/"Right", "left"/"right", "Up"/"Down", "player_1_"/"player_2_" and
    // "MiniGameWinnerIndex = 0"/"MiniGameWinnerIndex = 1" exchanged, each pair at once.
    static PRIMITIVE_TEXT MirrorStateText(const PRIMITIVE_TEXT &text);
    // Builds the states of one parsed file: a first pass creates the states not known yet, a
    // second fills each from its declaration. Marks in the flags the states that declare a type.
    void ReadStateFile(const PARSED_NODE &root, const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar);
    // Links every state to the state whose name has "ONE" and "TWO" exchanged.
    void LinkSymetricStates();
    // Returns the state of the name, creating and appending it when there is none.
    GAME_JUDOKA_PAIR_STATE &FindOrAddState(const PRIMITIVE_NAME &name);

    // The table.

    // Appends the state to the table.
    void AddState(GAME_JUDOKA_PAIR_STATE *state);
    // Returns the number of states.
    INT32 GetStateCount() const { return States.GetItemCount(); }
    // Returns the state of the index; the index is not checked.
    GAME_JUDOKA_PAIR_STATE *GetState(INT32 index) const { return States[index].Get(); }
    // Returns the table of states.
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY &GetStateTable() { return States; }
    // Returns the index of the first state of the name, -1 when none has it.
    INT32 FindStateIndex(const PRIMITIVE_NAME &name) const;
    // Returns the first state of the name, null when none has it.
    GAME_JUDOKA_PAIR_STATE *FindState(const PRIMITIVE_NAME &name) const;
    // Tells whether a state has the name.
    bool HasState(const PRIMITIVE_NAME &name) const { return FindState(name) != nullptr; }
    // Links the state of the name; false, the link untouched, when none has it.
    bool GetState(const PRIMITIVE_NAME &name, GAME_JUDOKA_PAIR_STATE_LINK &state) const;
    // Returns the first transition of the named state to a state of the target name, null
    // when either is missing.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *FindTransitionBetween(const PRIMITIVE_NAME &state_name,
                                                             const PRIMITIVE_NAME &target_name) const;
    // Appends to the path the first transition, over the states and their transitions in
    // order, that leads to a type-9 state; false when there is none.
    bool FindFirstMiniGameTransition(GAME_JUDOKA_PAIR_STATE_PATH &path) const;

    // Training paths.

    // The number of training path sets.
    static constexpr INT32 TRAINING_PATH_SET_COUNT = 4;
    // Reads the four training files into the four sets, the last two as resist files.
    void ReadTrainingPaths();
    // Reads one training file into a set (0 to 3): every line that ends with a line feed is
    // trimmed and loses its ':' and ',' characters; its first word names the training
    // technique, the words after it the pair states of the path; a resist path gets player
    // 1's counter answers. The path is stored at the training technique's slot with key 0 and
    // made available. A line with an unknown identifier or too many transitions is reported
    // with the file and line and stores nothing.
    void ReadTrainingPathFile(INT32 set_index, const PRIMITIVE_TEXT &file_name, bool it_is_resist);
    // Returns a set of training paths (0 to 3), null until a training file was read into it;
    // the index is not checked.
    const GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *GetTrainingPathSet(INT32 set_index) const
    {
        return TrainingPathSetTable[set_index].Get();
    }
    // Returns the path of the training technique in the set (0 to 3), empty before the set was
    // read; an empty path, with the check reported, for an index outside the tables.
    const GAME_JUDOKA_PAIR_STATE_PATH &
    GetTrainingPath(INT32 set_index, GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index) const;
    // Copies the training technique's path of set 0 into the out path.
    void CopyPerformAiPath(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                           GAME_JUDOKA_PAIR_STATE_PATH &out_path) const;
    // Copies the training technique's path of set 0, or of set 3 with the flag, into the out path.
    void CopyTrainingPath(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                          GAME_JUDOKA_PAIR_STATE_PATH &out_path, bool it_is_resist_path) const;
    // For each training technique, raises the zone lengths of its path of set 0 and of that
    // path's mirrored holding path to its technique's zone length in the technique table; the
    // graph's transitions change in place.
    void ApplyZoneLengths();

    // The pair's position.

    // Returns the pair's current state, null when unset or gone.
    GAME_JUDOKA_PAIR_STATE *GetCurrentState() const { return CurrentState.Get(); }
    // Links the pair's current state without entering it.
    void SetCurrentState(GAME_JUDOKA_PAIR_STATE *state) { CurrentState = state; }
    // Tells whether the state is the current state.
    bool IsCurrentState(const GAME_JUDOKA_PAIR_STATE *state) const;
    // Tells whether the state of the name is the current state.
    bool IsCurrentStateNamed(const PRIMITIVE_NAME &name) const;
    // Enters the state: both players' input allowed; for another state than the current one
    // the old state's exit effect, the entry effect of the state and of its mirror, the type-7
    // attempt flag and the stamina decrement of the leader, the last technique state of type 8,
    // a state time of 0.
    void EnterState(GAME_JUDOKA_PAIR_STATE &state, GAME_COMBAT_PARAMETER_TABLE &table);
    // Enters the state of the name; an unknown name raises "unknown pair state : " and the name.
    void EnterStateByName(const PRIMITIVE_NAME &name, GAME_COMBAT_PARAMETER_TABLE &table);
    // Clears the bout's flags and links and enters state 0.
    void Reset(GAME_COMBAT_PARAMETER_TABLE &table);
    // Makes every transition's motion channel in the blender and takes its duration.
    void PreloadMotions(GAME_JUDOKA_PAIR_MOTION_BLENDER &blender);
    // Tells whether a transition may interrupt the current state: false in types 5, 7 and 8.
    bool IsInterruptible() const;

    // The settling step.

    // Searches the current state's transitions, registers the players' attempts in
    // simultaneous states (types 5 and 7), settles the exchange through the technique score
    // manager and enters the next state once the pair's motion allows it.
    void Update(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &step);
    // Returns the perform/resist value of an attempt on the transition from its timing in the
    // motion now playing; -1 when too early or without a playing transition.
    REAL32 GetAttemptPerformResist(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition) const;
    // Returns the player's input code: the first of Arm 1, Hip 3, Leg 2, Up 7, Down 8, Left 10,
    // Right 9 that is set, else 0.
    static INT32 GetInputCode(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index);
    // Lowers the qualities of the technique score manager over the step and copies them into
    // the advantages.
    void DecayQualities(const PRIMITIVE_TIME &step);
    // Lowers the exchange winner's quality by the amount and copies both into the advantages.
    void DecreaseActiveAdvisoryBar(REAL32 amount);

    // Links.

    // Links the bout that drives the chart (null drops it): its score, remaining time and
    // computer opponents' strength answer the scripts.
    void SetCombat(GAME_COMBAT *combat);
    // Returns the bout that drives the chart, null when none.
    GAME_COMBAT *GetCombat() const;
    // Links the technique score manager of the running bout (null drops it).
    void SetTechniqueScoreManager(GAME_TECHNIQUE_SCORE_MANAGER *manager) { TechniqueScoreManager = manager; }
    // Links the pair's motion blender (null drops it).
    void SetMotionBlender(GAME_JUDOKA_PAIR_MOTION_BLENDER *blender) { MotionBlender = blender; }

    // The scripts' answers.

    // Returns the advantage of the fighter (0 or 1).
    REAL32 GetAdvantage(INT32 judoka_index) const { return Advantage[judoka_index]; }
    // Sets the advantage of the fighter (0 or 1).
    void SetAdvantage(INT32 judoka_index, REAL32 advantage) { Advantage[judoka_index] = advantage; }
    // Returns the stamina of the fighter in the fighting pair; 0 without a pair.
    REAL32 GetStamina(INT32 judoka_index) const;
    // Returns the driving bout's score of the player: koka + 1000 yuko + 10000 waza-ari; 0
    // without a bout.
    REAL32 GetScore(INT32 judoka_index) const;
    // Returns the driving bout's computer opponents' strength counted from 1; 0 without a bout
    // or while its level runs no game mode.
    REAL32 GetAIStrength() const;
    // Returns the driving bout's remaining bout time; 0 without a bout.
    REAL32 GetRemainingTime() const;

    // Technique values.

    // Returns the number of completed technique-value propagations.
    INT32 GetPropagationCount() const { return PropagationCount; }
    // Propagates the technique values of the two judokas (player one's first) through the
    // graph: the dodge's resist values from the characteristics, one recursive aggregation
    // from every state not of type 0, 4 or 5, then 15 passes on one stamp; then one more
    // propagation is counted.
    void Converge(GAME_JUDOKA_CONFIGURATION *const judoka_table[2]);
    // Flags the transitions on counter chains, starting from "HOLDING" with free states marked.
    void MarkCounterChains();

    GAME_JUDOKA_PAIR_STATE_LINK LastTechniqueState;
    bool ItHasChanged;
    bool ItHasScore;
    bool ItRequestsMiniGame;
    COUNTED_LINK_TO_<GAME_TECHNIQUE_SCORE_MANAGER> TechniqueScoreManager;
    GAME_JUDOKA_PAIR_STATE_LINK CurrentState;
    GAME_JUDOKA_PAIR_STATE_LINK SymetricCurrentState;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK CurrentTransition;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK NextTransition;
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK AttemptedTransition[2];
    INT32 InputCode[2];
    GAME_JUDOKA_PAIR_STATE_LINK NextState;
    GAME_JUDOKA_PAIR_STATE_LINK AttemptedTarget[2];
    REAL32 Advantage[2];
    PRIMITIVE_TIME StateTime;
    INT32 SettledIndex;
    bool ItIsSettling;
    bool PlayerHasEntered[2];
    // A transition of a state that is not timed, found on a press while the pair's motion was
    // still blending in: a press lasts one step, so it is kept and the transition taken once the
    // motion is blended in, unless the state changes or another transition is found first.
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK HeldTransition;
    GAME_JUDOKA_PAIR_STATE_LINK HeldState;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> MotionBlender;
    // The fighting pair: its staminas answer the scripts, and its leader pays for entering a
    // type-7 state.
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR> Pair;
    // The bout that drives the chart.
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;

    META_DECLARE_CLASS()

private:
    // Reads the compiled table; false, the table emptied and the error reported, when it fails.
    bool ReadCompiledStates(const PRIMITIVE_TEXT &path);
    // Reads, mirrors, parses and builds one state file of the list.
    void ReadListedFile(const PRIMITIVE_TEXT &path, bool it_is_mirrored,
                        const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar);
    // One pass of the propagation over every state.
    void RunConvergencePass(INT32 stamp);
    // Registers the player's attempt on the transition to the target in the current exchange.
    void RegisterAttempt(GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index,
                         GAME_JUDOKA_PAIR_STATE &target, GAME_JUDOKA_PAIR_STATE_TRANSITION &transition);
    // Takes the input of players who press after 0.15 s in the state: code 15, input refused.
    void HandleLateInput(GAME_COMBAT_PARAMETER_TABLE &table);
    // Settles the exchange through the manager: its winner's attempt is next, or the target found.
    void SettleExchange(GAME_JUDOKA_PAIR_STATE_LINK &found_target,
                        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &found_transition);
    // Resolves the exchange of the current state with the manager, when there is one.
    void ResolveExchange();
    // Copies the manager's qualities into the advantages.
    void CopyAdvantages();

    INT32 PropagationCount;
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY States;
    // The states read from text that declared their type (one flag per state index).
    PRIMITIVE_PLAIN_ARRAY_OF_<bool> TypedStateFlags;
    // The training path sets, made when a training file is first read into them.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER> TrainingPathSetTable[TRAINING_PATH_SET_COUNT];
    GAME_JUDOKA_PAIR_STATE_PATH EmptyPath;
};
