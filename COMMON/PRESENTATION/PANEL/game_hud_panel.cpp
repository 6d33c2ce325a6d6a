#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_result_display.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <algorithm>
#include <utility>

namespace
{
GAME_HUD_PANEL *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_HUD_PANEL::RemoveInstance, "GAME_HUD_PANEL", "MEMORY", "QOR_WORLD");

namespace
{
GAME_COMBAT_SCREEN &GetHudScreen()
{
    return GAME_HUD_PANEL::GetInstance();
}

void ShowVisualCues(bool it_displays_visual_cues)
{
    GAME_HUD_PANEL::GetInstance().SetVisualCuesDisplayed(it_displays_visual_cues);
}

// The presentation hands its HUD to the match and to the options before anything runs: the
// match's screen is the HUD singleton, made on the first call.
const bool HudScreenIsInstalled = (GAME_COMBAT_SCREEN::SetInstanceFunction(GetHudScreen),
                                   GAME_GAMEPLAY_CONFIGURATION::SetVisualCuesFunction(ShowVisualCues), true);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_HUD_PANEL)

void GAME_HUD_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_HUD_PANEL", sizeof(GAME_HUD_PANEL), META_OBJECT::GetStaticMetaType());
}

GAME_HUD_PANEL::GAME_HUD_PANEL()
    : VisualCuesDisplayed(true), QualityTable(), RollingCueShownTable(), ItShowsDuelCues(false),
      ItIsShown(true), ScoreLevel(0), AnimatedScore(new GAME_ANIMATED_SCORE), ItShowsBoutTime(true),
      ItHasRollingCuePanel(true), ItShowsDemonstrationBanner(false), ItShowsRoundTexts(true),
      AdvisoryBarLitTable(), AdvisoryBarChangeTable(), ItShowsAdvisoryBars(true),
      ItAnimatesAdvisoryBars(true), SelectedAdvisoryBar(-1), FadingElementCount(0), FadeStartLevel(1.0f),
      FadeTargetLevel(1.0f), FadeCurrentLevel(1.0f)
{
    for (INT32 &technique_index : AdvisoryBarTechniqueTable)
        technique_index = -1;
    for (INT32 index = 0; index < ROLLING_CUE_COUNT; ++index)
    {
        RollingCueTable[index] = new GAME_ROLLING_VISUAL_CUE;
        RollingCueShownTable[index] = true;
    }
    // The layout's mini-game texts sit centred over each half of the screen.
    const char *const text_names[2] = {"TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE",
                                       "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_TWO"};
    const char *const bar_names[2] = {"PROGRESSBAR_SCORE_BAR_PLAYER_ONE", "PROGRESSBAR_SCORE_BAR_PLAYER_TWO"};
    for (INT32 player = 0; player < 2; ++player)
    {
        TextBoxTable[player] = new DISPLAY_TEXT_BOX;
        TextBoxTable[player]->Name = text_names[player];
        TextBoxTable[player]->SetScreenRectangle(MATH_VECTOR_2(80.0f + 320.0f * REAL32(player), 200.0f),
                                                 MATH_VECTOR_2(240.0f + 320.0f * REAL32(player), 230.0f));
        TextBoxTable[player]->UpdateLayout();
        TextBoxTable[player]->ItIsVisible = false;
        ProgressBarTable[player] = new DISPLAY_PROGRESS_BAR;
        ProgressBarTable[player]->Name = bar_names[player];
        ProgressBarTable[player]->ProgressCount = 100.0f;
    }
    // The lessons' texts, hidden until a lesson shows them.
    const char *const lesson_text_names[] = {"TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE",
                                             "TEXT_TRAINING_SEQUENCE", "TEXT_LESSON_SEQUENCE_ONE"};
    for (const char *name : lesson_text_names)
    {
        COUNTED_REF_TO_<DISPLAY_TEXT_BOX> text_box(new DISPLAY_TEXT_BOX);
        text_box->Name = name;
        text_box->ItIsVisible = false;
        LessonTextBoxTable.AppendItem(text_box);
    }
}

void GAME_HUD_PANEL::Reset()
{
    SetRefereeMessage(FOREIGN_TEXT::GetEmptyText());
    MessageText = FOREIGN_TEXT::GetEmptyText();
}

GAME_HUD_PANEL &GAME_HUD_PANEL::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_HUD_PANEL;
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_HUD_PANEL::RemoveInstance()
{
    GAME_HUD_PANEL *instance = Instance;
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_HUD_PANEL::SetVisualCuesDisplayed(bool it_displays_visual_cues)
{
    VisualCuesDisplayed = it_displays_visual_cues;
}

void GAME_HUD_PANEL::ReplaceInstance(GAME_HUD_PANEL *hud)
{
    RemoveInstance();
    Instance = hud;
    if (hud != nullptr)
        hud->AddReference();
}

void GAME_HUD_PANEL::SetQualities(REAL32 player_one_quality, REAL32 player_two_quality)
{
    QualityTable[0] = player_one_quality;
    QualityTable[1] = player_two_quality;
}

void GAME_HUD_PANEL::MarkRollingCueHits()
{
    // No element asks for the hit effect until the HUD draws its cues.
}

void GAME_HUD_PANEL::RestoreRollingCueVisibility()
{
    for (bool &it_is_shown : RollingCueShownTable)
        it_is_shown = VisualCuesDisplayed;
    ItShowsDuelCues = false;
}

void GAME_HUD_PANEL::SetRefereeMessage(const FOREIGN_TEXT &text)
{
    RefereeMessage = text;
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_NAME("TEXT_REFEREE_MESSAGE")))
        text_box->SetText(text);
}

DISPLAY_TEXT_BOX *GAME_HUD_PANEL::FindTextBox(const PRIMITIVE_NAME &name) const
{
    for (const COUNTED_REF_TO_<DISPLAY_TEXT_BOX> &text_box : TextBoxTable)
        if (text_box->Name.IsEqualToCharacters(name.GetNameCharacters()))
            return text_box.Get();
    for (INT32 index = 0; index < LessonTextBoxTable.GetItemCount(); ++index)
        if (LessonTextBoxTable[index]->Name.IsEqualToCharacters(name.GetNameCharacters()))
            return LessonTextBoxTable[index].Get();
    return nullptr;
}

void GAME_HUD_PANEL::SwapAdvisoryBars(INT32 first_index, INT32 second_index)
{
    if (first_index < 0 || first_index >= ROLLING_CUE_COUNT || second_index < 0 ||
        second_index >= ROLLING_CUE_COUNT)
        return;
    AdvisoryBarChangeTable[first_index] = false;
    AdvisoryBarChangeTable[second_index] = false;
    std::swap(RollingCueTable[first_index], RollingCueTable[second_index]);
    std::swap(AdvisoryBarLitTable[first_index], AdvisoryBarLitTable[second_index]);
    std::swap(AdvisoryBarTechniqueTable[first_index], AdvisoryBarTechniqueTable[second_index]);
    // The bar texts are drawn from the cues, so they follow the swap.
}

void GAME_HUD_PANEL::RemoveAdvisoryBarElements(INT32 index, INT32 way)
{
    if (index < 0 || index >= ROLLING_CUE_COUNT)
        return;
    GAME_ROLLING_VISUAL_CUE &cue = *RollingCueTable[index];
    for (INT32 element = 0; element < cue.GetElementCount(); ++element)
    {
        if (way == 2)
            ++FadingElementCount;
        else
            cue.ExplodeFirstElement();
    }
    cue.Clear();
    FadingElementCount = 0;
}

void GAME_HUD_PANEL::SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted)
{
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
    {
        if (ControlStateTable[index].Name == name)
        {
            ControlStateTable[index].ItIsShown = it_is_shown;
            ControlStateTable[index].ItIsHighlighted = it_is_highlighted;
            return;
        }
    }
    ControlStateTable.AppendItem(CONTROL_STATE{name, it_is_shown, it_is_highlighted});
}

bool GAME_HUD_PANEL::IsControlShown(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
        if (ControlStateTable[index].Name == name)
            return ControlStateTable[index].ItIsShown;
    return false;
}

bool GAME_HUD_PANEL::IsControlHighlighted(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
        if (ControlStateTable[index].Name == name)
            return ControlStateTable[index].ItIsHighlighted;
    return false;
}

void GAME_HUD_PANEL::StartFade(const PRIMITIVE_TIME &time, REAL32 target_level)
{
    FadeStartLevel = FadeCurrentLevel;
    FadeTargetLevel = target_level;
    FadeDuration = time;
    FadeElapsed = PRIMITIVE_TIME();
    if (!(time.GetSecondCount() > 0.0f))
        FadeCurrentLevel = target_level;
}

bool GAME_HUD_PANEL::IsFadeAtRest() const
{
    return FadeDuration.GetSecondCount() == 0.0f || FadeCurrentLevel == FadeTargetLevel ||
           FadeElapsed.GetSecondCount() >= FadeDuration.GetSecondCount();
}

void GAME_HUD_PANEL::UpdateFade(const PRIMITIVE_TIME &step)
{
    if (IsFadeAtRest())
        return;
    FadeElapsed += step;
    const REAL32 duration = FadeDuration.GetSecondCount();
    const REAL32 fraction = std::min(FadeElapsed.GetSecondCount() / duration, 1.0f);
    FadeCurrentLevel = FadeStartLevel + (FadeTargetLevel - FadeStartLevel) * fraction;
}

void GAME_HUD_PANEL::Update(const PRIMITIVE_TIME &step)
{
    UpdateFade(step);
    if (!IsShown())
        return;
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : RollingCueTable)
        cue->Update(step.GetSecondCount());
}

DISPLAY_PROGRESS_BAR *GAME_HUD_PANEL::FindProgressBar(const PRIMITIVE_NAME &name) const
{
    for (const COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> &progress_bar : ProgressBarTable)
        if (progress_bar->Name.IsEqualToCharacters(name.GetNameCharacters()))
            return progress_bar.Get();
    return nullptr;
}

void GAME_HUD_PANEL::ClearLessonTexts()
{
    const char *const names[3] = {"TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE", "TEXT_TRAINING_SEQUENCE"};
    for (const char *name : names)
        if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_NAME(name)))
            text_box->SetText(FOREIGN_TEXT::GetEmptyText());
}

void GAME_HUD_PANEL::ResetAdvisoryBars()
{
    for (bool &it_is_lit : AdvisoryBarLitTable)
        it_is_lit = false;
}

void GAME_HUD_PANEL::LightAdvisoryBar(INT32 bar_index)
{
    if (bar_index >= 0 && bar_index < ADVISORY_BAR_COUNT)
        AdvisoryBarLitTable[bar_index] = true;
}

bool GAME_HUD_PANEL::IsAdvisoryBarLit(INT32 bar_index) const
{
    return bar_index >= 0 && bar_index < ADVISORY_BAR_COUNT && AdvisoryBarLitTable[bar_index];
}

void GAME_HUD_PANEL::SetAdvisoryBarTechnique(INT32 bar_index, INT32 technique_index)
{
    if (bar_index < 0 || bar_index >= ADVISORY_BAR_COUNT ||
        AdvisoryBarTechniqueTable[bar_index] == technique_index)
        return;
    AdvisoryBarTechniqueTable[bar_index] = technique_index;
    AdvisoryBarChangeTable[bar_index] = true;
}

INT32 GAME_HUD_PANEL::GetAdvisoryBarTechnique(INT32 bar_index) const
{
    return bar_index >= 0 && bar_index < ADVISORY_BAR_COUNT ? AdvisoryBarTechniqueTable[bar_index] : -1;
}

bool GAME_HUD_PANEL::HasAdvisoryBarTechniqueChanged(INT32 bar_index) const
{
    return bar_index >= 0 && bar_index < ADVISORY_BAR_COUNT && AdvisoryBarChangeTable[bar_index];
}

void GAME_HUD_PANEL::ClearAdvisoryBarChanges()
{
    for (bool &it_has_changed : AdvisoryBarChangeTable)
        it_has_changed = false;
}

void GAME_HUD_PANEL::SetCombat(GAME_COMBAT *combat)
{
    CombatLink = combat;
}

GAME_COMBAT *GAME_HUD_PANEL::GetCombat() const
{
    return static_cast<GAME_COMBAT *>(CombatLink.Get());
}

void GAME_HUD_PANEL::SetJudokaPair(GAME_JUDOKA_PAIR *pair)
{
    PairLink = pair;
}

GAME_JUDOKA_PAIR *GAME_HUD_PANEL::GetJudokaPair() const
{
    return static_cast<GAME_JUDOKA_PAIR *>(PairLink.Get());
}

void GAME_HUD_PANEL::SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name)
{
    PlayerNameTable[0].CopyFrom(player_one_name);
    PlayerNameTable[1].CopyFrom(player_two_name);
    const char *const box_name_table[2] = {"TEXT_PLAYER_ONE_DYN", "TEXT_PLAYER_TWO_DYN"};
    for (INT32 index = 0; index < 2; ++index)
        if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_NAME(box_name_table[index])))
            text_box->SetText(PlayerNameTable[index]);
}

void GAME_HUD_PANEL::SetRoundCounts(INT32 player_one_count, INT32 player_two_count)
{
    RoundCountTable[0] = player_one_count;
    RoundCountTable[1] = player_two_count;
}

GAME_LEVEL *GAME_HUD_PANEL::GetLevel()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetLevel() : nullptr;
}

GAME_PROFILE *GAME_HUD_PANEL::GetProfile()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetProfile() : nullptr;
}

void GAME_HUD_PANEL::CheckPauseRequest()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->CheckPauseRequest();
}

void GAME_HUD_PANEL::SetInFight(bool it_is_in_fight)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->SetInFight(it_is_in_fight);
}

void GAME_HUD_PANEL::SetTimeStepScaling(bool it_scales)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->SetTimeStepScaling(it_scales);
}

void GAME_HUD_PANEL::ShowLoadingScreen(const PRIMITIVE_TEXT &dojo_name)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->StartLoadingScreen(dojo_name.GetCharacterCount() != 0, dojo_name);
}

void GAME_HUD_PANEL::HideLoadingScreen()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->StopLoadingScreen();
}

void GAME_HUD_PANEL::AskLeaveArena()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->AskLeaveArena();
}

void GAME_HUD_PANEL::SetUpPausePanel(bool it_has_options)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->SetUpPausePanel(it_has_options);
}

void GAME_HUD_PANEL::ClearPausePanelLists()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->ClearPausePanelLists();
}

void GAME_HUD_PANEL::StartTurnBasedExplanations(GAME_COMBAT *combat)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->StartTurnBasedExplanations(combat);
}

void GAME_HUD_PANEL::UpdateTurnBasedExplanations(const PRIMITIVE_TIME &step)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->UpdateTurnBasedExplanations(step);
}

void GAME_HUD_PANEL::EndTurnBasedExplanations()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->EndTurnBasedExplanations();
}

void GAME_HUD_PANEL::ActivateSoundBank(const PRIMITIVE_NAME &bank_name)
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->ActivateSoundBank(bank_name);
}

void GAME_HUD_PANEL::RemoveAllSounds()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->RemoveAllSounds();
}

void GAME_HUD_PANEL::RemoveUnusedPoolEntries()
{
    if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->RemoveUnusedPoolEntries();
}

GAME_COMBAT_SCREEN::AUDIENCE *GAME_HUD_PANEL::CreateAudience()
{
    return new GAME_AUDIENCE_MANAGER;
}

GAME_COMBAT_SCREEN::RESULT_DISPLAY *GAME_HUD_PANEL::CreateResultDisplay()
{
    return new GAME_RESULT_DISPLAY;
}
