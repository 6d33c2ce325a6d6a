/*
 * Builds the runtime type of the plain array of owning pair-state references over the generated
 * array type.
 */
#include "COMMON/GENERATED/game_judoka_pair_state_ref_array.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/GENERATED/game_generated_array_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY,
    META_CLASS_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_REF_ARRAY,
                        GAME_GENERATED_ARRAY_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_REF_ARRAY>>)

void GAME_JUDOKA_PAIR_STATE_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GAME_JUDOKA_PAIR_STATE_REF::GetStaticMetaType());
    // The last argument is null because this array has no counted header; the counted link array
    // passes the META_COLLECTION type there.
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_REF_ARRAY", sizeof(GAME_JUDOKA_PAIR_STATE_REF_ARRAY),
                        nullptr);
}
