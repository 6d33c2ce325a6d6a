/*
 * Registers the condition clause with the meta type system as a direct child of META_OBJECT and
 * publishes its one field, the parameter condition table, as a persistent attribute.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_transition_condition.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION)

void GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION",
                        sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION::RegisterMetaMembers(META_TYPE &type)
{
    // The attribute reaches the table by its offset in the object, so the meta type named here has
    // to stay that of the declared field.
    type.AddAttribute("ParameterConditionTable",
                      META_FIELD_OFFSET(GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION, ParameterConditionTable),
                      GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
