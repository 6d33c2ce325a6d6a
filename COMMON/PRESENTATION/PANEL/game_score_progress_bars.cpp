/*
 * Drives the two score bars and their threshold marks through references to controls owned by a
 * panel's layout. BindControls has to come first, since the other methods pass over controls that
 * are not bound. SetLevel then fixes the scale of the bars and places the marks, and SetScores
 * fills the bars on that scale. SetLevel leaves the bars empty, so scores have to be set after it,
 * and SetVisible shows what BindControls hid.
 */
#include "COMMON/PRESENTATION/PANEL/game_score_progress_bars.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_score_thresholds.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"

#include <string>

META_DEFINE_CLASS_BUILDER(GAME_SCORE_PROGRESS_BARS)

void GAME_SCORE_PROGRESS_BARS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_SCORE_PROGRESS_BARS", sizeof(GAME_SCORE_PROGRESS_BARS),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_SCORE_PROGRESS_BARS::BindControls(const GAME_PANEL &panel)
{
    PlayerOneBar = panel.FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_SCORE_BAR_PLAYER_ONE"));
    PlayerTwoBar = panel.FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_SCORE_BAR_PLAYER_TWO"));
    LeftBackground = panel.FindPanel(PRIMITIVE_TEXT("PANEL_PR_BACKGROUND_LEFT"));
    RightBackground = panel.FindPanel(PRIMITIVE_TEXT("PANEL_PR_BACKGROUND_RIGHT"));
    // The suffixes 0, 1 and 2 follow the order of the threshold table in SetLevel: Yuko, Waza-ari,
    // Ippon. A layout that numbers its marks otherwise would show them at the wrong thresholds.
    for (INT32 index = 0; index < 3; ++index)
    {
        const std::string suffix = std::to_string(index);
        PlayerOneDelimiters[index] =
            panel.FindPanel(PRIMITIVE_TEXT(("PANEL_PLAYER_ONE_SCORE_DELIMITER_" + suffix).c_str()));
        PlayerTwoDelimiters[index] =
            panel.FindPanel(PRIMITIVE_TEXT(("PANEL_PLAYER_TWO_SCORE_DELIMITER_" + suffix).c_str()));
    }
    // Only the bars are hidden here; the backgrounds and marks keep the visibility they had until
    // SetVisible is called.
    for (DISPLAY_PROGRESS_BAR_REF *bar : {&PlayerOneBar, &PlayerTwoBar})
        if (!bar->IsNull())
        {
            (*bar)->SetProgress(0.0f);
            (*bar)->ItIsVisible = false;
        }
    if (!PlayerOneBar.IsNull())
        PlayerOneBar->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (!PlayerTwoBar.IsNull())
        PlayerTwoBar->SetColor(PLAYER_TWO_RED, PLAYER_TWO_GREEN, PLAYER_TWO_BLUE, 1.0f);
    for (DISPLAY_PANEL_REF *frame :
         {&LeftBackground, &RightBackground, &PlayerOneDelimiters[0], &PlayerOneDelimiters[1],
          &PlayerOneDelimiters[2], &PlayerTwoDelimiters[0], &PlayerTwoDelimiters[1], &PlayerTwoDelimiters[2]})
        if (!frame->IsNull())
            (*frame)->SetColor(1.0f, 1.0f, 1.0f, FRAME_ALPHA);
}

void GAME_SCORE_PROGRESS_BARS::ReleaseControls()
{
    // With the references null, later calls to SetVisible, SetLevel and SetScores change no
    // control until BindControls runs again.
    PlayerOneBar = nullptr;
    PlayerTwoBar = nullptr;
    LeftBackground = nullptr;
    RightBackground = nullptr;
    for (INT32 index = 0; index < 3; ++index)
    {
        PlayerOneDelimiters[index] = nullptr;
        PlayerTwoDelimiters[index] = nullptr;
    }
}

void GAME_SCORE_PROGRESS_BARS::SetVisible(bool it_is_visible)
{
    // The casts give bars and panels one pointer type, which the braced list needs. An unbound
    // control comes through as null and is skipped in the loop.
    for (DISPLAY_CONTROL *control : {static_cast<DISPLAY_CONTROL *>(PlayerOneBar.Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerTwoBar.Get()),
                                     static_cast<DISPLAY_CONTROL *>(LeftBackground.Get()),
                                     static_cast<DISPLAY_CONTROL *>(RightBackground.Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerOneDelimiters[0].Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerOneDelimiters[1].Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerOneDelimiters[2].Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerTwoDelimiters[0].Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerTwoDelimiters[1].Get()),
                                     static_cast<DISPLAY_CONTROL *>(PlayerTwoDelimiters[2].Get())})
        if (control != nullptr)
            control->ItIsVisible = it_is_visible;
}

void GAME_SCORE_PROGRESS_BARS::SetLevel(INT32 level)
{
    const GAME_SCORE_THRESHOLDS thresholds = GAME_SCORE_THRESHOLDS::Read(level);
    const REAL32 threshold_table[3] = {thresholds.Yuko, thresholds.WazaAri, thresholds.Ippon};
    const struct
    {
        DISPLAY_PROGRESS_BAR *Bar;
        DISPLAY_PANEL_REF *Delimiters;
    } side_table[2] = {{PlayerOneBar.Get(), PlayerOneDelimiters}, {PlayerTwoBar.Get(), PlayerTwoDelimiters}};
    for (const auto &side : side_table)
    {
        // Without its bar a side has nothing to measure against, so its marks stay where they are.
        if (side.Bar == nullptr)
            continue;
        // The maximum has to be set before the edges are measured, because it is the score that
        // fills the bar. With a maximum of 20, a threshold of 5 belongs a quarter of the way
        // along.
        side.Bar->ProgressCount = thresholds.Maximum;
        for (INT32 index = 0; index < 3; ++index)
        {
            // The mark's place is found by really filling the bar to the threshold and reading
            // where its edge lies, so the marks follow the bar's own position, direction and size
            // in the layout.
            const MATH_VECTOR_2 edge =
                GAME_SCORE_THRESHOLDS::GetMovingEdge(*side.Bar, threshold_table[index]);
            if (!side.Delimiters[index].IsNull())
                GAME_HUD_PANEL::CentreControl(*side.Delimiters[index], edge);
        }
        // Measuring leaves the bar filled to the Ippon threshold, so it is emptied again. A score
        // shown before this call is lost until the next SetScores.
        side.Bar->SetProgress(0.0f);
    }
}

void GAME_SCORE_PROGRESS_BARS::SetScores(REAL32 player_one_score, REAL32 player_two_score)
{
    if (!PlayerOneBar.IsNull())
        PlayerOneBar->SetProgress(player_one_score);
    if (!PlayerTwoBar.IsNull())
        PlayerTwoBar->SetProgress(player_two_score);
}
