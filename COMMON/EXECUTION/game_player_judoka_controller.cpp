/*
 * Links a joypad to the judoka controller interface, passing the combat parameter writes and the
 * reset on to the pad and doing nothing when there is none.
 */
#include "COMMON/EXECUTION/game_player_judoka_controller.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_PLAYER_JUDOKA_CONTROLLER)

void GAME_PLAYER_JUDOKA_CONTROLLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PLAYER_JUDOKA_CONTROLLER", sizeof(GAME_PLAYER_JUDOKA_CONTROLLER),
                        GAME_JUDOKA_CONTROLLER::GetStaticMetaType());
}

GAME_PLAYER_JUDOKA_CONTROLLER::GAME_PLAYER_JUDOKA_CONTROLLER() = default;

GAME_PLAYER_JUDOKA_CONTROLLER::GAME_PLAYER_JUDOKA_CONTROLLER(GAME_JOYPAD *joypad) : Joypad(joypad)
{
}

GAME_PLAYER_JUDOKA_CONTROLLER::~GAME_PLAYER_JUDOKA_CONTROLLER()
{
    Joypad = nullptr;
}

void GAME_PLAYER_JUDOKA_CONTROLLER::WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table,
                                                    const PRIMITIVE_TIME &)
{
    // The player index is read at each call, so the creator has to set it before the first step,
    // or the pad is handed -1.
    if (!Joypad.IsNull())
        Joypad->WriteCombatParameters(table, GetPlayerIndex());
}

void GAME_PLAYER_JUDOKA_CONTROLLER::Reset()
{
    if (!Joypad.IsNull())
        Joypad->ResetPressCounts();
}
