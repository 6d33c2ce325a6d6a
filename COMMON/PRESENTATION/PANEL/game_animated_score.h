#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/PRESENTATION/PANEL/game_score_thresholds.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"

class GAME_HUD_PANEL;

// The score computation shown after a technique has scored: the two technical scores cancel
// each other (stage 0), the scorer's technical score drains into the total bar (1), the stamina
// part is added (2), the display closes (3) and waits for its owner to hide it (4). The grade
// labels Koka, Yuko, Waza Ari and Ippon light up as the total passes the level's thresholds. The
// technical scores are the match's: each frame tells what to take from them.
class GAME_ANIMATED_SCORE : public GAME_HUD_VIEW::ANIMATED_SCORE
{
public:
    // Score per second drained from both technical scores while they cancel.
    static constexpr REAL32 CANCEL_SPEED = 80.0f;
    // Seconds between the stages, and the wait once closed.
    static constexpr REAL32 STAGE_PAUSE = 0.5f;
    static constexpr REAL32 CLOSING_WAIT = 4.0f;
    // The grades a total reaches, and the labels that show them.
    static constexpr INT32 GRADE_LABEL_COUNT = 4;
    // The font of the title and the message.
    static constexpr const char *TEXT_FONT_NAME = "futuraxk";
    static constexpr INT32 TEXT_FONT_SIZE = 24;
    // The message's box: from (288, 223) to (352, 287), widened to its text about x 320; the
    // text stands at its top, above the total bar.
    static constexpr REAL32 MESSAGE_CENTRE_X = 320.0f;
    static constexpr REAL32 MESSAGE_TOP = 223.0f;
    static constexpr REAL32 MESSAGE_LEAST_WIDTH = 64.0f;
    static constexpr REAL32 MESSAGE_HEIGHT = 64.0f;
    // The title's box: its height, and its distance above the message's box.
    static constexpr REAL32 TITLE_HEIGHT = 24.0f;
    static constexpr REAL32 TITLE_GAP = 4.0f;

    // Stage 4, no controls, level values 0, enabled.
    GAME_ANIMATED_SCORE();

    // Finds the HUD's total bar, animation bars, background and marks, creates the title,
    // message and grade label texts, reads the two treatment durations, lays out level 0 and
    // hides everything.
    void BindControls(GAME_HUD_PANEL &hud);
    // Drops every control.
    void ReleaseControls();
    // The grade labels' texts again in the current language.
    void TranslateGradeLabels();
    // Widens the text box to its text about the centre: at least the least width, at most the
    // screen's, kept on the screen; its top and height as given.
    static void FitTextBox(DISPLAY_TEXT_BOX &text_box, REAL32 centre_x, REAL32 least_width, REAL32 top,
                           REAL32 height);

    void SetLevel(INT32 level) override;
    void SetStaminaMultiplier(REAL32 multiplier) override { StaminaMultiplier = multiplier; }
    void Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score, INT32 bar_index,
               INT32 player_index) override;
    void StartStaminaStage(REAL32 technical_score, REAL32 stamina_score, INT32 player_index) override;
    // One frame: the skip test (the HUD's bout accepting input), the stage wait, then the
    // stage's step; a step of 0 changes nothing.
    FRAME_REQUEST Update(const PRIMITIVE_TIME &step, const REAL32 *quality_table,
                         INT32 player_index) override;
    void Hide() override;
    bool IsFinished() const override { return Stage == 4; }
    INT32 GetStage() const override { return Stage; }
    void SetVisible(bool it_is_visible) override;
    void SetTotal(REAL32 total) override;
    void ColorGradeLabels() override;
    void UpdateTechnicalRate(const PRIMITIVE_TIME &step) override;
    FRAME_REQUEST UpdateTechnicalStage() override;
    void UpdateStaminaRate(const PRIMITIVE_TIME &step) override;
    void UpdateStaminaStage() override;
    void HideElement(INT32 element_index) override;
    void SetEnabled(bool it_is_enabled) override { ItIsEnabled = it_is_enabled; }

    // Tells whether the display element of the index is switched off.
    bool IsElementHidden(INT32 element_index) const;
    // Tells whether the display is enabled.
    bool IsEnabled() const { return ItIsEnabled; }
    // Returns the level set last.
    INT32 GetLevel() const { return Level; }
    // Returns the level's thresholds read last.
    const GAME_SCORE_THRESHOLDS &GetThresholds() const { return Thresholds; }
    // Tells whether the title shows the text.
    bool ShowsTitle(const FOREIGN_TEXT &text) const;
    // Returns the grade label of the index (0 Koka to 3 Ippon); null before BindControls.
    DISPLAY_TEXT_BOX *GetGradeLabel(INT32 index) const { return GradeLabels[index].Get(); }

    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Panel;
    DISPLAY_PROGRESS_BAR_REF TotalBar;
    DISPLAY_PROGRESS_BAR_REF AnimationBars[2];
    DISPLAY_TEXT_BOX_REF TitleText;
    DISPLAY_TEXT_BOX_REF MessageText;
    DISPLAY_TEXT_BOX_REF GradeLabels[GRADE_LABEL_COUNT];
    DISPLAY_PANEL_REF Background;
    DISPLAY_PANEL_REF Delimiters[3];
    DISPLAY_TEXT_BOX_REF SkipPanel;
    // The total bar's points (pixels) of the totals 0, Yuko, Waza-ari, Ippon and the maximum.
    MATH_VECTOR_2 GradePoints[5];
    REAL32 StaminaMultiplier;
    REAL32 TechnicalScore;
    REAL32 RemainingScore;
    REAL32 TransferredStamina;
    REAL32 StaminaScore;
    REAL32 Total;
    INT32 Level;
    GAME_SCORE_THRESHOLDS Thresholds;
    REAL32 TechnicalRate;
    REAL32 StaminaRate;
    INT32 BarIndex;
    INT32 Stage;
    INT32 PlayerIndex;
    INT32 OtherPlayerIndex;
    PRIMITIVE_TIME StageTimer;
    REAL32 TechnicalTreatmentDuration;
    REAL32 StaminaTreatmentDuration;

    META_DECLARE_CLASS()

private:
    // The HUD the display lives in; null before BindControls or once it is gone.
    GAME_HUD_PANEL *GetHud() const;
    // Tells whether the player who may skip has just pressed one of the buttons 52 to 57 while
    // the HUD's bout takes input.
    bool IsSkipRequested() const;
    // Ends the computation at once, as a skip does.
    void Skip();
    // Stage 0: while both technical scores are above 0 (a manager's), asks them cancelled by the
    // step's share; at the end of it, stage 1 and the rates from this frame's step.
    FRAME_REQUEST UpdateCancellingStage(REAL32 step, const REAL32 *quality_table);
    // The rate that moves the score over the duration in steps of the step; all of it at once
    // without a duration.
    static REAL32 GetRate(REAL32 score, REAL32 duration, REAL32 step);
    // Shows the message of the label.
    void ShowMessage(const char *label);
    // Lays the total bar, its marks and the grade labels out on the thresholds.
    void LayOutTotalBar();

    bool ItIsEnabled;
    UINT32 HiddenElementMask;
};
