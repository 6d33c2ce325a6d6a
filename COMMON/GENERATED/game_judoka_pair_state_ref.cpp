/*
 * Gives the owning pair-state reference its copy assignment and its runtime type, which is built
 * over the generated holder type.
 */
#include "COMMON/GENERATED/game_judoka_pair_state_ref.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/GENERATED/game_generated_holder_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GAME_JUDOKA_PAIR_STATE_REF &GAME_JUDOKA_PAIR_STATE_REF::operator=(const GAME_JUDOKA_PAIR_STATE_REF &other)
{
    this->Assign(other.Get());
    return *this;
}

META_DEFINE_CLASS_BUILDER(
    GAME_JUDOKA_PAIR_STATE_REF,
    META_CLASS_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_REF,
                        GAME_GENERATED_HOLDER_TYPE_OF_<GAME_JUDOKA_PAIR_STATE_REF, GAME_JUDOKA_PAIR_STATE>>)

void GAME_JUDOKA_PAIR_STATE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_REF", sizeof(GAME_JUDOKA_PAIR_STATE_REF), nullptr);
    // The weak transition link sets SetItIsLink at this point instead; the flag tells an owning
    // holder from a weak one.
    type.SetItIsReference(true);
}
