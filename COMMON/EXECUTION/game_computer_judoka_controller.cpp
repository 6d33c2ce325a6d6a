/*
 * Drives one fighter by pressing buttons in the combat's parameter table. At each step Update
 * compares the pair's state with the last one and sends an update event to a state chart that
 * waits, moves, finishes a technique, escapes the border or plays the mini-game. A decision takes
 * a transition of the pair's graph, from the Lua function GetTransition or from the training
 * flags, and the current state turns it into button indices once its delay or timing allows. The
 * indices stay in members until WriteParameters presses them and measures the border distance that
 * the next Update uses.
 */
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_mini_game.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <lua.hpp>

#include <algorithm>

namespace
{
// The pair-state types of a finishing decision, and those in which a move goes on.
constexpr INT32 FINISHING_STATE_TYPE_A = 5;
constexpr INT32 FINISHING_STATE_TYPE_B = 7;
constexpr INT32 FREE_STATE_TYPE = 0;
// MOVE_STATE carries on in types 0 and 4; another type makes it decide again.
constexpr INT32 NEUTRAL_STATE_TYPE = 4;
// The pair's probe directions along which the border is measured, in order.
constexpr INT32 BORDER_DIRECTION_ARRAY[3] = {6, 7, 5};
// The delays in seconds.
constexpr REAL32 NO_ACTION_DELAY = 1000.0f;
constexpr REAL32 FINISHING_DELAY = 100.0f;
// Time between the choice of a move and its first press, outside training.
constexpr REAL32 MOVE_ACTION_DELAY = 0.2f;
// Time an escape action is held before a new one is drawn.
constexpr REAL32 ESCAPE_DELAY = 0.5f;
constexpr REAL32 TRAINING_WAITING_DELAY = 1.0f;
constexpr REAL32 TRAINING_MOVE_DURATION = 1.0f;
constexpr REAL32 MINIMUM_RETURN_TIME = 0.15f;
// Written to a training transition as the threshold that IsReturnTimeReached compares with the
// attempt's value.
constexpr REAL32 TRAINING_QUALITY = 0.8f;
// The escape draw's bounds.
constexpr REAL32 ESCAPE_PUSH_CHANCE = 0.33f;
constexpr REAL32 ESCAPE_ATTACK_CHANCE = 0.66f;

// The section keys of the delay file, one per level.
const char *const LevelSectionArray[] = {"level_1", "level_2", "level_3", "level_4"};

// Answers the reserved commands of a state that handles nothing else: its name, then its parent.
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    return parent;
}

// The step of the controller's update event, null for any other event.
const PRIMITIVE_TIME *GetUpdateStep(const REACTIVE_BASE_EVENT &event)
{
    // Both tests are needed before the cast: the command alone does not prove that the event
    // carries a step. The pointer returned leads into the event and must not outlive it.
    if (event.Command != REACTIVE_COMMAND_Process ||
        !event.IsKindOf(GAME_COMPUTER_JUDOKA_CONTROLLER::UPDATE_EVENT::GetStaticClassTag()))
        return nullptr;
    return &static_cast<const GAME_COMPUTER_JUDOKA_CONTROLLER::UPDATE_EVENT &>(event).Step;
}

// Gaussian((maximum + 0.05) x 0.5, (maximum - 0.05) x 0.3) seconds.
PRIMITIVE_TIME DrawDelay(const PRIMITIVE_TIME &maximum)
{
    // A maximum of 1.05 gives Gaussian(0.55, 0.3). The draw is not clamped here, so it can be
    // negative; the waiting and moving states then find the time already over at their first
    // check.
    const REAL32 seconds = maximum.GetSecondCount();
    return PRIMITIVE_TIME(GetGaussianRandomReal((seconds + 0.05f) * 0.5f, (seconds - 0.05f) * 0.3f));
}

// Tells whether the parameter is one of the player's eleven buttons, Leg to Right.
bool IsPlayerButton(INT32 parameter_index, INT32 player_index)
{
    // Relies on the table's layout: the eleven buttons are consecutive, and the second player's
    // block repeats the first one's PlayerStride further. The -1 of no command lies outside both
    // ranges.
    const INT32 first =
        GAME_COMBAT_PARAMETER_PlayerOneLeg + GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    const INT32 last =
        GAME_COMBAT_PARAMETER_PlayerOneRight + GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    return parameter_index >= first && parameter_index <= last;
}

// Tells whether the parameter is the player's Leg, Hip or Arm.
bool IsPlayerAttack(INT32 parameter_index, INT32 player_index)
{
    // Leg, Hip and Arm must stay the first three buttons, in consecutive places.
    const INT32 first =
        GAME_COMBAT_PARAMETER_PlayerOneLeg + GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    return parameter_index >= first && parameter_index <= first + 2;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_COMPUTER_JUDOKA_CONTROLLER)

void GAME_COMPUTER_JUDOKA_CONTROLLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMPUTER_JUDOKA_CONTROLLER", sizeof(GAME_COMPUTER_JUDOKA_CONTROLLER),
                        GAME_JUDOKA_CONTROLLER::GetStaticMetaType());
}

// A distance of 100 against a danger of 0 keeps the border tests from firing until a distance has
// been measured. The command indices use -1 for no button, as 0 could be a parameter.
GAME_COMPUTER_JUDOKA_CONTROLLER::GAME_COMPUTER_JUDOKA_CONTROLLER()
    : DistanceToBorder(100.0f), DistanceToBorderDanger(0.0f), BorderDangerFactor(3.0f),
      ItHasStateChanged(false), ItLogs(false), ItIsInMiniGame(false), ItIsInTrainingMode(false),
      ItHasAppliedCommand(false), ItIsPassive(false), EscapeAction(ESCAPE_NONE), Level(0),
      CommandParameterIndex(-1), PreviousCommandParameterIndex(-1), JointCommandParameterIndex(-1)
{
}

GAME_COMPUTER_JUDOKA_CONTROLLER::GAME_COMPUTER_JUDOKA_CONTROLLER(INT32 level,
                                                                 const PRIMITIVE_TEXT &profile_name, INT32,
                                                                 INT32 player_index)
    : GAME_COMPUTER_JUDOKA_CONTROLLER()
{
    Level = level;
    ProfileName = profile_name;
    SetPlayerIndex(player_index);
    // The chart starts in DEFAULT_STATE, whose answer to the Initialize command makes
    // WAITING_PLAYER_TWO_STATE the current state.
    SetCurrentState(&GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
    REACTIVE_STATE_CHART::Initialize();
    // Needs ProfileName for the file and Level for the section, so both are set above.
    ReadDelayConfiguration();
    // Without a Lua system Script stays null: LoadScript then does nothing and CallGetTransition
    // answers no transition.
    if (LUA_SCRIPT_SYSTEM *system = LUA_SCRIPT_SYSTEM::GetInstance())
        Script = system->GetManager().CreateScript();
    LoadScript();
}

GAME_COMPUTER_JUDOKA_CONTROLLER::~GAME_COMPUTER_JUDOKA_CONTROLLER()
{
    if (GetCurrentState() != nullptr)
        Finalize();
    if (!Script.IsNull())
    {
        // The manager is fetched while the script still exists, because it is needed again for the
        // collection after the reference has been dropped.
        LUA_SCRIPT_MANAGER *manager = Script->GetManager();
        if (manager != nullptr)
            manager->RemoveScript(Script.Get());
        Script = nullptr;
        // The script's globals hold references to the graph's transitions and states: they are
        // released now, while the graph lives, not by a later collection after it is freed.
        if (manager != nullptr)
            manager->CollectGarbage();
    }
    DesiredTransition = nullptr;
    TargetState = nullptr;
    PreviousState = nullptr;
    Combat = nullptr;
    ProfileName = "";
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::SetCombat(GAME_COMBAT *combat)
{
    Combat = combat;
}

GAME_COMBAT *GAME_COMPUTER_JUDOKA_CONTROLLER::GetCombat() const
{
    return Combat.Get();
}

// Prefers the combat's own chart and falls back to the shared instance, so callers get a chart
// even before SetCombat. The answer can change once a combat is set, so it is asked for anew at
// each use.
GAME_JUDOKA_PAIR_STATE_CHART &GAME_COMPUTER_JUDOKA_CONTROLLER::GetPairStateChart() const
{
    const GAME_COMBAT *combat = GetCombat();
    if (GAME_JUDOKA_PAIR_STATE_CHART *chart = combat != nullptr ? combat->GetPairStateChart() : nullptr)
        return *chart;
    return GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
}

INT32 GAME_COMPUTER_JUDOKA_CONTROLLER::GetPairStateType() const
{
    const GAME_JUDOKA_PAIR_STATE *state = GetPairStateChart().GetCurrentState();
    // The -1 matches none of the state types tested in this controller, so a missing state counts
    // as neither free, neutral nor finishing.
    return state != nullptr ? state->GetStateType() : -1;
}

// Files -------------------------------------------------------------------------------------

void GAME_COMPUTER_JUDOKA_CONTROLLER::ReadDelayConfiguration()
{
    // Reads the three maximum times and the danger distance from the section of the controller's
    // level. The table exists even when the file is missing or fails to open, so each value then
    // falls back to 0.
    PRIMITIVE_TEXT path;
    path.Format("%s_delay_configuration.txt", ProfileName.GetCharacters());
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(path))
    {
        // The trap keeps a failed opening from going further than this method; the script is
        // executed only when no error is pending.
        EnterErrorTrap();
        COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
        script_file->Open(path);
        if (!IsErrorPending())
        {
            script_file->SetPropertyTable(table.Get());
            script_file->Execute();
            script_file->Close();
        }
        LeaveErrorTrap();
    }
    PRIMITIVE_TEXT section;
    // Levels count from 0 and sections from 1: level 0 reads level_1. Beyond the list the name is
    // built by the same rule, so level 4 reads level_5.
    if (Level >= 0 && Level < INT32(std::size(LevelSectionArray)))
        section = LevelSectionArray[Level];
    else
        section.Format("level_%d", Level + 1);
    const auto read = [&table, &section](const char *key)
    {
        // The path joins section and key with one backslash, as in level_2\DistanceToBorderDanger.
        PRIMITIVE_TEXT key_path;
        key_path.Format("%s\\%s", section.GetCharacters(), key);
        return table->GetReal(key_path, 0.0f);
    };
    MaximumWaitingPlayerTwoDelayTimeCharacteristic =
        PRIMITIVE_TIME(read("MaximumWaitingPlayerTwoDelayTimeCharacteristic"));
    MaximumReactionDelayTimeCharacteristic = PRIMITIVE_TIME(read("MaximumReactionDelayTimeCharacteristic"));
    MaximumDeplacementTimeCharacteristic = PRIMITIVE_TIME(read("MaximumDeplacementTimeCharacteristic"));
    DistanceToBorderDanger = read("DistanceToBorderDanger");
}

// Compiles and runs the profile's source, which is expected to define the global function
// GetTransition. When a step fails, Script remains without that function, and CallGetTransition
// reports it at each call and answers null, which sends the controller back to waiting.
void GAME_COMPUTER_JUDOKA_CONTROLLER::LoadScript()
{
    if (Script.IsNull())
        return;
    PERSISTENT_SYSTEM &persistent_system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT binary_path;
    binary_path.Format("%s.bin", ProfileName.GetCharacters());
    // Lua cannot verify a precompiled chunk: only sources run.
    if (persistent_system.HasInputFile(binary_path))
        LogFormat("Error : precompiled script refused : %s\n", binary_path.GetCharacters());
    PRIMITIVE_TEXT source_path;
    source_path.Format("%s.lua", ProfileName.GetCharacters());
    if (!persistent_system.HasInputFile(source_path))
    {
        LogFormat("Error : script not found : %s\n", source_path.GetCharacters());
        return;
    }
    PRIMITIVE_TEXT text;
    EnterErrorTrap();
    // The pending error is read inside the trap, before LeaveErrorTrap ends it; text preprocessed
    // with an error is not compiled.
    const bool it_is_read =
        SCRIPT_PREPROCESSOR().PreprocessFileToText(text, source_path) && !IsErrorPending();
    LeaveErrorTrap();
    if (!it_is_read)
        return;
    PRIMITIVE_TEXT chunk_name;
    // The leading @ tells Lua that the chunk's name is a file name, so its messages give the file
    // and the line.
    chunk_name.Format("@%s", source_path.GetCharacters());
    if (Script->Compile(text.GetCharacters(), text.GetCharacterCount(), chunk_name.GetCharacters()))
        Script->Execute();
}

// Per step ----------------------------------------------------------------------------------

void GAME_COMPUTER_JUDOKA_CONTROLLER::Update(const PRIMITIVE_TIME &step)
{
    // States reset this time when they are entered, so it measures the time since the last entry
    // or decision.
    TimeInCurrentState += step;
    GAME_JUDOKA_PAIR_STATE *current_state = GetPairStateChart().GetCurrentState();
    // At the first step there is nothing to compare with; taking the current state avoids
    // reporting a change.
    if (!PreviousState.IsValid())
        PreviousState = current_state;
    // While a move from state A aims at B, arriving in B leaves the flag false, whereas landing in
    // C sets it and makes the states decide again.
    ItHasStateChanged = current_state != PreviousState.Get();
    // Reaching the aimed state is no change.
    if (TargetState.IsValid())
        ItHasStateChanged = ItHasStateChanged && current_state != TargetState.Get();
    // Stored before the event is processed, so TakeDecisionAndAct, which reads PreviousState, sees
    // the pair's present state.
    PreviousState = current_state;
    UPDATE_EVENT event(step);
    Process(event);
    // Refreshed after the event: the states work with the value of the step before and enter the
    // mini-game one update later.
    ItIsInMiniGame = GetPairStateType() == MINI_GAME_STATE_TYPE;
}

// Fills the distances in the order of BORDER_DIRECTION_ARRAY, measured from the first player's
// centre whichever fighter is driven. Without a dojo or a pair it returns false and leaves the
// array untouched, so callers must test the answer or give the array values beforehand.
bool GAME_COMPUTER_JUDOKA_CONTROLLER::MeasureBorderDistances(REAL32 distances[3]) const
{
    const GAME_COMBAT *combat = GetCombat();
    const GAME_DOJO *dojo = combat != nullptr ? combat->GetDojo() : nullptr;
    const GAME_JUDOKA_PAIR *pair = combat != nullptr ? combat->GetJudokaPair() : nullptr;
    if (dojo == nullptr || pair == nullptr)
        return false;
    const MATH_VECTOR_3 center = pair->GetPlayerOneCenter();
    for (INT32 index = 0; index < 3; ++index)
        distances[index] = dojo->Configuration.GetDistanceToOuterBorder(
            center, pair->GetDirection(BORDER_DIRECTION_ARRAY[index]));
    return true;
}

// Presses the buttons prepared by the states. Each writing starts from released buttons, so a
// button stays down only while it is written again: a movement through
// PreviousCommandParameterIndex, which survives the writing, and a command through
// CommandParameterIndex, which is used up by it.
void GAME_COMPUTER_JUDOKA_CONTROLLER::WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table,
                                                      const PRIMITIVE_TIME &)
{
    const INT32 player_index = GetPlayerIndex();
    VALIDATE(player_index == 0 || player_index == 1);
    if (player_index != 0 && player_index != 1)
        return;
    table.GetProperty(GAME_COMBAT_PARAMETER_ArtificialIntelligenceOutputResult).SetBoolean(ItLogs);
    REAL32 distances[3];
    // When nothing can be measured the last distance is kept. The states see the smallest of the
    // three at the next Update.
    if (MeasureBorderDistances(distances))
        DistanceToBorder = std::min({distances[0], distances[1], distances[2]});
    // Shifts the first player's parameters to the driven player's block; it is 0 for player 0.
    const INT32 base = GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    for (INT32 index = GAME_COMBAT_PARAMETER_PlayerOneLeg; index <= GAME_COMBAT_PARAMETER_PlayerOneRight;
         ++index)
        table.GetProperty(index + base).SetBoolean(false);
    PRIMITIVE_PROPERTY &input_allowed = table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed + base);
    // With input blocked and no attack prepared, the method leaves with the buttons released and
    // the prepared indices kept. An attack instead turns the permission on, so the chart can read
    // the press.
    if (!input_allowed.GetBoolean())
    {
        // Only a technique goes through a blocked input.
        if (!IsPlayerAttack(CommandParameterIndex, player_index))
            return;
        input_allowed.SetBoolean(true);
    }
    // The unsigned conversion turns a negative index into a huge one, so a single comparison
    // guards both ends of the table.
    if (PreviousCommandParameterIndex != -1 &&
        UINT32(PreviousCommandParameterIndex) < UINT32(GAME_COMBAT_PARAMETER_Count))
        table.GetProperty(PreviousCommandParameterIndex).SetBoolean(true);
    if (CommandParameterIndex != -1)
    {
        if (UINT32(CommandParameterIndex) < UINT32(GAME_COMBAT_PARAMETER_Count))
            table.GetProperty(CommandParameterIndex).SetBoolean(true);
        // A joint press: both attacks in the same writing, which the chart reads together.
        if (IsPlayerAttack(CommandParameterIndex, player_index) &&
            IsPlayerAttack(JointCommandParameterIndex, player_index))
            table.GetProperty(JointCommandParameterIndex).SetBoolean(true);
        // Both are cleared once a command has been pressed; MOVE_STATE then sets its movement
        // again at its next step.
        CommandParameterIndex = -1;
        PreviousCommandParameterIndex = -1;
    }
    // A joint button goes with one command and must not join a later one.
    JointCommandParameterIndex = -1;
}

// Delays ------------------------------------------------------------------------------------

void GAME_COMPUTER_JUDOKA_CONTROLLER::GetReactionDelay()
{
    ActionDelay =
        ItIsInTrainingMode ? PRIMITIVE_TIME(0.0f) : DrawDelay(MaximumReactionDelayTimeCharacteristic);
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::GetWaitingDelay()
{
    ActionDelay = ItIsInTrainingMode ? PRIMITIVE_TIME(TRAINING_WAITING_DELAY)
                                     : DrawDelay(MaximumWaitingPlayerTwoDelayTimeCharacteristic);
}

// Sets two times that run one after the other: MOVE_STATE counts down MoveDuration once
// ActionDelay is over. A drawn duration of 1 second thus ends about 1.2 seconds after the
// decision. In training the press comes at once and the move lasts 1 second.
void GAME_COMPUTER_JUDOKA_CONTROLLER::ComputeMoveDuration()
{
    if (ItIsInTrainingMode)
    {
        ActionDelay = PRIMITIVE_TIME(0.0f);
        MoveDuration = PRIMITIVE_TIME(TRAINING_MOVE_DURATION);
        return;
    }
    MoveDuration = DrawDelay(MaximumDeplacementTimeCharacteristic);
    ActionDelay = PRIMITIVE_TIME(MOVE_ACTION_DELAY);
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::CompteEscapeFromBorderDuration()
{
    // The draw is dropped; it keeps the generator's sequence.
    GetGaussianRandomReal(0.05f, MaximumDeplacementTimeCharacteristic.GetSecondCount());
    ActionDelay = PRIMITIVE_TIME(ESCAPE_DELAY);
}

// Decisions ---------------------------------------------------------------------------------

GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_COMPUTER_JUDOKA_CONTROLLER::FindTrainingTransition()
{
    // Takes the first training transition of the current state whose target is led by judoka 1.
    // The quality is written on the graph's own transition, not on a copy, so it stays there after
    // the decision.
    GAME_JUDOKA_PAIR_STATE *state = GetPairStateChart().GetCurrentState();
    if (state == nullptr)
        return nullptr;
    for (INT32 index = 0; index < state->GetTransitionCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = state->GetTransition(index);
        const GAME_JUDOKA_PAIR_STATE *target = transition->GetTargetState();
        if (transition->ItIsTraining() && target != nullptr && target->GetLeadingJudokaIndex() == 1)
        {
            transition->AIQualityTiming = TRAINING_QUALITY;
            return transition;
        }
    }
    return nullptr;
}

// Asks the script for the next transition, passing the pair's state and the player's index. Null
// covers a missing script, a failed call, a nil answer and an object of another type, so callers
// treat them alike as having nothing to do.
GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_COMPUTER_JUDOKA_CONTROLLER::CallGetTransition()
{
    lua_State *thread = Script.IsNull() ? nullptr : Script->GetThread();
    // A status other than 0 means that the thread has yielded or stopped on an error, so no new
    // call can be started on it.
    if (thread == nullptr || lua_status(thread) != 0)
        return nullptr;
    GAME_JUDOKA_PAIR_STATE *state = GetPairStateChart().GetCurrentState();
    // Each way out below restores this height; otherwise the repeated decisions would make the Lua
    // stack grow.
    const INT32 height = lua_gettop(thread);
    lua_getfield(thread, LUA_GLOBALSINDEX, "GetTransition");
    if (!lua_isfunction(thread, -1))
    {
        lua_settop(thread, height);
        LogFormat("Error : %s.lua has no function GetTransition\n", ProfileName.GetCharacters());
        return nullptr;
    }
    // Nil stands in for a missing state, because the call below counts on exactly two arguments.
    if (state != nullptr)
        state->PushToLua(thread);
    else
        lua_pushnil(thread);
    lua_pushnumber(thread, lua_Number(GetPlayerIndex()));
    if (lua_pcall(thread, 2, 1, 0) != 0)
    {
        // The error message is on top of the stack here, so it is reported before the stack is cut
        // back.
        Script->ReportError();
        lua_settop(thread, height);
        return nullptr;
    }
    GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = nullptr;
    // Nil is the script's regular way to choose nothing and is not logged, unlike an answer that
    // is no transition.
    if (!lua_isnil(thread, -1))
    {
        transition = dynamic_cast<GAME_JUDOKA_PAIR_STATE_TRANSITION *>(GetLuaObject(thread, -1));
        if (transition == nullptr)
            LogFormat("Error : GetTransition of %s.lua answered no transition\n",
                      ProfileName.GetCharacters());
    }
    lua_settop(thread, height);
    return transition;
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::ClearTarget()
{
    DesiredTransition = nullptr;
    TargetState = nullptr;
}

// The search runs before the passive test, so a passive controller still calls the script but ends
// with neither transition nor target. TargetState is derived from DesiredTransition, so a valid
// target implies a valid transition.
void GAME_COMPUTER_JUDOKA_CONTROLLER::SearchTarget()
{
    DesiredTransition = ItIsInTrainingMode ? FindTrainingTransition() : CallGetTransition();
    if (ItIsPassive)
        DesiredTransition = nullptr;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = DesiredTransition.Get();
    TargetState = transition != nullptr ? transition->GetTargetState() : nullptr;
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::TakeDecision()
{
    ClearTarget();
    SearchTarget();
    if (!DesiredTransition.IsValid())
        ActionDelay = PRIMITIVE_TIME(NO_ACTION_DELAY);
}

// Decides, then picks the state that carries the decision out: waiting without a target, finishing
// when the pair is in type 5 or 7, moving otherwise. Each branch sets ActionDelay itself,
// replacing the one left by TakeDecision.
void GAME_COMPUTER_JUDOKA_CONTROLLER::TakeDecisionAndAct()
{
    const GAME_JUDOKA_PAIR_STATE *previous_state = PreviousState.Get();
    const INT32 state_type = previous_state != nullptr ? previous_state->GetStateType() : -1;
    TakeDecision();
    if (!TargetState.IsValid())
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        GetWaitingDelay();
        Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE);
    }
    else if (state_type == FINISHING_STATE_TYPE_A || state_type == FINISHING_STATE_TYPE_B)
    {
        ActionDelay = PRIMITIVE_TIME(FINISHING_DELAY);
        // The dereference relies on the target tested above, which comes from this transition. The
        // time is drawn once here, so the later checks compare with a fixed moment.
        ReturnTime = GetReturnTime(*DesiredTransition.Get());
        ItHasAppliedCommand = false;
        Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::FINISHING_TECHNIQUE_STATE);
    }
    else
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        ItHasAppliedCommand = false;
        ComputeMoveDuration();
        Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE);
    }
}

// Derives the button from the transition's own conditions. The search does not stop at the first
// match, so the last equality on one of the player's buttons decides: Leg equal to 1 followed by
// Hip equal to 0 gives -1, while the reverse order gives Leg.
INT32 GAME_COMPUTER_JUDOKA_CONTROLLER::GetTransitionCommand(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 player_index, INT32 *clause_index_found)
{
    INT32 command = -1;
    for (INT32 clause_index = 0; clause_index < transition.StateTransitionConditionTable.GetItemCount();
         ++clause_index)
    {
        const GAME_COMBAT_PARAMETER_CONDITION_ARRAY &condition_array =
            transition.StateTransitionConditionTable[clause_index].ParameterConditionTable;
        for (INT32 index = 0; index < condition_array.GetItemCount(); ++index)
        {
            const GAME_COMBAT_PARAMETER_CONDITION &condition = condition_array[index];
            const INT32 parameter_index = condition.FirstComputation.FirstParameterValue.GetParameterIndex();
            if (condition.ConditionOperatorIndex != GAME_COMBAT_OPERATOR_Equal ||
                !IsPlayerButton(parameter_index, player_index))
                continue;
            // The literal is read as a boolean from its low byte, where 1 means pressed.
            command = (condition.SecondComputation.FirstParameterValue.GetLiteral() & 0xFF) == 1
                          ? parameter_index
                          : -1;
            // Written along with the command, so it names the clause of the condition that
            // decided. It stays untouched when no condition matches.
            if (clause_index_found != nullptr)
                *clause_index_found = clause_index;
        }
    }
    return command;
}

// Finds the second attack of a press that needs two. With Leg and Arm both equal to 1 in a clause,
// GetTransitionCommand gives Arm, the later one, and this gives Leg. Both must come from the same
// clause, as another clause is another set of conditions.
INT32 GAME_COMPUTER_JUDOKA_CONTROLLER::GetTransitionJointCommand(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 player_index)
{
    INT32 command_clause_index = -1;
    const INT32 command = GetTransitionCommand(transition, player_index, &command_clause_index);
    // Also protects the indexing below: without a command the clause index is still -1.
    if (!IsPlayerAttack(command, player_index))
        return -1;
    const GAME_COMBAT_PARAMETER_CONDITION_ARRAY &condition_array =
        transition.StateTransitionConditionTable[command_clause_index].ParameterConditionTable;
    for (INT32 index = 0; index < condition_array.GetItemCount(); ++index)
    {
        const GAME_COMBAT_PARAMETER_CONDITION &condition = condition_array[index];
        const INT32 parameter_index = condition.FirstComputation.FirstParameterValue.GetParameterIndex();
        if (condition.ConditionOperatorIndex == GAME_COMBAT_OPERATOR_Equal && parameter_index != command &&
            IsPlayerAttack(parameter_index, player_index) &&
            (condition.SecondComputation.FirstParameterValue.GetLiteral() & 0xFF) == 1)
            return parameter_index;
    }
    return -1;
}

// Gives the desired transition only while pressing for it makes sense: it is allowed, its target
// is not led by the opponent, and the chart is neither settling nor on its way to another state.
// It is asked again at each use, since these conditions change while a move runs.
const GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_COMPUTER_JUDOKA_CONTROLLER::GetPressableTransition() const
{
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = DesiredTransition.Get();
    if (transition == nullptr || !transition->ItIsAllowed())
        return nullptr;
    const GAME_JUDOKA_PAIR_STATE *target = transition->GetTargetState();
    // With indices 0 and 1 the difference gives the opponent; a target led by neither fighter
    // passes.
    if (target == nullptr || target->GetLeadingJudokaIndex() == 1 - GetPlayerIndex())
        return nullptr;
    const GAME_JUDOKA_PAIR_STATE_CHART &chart = GetPairStateChart();
    if (chart.ItIsSettling)
        return nullptr;
    const GAME_JUDOKA_PAIR_STATE *next_state = chart.NextState.Get();
    if (next_state != nullptr && next_state != chart.GetCurrentState())
        return nullptr;
    return transition;
}

INT32 GAME_COMPUTER_JUDOKA_CONTROLLER::GetCommand() const
{
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetPressableTransition();
    return transition != nullptr ? GetTransitionCommand(*transition, GetPlayerIndex()) : -1;
}

INT32 GAME_COMPUTER_JUDOKA_CONTROLLER::GetJointCommand() const
{
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetPressableTransition();
    return transition != nullptr ? GetTransitionJointCommand(*transition, GetPlayerIndex()) : -1;
}

// Draws the moment of the press for a transition timed by RETURN_TIME_QUALITY, leaving room for
// its zone before the playing transition ends. With 1.0 second playing and a zone of 0.4, the draw
// lies between 0.15 and 0.6. Other timings need no moment and get 0.
PRIMITIVE_TIME GAME_COMPUTER_JUDOKA_CONTROLLER::GetReturnTime(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition)
{
    if (transition.AIQualityTiming != RETURN_TIME_QUALITY)
        return PRIMITIVE_TIME(0.0f);
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *playing = GetPairStateChart().CurrentTransition.Get();
    const REAL32 duration = playing != nullptr ? playing->Duration.GetSecondCount() : 0.0f;
    const REAL32 zone = GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance()
                            .GetDuration(transition.ZoneLength)
                            .GetSecondCount();
    if (duration - zone > MINIMUM_RETURN_TIME)
        return PRIMITIVE_TIME(GetRandomRealInRange(MINIMUM_RETURN_TIME, duration - zone));
    // With 0.5 second playing and a zone of 0.4, the 0.1 left is too short. The mark, set on the
    // transition itself, makes IsReturnTimeReached refuse the press.
    transition.AIQualityTiming = NEVER_QUALITY;
    return PRIMITIVE_TIME(0.0f);
}

// AIQualityTiming holds either one of two markers or a threshold, so the markers are tested before
// the comparison. A threshold of 0.8 is reached once the chart's value for the transition is at
// least 0.8.
bool GAME_COMPUTER_JUDOKA_CONTROLLER::IsReturnTimeReached(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                                                          const PRIMITIVE_TIME &time) const
{
    const GAME_JUDOKA_PAIR_STATE_CHART &chart = GetPairStateChart();
    if (transition.AIQualityTiming == RETURN_TIME_QUALITY)
        return chart.StateTime.GetSecondCount() >= time.GetSecondCount();
    if (transition.AIQualityTiming == NEVER_QUALITY)
        return false;
    return chart.GetAttemptPerformResist(transition) >= transition.AIQualityTiming;
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::ChooseEscapeAction()
{
    const REAL32 draw = GetRandomReal();
    if (draw < ESCAPE_PUSH_CHANCE)
    {
        EscapeAction = ESCAPE_PUSH;
        return;
    }
    if (draw >= ESCAPE_ATTACK_CHANCE)
    {
        EscapeAction = ESCAPE_ATTACK;
        // Asks the script directly and leaves TargetState empty. If the answer is null,
        // ApplyEscapeAction presses nothing for this draw.
        DesiredTransition = CallGetTransition();
        return;
    }
    // The zeros stand when nothing can be measured; a positive reach then leads to a push.
    REAL32 distances[3] = {0.0f, 0.0f, 0.0f};
    MeasureBorderDistances(distances);
    // With a danger distance of 1.5 and the factor 3, the reach is 4.5. Distances 4, 2 and 3 all
    // lie within it and give a push; 6, 2 and 3 turn clockwise; 2, 6 and 3 turn counter-clockwise,
    // as does a tie of the first two.
    const REAL32 reach = BorderDangerFactor * DistanceToBorderDanger;
    if (reach > distances[0] && reach > distances[1] && reach > distances[2])
        EscapeAction = ESCAPE_PUSH;
    else
        EscapeAction = distances[0] > distances[1] ? ESCAPE_TURN_CLOCKWISE : ESCAPE_TURN_COUNTER_CLOCKWISE;
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::ApplyFinishingCommand()
{
    CommandParameterIndex = GetCommand();
    JointCommandParameterIndex = GetJointCommand();
    // With no target left, Update reports the arrival in the aimed state as a change, and
    // FINISHING_TECHNIQUE_STATE then takes its next decision.
    TargetState = nullptr;
    ItHasAppliedCommand = true;
}

void GAME_COMPUTER_JUDOKA_CONTROLLER::ApplyEscapeAction()
{
    // The driven fighter's own turning, pushing and pulling.
    const INT32 base = GAME_COMBAT_PARAMETER_PlayerStride * GetPlayerIndex();
    switch (EscapeAction)
    {
    case ESCAPE_TURN_CLOCKWISE:
    case ESCAPE_TURN_COUNTER_CLOCKWISE:
    case ESCAPE_PUSH:
    case ESCAPE_PULL:
        // The action's value serves as an offset from the clockwise parameter, so the turns, the
        // push and the pull must keep the same order in the enumeration and in the table.
        CommandParameterIndex = GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise + base + EscapeAction;
        break;
    case ESCAPE_ATTACK:
        // The attack waits for its timing, and the flag lets it be pressed once although this
        // method runs at each step.
        if (const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = DesiredTransition.Get())
            if (!ItHasAppliedCommand && IsReturnTimeReached(*transition, ReturnTime))
            {
                CommandParameterIndex = -1;
                PreviousCommandParameterIndex = -1;
                ApplyFinishingCommand();
            }
        break;
    default:
        break;
    }
}

// States ------------------------------------------------------------------------------------

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        SetCurrentState(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE", &REACTIVE_STATE_CHART::Top);
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        GetWaitingDelay();
        return nullptr;
    }
    if (GetUpdateStep(event) != nullptr)
    {
        // A finished delay or a changed pair state comes first, then the mini-game, then the
        // border. The border test is strict: at exactly the danger distance this state keeps
        // waiting, whereas moving and finishing already escape.
        if (TimeInCurrentState > ActionDelay || ItHasStateChanged)
            TakeDecisionAndAct();
        else if (ItIsInMiniGame)
            Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE);
        else if (DistanceToBorderDanger > DistanceToBorder)
            Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE",
                       &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_DELAY_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_DELAY_STATE",
                       &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        // Must come before the choice, which may store the script's transition in
        // DesiredTransition.
        ClearTarget();
        ChooseEscapeAction();
        ApplyEscapeAction();
        CompteEscapeFromBorderDuration();
        return nullptr;
    }
    if (const PRIMITIVE_TIME *step = GetUpdateStep(event))
    {
        ActionDelay -= *step;
        // Repeated at each step because WriteParameters uses up the command; a turn or push
        // applied once would last a single writing.
        ApplyEscapeAction();
        // Getting clear of the danger distance ends the escape at once. Otherwise a new action is
        // drawn when the half second has run out, and the mini-game is considered in between.
        if (DistanceToBorder > DistanceToBorderDanger)
            TakeDecisionAndAct();
        else if (ActionDelay < PRIMITIVE_TIME(0.0f))
        {
            ClearTarget();
            ChooseEscapeAction();
            ApplyEscapeAction();
            CompteEscapeFromBorderDuration();
        }
        else if (ItIsInMiniGame)
            Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE",
                       &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::FINISHING_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        ItHasAppliedCommand = false;
        return nullptr;
    }
    if (GetUpdateStep(event) != nullptr)
    {
        // Drops the last step's command, so the technique's button is not pressed again while the
        // state waits for the outcome.
        CommandParameterIndex = -1;
        PreviousCommandParameterIndex = -1;
        // The border outranks the technique, and a changed pair state outranks the pending press,
        // whose transition belonged to the former state.
        if (DistanceToBorderDanger >= DistanceToBorder)
            Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE);
        else if (ItHasStateChanged)
            TakeDecisionAndAct();
        else if (!ItHasAppliedCommand && DesiredTransition.IsValid() &&
                 IsReturnTimeReached(*DesiredTransition.Get(), ReturnTime))
            ApplyFinishingCommand();
        return nullptr;
    }
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::FINISHING_TECHNIQUE_STATE",
                       &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        return nullptr;
    }
    const PRIMITIVE_TIME *step = GetUpdateStep(event);
    if (step == nullptr)
        return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::MOVE_STATE",
                           &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
    ActionDelay -= *step;
    // Until the delay is over nothing is pressed and neither the border nor a state change is
    // looked at.
    if (ActionDelay > PRIMITIVE_TIME(0.0f))
        return nullptr;
    MoveDuration -= *step;
    const INT32 command = GetCommand();
    // Movements, and the -1 of no command, are held step after step; an attack takes the other
    // branch and is pressed once. Going from Push to Left, one writing presses both and clears
    // them, and the next step sets Left alone.
    if (!IsPlayerAttack(command, GetPlayerIndex()))
    {
        // A changed movement is pressed together with the one before it.
        if (PreviousCommandParameterIndex != command)
            CommandParameterIndex = PreviousCommandParameterIndex;
        PreviousCommandParameterIndex = command;
    }
    else if (!ItHasAppliedCommand)
    {
        CommandParameterIndex = command;
        JointCommandParameterIndex = GetJointCommand();
        ItHasAppliedCommand = true;
    }
    if (DistanceToBorderDanger >= DistanceToBorder)
        Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::ESCAPING_FROM_BORDER_ACTION_STATE);
    else if (ItIsInMiniGame)
        Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE);
    else if (MoveDuration <= PRIMITIVE_TIME(0.0f))
        TakeDecisionAndAct();
    // Checked after the chain above, whatever it did. Update does not report the arrival in the
    // aimed state as a change, so the type test is what ends a move that has brought the pair into
    // a state other than free or neutral.
    const INT32 state_type = GetPairStateType();
    if (ItHasStateChanged)
        TakeDecisionAndAct();
    else if (state_type != FREE_STATE_TYPE && state_type != NEUTRAL_STATE_TYPE)
        TakeDecisionAndAct();
    return nullptr;
}

REACTIVE_STATE GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event)
{
    GAME_COMBAT *combat = GetCombat();
    // Fetched at each event, since the combat may have no mini-game yet, or no longer; the uses
    // below test it.
    GAME_MINI_GAME *mini_game = combat != nullptr ? combat->MiniGame.Get() : nullptr;
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        TimeInCurrentState = PRIMITIVE_TIME(0.0f);
        return nullptr;
    }
    if (event.Command == REACTIVE_COMMAND_Exit)
    {
        // Hands the mini-game back on any exit, so the computer does not keep playing it after
        // this state.
        if (mini_game != nullptr)
            mini_game->SetAIControlled(false, -1);
        return nullptr;
    }
    if (GetUpdateStep(event) != nullptr)
    {
        // Sent at each update rather than on Enter, so a mini-game that starts running later is
        // still taken over. A running lesson keeps the computer out.
        if (mini_game != nullptr && mini_game->IsRunning() && !combat->IsLessonRunning())
            mini_game->SetAIControlled(true,
                                       combat->AIStrengthOverride >= 0 ? combat->AIStrengthOverride : Level);
        // The pair's state decides the end, not the mini-game itself, so the state also ends when
        // no mini-game exists.
        if (GetPairStateType() != MINI_GAME_STATE_TYPE)
            Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_COMPUTER_JUDOKA_CONTROLLER::PLAYING_MINI_GAME_STATE",
                       &GAME_COMPUTER_JUDOKA_CONTROLLER::DEFAULT_STATE);
}
