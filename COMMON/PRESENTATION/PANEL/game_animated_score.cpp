/*
 * Counts a throw's score up on the HUD's total bar, as a small state machine that Update advances
 * frame by frame. Start enters stage 0, which waits until one of the two qualities has run out;
 * stage 1 adds the technical score, stage 2 the multiplied stamina, stage 3 removes the message
 * and stage 4 is idle. StartStaminaStage enters directly at stage 2. BindControls must come first,
 * since it fetches the controls and measures the grade positions that the later layout uses.
 * Changes to the qualities and the active bar are only returned as requests for the caller to
 * apply.
 */
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <algorithm>
#include <string>

namespace
{
// The grade labels, Koka to Ippon.
const char *const GRADE_LABEL_NAMES[GAME_ANIMATED_SCORE::GRADE_LABEL_COUNT] = {"Koka", "Yuko", "Waza Ari",
                                                                               "Ippon"};
// ColorGradeLabels gives the lit colour to grades the running total has reached and the unlit grey
// to the others.
const RASTER_RGBA_REAL_PIXEL LIT_COLOR(0.9f, 0.6f, 0.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL UNLIT_COLOR(0.7f, 0.7f, 0.7f, 1.0f);
const RASTER_RGBA_REAL_PIXEL WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// A control the layout lacks leaves its reference null, so updates go through this test instead of
// repeating it at each call.
void SetProgress(DISPLAY_PROGRESS_BAR_REF &bar, REAL32 progress)
{
    if (!bar.IsNull())
        bar->SetProgress(progress);
}

void SetControlVisible(DISPLAY_CONTROL *control, bool it_is_visible)
{
    if (control != nullptr)
        control->ItIsVisible = it_is_visible;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_ANIMATED_SCORE)

void GAME_ANIMATED_SCORE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ANIMATED_SCORE", sizeof(GAME_ANIMATED_SCORE),
                        META_OBJECT::GetStaticMetaType());
}

// Stage 4 makes Update do nothing until a start method is called, and a BarIndex of -1 stands for
// no bar. The stamina multiplier begins at 0, which makes stage 1 skip the stamina stage until it
// is given a value.
GAME_ANIMATED_SCORE::GAME_ANIMATED_SCORE()
    : StaminaMultiplier(0.0f), TechnicalScore(0.0f), RemainingScore(0.0f), TransferredStamina(0.0f),
      StaminaScore(0.0f), Total(0.0f), Level(0), TechnicalRate(0.0f), StaminaRate(0.0f), BarIndex(-1),
      Stage(4), PlayerIndex(0), OtherPlayerIndex(1), TechnicalTreatmentDuration(0.0f),
      StaminaTreatmentDuration(0.0f), ItIsEnabled(true), HiddenElementMask(0)
{
    for (MATH_VECTOR_2 &point : GradePoints)
        point = MATH_VECTOR_2(0.0f, 0.0f);
}

// The cast holds because BindControls, which stores the panel, accepts nothing but a
// GAME_HUD_PANEL. Before the first binding the result is null, so callers test it.
GAME_HUD_PANEL *GAME_ANIMATED_SCORE::GetHud() const
{
    return static_cast<GAME_HUD_PANEL *>(Panel.Get());
}

// The order matters: the text boxes must exist before they are translated, and every control must
// be in place before SetLevel lays them out. Hide comes last so that a freshly bound score starts
// invisible and idle.
void GAME_ANIMATED_SCORE::BindControls(GAME_HUD_PANEL &hud)
{
    Panel = &hud;
    TotalBar = hud.FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_TOTAL_SCORE_COMPUTATION"));
    AnimationBars[0] = hud.FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_ONE_FOR_ANIMATION"));
    AnimationBars[1] = hud.FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_TWO_FOR_ANIMATION"));
    // The animation bars show raw stamina on a scale of 100, unlike the total bar, whose scale is
    // the level's maximum.
    for (DISPLAY_PROGRESS_BAR_REF &bar : AnimationBars)
        if (!bar.IsNull())
            bar->ProgressCount = 100.0f;
    Background = hud.FindPanel(PRIMITIVE_TEXT("PANEL_TOTAL_SCORE_BACKGROUND"));
    for (INT32 index = 0; index < 3; ++index)
        Delimiters[index] =
            hud.FindPanel(PRIMITIVE_TEXT(("PANEL_TOTAL_SCORE_DELIMITER_" + std::to_string(index)).c_str()));
    const GRAPHIC_INTERFACE_TEXT_JUSTIFICATION centred = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2);
    TitleText = hud.CreateTextBox(PRIMITIVE_TEXT(TEXT_FONT_NAME), TEXT_FONT_SIZE, centred,
                                  FOREIGN_TEXT::GetEmptyText());
    SetTextBoxColor(*TitleText, WHITE);
    MessageText = hud.CreateTextBox(PRIMITIVE_TEXT(TEXT_FONT_NAME), TEXT_FONT_SIZE, centred,
                                    FOREIGN_TEXT::GetEmptyText());
    SetTextBoxColor(*MessageText, WHITE);
    // The offset pushes the text down by the height its characters leave free, so it rests on the
    // bottom of the box. With a box 24 high and characters 16 high at scale 1, the text starts 8
    // lower. Without font data the offset stays as created.
    GRAPHIC_INTERFACE_TEXT &message = *MessageText->InterfaceText;
    if (!message.Font.IsNull() && !message.Font->FontData.IsNull())
        message.Offset.Y =
            MESSAGE_HEIGHT - REAL32(message.Font->FontData->CharacterPixelHeight) * message.GetScale();
    FitTextBox(*MessageText, MESSAGE_CENTRE_X, MESSAGE_LEAST_WIDTH, MESSAGE_TOP, MESSAGE_HEIGHT);
    for (INT32 index = 0; index < GRADE_LABEL_COUNT; ++index)
        GradeLabels[index] =
            hud.CreateTextBox(PRIMITIVE_TEXT("futuram"), 16, centred, FOREIGN_TEXT::GetEmptyText());
    TranslateGradeLabels();
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    // Both durations are in seconds; GetRate divides them into the per-frame share of a score.
    TechnicalTreatmentDuration = configuration.GetRealValue("ComputeScore\\TechnicalScoreTreatmentDuration");
    StaminaTreatmentDuration = configuration.GetRealValue("ComputeScore\\StaminaScoreTreatmentDuration");
    SetLevel(0);
    Hide();
}

// Drops the references to the controls. The methods that use them test for null, so later calls
// pass over the missing controls.
void GAME_ANIMATED_SCORE::ReleaseControls()
{
    TotalBar = nullptr;
    for (DISPLAY_PROGRESS_BAR_REF &bar : AnimationBars)
        bar = nullptr;
    TitleText = nullptr;
    MessageText = nullptr;
    for (DISPLAY_TEXT_BOX_REF &label : GradeLabels)
        label = nullptr;
    Background = nullptr;
    for (DISPLAY_PANEL_REF &delimiter : Delimiters)
        delimiter = nullptr;
    SkipPanel = nullptr;
}

// Can be called again to refresh the labels, for instance after a change of language. Without a
// foreign system the labels become empty rather than keeping an old text.
void GAME_ANIMATED_SCORE::TranslateGradeLabels()
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    for (INT32 index = 0; index < GRADE_LABEL_COUNT; ++index)
        if (!GradeLabels[index].IsNull())
            GradeLabels[index]->SetText(system != nullptr
                                            ? system->GetTranslation(PRIMITIVE_NAME(GRADE_LABEL_NAMES[index]))
                                            : FOREIGN_TEXT::GetEmptyText());
}

// An empty text never counts as shown, so the title that Hide has emptied cannot match an empty
// query.
bool GAME_ANIMATED_SCORE::ShowsTitle(const FOREIGN_TEXT &text) const
{
    return !TitleText.IsNull() && TitleText->ItIsVisible && text.GetCharacterCount() != 0 &&
           TitleText->InterfaceText->Text.IsEqualToText(text);
}

// Widens the box to its text but keeps it on the screen, moving it off its centre if needed. On a
// screen 640 wide, a box 100 wide centred on 600 would start at 550 and is moved to 540. Capping
// the width first keeps the upper bound of the clamp from going below zero, which std::clamp does
// not allow.
void GAME_ANIMATED_SCORE::FitTextBox(DISPLAY_TEXT_BOX &text_box, REAL32 centre_x, REAL32 least_width,
                                     REAL32 top, REAL32 height)
{
    const REAL32 screen_width = DISPLAY_CONTROL::SCREEN_WIDTH;
    const REAL32 width = std::min(std::max(least_width, text_box.GetTextExtent().X), screen_width);
    const REAL32 left = std::clamp(centre_x - 0.5f * width, 0.0f, screen_width - width);
    text_box.SetScreenRectangle(MATH_VECTOR_2(left, top), MATH_VECTOR_2(left + width, top + height));
    text_box.UpdateLayout();
}

// The thresholds must be read before the layout, which places the delimiters and labels from them.
// The layout also empties the total bar, so a level change during a count resets what the bar
// shows but not Total.
void GAME_ANIMATED_SCORE::SetLevel(INT32 level)
{
    Level = level;
    Thresholds = GAME_SCORE_THRESHOLDS::Read(level);
    LayOutTotalBar();
}

void GAME_ANIMATED_SCORE::LayOutTotalBar()
{
    if (TotalBar.IsNull())
        return;
    TotalBar->ProgressCount = Thresholds.Maximum;
    // Five totals bound four spans, one per grade label: label 0 runs from zero to Yuko, label 3
    // from Ippon to the maximum. The three inner points carry the delimiters, hence the index + 1
    // below.
    const REAL32 total_table[5] = {0.0f, Thresholds.Yuko, Thresholds.WazaAri, Thresholds.Ippon,
                                   Thresholds.Maximum};
    for (INT32 index = 0; index < 5; ++index)
        GradePoints[index] = GAME_SCORE_THRESHOLDS::GetMovingEdge(*TotalBar, total_table[index]);
    TotalBar->SetProgress(0.0f);
    // The height of the last delimiter found sets how far labels stand from the bar. With no
    // delimiter it stays 0 and the labels lie on the bar itself.
    REAL32 delimiter_height = 0.0f;
    for (INT32 index = 0; index < 3; ++index)
        if (!Delimiters[index].IsNull())
        {
            GAME_HUD_PANEL::CentreControl(*Delimiters[index], GradePoints[index + 1]);
            MATH_VECTOR_2 top_left, bottom_right;
            GAME_HUD_PANEL::GetScreenRectangle(*Delimiters[index], top_left, bottom_right);
            delimiter_height = bottom_right.Y - top_left.Y;
        }
    // Neighbouring labels sit on opposite sides of the bar so that they do not overlap.
    const REAL32 half_label_height = 8.0f;
    for (INT32 index = 0; index < GRADE_LABEL_COUNT; ++index)
    {
        if (GradeLabels[index].IsNull())
            continue;
        // Even labels go above and odd ones below, as screen Y grows downwards. With the bar's
        // middle at 400 and a delimiter 24 high, Koka spans 368 to 384 and Yuko 416 to 432.
        const REAL32 shift = index % 2 == 0 ? -delimiter_height : delimiter_height;
        const REAL32 middle = GradePoints[index].Y + shift;
        GradeLabels[index]->SetScreenRectangle(
            MATH_VECTOR_2(GradePoints[index].X, middle - half_label_height),
            MATH_VECTOR_2(GradePoints[index + 1].X, middle + half_label_height));
        GradeLabels[index]->UpdateLayout();
    }
    if (!TitleText.IsNull())
    {
        // The title stands over the message, the message over the bar.
        TitleText->SetScreenRectangle(MATH_VECTOR_2(GradePoints[0].X, MESSAGE_TOP - TITLE_GAP - TITLE_HEIGHT),
                                      MATH_VECTOR_2(GradePoints[4].X, MESSAGE_TOP - TITLE_GAP));
        TitleText->UpdateLayout();
    }
}

// Resets the whole count and shows the bar, while the stamina multiplier keeps its value. The
// player index must be 0 or 1, because the opponent is taken as 1 minus it.
void GAME_ANIMATED_SCORE::Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score,
                                INT32 bar_index, INT32 player_index)
{
    RemainingScore = technical_score;
    TechnicalScore = technical_score;
    StaminaScore = stamina_score;
    BarIndex = bar_index;
    Stage = 0;
    Total = 0.0f;
    PlayerIndex = player_index;
    OtherPlayerIndex = 1 - player_index;
    TransferredStamina = 0.0f;
    for (DISPLAY_PROGRESS_BAR_REF &bar : AnimationBars)
        SetProgress(bar, 0.0f);
    SetVisible(true);
    // A pause left from an earlier count would otherwise delay stage 0.
    StageTimer = PRIMITIVE_TIME();
    GAME_HUD_PANEL *hud = GetHud();
    // The technique texts are numbered three to a player, and the opponent's is the one taken:
    // player 0 with bar 2 gives 5, player 1 with bar 0 gives 0. A bar outside 0 to 2 has no text
    // to hide on a skip.
    SkipPanel = hud != nullptr && bar_index >= 0 && bar_index < 3
                    ? hud->GetTechniqueText((1 - player_index) * 3 + bar_index)
                    : nullptr;
    if (!TitleText.IsNull())
    {
        // The text is set before the fit, which measures it. Top and height are read back from the
        // current rectangle, so only the width and left edge change.
        TitleText->SetText(title);
        // The title spans the total bar, and more when its text needs it.
        MATH_VECTOR_2 top_left, bottom_right;
        GAME_HUD_PANEL::GetScreenRectangle(*TitleText, top_left, bottom_right);
        FitTextBox(*TitleText, 0.5f * (GradePoints[0].X + GradePoints[4].X),
                   GradePoints[4].X - GradePoints[0].X, top_left.Y, bottom_right.Y - top_left.Y);
        TitleText->ItIsVisible = true;
    }
}

// Enters with the technical score already counted. Stage 0 is passed over, so StaminaRate keeps
// its earlier value unless UpdateStaminaRate is called; the title and skip text also stay as they
// were.
void GAME_ANIMATED_SCORE::StartStaminaStage(REAL32 technical_score, REAL32 stamina_score, INT32 player_index)
{
    RemainingScore = 0.0f;
    TechnicalScore = technical_score;
    StaminaScore = stamina_score;
    Total = technical_score;
    Stage = 2;
    PlayerIndex = player_index;
    OtherPlayerIndex = 1 - player_index;
    TransferredStamina = 0.0f;
    for (DISPLAY_PROGRESS_BAR_REF &bar : AnimationBars)
        SetProgress(bar, 0.0f);
    SetVisible(true);
    StageTimer = PRIMITIVE_TIME();
}

GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST
GAME_ANIMATED_SCORE::Update(const PRIMITIVE_TIME &step, const REAL32 *quality_table, INT32 player_index)
{
    (void)player_index;
    FRAME_REQUEST request;
    const REAL32 seconds = step.GetSecondCount();
    // Stage 0 takes its rates from this frame's step: a zero step would fix rates of 0.
    if (!(seconds > 0.0f))
        return request;
    // The press is read before the pause is tested, so it also counts during a pause. Stage 3
    // still waits for the rest of that pause.
    if (IsSkipRequested())
        Skip();
    if (StageTimer > PRIMITIVE_TIME(0.0f))
    {
        // The frame that ends the pause does no stage work. A pause of 0.5 with steps of 0.2 takes
        // three frames, and the stage runs on the fourth.
        StageTimer -= step;
        return request;
    }
    switch (Stage)
    {
    case 0:
        request = UpdateCancellingStage(seconds, quality_table);
        break;
    case 1:
        request = UpdateTechnicalStage();
        break;
    case 2:
        UpdateStaminaStage();
        break;
    case 3:
        // Stage 4 has no work of its own, so the closing wait simply runs down in StageTimer after
        // the message has gone.
        SetControlVisible(MessageText.Get(), false);
        Stage = 4;
        StageTimer = PRIMITIVE_TIME(CLOSING_WAIT);
        break;
    default:
        break;
    }
    return request;
}

// The opponent of the scoring player may skip, or the holder of the first pad when player 1 has
// none. Nothing is read while the combat is not updating its controllers.
bool GAME_ANIMATED_SCORE::IsSkipRequested() const
{
    const GAME_HUD_PANEL *hud = GetHud();
    const GAME_COMBAT *combat = hud != nullptr ? hud->GetCombat() : nullptr;
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    if (combat == nullptr || !combat->ItUpdatesControllers || input == nullptr)
        return false;
    GAME_JOYPAD *pad = input->GetPlayerJoypad(input->HasPlayerJoypad(1) ? OtherPlayerIndex : 0);
    if (pad == nullptr)
        return false;
    for (INT32 button_index = GAME_JOYPAD::START_BUTTON; button_index <= GAME_JOYPAD::MENU_Y_BUTTON;
         ++button_index)
    {
        const INPUT_BUTTON *button = pad->GetButton(button_index);
        if (button != nullptr && button->IsJustPressed())
            return true;
    }
    return false;
}

void GAME_ANIMATED_SCORE::Skip()
{
    Stage = 3;
    if (!MessageText.IsNull())
        MessageText->SetFontColor(WHITE);
    if (!SkipPanel.IsNull())
    {
        SkipPanel->InterfaceText->SetModulateColor(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 0.8f));
        SkipPanel->ItIsVisible = false;
    }
}

// While both qualities are non-zero, asks for an equal-paced cancellation and stays in this stage.
// Once either reaches zero, or when no table is given, it shows the message and fixes the rates
// for the following stages.
GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST
GAME_ANIMATED_SCORE::UpdateCancellingStage(REAL32 step, const REAL32 *quality_table)
{
    FRAME_REQUEST request;
    SetProgress(TotalBar, 0.0f);
    if (quality_table != nullptr && quality_table[0] != 0.0f && quality_table[1] != 0.0f)
    {
        request.ItCancelsQualities = true;
        request.CancelledQuality = CANCEL_SPEED * step;
        return request;
    }
    Stage = 1;
    ShowMessage("score_quality_message");
    TechnicalRate = GetRate(TechnicalScore, TechnicalTreatmentDuration, step);
    StaminaRate = GetRate(StaminaScore, StaminaTreatmentDuration, step);
    return request;
}

// Gives the amount to add per frame: a score of 10 over 2 seconds with a step of 0.1 gives 0.5, so
// twenty frames. A duration of zero or less yields the whole score at once and avoids the
// division.
REAL32 GAME_ANIMATED_SCORE::GetRate(REAL32 score, REAL32 duration, REAL32 step)
{
    return duration > 0.0f ? score * step / duration : score;
}

void GAME_ANIMATED_SCORE::UpdateTechnicalRate(const PRIMITIVE_TIME &step)
{
    TechnicalRate = GetRate(TechnicalScore, TechnicalTreatmentDuration, step.GetSecondCount());
}

void GAME_ANIMATED_SCORE::UpdateStaminaRate(const PRIMITIVE_TIME &step)
{
    StaminaRate = GetRate(StaminaScore, StaminaTreatmentDuration, step.GetSecondCount());
}

GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST GAME_ANIMATED_SCORE::UpdateTechnicalStage()
{
    FRAME_REQUEST request;
    if (RemainingScore >= 0.0f)
    {
        RemainingScore -= TechnicalRate;
        Total += TechnicalRate;
        request.ItDecreasesActiveBar = true;
        request.ActiveBarDecrease = TechnicalRate;
    }
    if (RemainingScore > 0.0f)
        SetProgress(TotalBar, Total);
    else
    {
        // The last step can overshoot, so the exact score replaces the sum: 10 at a rate of 4
        // leaves 6, 2, then -2, and the total of 12 becomes 10. RemainingScore is then reused to
        // test whether stamina adds anything; if not, stage 2 is skipped.
        Total = TechnicalScore;
        RemainingScore = StaminaScore * StaminaMultiplier;
        StageTimer = PRIMITIVE_TIME(STAGE_PAUSE);
        Stage = RemainingScore > 0.0f ? 2 : 3;
    }
    ColorGradeLabels();
    return request;
}

void GAME_ANIMATED_SCORE::UpdateStaminaStage()
{
    for (INT32 index = 0; index < 2; ++index)
        SetControlVisible(AnimationBars[index].Get(), index == PlayerIndex);
    ShowMessage("score_stamina_message");
    if (TransferredStamina <= StaminaScore)
    {
        // The player's bar counts raw stamina while the total takes the multiplied share. With a
        // technical score of 10, stamina 30, multiplier 0.5 and rate 12, the total goes 16, 22,
        // 28, and the end replaces 28 with 25.
        TransferredStamina += StaminaRate;
        Total += StaminaMultiplier * StaminaRate;
    }
    if (TransferredStamina >= StaminaScore)
    {
        StageTimer = PRIMITIVE_TIME(STAGE_PAUSE);
        Stage = 3;
        Total = StaminaScore * StaminaMultiplier + TechnicalScore;
    }
    else
    {
        SetProgress(TotalBar, Total);
        // The index goes into an array of two bars, so any other player value is passed over.
        if (PlayerIndex == 0 || PlayerIndex == 1)
            SetProgress(AnimationBars[PlayerIndex], TransferredStamina);
    }
    ColorGradeLabels();
}

void GAME_ANIMATED_SCORE::ShowMessage(const char *label)
{
    if (MessageText.IsNull())
        return;
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    const FOREIGN_TEXT text =
        system != nullptr ? system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT::GetEmptyText();
    // Stage 2 calls this on each of its frames; the comparison avoids setting and measuring the
    // same text again.
    if (text != MessageText->LiteralText)
    {
        MessageText->SetText(text);
        FitTextBox(*MessageText, MESSAGE_CENTRE_X, MESSAGE_LEAST_WIDTH, MESSAGE_TOP, MESSAGE_HEIGHT);
    }
    MessageText->ItIsVisible = true;
}

void GAME_ANIMATED_SCORE::ColorGradeLabels()
{
    // The grade counts the labels to light: a grade of 2 lights Koka and Yuko. Callers run this
    // after correcting Total, so an overshoot does not light a label too many.
    const INT32 grade = Thresholds.GetGrade(Total);
    for (INT32 index = 0; index < GRADE_LABEL_COUNT; ++index)
        if (!GradeLabels[index].IsNull())
            SetTextBoxColor(*GradeLabels[index], index < grade ? LIT_COLOR : UNLIT_COLOR);
}

void GAME_ANIMATED_SCORE::SetTotal(REAL32 total)
{
    Total = total;
    SetProgress(TotalBar, total);
}

// Emptying the texts makes ShowsTitle false and lets the next ShowMessage set and fit its text
// anew. The skip text gets its colours back before its reference is dropped.
void GAME_ANIMATED_SCORE::Hide()
{
    SetVisible(false);
    for (DISPLAY_TEXT_BOX_REF *text : {&MessageText, &TitleText})
        if (!text->IsNull())
        {
            (*text)->ItIsVisible = false;
            (*text)->SetText(FOREIGN_TEXT::GetEmptyText());
        }
    if (!SkipPanel.IsNull())
    {
        SkipPanel->SetFontColor(WHITE);
        SkipPanel->InterfaceText->SetModulateColor(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 0.8f));
        SkipPanel = nullptr;
    }
    Stage = 4;
}

void GAME_ANIMATED_SCORE::SetVisible(bool it_is_visible)
{
    SetControlVisible(TotalBar.Get(), it_is_visible);
    SetControlVisible(Background.Get(), it_is_visible);
    for (DISPLAY_TEXT_BOX_REF &label : GradeLabels)
        SetControlVisible(label.Get(), it_is_visible);
    for (DISPLAY_PANEL_REF &delimiter : Delimiters)
        SetControlVisible(delimiter.Get(), it_is_visible);
    // The animation bars stay hidden even when the rest is shown; stage 2 reveals the scoring
    // player's bar.
    for (DISPLAY_PROGRESS_BAR_REF &bar : AnimationBars)
        SetControlVisible(bar.Get(), false);
}

// Each element is one bit, so index 3 sets the value 8. Indices outside 0 to 31 are ignored, since
// shifting a 32-bit value that far is undefined.
void GAME_ANIMATED_SCORE::HideElement(INT32 element_index)
{
    if (element_index >= 0 && element_index < 32)
        HiddenElementMask |= 1u << element_index;
}

bool GAME_ANIMATED_SCORE::IsElementHidden(INT32 element_index) const
{
    return element_index >= 0 && element_index < 32 && (HiddenElementMask & (1u << element_index)) != 0;
}
