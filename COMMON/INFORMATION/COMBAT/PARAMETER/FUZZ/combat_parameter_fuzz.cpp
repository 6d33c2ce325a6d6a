#include "COMMON/INFORMATION/COMBAT/PARAMETER/TEST/game_combat_parameter_test_grammar.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Defines the ready-made rules once: the test programs do not start the module that does.
void DefineReadyMadeRulesOnce()
{
    static const bool it_has_ready_made_rules = (PARSED_GRAMMAR::DefineReadyMadeRules(), true);
    (void)it_has_ready_made_rules;
}

// Evaluates the conditions on a parameter table with a value of each kind set, in full and for
// each player's input; the list's answers, which read the conditions' flat form, must be those of
// the conditions themselves.
void EvaluateConditions(const GAME_COMBAT_PARAMETER_CONDITION_ARRAY &conditions)
{
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(0.75f);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerTriggerState).SetText("HOLDING");
    table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(-2);
    bool it_holds_each = true;
    for (INT32 index = 0; index < conditions.GetItemCount(); ++index)
        it_holds_each = conditions[index].Evaluate(*table) && it_holds_each;
    if (conditions.AreAllTrue(*table) != it_holds_each)
    {
        std::fprintf(stderr, "the list's answer is not its conditions'\n");
        std::abort();
    }
    for (INT32 player = -1; player <= 2; ++player)
    {
        bool it_holds_for_player = true;
        for (INT32 index = 0; index < conditions.GetItemCount(); ++index)
            it_holds_for_player =
                conditions[index].EvaluateInputCondition(*table, player) && it_holds_for_player;
        if (conditions.AreAllInputConditionsTrue(*table, player) != it_holds_for_player)
        {
            std::fprintf(stderr, "the list's answer for player %d is not its conditions'\n", int(player));
            std::abort();
        }
    }
}

// Reads the input as the text of conditions joined by "and", parsed with the pair-state graph's
// expression rules, and as a stream with header of a condition list; evaluates what it read
// and streams it again.
void ReadCombatParameter(const UINT8 *bytes, size_t byte_count)
{
    DefineReadyMadeRulesOnce();
    META_TYPE *type = GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType();
    {
        GAME_COMBAT_PARAMETER_TEST_GRAMMAR grammar;
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        const std::string text(reinterpret_cast<const char *>(bytes), byte_count);
        if (grammar.ReadConditions(conditions, text.c_str()) && !IsErrorPending())
            EvaluateConditions(conditions);
        ClearPendingError();
        PERSISTENT_MEMORY_STREAM output;
        output.OpenMetaOutput(false);
        type->Serialize(&conditions, output);
        output.Close();
        ClearPendingError();
    }
    {
        PERSISTENT_MEMORY_STREAM input;
        SetFuzzStreamBytes(input, bytes, byte_count);
        input.OpenMetaInput();
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
        type->Serialize(&conditions, input);
        // The stream's object table may hold the conditions' parts: it closes before they go.
        const bool it_was_read = !IsErrorPending();
        input.Close();
        ClearPendingError();
        if (it_was_read)
            EvaluateConditions(conditions);
        ClearPendingError();
    }
}

// Appends the text of the conditions, then their condition list as a stream with header.
void AppendConditions(std::vector<FUZZ_INPUT> &seed_array, const char *text)
{
    seed_array.emplace_back(text, text + std::strlen(text));
    GAME_COMBAT_PARAMETER_TEST_GRAMMAR grammar;
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    if (!grammar.ReadConditions(conditions, text))
        return;
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType()->Serialize(&conditions, stream);
    stream.Close();
    seed_array.push_back(GetFuzzStreamBytes(stream));
}

void WriteCombatParameterSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    DefineReadyMadeRulesOnce();
    AppendConditions(seed_array,
                     "MotionTime - 0.2 >= 0.5 ~ 0.1 and PlayerOneLeg and MiniGameWinnerIndex <> -2 and "
                     "PlayerTriggerState = \"HOLD^\"ING\"");
    AppendConditions(seed_array,
                     "MotionTime * 2.5E-1 < 1.0 and MiniGameWinnerIndex / 0 = 0 and PlayerOneLeg = false");
}
} // namespace

FUZZ_TARGET(combat_parameter, ReadCombatParameter, WriteCombatParameterSeeds);
