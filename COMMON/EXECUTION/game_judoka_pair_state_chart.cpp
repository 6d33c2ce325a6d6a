#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
GAME_JUDOKA_PAIR_STATE_CHART *Instance = nullptr;

// The characteristics that make the dodge's resist value.
constexpr INT32 DODGE_CHARACTERISTIC_COUNT = 5;

// Tells whether the kind lets values pass through instead of starting an aggregation.
bool IsPassingType(INT32 state_type)
{
    return state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing;
}
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance, "GAME_JUDOKA_PAIR_STATE_CHART",
                         "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_CHART)

void GAME_JUDOKA_PAIR_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_CHART", sizeof(GAME_JUDOKA_PAIR_STATE_CHART),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE_CHART::GAME_JUDOKA_PAIR_STATE_CHART() : PropagationCount(0), Advantage()
{
}

GAME_JUDOKA_PAIR_STATE_CHART::~GAME_JUDOKA_PAIR_STATE_CHART()
{
    CurrentState.Reset();
    StateTable.SetEmpty();
}

GAME_JUDOKA_PAIR_STATE_CHART &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_JUDOKA_PAIR_STATE_CHART;
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance()
{
    GAME_JUDOKA_PAIR_STATE_CHART *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_JUDOKA_PAIR_STATE_CHART::AddState(GAME_JUDOKA_PAIR_STATE *state)
{
    StateTable.SetItemCount(StateTable.GetItemCount() + 1);
    StateTable.GetLastItem() = state;
}

GAME_JUDOKA_PAIR_STATE *GAME_JUDOKA_PAIR_STATE_CHART::FindState(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < StateTable.GetItemCount(); ++index)
    {
        if (StateTable[index]->GetName() == name)
            return StateTable[index].Get();
    }
    return nullptr;
}

bool GAME_JUDOKA_PAIR_STATE_CHART::IsInterruptible() const
{
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    if (state == nullptr)
        return true;
    return state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing &&
           state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing &&
           state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetStamina(INT32) const
{
    return 0.0f;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetScore(INT32) const
{
    return 0.0f;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetAIStrength() const
{
    return 0.0f;
}

REAL32 GAME_JUDOKA_PAIR_STATE_CHART::GetRemainingTime() const
{
    return 0.0f;
}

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
        technique_table.SetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, player_index,
                                                       1.0f + 2.0f * square_sum);
        technique_table.SetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX_Dodge, player_index, 0.0f);
    }
    for (INT32 index = 0; index < StateTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = StateTable[index].Get();
        if (!IsPassingType(state->StateType))
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES scratch;
            state->AggregateValues(judoka_table, stamp, scratch);
        }
    }
    for (INT32 pass_index = 0; pass_index < CONVERGENCE_PASS_COUNT; ++pass_index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::ConvergenceSum = 0.0f;
        RunConvergencePass(stamp);
    }
    ++PropagationCount;
}

void GAME_JUDOKA_PAIR_STATE_CHART::RunConvergencePass(INT32 stamp)
{
    for (INT32 index = 0; index < StateTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE *state = StateTable[index].Get();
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

void GAME_JUDOKA_PAIR_STATE_CHART::MarkCounterChains()
{
    GAME_JUDOKA_PAIR_STATE *holding_state = FindState(PRIMITIVE_NAME("HOLDING"));
    if (holding_state != nullptr)
        holding_state->MarkCounterChain(true, 0);
}
