#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"

#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_TURN_BASED_COMBAT_SEQUENCE)

void GAME_TURN_BASED_COMBAT_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TURN_BASED_COMBAT_SEQUENCE", sizeof(GAME_TURN_BASED_COMBAT_SEQUENCE),
                        GAME_COMBAT_SEQUENCE::GetStaticMetaType());
}

GAME_TURN_BASED_COMBAT_SEQUENCE::GAME_TURN_BASED_COMBAT_SEQUENCE()
    : ItDisplayedVisualCues(false), SavedSpeedIndex(0)
{
    DojoName = "traditional";
    JudokaIndices[0] = 1;
    JudokaIndices[1] = 8;
    AILevel = 2;
    CombatKind = 0;
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::StartInLevel(GAME_LEVEL &level)
{
    BuildArena(level, true);
    CreateCombat(0, PRIMITIVE_TIME(300.0f), false);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    ItDisplayedVisualCues = gameplay.ItDisplaysVisualCues;
    SavedSpeedIndex = gameplay.SlowMotionSpeedPercentageIndex;
    gameplay.ItDisplaysVisualCues = true;
    gameplay.SlowMotionSpeedPercentageIndex = 1;
    GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
    hud.SetVisualCuesDisplayed(true);
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application != nullptr)
        application->StartTurnBasedExplanations(GetCurrentCombat());
    SetScoringLevel(2);
    hud.Show();
    if (application != nullptr)
        application->SetUpPausePanel(false);
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::Update(const PRIMITIVE_TIME &step, GAME_MENU_SEQUENCE *menu_sequence)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->UpdateTurnBasedExplanations(step);
    GAME_COMBAT_SEQUENCE::Update(step, menu_sequence);
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::EndInLevel(GAME_LEVEL &level)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->EndTurnBasedExplanations();
    GAME_COMBAT_SEQUENCE::EndInLevel(level);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    gameplay.ItDisplaysVisualCues = ItDisplayedVisualCues;
    gameplay.SlowMotionSpeedPercentageIndex = SavedSpeedIndex;
    GAME_HUD_PANEL::GetInstance().SetVisualCuesDisplayed(ItDisplayedVisualCues);
}
