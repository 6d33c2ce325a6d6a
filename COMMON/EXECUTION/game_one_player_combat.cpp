#include "COMMON/EXECUTION/game_one_player_combat.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_ONE_PLAYER_COMBAT)

void GAME_ONE_PLAYER_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ONE_PLAYER_COMBAT", sizeof(GAME_ONE_PLAYER_COMBAT),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_ONE_PLAYER_COMBAT::GAME_ONE_PLAYER_COMBAT(GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                                               const PRIMITIVE_TIME &duration, INT32 ai_level)
    : GAME_COMBAT(dojo, pair, duration), AILevel(ai_level)
{
    SetReferee(referee);
}

void GAME_ONE_PLAYER_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    GAME_COMBAT::Update(step);
    TakePendingScore();
}

bool GAME_ONE_PLAYER_COMBAT::IsSalutePressed(INT32 player_index)
{
    return player_index == 1 || IsButtonJustPressed(0, GAME_JOYPAD::HIPS_BUTTON);
}
