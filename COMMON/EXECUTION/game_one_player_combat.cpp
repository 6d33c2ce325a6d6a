/*
 * Adds a human on pad 0 and a computer opponent at index 1 to the bout that GAME_COMBAT runs.
 * Start, the bout reset and the update call the base version first and then add their own step.
 * Start hands AILevel and the judoka indices to CreateControllers, and the later methods fetch
 * controller 1 again through GetPlayerController whenever they need it.
 */
#include "COMMON/EXECUTION/game_one_player_combat.h"

#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_ONE_PLAYER_COMBAT)

void GAME_ONE_PLAYER_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ONE_PLAYER_COMBAT", sizeof(GAME_ONE_PLAYER_COMBAT),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_ONE_PLAYER_COMBAT::GAME_ONE_PLAYER_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services,
                                               GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                                               const PRIMITIVE_TIME &duration, INT32 ai_level)
    : GAME_COMBAT(hud_view, services, dojo, pair, duration), AILevel(ai_level)
{
    SetReferee(referee);
}

void GAME_ONE_PLAYER_COMBAT::Start()
{
    GAME_COMBAT::Start();
    // The call is virtual and made here, not in the constructor, so a derived class's override is
    // the one that runs.
    CreateControllers(AILevel, JudokaIndices);
}

void GAME_ONE_PLAYER_COMBAT::CreateControllers(INT32 level, const INT32 judoka_indices[2])
{
    CreatePlayerController(0);
    CreateComputerController(1, level, judoka_indices[1], false);
}

void GAME_ONE_PLAYER_COMBAT::ResetForNewBout()
{
    GAME_COMBAT::ResetForNewBout();
    // The cast gives null when player two has no computer controller, and then no state change is
    // made.
    if (auto *computer = dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(GetPlayerController(1)))
        computer->Become(&GAME_COMPUTER_JUDOKA_CONTROLLER::WAITING_PLAYER_TWO_STATE);
}

void GAME_ONE_PLAYER_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    GAME_COMBAT::Update(step);
    TakePendingScore();
}

void GAME_ONE_PLAYER_COMBAT::OnModeEvent(INT32 player_index, bool flag)
{
    // Events for player one are dropped, as pad 0 has no passive flag to set.
    if (player_index != 1)
        return;
    if (auto *computer = dynamic_cast<GAME_COMPUTER_JUDOKA_CONTROLLER *>(GetPlayerController(1)))
        computer->ItIsPassive = flag;
}

bool GAME_ONE_PLAYER_COMBAT::IsSalutePressed(INT32 player_index)
{
    return player_index == 1 || IsButtonJustPressed(0, GAME_JOYPAD::HIPS_BUTTON);
}
