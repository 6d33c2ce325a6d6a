#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_TRANSITION)

void GAME_JUDOKA_PAIR_STATE_TRANSITION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION", sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE_TRANSITION::GAME_JUDOKA_PAIR_STATE_TRANSITION() : InformationBitField(0), ZoneLength(0)
{
}

GAME_JUDOKA_PAIR_STATE_TRANSITION::~GAME_JUDOKA_PAIR_STATE_TRANSITION() = default;

GAME_JUDOKA_PAIR_STATE *GAME_JUDOKA_PAIR_STATE_TRANSITION::GetTargetState() const
{
    return TargetState.Get();
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION::SetTargetState(GAME_JUDOKA_PAIR_STATE *state)
{
    TargetState = state;
}
