/*
 * Registers a module initializer that asks once for each generated type of the combat graph and
 * registers the script classes of the transition link and its array.
 */
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref.h"
#include "COMMON/GENERATED/game_judoka_pair_state_ref_array.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_array.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_condition_array.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link_array.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the generated types of the combat graph in order, each link class's script binding
// right after its type.
void BuildGeneratedTypes()
{
    // The returned types are dropped: the calls are made for the building they cause.
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_LINK::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_REF::GetStaticMetaType();
    // Stands after the reference type, which this array's definition asks for as its item type.
    GAME_JUDOKA_PAIR_STATE_REF_ARRAY::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_TRANSITION_ARRAY::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetStaticMetaType();
    // The class's own file registers this binding from a static initializer too; GetLuaBinding
    // returns the same object to both.
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK::GetLuaBinding());
    GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetStaticMetaType();
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK_ARRAY::GetLuaBinding());
}
} // namespace

REGISTER_MODULE_INIT(BuildGeneratedTypes, "BUILD_GENERATED", "MEMORY META", "QOR_KERNEL");
