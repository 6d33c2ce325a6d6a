/*
 * Runs a lesson or a technique practice as one combat sequence. Configure stores the kind and the
 * number, StartInLevel turns them into an arena, a bout and HUD text, and EndInLevel closes the
 * bout. The cue and speed options live in the shared gameplay configuration, so their old values
 * are kept in two fields between start and end.
 */
#include "COMMON/EXECUTION/game_tutorial.h"

#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_combat_training_technique_index.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_TUTORIAL)

void GAME_TUTORIAL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TUTORIAL", sizeof(GAME_TUTORIAL),
                        GAME_COMBAT_SEQUENCE::GetStaticMetaType());
}

// NONE is the lowest INT32, so an unconfigured tutorial fails the Number >= 0 test in StartInLevel
// and shows no key text.
GAME_TUTORIAL::GAME_TUTORIAL() : Number(NONE), ItDisplayedVisualCues(false), SavedSpeedIndex(0)
{
    DojoName = "traditional";
    JudokaIndices[0] = 1;
    JudokaIndices[1] = 8;
    AILevel = 0;
    CombatKind = 3;
}

// Call it before StartInLevel, which reads both values to create and start the bout.
void GAME_TUTORIAL::Configure(INT32 combat_kind, INT32 number)
{
    CombatKind = combat_kind;
    Number = number;
}

void GAME_TUTORIAL::StartInLevel(GAME_LEVEL &level)
{
    BuildArena(level, false);
    CreateCombat(CombatKind, PRIMITIVE_TIME(UNLIMITED_DURATION), false);
    GAME_COMBAT *combat = GetCurrentCombat();
    if (combat != nullptr)
    {
        for (INT32 player_index = 0; player_index < 2; ++player_index)
            if (GAME_JUDOKA_CONTROLLER *controller = combat->GetPlayerController(player_index))
                controller->Reset();
        // The bout's own type decides first, not the kind: a lesson bout gets its index and
        // starts, while another bout of kind 3 or 4 starts training, kind 4 as the defender.
        GAME_LESSON_COMBAT *lesson_combat = dynamic_cast<GAME_LESSON_COMBAT *>(combat);
        if (lesson_combat != nullptr)
        {
            lesson_combat->LessonIndex = Number;
            lesson_combat->StartLesson();
        }
        else if (CombatKind == 3 || CombatKind == 4)
            combat->StartTechniqueTraining(Number, CombatKind == 4, -1);
        GetServices().SetUpPausePanel(CombatKind != 2);
    }
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    // Saved before the overwrite below; in the other order EndInLevel would restore the tutorial's
    // own values.
    ItDisplayedVisualCues = gameplay.ItDisplaysVisualCues;
    SavedSpeedIndex = gameplay.SlowMotionSpeedPercentageIndex;
    gameplay.ItDisplaysVisualCues = true;
    gameplay.SlowMotionSpeedPercentageIndex = 3;
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetVisualCuesDisplayed(true);
    SetScoringLevel(1);
    hud.ShowForSequence();
    // A practice says which keys perform or resist its technique.
    if ((CombatKind == 3 || CombatKind == 4) && combat != nullptr && Number >= 0 &&
        Number < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
    {
        const FOREIGN_TEXT keys =
            GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetCommandKeyText(Number, CombatKind == 4);
        const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
        // Without key text or a translation system the description line is left alone.
        if (keys.GetCharacterCount() != 0 && system != nullptr)
        {
            hud.SetLessonText(GAME_HUD_VIEW::LESSON_TEXT_Description,
                              system->GetTranslationWithArgument(
                                  PRIMITIVE_NAME(CombatKind == 4 ? "PracticeResistKeys" : "PracticeKeys"),
                                  FOREIGN_ARGUMENT(PRIMITIVE_TEXT("keys"), keys)));
            hud.SetLessonTextShown(GAME_HUD_VIEW::LESSON_TEXT_Description, true);
        }
    }
}

void GAME_TUTORIAL::EndInLevel(GAME_LEVEL &level)
{
    GAME_COMBAT_SEQUENCE::EndInLevel(level);
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    // The saved values mean something only after StartInLevel; before it they are the
    // constructor's false and 0.
    gameplay.ItDisplaysVisualCues = ItDisplayedVisualCues;
    gameplay.SlowMotionSpeedPercentageIndex = SavedSpeedIndex;
    GetHudView().SetVisualCuesDisplayed(ItDisplayedVisualCues);
}
