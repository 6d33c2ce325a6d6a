#include "COMMON/EXECUTION/game_camera_controller.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition_condition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the match library's types in order, the pair state's and the transition's script
// classes right after their types; every other type of the library is built on first use.
void BuildExecutionTypes()
{
    GAME_CAMERA_CONTROLLER::GetStaticMetaType();
    GAME_COMBAT::GetStaticMetaType();
    GAME_LEVEL::GetStaticMetaType();
    GAME_JUDOKA_PAIR_STATE::GetStaticMetaType();
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE::GetLuaBinding());
    GAME_JUDOKA_PAIR_STATE_TRANSITION::GetStaticMetaType();
    RegisterLuaBinding(GAME_JUDOKA_PAIR_STATE_TRANSITION::GetLuaBinding());
    GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildExecutionTypes, "BUILD_EXECUTION", "MEMORY META", "QOR_KERNEL");
