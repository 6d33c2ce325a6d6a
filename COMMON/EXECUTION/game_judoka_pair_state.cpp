#include "COMMON/EXECUTION/game_judoka_pair_state.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE)

void GAME_JUDOKA_PAIR_STATE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE", sizeof(GAME_JUDOKA_PAIR_STATE),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE::GAME_JUDOKA_PAIR_STATE() : StateType(0), LeadingJudokaIndex(-1)
{
}

GAME_JUDOKA_PAIR_STATE::~GAME_JUDOKA_PAIR_STATE() = default;

GAME_JUDOKA_PAIR_STATE_TRANSITION &GAME_JUDOKA_PAIR_STATE::AddTransition(GAME_JUDOKA_PAIR_STATE *target_state)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = new GAME_JUDOKA_PAIR_STATE_TRANSITION;
    StateTransitionTable.AppendItem(COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_TRANSITION>(transition));
    transition->SetTargetState(target_state);
    return *transition;
}

GAME_JUDOKA_PAIR_STATE_TRANSITION *
GAME_JUDOKA_PAIR_STATE::FindTransitionToStateNamed(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < StateTransitionTable.GetItemCount(); ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = StateTransitionTable[index].Get();
        const GAME_JUDOKA_PAIR_STATE *target_state = transition->GetTargetState();
        if (target_state != nullptr && target_state->GetName() == name)
            return transition;
    }
    return nullptr;
}
