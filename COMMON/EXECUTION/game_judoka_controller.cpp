/*
 * Derives the controller's class type from REACTIVE_STATE_CHART's and constructs each controller
 * with player index -1, bound to no fighter until SetPlayerIndex is called.
 */
#include "COMMON/EXECUTION/game_judoka_controller.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_CONTROLLER)

void GAME_JUDOKA_CONTROLLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_CONTROLLER", sizeof(GAME_JUDOKA_CONTROLLER),
                        REACTIVE_STATE_CHART::GetStaticMetaType());
}

GAME_JUDOKA_CONTROLLER::GAME_JUDOKA_CONTROLLER() : REACTIVE_STATE_CHART(false), PlayerIndex(-1)
{
}
