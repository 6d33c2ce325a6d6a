/*
 * Runs a bout with a human on each side. Start gives players 0 and 1 a controller after the base
 * start, Update takes the pending score after each base step, and the two button checks read the
 * joypads for the salute and the skip.
 */
#include "COMMON/EXECUTION/game_two_player_combat.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_TWO_PLAYER_COMBAT)

void GAME_TWO_PLAYER_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TWO_PLAYER_COMBAT", sizeof(GAME_TWO_PLAYER_COMBAT),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_TWO_PLAYER_COMBAT::GAME_TWO_PLAYER_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services,
                                               GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                                               const PRIMITIVE_TIME &duration)
    : GAME_COMBAT(hud_view, services, dojo, pair, duration)
{
    SetReferee(referee);
}

void GAME_TWO_PLAYER_COMBAT::Start()
{
    GAME_COMBAT::Start();
    CreatePlayerController(0);
    CreatePlayerController(1);
}

void GAME_TWO_PLAYER_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    GAME_COMBAT::Update(step);
    // Taken after the base update, so a score left pending by this step does not wait for the next
    // one.
    TakePendingScore();
}

bool GAME_TWO_PLAYER_COMBAT::IsSalutePressed(INT32 player_index)
{
    return IsButtonJustPressed(player_index, GAME_JOYPAD::HIPS_BUTTON);
}

bool GAME_TWO_PLAYER_COMBAT::IsSkipPressed()
{
    // While ItUpdatesControllers is false neither pad is looked at and the answer is false.
    return ItUpdatesControllers && (IsButtonJustPressed(0, GAME_JOYPAD::VALIDATE_BUTTON) ||
                                    IsButtonJustPressed(1, GAME_JOYPAD::VALIDATE_BUTTON));
}
