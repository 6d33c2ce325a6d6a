/*
 * Plays a tournament for player one as a chain of bouts that ends on a podium. Configure picks the
 * player's judoka and the draw, and StartInLevel starts the first bout. After a bout,
 * PrepareNextCombat reads the winner, asks the bracket for the place and the next stage, then
 * builds the next bout through StartNextCombat or ends with StartPodium. Stage, JudokaIndices and
 * CarriedStamina hold the tournament's progress between bouts. SetScreen must come before
 * StartPodium and EndInLevel, which use the result it creates.
 */
#include "COMMON/EXECUTION/game_championship.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>

namespace
{
// The stamina characteristic: the last of the six.
constexpr INT32 STAMINA_CHARACTERISTIC_INDEX = GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1;

FOREIGN_TEXT Translate(const char *label)
{
    FOREIGN_TEXT text;
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        text.CopyFrom(system->GetTranslation(PRIMITIVE_NAME(label)));
    return text;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_CHAMPIONSHIP)

void GAME_CHAMPIONSHIP::DefineMetaType(META_TYPE &type)
{
    // Registered without its reflected base: the match's exact type tests tell the modes apart.
    DefineClassMetaType(type, "GAME_CHAMPIONSHIP", sizeof(GAME_CHAMPIONSHIP), nullptr);
}

GAME_CHAMPIONSHIP::GAME_CHAMPIONSHIP()
    : BoutDuration(UNLIMITED_DURATION), BeatingOpponent(-1), Place(0), Stage(0),
      CarriedStamina(GAME_CHAMPIONSHIP_BRACKET::FULL_STAMINA), ItShowsResultDisplay(false)
{
}

void GAME_CHAMPIONSHIP::SetScreen(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services)
{
    GAME_COMBAT_SEQUENCE::SetScreen(hud_view, services);
    // A second call keeps the result already made, so references handed out by
    // GetChampionshipResult stay valid.
    if (ChampionshipResult == nullptr)
        ChampionshipResult.reset(services.CreateChampionshipResult());
}

bool GAME_CHAMPIONSHIP::IsValidateJustPressed()
{
    // A missing input, pad or button reads as not pressed, so a shown result just keeps waiting.
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    GAME_JOYPAD *joypad = input != nullptr && input->HasJoypad(0) ? input->GetTableJoypad(0) : nullptr;
    const INPUT_BUTTON *button = joypad != nullptr ? joypad->GetValidateButton() : nullptr;
    return button != nullptr && button->IsJustPressed();
}

REAL32 GAME_CHAMPIONSHIP::GetMainClockTime()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->Time.GetSecondCount() : 0.0f;
}

void GAME_CHAMPIONSHIP::Configure(INT32 dojo_kind, INT32 ai_level, INT32 selection,
                                  const PRIMITIVE_TIME &bout_duration)
{
    BoutDuration = bout_duration;
    DojoName = GetDojoKindName(dojo_kind);
    AILevel = ai_level;
    // A selection past the roster means a judoka of the profile. While it has its default name,
    // GetPlayerJudokaIndex replaces the selection by a random one.
    GAME_PROFILE *profile = FindProfile();
    const bool it_is_unnamed_profile_judoka =
        selection > ROSTER_JUDOKA_COUNT && profile != nullptr && profile->GetPlayerJudoka(0).HasDefaultName();
    MATH_RANDOMIZER &randomizer = *MATH_RANDOMIZER::GetInstance();
    JudokaIndices[0] =
        GAME_CHAMPIONSHIP_BRACKET::GetPlayerJudokaIndex(selection, it_is_unnamed_profile_judoka, randomizer);
    Stage = 0;
    // The draw leaves out JudokaIndices[0], so the player's index must be set first.
    JudokaIndices[1] = Bracket.Draw(JudokaIndices[0], randomizer);
}

bool GAME_CHAMPIONSHIP::IsBoutWon() const
{
    // Reads the bout in CurrentCombat, so it must be called before ReleaseCombat. Without a combat
    // the bout counts as not won.
    const GAME_COMBAT *combat = CurrentCombat.Get();
    return combat != nullptr && const_cast<GAME_COMBAT *>(combat)->GetScore().GetWinner() == 0;
}

void GAME_CHAMPIONSHIP::StartInLevel(GAME_LEVEL &level)
{
    BuildArena(level, true);
    CompetitionName = PRIMITIVE_NAME(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(0));
    StartBout();
    GetHudView().ShowForSequence();
    GetServices().SetUpPausePanel(true);
}

void GAME_CHAMPIONSHIP::EndInLevel(GAME_LEVEL &level)
{
    ChampionshipResult->Show(false);
    ItShowsResultDisplay = false;
    GAME_COMBAT_SEQUENCE::EndInLevel(level);
}

void GAME_CHAMPIONSHIP::StartBout()
{
    // The intro depends on Stage, so callers set the new stage before starting the bout.
    CreateCombat(0, BoutDuration, Stage != 0);
    SetScoringLevel(AILevel);
}

void GAME_CHAMPIONSHIP::OnCombatEnded()
{
    const bool it_is_won = IsBoutWon();
    // Only the final speaks of the competition; the repechage final, stage 6, uses the match
    // labels.
    const char *label = Stage == 3 ? (it_is_won ? "CompetitionYouWin" : "CompetitionYouLoose")
                                   : (it_is_won ? "MatchYouWin" : "MatchYouLoose");
    GetHudView().ShowTimedMessage(Translate(label), PRIMITIVE_TIME(MESSAGE_TIME));
}

bool GAME_CHAMPIONSHIP::PrepareNextCombat()
{
    if (Stage == GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE || Stage == GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE)
    {
        Stage = GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE;
        return false;
    }
    const bool it_is_won = IsBoutWon();
    // Losing in stages 0 to 2 leads to the repechage. The stamina is read while the pair that
    // fought still exists. Repechage bouts leave it alone: after a quarter final lost at 40,
    // stages 5 and 6 both add the recovery to 40.
    if (Stage >= 0 && Stage <= 2)
    {
        if (const GAME_JUDOKA_PAIR *pair = GetJudokaPair())
            CarriedStamina = pair->Stamina[0];
        if (!it_is_won)
            BeatingOpponent = JudokaIndices[1];
    }
    const INT32 place = GAME_CHAMPIONSHIP_BRACKET::GetPlace(Stage, it_is_won);
    const INT32 next_stage = GAME_CHAMPIONSHIP_BRACKET::GetNextStage(Stage, it_is_won);
    // A played stage brings its place from the table, such as 9 for a loss in stage 4. Special
    // stages 8 to 10 reach the podium with place 0, so a win becomes 1 and anything else 2.
    if (place != 0 || next_stage == GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE)
    {
        Place = place != 0 ? place : (it_is_won ? 1 : 2);
        StartPodium();
        return true;
    }
    if (next_stage == GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE)
    {
        Stage = GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE;
        return false;
    }
    CompetitionName = PRIMITIVE_NAME(GAME_CHAMPIONSHIP_BRACKET::GetStageLabel(next_stage));
    StartNextCombat(next_stage);
    return true;
}

void GAME_CHAMPIONSHIP::StartNextCombat(INT32 stage)
{
    AUDIO_SYSTEM *audio_system = AUDIO_SYSTEM::GetInstance();
    if (audio_system != nullptr)
        audio_system->PauseAllSounds();
    // The championship's loading screen is a still one, without a dojo picture.
    GetServices().StartLoadingScreen(false, PRIMITIVE_TEXT());

    Stage = stage;
    // A tournament has at most four bouts, for example stages 0, 4, 5 and 6, so the seven drawn
    // opponents do not run out.
    JudokaIndices[1] = Bracket.TakeNextOpponent();
    // The old combat goes before its pair, and the new pair is built before StartBout creates the
    // next combat.
    ReleaseCombat();
    if (GAME_LEVEL *level = Level.Get())
    {
        RemoveJudokaPair(*level);
        CreateJudokaPair(*level);
    }
    StartBout();
    GRAPHIC_SYSTEM::SetRenderingEnabled(true);

    if (GAME_JUDOKA_PAIR *pair = GetJudokaPair())
    {
        const GAME_JUDOKA_CONFIGURATION *player = GetJudokaConfiguration(0);
        const GAME_JUDOKA_CONFIGURATION *opponent = GetJudokaConfiguration(1);
        INT32 recovery_level =
            player != nullptr ? player->CharacteristicTable[STAMINA_CHARACTERISTIC_INDEX] : 0;
        // Keeps the characteristic inside the recovery table; a missing player record recovers at
        // level 0.
        recovery_level = std::clamp(recovery_level, 0, GAME_JUDOKA_PAIR::RECOVERY_LEVEL_COUNT - 1);
        pair->Stamina[0] = GAME_CHAMPIONSHIP_BRACKET::GetPlayerStamina(
            pair->StaminaRecoveryAfterCombatLevel[recovery_level], CarriedStamina);
        // A missing record counts as Dan 0 with characteristic 0: in stage 1 that is a fixed loss
        // of 20, leaving 80.
        pair->Stamina[1] = GAME_CHAMPIONSHIP_BRACKET::GetOpponentStamina(
            stage, opponent != nullptr ? opponent->Dan : 0,
            opponent != nullptr ? opponent->CharacteristicTable[STAMINA_CHARACTERISTIC_INDEX] : 0,
            *MATH_RANDOMIZER::GetInstance());
    }

    GetServices().StopLoadingScreen();
    if (audio_system != nullptr)
        audio_system->ResumeAllSounds();
}

void GAME_CHAMPIONSHIP::StartPodium()
{
    // The podium scene takes the bout's place as CurrentCombat and is given the last pair, which
    // is why the pair is not removed here. Place must already be set, since the result is filled
    // from it.
    ReleaseCombat();
    GAME_HUD_VIEW &hud = GetHudView();
    GAME_LEVEL *level = Level.Get();
    if (level != nullptr)
        RemoveReferee(*level);
    Stage = GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE;
    GRAPHIC_SYSTEM::SetRenderingEnabled(true);
    COUNTED_REF_TO_<GAME_COMBAT> podium(new GAME_PODIUM_SCENE(
        GetHudView(), GetServices(), GetDojo(), GetJudokaPair(), PRIMITIVE_TIME(PODIUM_DURATION)));
    podium->SetLevel(level);
    CurrentCombat = podium;
    ItHasHandledResult = true;
    if (level != nullptr)
        level->SetCurrentCombat(podium.Get());
    podium->Start();
    hud.ClearMessage();
    hud.Hide();
    ChampionshipResult->Reset();
    ChampionshipResult->SetSummaryVisible(false);
    ChampionshipResult->ShowChampionshipResult(Place);
    ChampionshipResult->Show(true);
    ItShowsResultDisplay = true;
}

void GAME_CHAMPIONSHIP::Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence)
{
    // Handled before the base's update, so a validated result has already finished the podium when
    // the base runs in the same step.
    if (ItShowsResultDisplay)
    {
        ChampionshipResult->ShowChampionshipExperience(IsValidateJustPressed());
        if (ChampionshipResult->IsValidated())
        {
            // Validated, the result has left the screen and the podium ends.
            ItShowsResultDisplay = false;
            if (!CurrentCombat.IsNull())
                CurrentCombat->SetFinished(true);
        }
    }
    GAME_COMBAT_SEQUENCE::Update(step, menu_sequence);
}
