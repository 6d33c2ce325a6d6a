/*
 * Runs a bout under a turn-based manager, with visual cues on and a fixed game speed. StartInLevel
 * saves the player's two settings before overriding them, Update drives the manager ahead of the
 * base sequence, and EndInLevel puts the settings back. Each start needs its matching end: a
 * second start in between would save the overridden values as the player's own.
 */
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"

#include "COMMON/INFORMATION/game_configuration.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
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
    // The combat has to exist before the manager is created below, because the manager is attached
    // to the current one. Its time is 300 seconds.
    CreateCombat(0, PRIMITIVE_TIME(300.0f), false);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    ItDisplayedVisualCues = gameplay.ItDisplaysVisualCues;
    SavedSpeedIndex = gameplay.SlowMotionSpeedPercentageIndex;
    gameplay.ItDisplaysVisualCues = true;
    gameplay.SlowMotionSpeedPercentageIndex = 1;
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetVisualCuesDisplayed(true);
    TurnBasedManager = GetServices().CreateTurnBasedManager();
    if (GAME_COMBAT *combat = GetCurrentCombat())
        TurnBasedManager->Attach(*combat);
    SetScoringLevel(2);
    hud.ShowForSequence();
    GetServices().SetUpPausePanel(false);
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::Update(const PRIMITIVE_TIME &step,
                                             GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence)
{
    if (!TurnBasedManager.IsNull())
        TurnBasedManager->Update(step);
    GAME_COMBAT_SEQUENCE::Update(step, menu_sequence);
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::EndInLevel(GAME_LEVEL &level)
{
    // The manager is detached and released before the base class ends the sequence.
    if (!TurnBasedManager.IsNull())
        TurnBasedManager->Detach();
    TurnBasedManager.Reset();
    GAME_COMBAT_SEQUENCE::EndInLevel(level);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    // The settings live in the shared configuration, so they would stay overridden after this
    // sequence if not restored here.
    gameplay.ItDisplaysVisualCues = ItDisplayedVisualCues;
    gameplay.SlowMotionSpeedPercentageIndex = SavedSpeedIndex;
    GetHudView().SetVisualCuesDisplayed(ItDisplayedVisualCues);
}

void GAME_TURN_BASED_COMBAT_SEQUENCE::OnCombatEnded()
{
    GAME_COMBAT *combat = GetCurrentCombat();
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (combat == nullptr || system == nullptr)
        return;
    // Player 0's view decides the message: any other winner value, including one that names
    // nobody, selects the second key.
    FOREIGN_TEXT result;
    result.CopyFrom(system->GetTranslation(
        PRIMITIVE_NAME(combat->GetScore().GetWinner() == 0 ? "MatchYouWin" : "MatchYouLoose")));
    GetHudView().ShowTimedMessage(result, PRIMITIVE_TIME(RESULT_TIME));
}
