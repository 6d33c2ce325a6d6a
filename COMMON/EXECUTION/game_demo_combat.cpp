/*
 * Runs a bout between two computer fighters as a thin layer over the base match. The constructor
 * keeps the level, Start hands it to CreateControllers for both players alike, and Update wraps
 * each base step with the demonstration's own work.
 */
#include "COMMON/EXECUTION/game_demo_combat.h"

#include "COMMON/EXECUTION/game_hud_view.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_DEMO_COMBAT)

void GAME_DEMO_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_DEMO_COMBAT", sizeof(GAME_DEMO_COMBAT), GAME_COMBAT::GetStaticMetaType());
}

GAME_DEMO_COMBAT::GAME_DEMO_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                                   GAME_JUDOKA_PAIR *pair, GAME_REFEREE *referee,
                                   const PRIMITIVE_TIME &duration, INT32 ai_level)
    : GAME_COMBAT(hud_view, services, dojo, pair, duration), AILevel(ai_level)
{
    SetReferee(referee);
}

void GAME_DEMO_COMBAT::Start()
{
    SetLimitedDuration(false);
    GAME_COMBAT::Start();
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetDemoTextVisible(true);
    hud.SetRoundTextsVisible(false);
    // This call is virtual, so a derived bout can supply other controllers and keep this start.
    CreateControllers(AILevel, JudokaIndices);
}

void GAME_DEMO_COMBAT::CreateControllers(INT32 level, const INT32 judoka_indices[2])
{
    CreateComputerController(0, level, judoka_indices[0], false);
    CreateComputerController(1, level, judoka_indices[1], false);
}

void GAME_DEMO_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    UpdateStamina(step);
    GAME_COMBAT::Update(step);
    // Both extra updates follow the base one and receive the same whole step, player 0 first.
    UpdateControllerAgain(0, step);
    UpdateControllerAgain(1, step);
    TakePendingScore();
}
