/*
 * Builds the graph of fighter-pair states, walks it during a bout, and prepares the values and
 * training paths that lie on it. Loading takes the compiled table, or else the listed text files,
 * each usually joined by a copy with the players exchanged; links, condition bits and names follow
 * once every state exists. In a bout, Reset enters the first state and each Update searches the
 * current state for a transition, gathers the players' attempts, settles them through the score
 * manager and ends in EnterState. StateTime, the attempted links and the ItIsSettling flag carry
 * an exchange from one step to the next. Converge stamps its run with PropagationCount, and the
 * training functions fill one path container per set.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_grammar.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

#include <cstring>
#include <string>

namespace
{
// Holds one counted reference to the chart, taken in GetInstance and given back in RemoveInstance;
// null before the first use and after shutdown.
GAME_JUDOKA_PAIR_STATE_CHART *Instance = nullptr;

// The characteristics that make the dodge's resist value.
constexpr INT32 DODGE_CHARACTERISTIC_COUNT = 5;
// The tactical advisor's events raised here.
constexpr INT32 UNSETTLED_EXCHANGE_EVENT = 8;
constexpr INT32 LATE_INPUT_EVENT = 10;

// The nine exchanges of the mirrored copy, in order.
const char *const MIRROR_SWAP_TABLE[9][2] = {{"ONE", "TWO"},
                                             {"One", "Two"},
                                             {"one", "two"},
                                             {"LEFT", "RIGHT"},
                                             {"Left", "Right"},
                                             {"left", "right"},
                                             {"Up", "Down"},
                                             {"player_1_", "player_2_"},
                                             {"MiniGameWinnerIndex = 0", "MiniGameWinnerIndex = 1"}};

// Each player's input parameters in the order of the input codes, with their codes.
const INT32 INPUT_PARAMETER_TABLE[7] = {
    GAME_COMBAT_PARAMETER_PlayerOneArm,  GAME_COMBAT_PARAMETER_PlayerOneHip,
    GAME_COMBAT_PARAMETER_PlayerOneLeg,  GAME_COMBAT_PARAMETER_PlayerOneUp,
    GAME_COMBAT_PARAMETER_PlayerOneDown, GAME_COMBAT_PARAMETER_PlayerOneLeft,
    GAME_COMBAT_PARAMETER_PlayerOneRight};
// Parallel to INPUT_PARAMETER_TABLE, so a change to one table needs the same change in the other:
// the fourth entry pairs Up with 7, and the last two pair Left with 10 and Right with 9. No entry
// is 0, which GetInputCode keeps for "nothing pressed".
const INT32 INPUT_CODE_TABLE[7] = {1, 3, 2, 7, 8, 10, 9};

// Tells whether the kind lets values pass through instead of starting an aggregation.
bool IsPassingType(INT32 state_type)
{
    // Converge does not start from these kinds, while RunConvergencePass updates the transitions
    // that leave them from their targets.
    return state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing;
}

// Tells whether both players attempt at once in the kind (type 5 or 7).
bool IsSimultaneousType(INT32 state_type)
{
    // In these kinds Update collects an attempt from each player and waits for the motion to end;
    // in the others the first transition taken is entered in the same step.
    return state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
}

// Writes a boolean parameter: its old value emptied first (a boolean holds nothing to empty).
void WriteBoolean(GAME_COMBAT_PARAMETER_TABLE &table, INT32 parameter_index, bool value)
{
    PRIMITIVE_PROPERTY &property = table.GetProperty(parameter_index);
    if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool))
        property.Reset();
    property.SetBoolean(value);
}

// Returns the text with every occurrence of either text replaced by the other, in one pass.
PRIMITIVE_TEXT SwapTexts(const PRIMITIVE_TEXT &text, const char *first, const char *second)
{
    // A single pass is needed because two plain replacements would undo each other: "P_ONE P_TWO"
    // becomes "P_TWO P_ONE", whereas replacing ONE first and TWO next would leave "P_ONE P_ONE".
    // Both texts must be non-empty, as their first characters start the comparison.
    const INT32 first_length = INT32(std::strlen(first));
    const INT32 second_length = INT32(std::strlen(second));
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    std::string result;
    // The spare room, an eighth of the text plus 16, spares most regrowth when the replacement is
    // longer, as with "Up" to "Down"; the string still grows if that is not enough.
    result.reserve(size_t(count) + size_t(count) / 8 + 16);
    // Copies the characters between matches as whole runs; only a character that starts one of
    // the two texts is compared further.
    INT32 run_start = 0;
    for (INT32 index = 0; index < count;)
    {
        const char character = characters[index];
        const char *replacement = nullptr;
        INT32 matched_length = 0;
        // The remaining length is tested before memcmp, so a partial match at the end of the text
        // does not read past it.
        if (character == first[0] && count - index >= first_length &&
            std::memcmp(characters + index, first, size_t(first_length)) == 0)
        {
            replacement = second;
            matched_length = first_length;
        }
        else if (character == second[0] && count - index >= second_length &&
                 std::memcmp(characters + index, second, size_t(second_length)) == 0)
        {
            replacement = first;
            matched_length = second_length;
        }
        if (replacement == nullptr)
        {
            // The character stays in the pending run, which is copied in one go at the next match
            // or at the end.
            ++index;
            continue;
        }
        result.append(characters + run_start, size_t(index - run_start));
        result.append(replacement);
        // Jumping past the matched text keeps it out of the next run, and since the replacement
        // goes to the result, it is never scanned and swapped back.
        index += matched_length;
        run_start = index;
    }
    // A match moves run_start to at least the matched length, even at index 0, so 0 here means
    // that nothing matched and the text can go back as it came.
    if (run_start == 0)
        return text;
    result.append(characters + run_start, size_t(count - run_start));
    PRIMITIVE_TEXT swapped;
    swapped.AppendCharacters(result.data(), INT32(result.size()));
    return swapped;
}

// Returns the line number (from 1) of the position in the text.
INT32 GetLineNumber(const char *text, const char *position)
{
    // Counts the line feeds strictly before the position, so a position on a line feed belongs to
    // the line which that line feed ends. In "a\nb", the position of "b" gives 2.
    INT32 line = 1;
    for (const char *character = text; character < position; ++character)
    {
        if (*character == '\n')
            ++line;
    }
    return line;
}

// The training files of the four path sets, in set order; the last two hold resist paths.
const char *const TrainingPathFileTable[GAME_JUDOKA_PAIR_STATE_CHART::TRAINING_PATH_SET_COUNT] = {
    "training_mode_perform_ai_technique_configuration.txt",
    "training_mode_perform_advisory_bars_technique_configuration.txt",
    "training_mode_resist_ai_technique_configuration.txt",
    "training_mode_resist_advisory_bars_technique_configuration.txt"};
} // namespace

// Ties the chart's release to module shutdown, so the reference held by Instance needs no other
// owner to drop it.
REGISTER_MODULE_SHUTDOWN(GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance, "GAME_JUDOKA_PAIR_STATE_CHART",
                         "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_CHART)

void GAME_JUDOKA_PAIR_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    // Registers the name, size and parent class without attributes; the compiled states are read
    // through the meta type of the States array instead.
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_CHART", sizeof(GAME_JUDOKA_PAIR_STATE_CHART),
                        META_OBJECT::GetStaticMetaType());
}

// Loads the graph while the object is still being built. GetInstance stores the pointer after this
// returns, so loading code has to use the chart it is handed, as ReadStateFile does with *this; a
// call to GetInstance from there would start building a second chart. No state is current until
// Reset or EnterState.
GAME_JUDOKA_PAIR_STATE_CHART::GAME_JUDOKA_PAIR_STATE_CHART(const char *list_path)
    : ItHasChanged(false), ItHasScore(false), ItRequestsMiniGame(false), InputCode(), Advantage(),
      SettledIndex(-1), ItIsSettling(false), PlayerHasEntered(), PropagationCount(0)
{
    LoadStates(PRIMITIVE_TEXT(list_path));
}

// Training paths and the links to current, next and attempted items are let go before the States
// array is emptied, so they no longer point into the graph when its states are released.
GAME_JUDOKA_PAIR_STATE_CHART::~GAME_JUDOKA_PAIR_STATE_CHART()
{
    for (COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER> &set : TrainingPathSetTable)
        set.Reset();
    CurrentTransition.Reset();
    NextTransition.Reset();
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        AttemptedTransition[player_index].Reset();
        AttemptedTarget[player_index].Reset();
    }
    LastTechniqueState.Reset();
    CurrentState.Reset();
    SymetricCurrentState.Reset();
    NextState.Reset();
    States.SetEmpty();
}

// Asks without building, unlike GetInstance, which would load the whole graph.
bool GAME_JUDOKA_PAIR_STATE_CHART::HasInstance()
{
    return Instance != nullptr;
}

// The first call pays for reading all state files, so it belongs in loading rather than in the
// middle of a bout.
GAME_JUDOKA_PAIR_STATE_CHART &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_JUDOKA_PAIR_STATE_CHART;
        // This reference belongs to Instance and matches the Release in RemoveInstance.
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance()
{
    GAME_JUDOKA_PAIR_STATE_CHART *instance = Instance;
    // The pointer is cleared before the release, so HasInstance already answers false while the
    // chart is being destroyed, and a second call finds null and does nothing.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

// Fills States from the compiled table if it can be read, otherwise from the text files, then runs
// the same three finishing passes for both sources. An error already pending leaves the chart
// without states.
void GAME_JUDOKA_PAIR_STATE_CHART::LoadStates(const PRIMITIVE_TEXT &list_path)
{
    if (IsErrorPending())
        return;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT compiled_path = PERSISTENT_FILE_PATH::GetBaseName(list_path);
    compiled_path.AppendCharacters(".bin");
    // The file is looked for first, so a missing compiled table goes straight to the text files
    // without an error report; a table that fails to read ends there as well.
    const bool it_is_compiled = system.HasInputFile(compiled_path) && ReadCompiledStates(compiled_path);
    // The flags run parallel to States and serve the text reading alone, to find states that no
    // declaration gave a type.
    TypedStateFlags.SetEmpty();
    if (!it_is_compiled)
    {
        PRIMITIVE_TEXT list_text;
        if (system.HasInputFile(list_path) && system.ReadTextFile(list_text, list_path))
        {
            // One grammar is built here and shared by all the listed files.
            const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR grammar;
            const char *characters = list_text.GetCharacters();
            const INT32 count = list_text.GetCharacterCount();
            // A last line without a line feed is read too, because line_end also stops at the end
            // of the text.
            for (INT32 line_start = 0; line_start < count;)
            {
                INT32 line_end = line_start;
                while (line_end < count && characters[line_end] != '\n')
                    ++line_end;
                INT32 path_end = line_end;
                // Cuts trailing blanks and the carriage return of Windows line ends, so "a.txt \r"
                // gives "a.txt". Leading blanks stay part of the path.
                while (path_end > line_start && std::strchr(" \t\r\n", characters[path_end - 1]) != nullptr)
                    --path_end;
                // The two dashes count as a comment only at the very start of the line; after a
                // leading blank the line would be taken as a path.
                const bool it_is_comment = line_end - line_start >= 2 && characters[line_start] == '-' &&
                                           characters[line_start + 1] == '-';
                if (!it_is_comment && path_end > line_start)
                {
                    PRIMITIVE_TEXT line;
                    line.AppendCharacters(characters + line_start, line_end - line_start);
                    PRIMITIVE_TEXT path;
                    path.AppendCharacters(characters + line_start, path_end - line_start);
                    // A file whose line contains "holding_state.txt" is read once as it stands;
                    // every other file is also read with the players exchanged.
                    ReadListedFile(path, std::strstr(line.GetCharacters(), "holding_state.txt") == nullptr,
                                   grammar);
                }
                line_start = line_end + 1;
            }
            for (INT32 index = 0; index < States.GetItemCount(); ++index)
            {
                // An index past the end of the flags means the state was never declared itself,
                // since ReadStateFile extends the flags up to each state it declares. Such a state
                // is reported but stays in the graph.
                if (index >= TypedStateFlags.GetItemCount() || !TypedStateFlags[index])
                    WarnFormatInFile(list_path.GetCharacters(), 0, "pair state %s declares no state_type",
                                     States[index]->Name.GetNameCharacters());
            }
        }
    }
    // Mirrors are looked up by name, so this has to wait until every file has been read; a mirror
    // may come from a later file.
    LinkSymetricStates();
    // The bits depend on each target's leader and the names on each target's name, so both passes
    // run over the finished set of states.
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
        States[index]->UpdatePlayerConditionBits();
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
        States[index]->SetTransitionNames();
}

// Reads the States array inside an error trap, so a bad compiled file becomes a report and a false
// answer and LoadStates can go on with the text files.
bool GAME_JUDOKA_PAIR_STATE_CHART::ReadCompiledStates(const PRIMITIVE_TEXT &path)
{
    EnterErrorTrap();
    {
        // The inner block releases the file reference before the trap is left, so closing or
        // releasing the file still falls inside it.
        PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenMetaInput();
        // Each step runs only while no error is pending, so the first failure skips the rest and
        // its message is the one reported.
        if (!IsErrorPending())
            GAME_JUDOKA_PAIR_STATE_REF_ARRAY::GetStaticMetaType()->Serialize(&States, *file);
        if (!IsErrorPending())
            file->Close();
    }
    // Taken while the trap is still entered, because the report and the return value both depend
    // on it after the trap has changed.
    const bool it_is_read = !IsErrorPending();
    if (!it_is_read)
    {
        // A table read in part is no graph: it goes whole, and the text files are read instead.
        ReportErrorInFile(path.GetCharacters(), 0, "%s", GetPendingError()->GetMessage());
        States.SetEmpty();
    }
    LeaveErrorTrap();
    return it_is_read;
}

// Reads one listed file into the graph. A file that cannot be read or parsed is reported with its
// path and skipped and the pending error is cleared, so the files after it still load.
void GAME_JUDOKA_PAIR_STATE_CHART::ReadListedFile(const PRIMITIVE_TEXT &path, bool it_is_mirrored,
                                                  const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar)
{
    SCRIPT_PREPROCESSOR preprocessor;
    // Comments stay in the text and go on to the grammar, which is why a comment on the last line
    // needs the line feed added below.
    preprocessor.SetItRemovesComments(false);
    PRIMITIVE_TEXT text;
    if (!preprocessor.PreprocessFileToText(text, path))
    {
        ReportErrorInFile(path.GetCharacters(), 0, "%s",
                          IsErrorPending() ? GetPendingError()->GetMessage() : "file not found");
        ClearPendingError();
        return;
    }
    // Taken before the line feed is added, so this is the index of that line feed and the mirrored
    // copy starts one further on: with 100 characters, the line feed is at 100 and the copy at
    // 101.
    const INT32 own_count = text.GetCharacterCount();
    // Each text ends its last line, so that a last comment ends there and cannot take in
    // the mirrored copy.
    text.AppendCharacter('\n');
    if (it_is_mirrored)
    {
        // The copy goes through the same parse as the original, so both players' states come from
        // one hand-written half.
        PRIMITIVE_TEXT mirrored_text = MirrorStateText(text);
        text.Append(mirrored_text);
    }
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const char *error_position = nullptr;
    if (!grammar.BuildTree(tree, error_position, text.GetCharacters()) || tree.IsNull())
    {
        const char *characters = text.GetCharacters();
        if (error_position == nullptr || error_position < characters)
            error_position = characters;
        const INT32 offset = INT32(error_position - characters);
        // Past own_count the error lies in the mirrored copy. Its lines are counted from the
        // copy's own start, and as the swaps add no line feeds, the number reported is the
        // matching line of the real file.
        if (offset > own_count)
            ReportErrorInFile(path.GetCharacters(), GetLineNumber(characters + own_count + 1, error_position),
                              "invalid script line in the mirrored copy : %.80s", error_position);
        else
            ReportErrorInFile(path.GetCharacters(), GetLineNumber(characters, error_position),
                              "invalid script line : %.80s", error_position);
        ClearPendingError();
        return;
    }
    ReadStateFile(*tree, grammar);
}

// Works in two rounds: every declared state is found or added first, then each declaration fills
// its state. The declared states thus take their places in States in file order before any of them
// is read, and that order matters because Reset enters States[0].
void GAME_JUDOKA_PAIR_STATE_CHART::ReadStateFile(const PARSED_NODE &root,
                                                 const GAME_JUDOKA_PAIR_STATE_CHART_GRAMMAR &grammar)
{
    PRIMITIVE_PLAIN_ARRAY_OF_<const PARSED_NODE *> state_nodes;
    // The root can itself be the state node, so it is tested along with its children.
    if (grammar.IsNodeOfRule(root, "State"))
        state_nodes.AppendItem(&root);
    for (const PARSED_NODE *child = root.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, "State"))
            state_nodes.AppendItem(child);
    }
    PRIMITIVE_PLAIN_ARRAY_OF_<GAME_JUDOKA_PAIR_STATE *> named_states;
    for (INT32 index = 0; index < state_nodes.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = nullptr;
        for (const PARSED_NODE *child = state_nodes[index]->GetFirstChild(); child != nullptr;
             child = child->GetNextSibling())
        {
            if (state == nullptr && grammar.IsNodeOfRule(*child, "StateName"))
                state = &FindOrAddState(PRIMITIVE_NAME(child->GetText()));
        }
        // A null is kept for a node without a name, so named_states stays in step with
        // state_nodes; the second round skips it.
        named_states.AppendItem(state);
    }
    for (INT32 index = 0; index < state_nodes.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = named_states[index];
        if (state == nullptr)
            continue;
        const bool it_has_type = state->ReadState(*state_nodes[index], grammar, *this);
        const INT32 state_index = FindStateIndex(state->Name);
        // The flags grow just far enough to hold this state, and the new entries start as false.
        // If four flags exist and the index is 6, entries 4 to 6 are added.
        if (TypedStateFlags.GetItemCount() <= state_index)
        {
            const INT32 old_count = TypedStateFlags.GetItemCount();
            TypedStateFlags.SetItemCount(state_index + 1);
            for (INT32 flag_index = old_count; flag_index <= state_index; ++flag_index)
                TypedStateFlags[flag_index] = false;
        }
        // A state may be declared more than once, and one declaration with a type is enough; a
        // later one without a type must not clear the flag.
        TypedStateFlags[state_index] = TypedStateFlags[state_index] || it_has_type;
    }
}

// Runs the nine exchanges one after the other, each on the result of the last. Matching heeds case
// and ignores word bounds, so every spelling needs its own row and a longer word containing one of
// the texts changes too: "P_ONE" becomes "P_TWO", and "PlayerOneLeft" becomes "PlayerTwoRight".
PRIMITIVE_TEXT GAME_JUDOKA_PAIR_STATE_CHART::MirrorStateText(const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT mirrored_text = text;
    for (INT32 swap_index = 0; swap_index < 9; ++swap_index)
        mirrored_text =
            SwapTexts(mirrored_text, MIRROR_SWAP_TABLE[swap_index][0], MIRROR_SWAP_TABLE[swap_index][1]);
    return mirrored_text;
}

// Pairs states by exchanging "ONE" and "TWO" in their names. A name with neither, such as
// "HOLDING", gives itself back, so that state is its own mirror. A missing mirror is logged and
// leaves a null link, which EnterState allows for.
void GAME_JUDOKA_PAIR_STATE_CHART::LinkSymetricStates()
{
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *States[index];
        const PRIMITIVE_TEXT mirrored_name =
            SwapTexts(PRIMITIVE_TEXT(state.Name.GetNameCharacters()), "ONE", "TWO");
        GAME_JUDOKA_PAIR_STATE *mirror = FindState(PRIMITIVE_NAME(mirrored_name));
        state.SymetricState = mirror;
        if (mirror == nullptr)
            LogFormat("WARNING : Symetric state for %s not found !\n", state.Name.GetNameCharacters());
    }
}

// Lets a state be referred to before its declaration is read: the new one has its name, player
// flag and leader from SetName, and type 0 until a declaration sets another.
GAME_JUDOKA_PAIR_STATE &GAME_JUDOKA_PAIR_STATE_CHART::FindOrAddState(const PRIMITIVE_NAME &name)
{
    GAME_JUDOKA_PAIR_STATE *state = FindState(name);
    if (state != nullptr)
        return *state;
    state = new GAME_JUDOKA_PAIR_STATE;
    state->SetName(name);
    AddState(state);
    return *state;
}

// Appends without looking for the name; with two states of one name, the searches would return the
// earlier one, so FindOrAddState looks first.
void GAME_JUDOKA_PAIR_STATE_CHART::AddState(GAME_JUDOKA_PAIR_STATE *state)
{
    States.SetItemCount(States.GetItemCount() + 1);
    States.GetLastItem() = state;
}

// A linear search that returns the first match or -1. The index also addresses TypedStateFlags, so
// states must not be reordered while files are being read.
INT32 GAME_JUDOKA_PAIR_STATE_CHART::FindStateIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        if (!States[index].IsNull() && States[index]->GetName() == name)
            return index;
    }
    return -1;
}

GAME_JUDOKA_PAIR_STATE *GAME_JUDOKA_PAIR_STATE_CHART::FindState(const PRIMITIVE_NAME &name) const
{
    const INT32 index = FindStateIndex(name);
    return index >= 0 ? States[index].Get() : nullptr;
}

// On an unknown name the caller's link keeps its old value, so the answer has to be checked before
// the link is used.
bool GAME_JUDOKA_PAIR_STATE_CHART::GetState(const PRIMITIVE_NAME &name,
                                            GAME_JUDOKA_PAIR_STATE_LINK &state) const
{
    GAME_JUDOKA_PAIR_STATE *found = FindState(name);
    if (found == nullptr)
        return false;
    state = found;
    return true;
}

// Null means either that the first state is unknown or that it has no transition to the named
// target.
GAME_JUDOKA_PAIR_STATE_TRANSITION *
GAME_JUDOKA_PAIR_STATE_CHART::FindTransitionBetween(const PRIMITIVE_NAME &state_name,
                                                    const PRIMITIVE_NAME &target_name) const
{
    const GAME_JUDOKA_PAIR_STATE *state = FindState(state_name);
    return state != nullptr ? state->FindTransitionToStateNamed(target_name) : nullptr;
}

// Searches states and their transitions in table order and stops at the first one that leads to a
// mini-game state. The answer is that of AppendTransition, so a refused append ends the search
// with false and no other candidate is tried.
bool GAME_JUDOKA_PAIR_STATE_CHART::FindFirstMiniGameTransition(GAME_JUDOKA_PAIR_STATE_PATH &path) const
{
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *States[index];
        for (INT32 transition_index = 0; transition_index < state.GetTransitionCount(); ++transition_index)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = state.GetTransition(transition_index);
            const GAME_JUDOKA_PAIR_STATE *target_state = transition->GetTargetState();
            if (target_state != nullptr &&
                target_state->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
                return path.AppendTransition(transition);
        }
    }
    return false;
}

// The null test keeps an unknown state from matching when the chart has no current state either;
// IsCurrentStateNamed relies on this for unknown names.
bool GAME_JUDOKA_PAIR_STATE_CHART::IsCurrentState(const GAME_JUDOKA_PAIR_STATE *state) const
{
    return state != nullptr && GetCurrentState() == state;
}

bool GAME_JUDOKA_PAIR_STATE_CHART::IsCurrentStateNamed(const PRIMITIVE_NAME &name) const
{
    return IsCurrentState(FindState(name));
}

// Makes the state current, with exit effects, entry effects and a restarted clock. Input is
// allowed again even when the state is already current, but nothing else changes then: StateTime
// runs on and the held press is kept.
void GAME_JUDOKA_PAIR_STATE_CHART::EnterState(GAME_JUDOKA_PAIR_STATE &state,
                                              GAME_COMBAT_PARAMETER_TABLE &table)
{
    WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerOneInputAllowed, true);
    WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed, true);
    GAME_JUDOKA_PAIR_STATE *old_state = GetCurrentState();
    if (old_state == &state)
        return;
    // Exit comes before entry because OnExit can clear the score flag and the mini-game request
    // that OnEnter raises; in the other order the new state's request would be lost.
    if (old_state != nullptr)
        old_state->OnExit(*this);
    ItHasChanged = true;
    CurrentState = &state;
    NextState = &state;
    // A held press belongs to the state in which it was made and must not fire in the new one.
    HeldTransition.Reset();
    HeldState.Reset();
    state.OnEnter(*this, table);
    // The mirrored state gets its entry effect as well; for a state that is its own mirror, the
    // effect simply runs twice.
    SymetricCurrentState = state.GetSymetricState();
    if (SymetricCurrentState.Get() != nullptr)
        SymetricCurrentState->OnEnter(*this, table);
    // Has to follow both OnEnter calls, since they set the attempted techniques back to none. In a
    // timed finishing state led by a fighter, that fighter's flag is then raised and the entry
    // costs him stamina.
    if (state.StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
        (state.LeadingJudokaIndex == 0 || state.LeadingJudokaIndex == 1))
    {
        WriteBoolean(table,
                     state.LeadingJudokaIndex == 0 ? GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique
                                                   : GAME_COMBAT_PARAMETER_PlayerTwoAttemptedTechnique,
                     true);
        if (Pair.Get() != nullptr)
            Pair->LoseStaminaOnEntry(state.LeadingJudokaIndex);
    }
    else if (state.StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw)
        LastTechniqueState = &state;
    // The clock restarts at each real entry; late input and the timing of attempts are both
    // measured from here.
    StateTime = PRIMITIVE_TIME();
}

// An unknown name raises a data error and leaves the current state as it was.
void GAME_JUDOKA_PAIR_STATE_CHART::EnterStateByName(const PRIMITIVE_NAME &name,
                                                    GAME_COMBAT_PARAMETER_TABLE &table)
{
    GAME_JUDOKA_PAIR_STATE *state = FindState(name);
    if (state == nullptr)
    {
        PRIMITIVE_TEXT message("unknown pair state : ");
        message.AppendCharacters(name.GetNameCharacters());
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        return;
    }
    EnterState(*state, table);
}

// Clears the exchange, the flags and the held press, then enters the first state of the table.
// CurrentState itself is not cleared, so if the chart already stands in that state, EnterState
// just allows input again and no entry effect runs.
void GAME_JUDOKA_PAIR_STATE_CHART::Reset(GAME_COMBAT_PARAMETER_TABLE &table)
{
    ItHasScore = false;
    ItRequestsMiniGame = false;
    LastTechniqueState.Reset();
    CurrentTransition.Reset();
    NextState.Reset();
    NextTransition.Reset();
    ItHasChanged = false;
    ItIsSettling = false;
    StateTime = PRIMITIVE_TIME();
    PlayerHasEntered[0] = false;
    PlayerHasEntered[1] = false;
    HeldTransition.Reset();
    HeldState.Reset();
    // Comes after ItHasChanged is cleared, so a real change to the first state is still announced
    // through that flag.
    if (States.GetItemCount() > 0 && !States[0].IsNull())
        EnterState(*States[0], table);
    // No transition is playing after a reset, so GetAttemptPerformResist answers -1 until Update
    // takes one.
    CurrentTransition.Reset();
}

// Copies the length of each transition's motion into the transition. This must happen before
// attempts are graded, as GetAttemptPerformResist takes the playing transition's Duration for its
// ratio.
void GAME_JUDOKA_PAIR_STATE_CHART::PreloadMotions(GAME_JUDOKA_PAIR_MOTION_BLENDER &blender)
{
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *States[index];
        for (INT32 transition_index = 0; transition_index < state.GetTransitionCount(); ++transition_index)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = *state.GetTransition(transition_index);
            transition.Duration = blender.GetChannel(PRIMITIVE_NAME(transition.MotionName)).GetDuration();
        }
    }
}

// Without a current state there is nothing to interrupt and the answer is true; finishing, timed
// finishing and throw states have to run to their end.
bool GAME_JUDOKA_PAIR_STATE_CHART::IsInterruptible() const
{
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    if (state == nullptr)
        return true;
    return state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing &&
           state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
           state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetAttemptPerformResist(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition) const
{
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *playing = CurrentTransition.Get();
    if (playing == nullptr)
        return -1.0f;
    const REAL32 raw =
        transition.GetTimingRatio(StateTime.GetSecondCount(), playing->Duration.GetSecondCount());
    // The -1 that stands for no valid timing has to leave before the formulas: squared it would
    // become 1, the same as a full ratio, and the easy formula would turn it into 0.35.
    if (raw == -1.0f)
        return -1.0f;
    switch (transition.DifficultyLevel)
    {
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Easy:
        // An easy cue never falls below 0.5 for a ratio from 0 to 1 and tops out at 0.65, so
        // timing matters little here.
        return raw * 0.15f + 0.5f;
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Medium:
        return raw * 0.9f;
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Hard:
    case GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Dodge:
        return raw * raw;
    default:
        return 0.0f;
    }
}

// Returns the code of the first pressed input in table order, so with Leg and Left both down the
// answer is 2, for Leg. The second player's parameters lie one PlayerStride after the first
// player's.
INT32 GAME_JUDOKA_PAIR_STATE_CHART::GetInputCode(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index)
{
    for (INT32 index = 0; index < 7; ++index)
    {
        if (table
                .GetProperty(INPUT_PARAMETER_TABLE[index] + player_index * GAME_COMBAT_PARAMETER_PlayerStride)
                .GetBoolean())
            return INPUT_CODE_TABLE[index];
    }
    return 0;
}

// Turns a press that led to no transition into a recorded late input: the press is used up, the
// player's input is blocked and the combat is told with the timing -1.
void GAME_JUDOKA_PAIR_STATE_CHART::HandleLateInput(GAME_COMBAT_PARAMETER_TABLE &table)
{
    // During the first 0.15 seconds of a state, presses are left untouched and nothing is
    // recorded.
    if (StateTime.GetSecondCount() <= 0.15f)
        return;
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        const INT32 offset = player_index * GAME_COMBAT_PARAMETER_PlayerStride;
        // A player whose input is already blocked is passed over, so one mistake is not counted
        // again at each step.
        if (!table.GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed + offset).GetBoolean() ||
            GetInputCode(table, player_index) == 0)
            continue;
        for (INT32 index = 0; index < 7; ++index)
            WriteBoolean(table, INPUT_PARAMETER_TABLE[index] + offset, false);
        WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerOneInputAllowed + offset, false);
        InputCode[player_index] = LATE_INPUT_CODE;
        if (GAME_COMBAT *combat = Combat.Get())
            combat->NoteTiming(player_index, LATE_INPUT_CODE, -1.0f);
        if (state != nullptr && IsSimultaneousType(state->StateType))
            GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(LATE_INPUT_EVENT, player_index);
    }
}

// Records one player's attempt in a simultaneous exchange: blocks further input, keeps target and
// transition for SettleExchange, and hands timing, difficulty and technique to the score manager.
// InputCode must be set beforehand, because the presses it is read from are cleared here.
void GAME_JUDOKA_PAIR_STATE_CHART::RegisterAttempt(GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index,
                                                   GAME_JUDOKA_PAIR_STATE &target,
                                                   GAME_JUDOKA_PAIR_STATE_TRANSITION &transition)
{
    const INT32 offset = player_index * GAME_COMBAT_PARAMETER_PlayerStride;
    WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerOneInputAllowed + offset, false);
    for (INT32 index = 0; index < 7; ++index)
        WriteBoolean(table, INPUT_PARAMETER_TABLE[index] + offset, false);
    AttemptedTarget[player_index] = &target;
    AttemptedTransition[player_index] = &transition;
    PlayerHasEntered[player_index] = true;
    // The timing graded is the one the score takes: the first press in the exchange.
    const REAL32 perform_resist = GetAttemptPerformResist(transition);
    GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    GAME_COMBAT *combat = Combat.Get();
    // Has to run before the manager is given this attempt: its stored state tells whether the
    // player has already made one in the current state, in which case the combat is not told
    // again.
    if (combat != nullptr &&
        (manager == nullptr || manager->AttemptStates[player_index].Get() != GetCurrentState()))
        combat->NoteTiming(player_index, InputCode[player_index], perform_resist);
    // Without a score manager the attempt is still kept and counted as an entry, but there is no
    // winner and SettleExchange falls back on the transition found.
    if (manager == nullptr)
        return;
    manager->RegisterAttempt(perform_resist, player_index, GetCurrentState());
    manager->AttemptDifficulty[player_index] = transition.DifficultyLevel;
    manager->TechniqueIndex[player_index] = target.TechniqueIndex;
}

// Both quality increments are set to zero first, so a gain from an earlier exchange cannot remain
// for a player who earns nothing in this one.
void GAME_JUDOKA_PAIR_STATE_CHART::ResolveExchange()
{
    GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    if (manager == nullptr || state == nullptr)
        return;
    manager->QualityIncrement[0] = 0.0f;
    manager->QualityIncrement[1] = 0.0f;
    manager->ResolveExchange(*state, AttemptedTransition);
}

// Decides where a simultaneous exchange leads. With a winner, his own attempted target and
// transition are next; without one, those found in this step are used, which may be null, and the
// advisor is told for both players.
void GAME_JUDOKA_PAIR_STATE_CHART::SettleExchange(GAME_JUDOKA_PAIR_STATE_LINK &found_target,
                                                  GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK &found_transition)
{
    ResolveExchange();
    // From here on Update skips the search for transitions until the next state has been entered,
    // so the result cannot be replaced while the motion runs out.
    ItIsSettling = true;
    const GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    const INT32 winner = manager != nullptr ? manager->WinnerIndex : -1;
    if (winner != 0 && winner != 1)
    {
        NextState = found_target.Get();
        NextTransition = found_transition.Get();
        GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
        advisor.SetEventOccurred(UNSETTLED_EXCHANGE_EVENT, 0);
        advisor.SetEventOccurred(UNSETTLED_EXCHANGE_EVENT, 1);
        return;
    }
    NextState = AttemptedTarget[winner].Get();
    NextTransition = AttemptedTransition[winner].Get();
    // Stays set until the next Update, which puts it back to -1, so it has to be read within the
    // step that settles.
    SettledIndex = winner;
}

// Runs one step in three stages: find a transition or use the held one, register attempts or
// settle the exchange, and enter the next state when it is due. Simple states go through all three
// in a single step; simultaneous ones may settle in one step and enter in a later one.
void GAME_JUDOKA_PAIR_STATE_CHART::Update(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &)
{
    GAME_JUDOKA_PAIR_STATE *current_state = GetCurrentState();
    if (current_state == nullptr)
        return;
    // Both are fixed at the start and hold for the whole step.
    const bool it_is_simultaneous = IsSimultaneousType(current_state->StateType);
    bool it_is_done = table.GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() > 0.99f;
    // Cleared at every step and raised by EnterState, so the flag tells of a change in this step
    // alone.
    ItHasChanged = false;
    GAME_JUDOKA_PAIR_MOTION_BLENDER *blender = MotionBlender.Get();
    VARIABLE_MOTION_BLENDER::CHANNEL_REF dominant_channel;
    const bool it_has_dominant_channel = blender != nullptr && blender->GetDominantChannel(dominant_channel);
    InputCode[0] = 0;
    InputCode[1] = 0;
    SettledIndex = -1;
    // An exchange settled in an earlier step still has its entry to come, with NextState and
    // NextTransition already chosen.
    bool it_enters = ItIsSettling;
    if (!ItIsSettling)
    {
        GAME_JUDOKA_PAIR_STATE_LINK found_target;
        GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK found_transition;
        bool it_is_found = current_state->FindTransition(table, found_target, found_transition);
        // The held press counts only when this step finds nothing itself, and only in the state
        // where it was made; a new find takes precedence.
        if (!it_is_found && !it_is_simultaneous && HeldTransition.Get() != nullptr &&
            HeldState.Get() == current_state)
        {
            found_transition = HeldTransition.Get();
            found_target = HeldTransition->GetTargetState();
            it_is_found = true;
        }
        // The exact comparison with 1 asks for a complete blend; without a blender or a dominant
        // channel no transition can be taken.
        const bool it_is_blended_in =
            it_has_dominant_channel && dominant_channel->Influence.PeekValue() == 1.0f;
        const bool it_is_taken = it_is_found && it_is_blended_in && found_target.Get() != nullptr;
        // Found while the motion still blends in: the press is kept for the step that can take it.
        const bool it_is_held =
            !it_is_simultaneous && it_is_found && !it_is_blended_in && found_target.Get() != nullptr;
        // While the blend lasts the find is stored again at each step; once it is taken, or when
        // nothing is found, the hold is dropped so that an old press cannot fire later.
        if (it_is_held)
        {
            HeldTransition = found_transition.Get();
            HeldState = current_state;
        }
        else
        {
            HeldTransition.Reset();
            HeldState.Reset();
        }
        if (it_is_taken && !it_is_simultaneous)
        {
            // Outside simultaneous states there is nobody to wait for, so the transition is chosen
            // here and entered further down in this same step.
            ItIsSettling = true;
            NextState = found_target.Get();
            NextTransition = found_transition.Get();
            it_enters = true;
        }
        else if (it_is_taken)
        {
            // The target's leader is the player who is attempting; a target without a leader
            // registers no attempt.
            const INT32 leader = found_target->LeadingJudokaIndex;
            if (leader == 0 || leader == 1)
            {
                // Read before RegisterAttempt, which clears the presses.
                InputCode[leader] = GetInputCode(table, leader);
                // Replaces the value taken from the motion. With a press the step is not done, so
                // even if this attempt completes the pair and settles the exchange, the entry
                // waits for a later step with the motion past 0.99. Without a press the transition
                // needs no attempt and the exchange ends at once.
                it_is_done = InputCode[leader] == 0;
                if (InputCode[leader] != 0)
                    RegisterAttempt(table, leader, *found_target.Get(), *found_transition.Get());
            }
        }
        else
        {
            NextState = current_state;
            NextTransition = found_transition.Get();
            // A held press is waiting rather than late, and free movement and mini-game states do
            // not judge late presses at all.
            if (!it_is_held &&
                current_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement &&
                current_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame)
                HandleLateInput(table);
        }
        // An exchange is settled as soon as both players have entered, or when the step counts as
        // done, even if one or neither of them has tried.
        if (!ItIsSettling &&
            ((PlayerHasEntered[0] && PlayerHasEntered[1]) || (it_is_simultaneous && it_is_done)))
        {
            SettleExchange(found_target, found_transition);
            it_enters = true;
        }
    }
    // A simultaneous state is left only when the step counts as done; a settled result waits until
    // then.
    if (it_enters && (!it_is_simultaneous || it_is_done))
    {
        // SettleExchange has already resolved simultaneous exchanges, so this covers the remaining
        // kinds, apart from throws and entries without a transition. It comes before EnterState
        // because it scores against the state being left.
        if (!it_is_simultaneous &&
            current_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw &&
            NextTransition.Get() != nullptr)
            ResolveExchange();
        GAME_JUDOKA_PAIR_STATE *next_state = NextState.Get();
        // If the target is gone the chart stays in its state, but the flags below are still
        // cleared, so the next step searches afresh.
        if (next_state != nullptr)
        {
            // The new state's attempts are timed against the duration of this transition.
            CurrentTransition = NextTransition.Get();
            EnterState(*next_state, table);
        }
        ItIsSettling = false;
        PlayerHasEntered[0] = false;
        PlayerHasEntered[1] = false;
    }
    // Outside simultaneous states a block set by HandleLateInput lasts no longer than this step;
    // in simultaneous ones it stands until EnterState allows input again.
    if (!it_is_simultaneous)
    {
        WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerOneInputAllowed, true);
        WriteBoolean(table, GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed, true);
    }
}

// Advantage is a copy of the manager's qualities, so whatever changes them here must call this
// afterwards; without a manager the last copy stays.
void GAME_JUDOKA_PAIR_STATE_CHART::CopyAdvantages()
{
    const GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    if (manager == nullptr)
        return;
    Advantage[0] = manager->Quality[0];
    Advantage[1] = manager->Quality[1];
}

void GAME_JUDOKA_PAIR_STATE_CHART::DecayQualities(const PRIMITIVE_TIME &step)
{
    GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    if (manager == nullptr)
        return;
    manager->DecayQualities(step);
    CopyAdvantages();
}

void GAME_JUDOKA_PAIR_STATE_CHART::DecreaseActiveAdvisoryBar(REAL32 amount)
{
    GAME_TECHNIQUE_SCORE_MANAGER *manager = TechniqueScoreManager.Get();
    if (manager == nullptr)
        return;
    manager->DecreaseActiveAdvisoryBar(amount);
    CopyAdvantages();
}

// Answers 0 both for a missing pair and for an index other than 0 or 1.
REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetStamina(INT32 judoka_index) const
{
    const GAME_JUDOKA_PAIR *pair = Pair.Get();
    if (pair == nullptr || judoka_index < 0 || judoka_index > 1)
        return 0.0f;
    return pair->GetStamina(judoka_index);
}

void GAME_JUDOKA_PAIR_STATE_CHART::SetCombat(GAME_COMBAT *combat)
{
    Combat = combat;
}

GAME_COMBAT *GAME_JUDOKA_PAIR_STATE_CHART::GetCombat() const
{
    return Combat.Get();
}

// Packs the three counts into one number that can be compared: one waza-ari, two yuko and three
// koka give 10000 + 2000 + 3 = 12003. The order of rank holds while there are fewer than ten yuko
// and fewer than a thousand koka.
REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetScore(INT32 judoka_index) const
{
    GAME_COMBAT *combat = Combat.Get();
    if (combat == nullptr || judoka_index < 0 || judoka_index > 1)
        return 0.0f;
    const GAME_JUDOKA_SCORE &score = combat->GetScore();
    return REAL32(score.GetKokaCount(judoka_index)) + 1000.0f * REAL32(score.GetYukoCount(judoka_index)) +
           10000.0f * REAL32(score.GetWazaAriCount(judoka_index));
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetAIStrength() const
{
    const GAME_COMBAT *combat = Combat.Get();
    return combat != nullptr ? REAL32(combat->GetAIStrength()) : 0.0f;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetRemainingTime() const
{
    const GAME_COMBAT *combat = Combat.Get();
    return combat != nullptr ? combat->GetRemainingTime().GetSecondCount() : 0.0f;
}

// Recomputes the technique values for two given fighters, neither of whom may be null: dodge
// values first, then one aggregation over the graph, then a fixed number of passes that refine the
// transitions.
void GAME_JUDOKA_PAIR_STATE_CHART::Converge(GAME_JUDOKA_CONFIGURATION *const judoka_table[2])
{
    const INT32 stamp = PropagationCount;
    GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        REAL32 square_sum = 0.0f;
        for (INT32 index = 0; index < DODGE_CHARACTERISTIC_COUNT; ++index)
        {
            const REAL32 characteristic = REAL32(judoka_table[player_index]->CharacteristicTable[index]);
            square_sum += characteristic * characteristic;
        }
        // The resist value grows with the squares of the five characteristics: five values of 2
        // add up to 20 and give 1 + 2 * 20 = 41, while all zeros give 1.
        technique_table.SetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, player_index,
                                                       1.0f + 2.0f * square_sum);
        technique_table.SetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, player_index, 0.0f);
    }
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = States[index].Get();
        // Passing states are no starting points; the recursion reaches them from others. The
        // scratch record is needed for the call and its content is not used here.
        if (!IsPassingType(state->StateType))
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES scratch;
            state->AggregateValues(judoka_table, stamp, scratch);
        }
    }
    for (INT32 pass_index = 0; pass_index < CONVERGENCE_PASS_COUNT; ++pass_index)
    {
        // Reset before each pass, so after the loop the sum covers the last pass alone.
        GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::ConvergenceSum = 0.0f;
        RunConvergencePass(stamp);
    }
    // Raised at the end, so that the aggregation and all passes share one stamp; the next call
    // gets a new one and does not take the states for already visited.
    ++PropagationCount;
}

// Transitions that leave a passing state are updated from their target; the difficulty level is
// worked out again for every transition, including those without a target, because the values it
// rests on may have changed.
void GAME_JUDOKA_PAIR_STATE_CHART::RunConvergencePass(INT32 stamp)
{
    for (INT32 index = 0; index < States.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = States[index].Get();
        const bool it_is_passing = IsPassingType(state->StateType);
        for (INT32 transition_index = 0; transition_index < state->GetTransitionCount(); ++transition_index)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = *state->GetTransition(transition_index);
            GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
            if (it_is_passing && target_state != nullptr)
                target_state->UpdateTransitionFromTarget(transition, stamp);
            transition.UpdateDifficultyLevel();
        }
    }
}

// Starts at "HOLDING" with depth 0 and the flag set, since MarkCounterChain does nothing in a free
// state without it. If there is no such state, nothing is marked.
void GAME_JUDOKA_PAIR_STATE_CHART::MarkCounterChains()
{
    GAME_JUDOKA_PAIR_STATE *holding_state = FindState(PRIMITIVE_NAME("HOLDING"));
    if (holding_state != nullptr)
        holding_state->MarkCounterChain(true, 0);
}

// Training paths ----------------------------------------------------------------------------------

void GAME_JUDOKA_PAIR_STATE_CHART::ReadTrainingPaths()
{
    // The order of the file table fixes the meaning of the set numbers: 0 and 1 hold perform
    // paths, 2 and 3 resist paths.
    for (INT32 set_index = 0; set_index < TRAINING_PATH_SET_COUNT; ++set_index)
        ReadTrainingPathFile(set_index, TrainingPathFileTable[set_index], set_index >= 2);
}

// Reads one file with a training technique and its states on each line. A faulty line is reported
// with its number and skipped, and the path stored earlier for that technique stays.
void GAME_JUDOKA_PAIR_STATE_CHART::ReadTrainingPathFile(INT32 set_index, const PRIMITIVE_TEXT &file_name,
                                                        bool it_is_resist)
{
    VALIDATE(set_index >= 0 && set_index < TRAINING_PATH_SET_COUNT);
    if (set_index < 0 || set_index >= TRAINING_PATH_SET_COUNT)
        return;
    // Made before the file is read, so a missing file leaves an empty set rather than a null one;
    // a second reading adds to the same container.
    if (TrainingPathSetTable[set_index].IsNull())
        TrainingPathSetTable[set_index] = new GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER;
    PRIMITIVE_TEXT text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, file_name))
        return;
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    PRIMITIVE_TEXT_ROPE lines;
    // The text cut after each line feed, the line feeds kept.
    lines.SetSplitText(text, '\n', false);
    for (INT32 line_index = 0; line_index < lines.GetItemCount(); ++line_index)
    {
        // What follows the last line feed is no line.
        if (!lines[line_index].EndsWithCharacter('\n'))
            continue;
        PRIMITIVE_TEXT line(lines[line_index]);
        line.Trim();
        // Without colons and commas, the identifier and the state names are parted by spaces
        // alone: "NAME: A, B" becomes "NAME A B".
        line.RemoveCharacter(':');
        line.RemoveCharacter(',');
        if (line.IsEmpty())
            continue;
        const PRIMITIVE_TEXT identifier = line.GetField(0, ' ');
        const GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index =
            table.GetTrainingTechniqueIndex(identifier);
        if (training_index < 0)
        {
            ReportErrorInFile(file_name.GetCharacters(), line_index + 1, "unknown training technique : %s",
                              identifier.GetCharacters());
            continue;
        }
        // Taken before the path is built, so errors raised earlier are not blamed on this line.
        const UINT32 error_count = GetRaisedErrorCount();
        GAME_JUDOKA_PAIR_STATE_PATH path;
        path.SetFromStateNames(line);
        // Resist paths also get the answers to the attack of player 1, the second fighter, but
        // only if the states themselves were found without error.
        if (it_is_resist && GetRaisedErrorCount() == error_count)
            path.AppendCounterAnswers(1);
        if (GetRaisedErrorCount() != error_count && IsErrorPending())
        {
            ReportErrorInFile(file_name.GetCharacters(), line_index + 1, "%s",
                              GetPendingError()->GetMessage());
            // Cleared so that the next line is judged on its own.
            ClearPendingError();
            continue;
        }
        TrainingPathSetTable[set_index]->SetPath(training_index, path);
        // The advisory bars' paths are the ones shown to the player: their letters are the
        // command of the training technique.
        if (set_index == 1 || set_index == 3)
            table.SetCommandLetters(training_index, set_index == 3, path.GetCommandLetters());
    }
}

// An invalid index or a set never read gives the shared empty path, so callers get a usable
// reference in every case. The reference points into the chart's container; callers that want to
// alter the path take a copy.
const GAME_JUDOKA_PAIR_STATE_PATH &
GAME_JUDOKA_PAIR_STATE_CHART::GetTrainingPath(INT32 set_index,
                                              GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index) const
{
    const bool it_is_valid = set_index >= 0 && set_index < TRAINING_PATH_SET_COUNT && training_index >= 0 &&
                             training_index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT;
    VALIDATE(it_is_valid);
    if (!it_is_valid || TrainingPathSetTable[set_index].IsNull())
        return EmptyPath;
    return TrainingPathSetTable[set_index]->GetPath(training_index);
}

void GAME_JUDOKA_PAIR_STATE_CHART::CopyPerformAiPath(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                                     GAME_JUDOKA_PAIR_STATE_PATH &out_path) const
{
    out_path = GetTrainingPath(0, training_index);
}

// The perform path comes from set 0, as in CopyPerformAiPath, while the resist path comes from set
// 3, the one shown on the advisory bars.
void GAME_JUDOKA_PAIR_STATE_CHART::CopyTrainingPath(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                                    GAME_JUDOKA_PAIR_STATE_PATH &out_path,
                                                    bool it_is_resist_path) const
{
    out_path = GetTrainingPath(it_is_resist_path ? 3 : 0, training_index);
}

// Gives each technique's zone length to the transitions on its path in set 0, so ReadTrainingPaths
// has to run first; without that set nothing is done.
void GAME_JUDOKA_PAIR_STATE_CHART::ApplyZoneLengths()
{
    const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    // Paths that were never read are empty: they raise nothing.
    if (TrainingPathSetTable[0].IsNull())
        return;
    GAME_JUDOKA_PAIR_STATE_PATH holding_path;
    for (INT32 training_index = 0; training_index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++training_index)
    {
        // Zone lengths are stored per combat technique, so the training index is converted before
        // the lookup.
        const INT32 zone_length = table.GetTechniqueZoneLength(
            GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_index));
        GAME_JUDOKA_PAIR_STATE_PATH &path = TrainingPathSetTable[0]->GetPath(training_index);
        // The local path is used again for each technique; it receives the mirrored holding path
        // and then the same zone length, so both sides are treated alike.
        path.SetMirroredHoldingPath(holding_path);
        path.RaiseZoneLengths(zone_length);
        holding_path.RaiseZoneLengths(zone_length);
    }
}
