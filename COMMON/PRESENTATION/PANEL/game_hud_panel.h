#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_score_progress_bars.h"
#include "COMMON/PRESENTATION/game_advisory_bars.h"
#include "COMMON/PRESENTATION/game_animated_button_manager.h"
#include "COMMON/PRESENTATION/game_button_explosion_manager.h"
#include "COMMON/PRESENTATION/game_rolling_button_dispenser.h"
#include "COMMON/PRESENTATION/game_rolling_timing_interval.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue_element.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text_justification.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR;
class GRAPHIC_TEXTURE;

// The in-bout HUD: one panel for the whole run, loaded from "game_hud_panel_gui.txt" when it is
// made, which the match shows, hides and drives as its GAME_HUD_VIEW. It shows the names,
// scores, penalties, round marks and bout time, the two gauges, the messages, the timing grades
// of the rolling games, the technique names of the advisory bars, lens flares, a full-screen fade,
// the blinking demo caption and the lesson captions; it owns the score displays, the advisory
// bars, the window bars and glyph pools of the rolling cues and the button effects; it names the
// controls the match speaks of in its own terms.
class GAME_HUD_PANEL : public GAME_PANEL, public GAME_HUD_VIEW
{
public:
    // The layout file.
    static constexpr const char *LAYOUT_FILE_NAME = "game_hud_panel_gui.txt";
    // Window bars handed out between two clears.
    static constexpr INT32 TIMING_INTERVAL_COUNT = 48;
    // Button codes 0 to 18; codes 1 to 18 have a glyph pool.
    static constexpr INT32 BUTTON_CODE_COUNT = ::BUTTON_CODE_COUNT;
    // Lens flares, two per advisory bar.
    static constexpr INT32 LENS_FLARE_COUNT = 12;
    // Technique slots, three per player.
    static constexpr INT32 TECHNIQUE_SLOT_COUNT = 6;
    // The technique whose slot shows no name besides -1 (the dodge).
    static constexpr INT32 DODGE_TECHNIQUE = 41;
    // The bursts of the explosion pool and their half size (pixels).
    static constexpr INT32 EXPLOSION_COUNT = 100;
    static constexpr REAL32 EXPLOSION_HALF_WIDTH = 64.0f;
    static constexpr REAL32 EXPLOSION_HALF_HEIGHT = 32.0f;
    // Seconds of one half of the demo caption's blink.
    static constexpr REAL32 DEMO_BLINK_TIME = 0.8f;
    // Tactical events of a perfect timing and of an awful or bad one.
    static constexpr INT32 PERFECT_TIMING_EVENT = 11;
    static constexpr INT32 POOR_TIMING_EVENT = 12;
    // The timing kind of a miss.
    static constexpr INT32 MISS_TIMING_KIND = 15;
    // The players' timing grade texts: their font, and their boxes, 240 x 40 pixels from y 150,
    // centred on x 160 and 480.
    static constexpr const char *GRADE_TEXT_FONT_NAME = "futuraxk";
    static constexpr INT32 GRADE_TEXT_FONT_SIZE = 20;
    static constexpr REAL32 GRADE_TEXT_WIDTH = 240.0f;
    static constexpr REAL32 GRADE_TEXT_TOP = 150.0f;
    static constexpr REAL32 GRADE_TEXT_HEIGHT = 40.0f;
    // The technique names over the advisory bars: their font, and their boxes, 16 pixels high
    // over each bar, centred on x 200 for player one and 440 for player two; 120 pixels wide,
    // grown to a longer name up to 240, where the two players' boxes meet mid-screen.
    static constexpr const char *TECHNIQUE_TEXT_FONT_NAME = "futuram";
    static constexpr INT32 TECHNIQUE_TEXT_FONT_SIZE = 16;
    static constexpr REAL32 TECHNIQUE_TEXT_LEAST_WIDTH = 120.0f;
    static constexpr REAL32 TECHNIQUE_TEXT_MOST_WIDTH = 240.0f;
    // The plate under a shown name: black, this opaque, the name's width and this margin on
    // each side, within the name's box.
    static constexpr REAL32 NAME_PLATE_OPACITY = 0.85f;
    static constexpr REAL32 NAME_PLATE_MARGIN = 4.0f;

    // The fields at their start values, no layout: the score displays, advisory bars, window bars
    // and effect managers exist, the controls come with Setup.
    GAME_HUD_PANEL();
    // Takes the HUD off the shown list and drops the controls it keeps.
    ~GAME_HUD_PANEL() override;

    // Tells whether the HUD exists, without making it.
    static bool HasInstance();
    // Returns the HUD, making it and setting it up on first use.
    static GAME_HUD_PANEL &GetInstance();
    // Releases the HUD; the next GetInstance makes a new one.
    static void RemoveInstance();
    // Releases the HUD and makes the given one (referenced) the HUD; null as RemoveInstance.
    static void ReplaceInstance(GAME_HUD_PANEL *hud);

    // Loads the layout (reporting once each named control it lacks), binds the score displays,
    // creates the rolling-game elements, the lens flares and the fade panel, reads the timing
    // grade thresholds and hides the backgrounds, lesson controls and score bars.
    void Setup() override;

    // The HUD shown or hidden.
    void Show() override;
    void Hide() override;
    bool IsShown() const override { return ItIsShown; }
    // Refreshes the cue area, hides both mini-game action texts, shows the whole score area
    // unless a lesson runs, and shows the HUD.
    void ShowForSequence() override;
    // The panel's own update, which the step's update below does not replace.
    using GAME_PANEL::Update;
    // The per-frame update: time, gauges, advisory bars, effects, timing grades, fade, timed
    // message, demo blink, lens flares and highlights.
    void Update(const PRIMITIVE_TIME &step) override;
    void SetCombat(GAME_COMBAT *combat) override;
    void SetJudokaPair(GAME_JUDOKA_PAIR *pair) override;
    // Returns the bout and the pair the HUD shows, null when none.
    GAME_COMBAT *GetCombat() const;
    GAME_JUDOKA_PAIR *GetJudokaPair() const;

    // Fades the screen from black over the duration, or to black; a duration of 0 jumps to the end.
    void FadeIn(const PRIMITIVE_TIME &duration) override;
    void FadeOut(const PRIMITIVE_TIME &duration) override;
    bool IsFading() const override { return ItIsFading; }
    // Returns the fade value: 1 clear, 0 covered.
    REAL32 GetFadeLevel() const override { return FadeValue; }
    bool IsFadeAtRest() const override { return !ItIsFading; }
    // Returns the duration and the target value (1 fading in, 0 out) of the last fade started.
    const PRIMITIVE_TIME &GetFadeDuration() const { return FadeDuration; }
    REAL32 GetFadeTarget() const { return FadeTarget; }
    // Moves a running fade on by the step.
    void UpdateFade(const PRIMITIVE_TIME &step);
    // Returns the fade panel, null before Setup.
    DISPLAY_PANEL *GetFadePanel() const { return FadePanel.Get(); }

    // The messages: "TEXT_MESSAGE", timed or not, and "TEXT_REFEREE_MESSAGE".
    void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &duration) override;
    void ClearMessage() override;
    bool ShowsOwnMessage() const override { return IsMessageTimed; }
    void SetMessage(const FOREIGN_TEXT &text) override;
    void SetRefereeMessage(const FOREIGN_TEXT &text) override;
    // Returns the texts last given to the message box and to the referee's message.
    const FOREIGN_TEXT &GetMessageText() const { return MessageText; }
    const FOREIGN_TEXT &GetRefereeMessage() const { return RefereeMessage; }
    // Returns the seconds left of the timed message.
    REAL32 GetMessageTimeLeft() const { return MessageTimeLeft; }

    // Writes the eight counts and a "7" in the text of each player's penalty level.
    void ShowScore(const GAME_JUDOKA_SCORE &score) override;
    // Returns the score record last shown.
    const GAME_JUDOKA_SCORE &GetShownScore() const { return ShownScore; }
    // Empties every HUD text, resets the rolling elements and the technique slots.
    void ResetScores() override;
    // Hands the computer opponent's level to the score bars.
    void SetScoreLevel(INT32 level) override;
    // Returns the level handed to the score bars.
    INT32 GetScoreLevel() const { return ScoreLevel; }
    GAME_HUD_VIEW::ANIMATED_SCORE &GetAnimatedScore() override { return *AnimatedScore; }
    // Returns the animated score as the HUD's own type.
    GAME_ANIMATED_SCORE &GetHudAnimatedScore() { return *AnimatedScore; }
    // Shows or hides the score bars.
    void SetScoreProgressBarsVisible(bool it_is_visible);
    // Fills the score bars with the two technical scores.
    void SetScoreProgress(REAL32 player_one_score, REAL32 player_two_score) override;
    // Returns the technical score last shown for the player.
    REAL32 GetScoreProgress(INT32 player_index) const { return ScoreProgressTable[player_index]; }
    // Hides "PANEL_SCORE_P1" and "PANEL_SCORE_P2", dimmed, their states kept.
    void HideScorePanels() override;
    // Returns the score bars.
    GAME_SCORE_PROGRESS_BARS &GetScoreProgressBars() { return *ScoreProgressBars; }

    void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name) override;
    // Returns the name shown for the player.
    const FOREIGN_TEXT &GetPlayerName(INT32 player_index) const { return PlayerNameTable[player_index]; }
    // The round counts: the rounds each player won and the rounds of the bout.
    void SetRoundsWon(INT32 player_one_count, INT32 player_two_count) override;
    void SetRoundCount(INT32 round_count) override { RoundCount = round_count; }
    INT32 GetRoundsWon(INT32 player_index) const { return RoundsWon[player_index]; }
    INT32 GetRoundCount() const { return RoundCount; }
    // While the round texts are visible: a "9" per round won, then "8" up to RoundCount / 2 + 1
    // marks.
    void UpdateRoundTexts() override;
    void SetRoundTextsVisible(bool it_is_visible) override;
    bool AreRoundTextsVisible() const { return RoundTextsVisible; }
    // Shows or hides "TEXT_TIME_DYN", with the clock's frame, when it changes.
    void SetTimeVisible(bool it_is_visible) override;
    bool IsTimeVisible() const { return TimeVisible; }
    // Shows "TEXT_DEMO" blinking white and orange, or hides it.
    void SetDemoTextVisible(bool it_is_visible) override;
    bool IsDemoTextVisible() const { return DemoTextVisible; }

    // The cue area: shown when (a rolling mini-game runs or the visual cues are displayed), the
    // HUD is not hidden and the cues are enabled. Each setter refreshes it.
    void SetHidden(bool it_is_hidden) override;
    void SetVisualCuesDisplayed(bool it_displays_visual_cues) override;
    void SetCuesEnabled(bool it_is_enabled);
    bool IsHidden() const override { return ItIsHidden; }
    bool AreVisualCuesDisplayed() const { return VisualCuesDisplayed; }
    bool IsCueAreaShown() const;
    // Lets the advisory bars run in the update, or holds them.
    // Lets the bars run, or holds them; a combat lets them run with every bar enabled and
    // improvised techniques put on the bars.
    void SetAdvisoryBarsActive(bool it_is_active) override;
    bool AreAdvisoryBarsActive() const { return AdvisoryBarsActive; }

    // The score area's 31 controls: visibility, and dimmed unless highlighted.
    void SetScoreAreaVisible(bool it_is_visible, bool it_is_highlighted);
    // The score area without the advisory-bar targets, with the time and round texts: visibility
    // only.
    void SetScoreAreaAndTimeVisible(bool it_is_visible);
    // The five lesson command controls.
    void SetLessonControlsVisible(bool it_is_visible);
    // Set-up for a lesson or tutorial bout.
    void PrepareLesson() override;
    // Hides "TEXT_SUBTITLE" and answers it (null without a layout).
    DISPLAY_TEXT_BOX *HideSubtitle();
    // Shows the text in "TEXT_SUBTITLE".
    void SetSubtitle(const FOREIGN_TEXT &text);
    // Hides both mini-game action texts.
    void HideActionTexts();

    // Run-time controls, appended under the root of the HUD's interface (kept by the caller when
    // the HUD has no layout): a panel of the texture name or texture, and a text box.
    DISPLAY_PANEL_REF CreatePanel(const PRIMITIVE_TEXT &texture_name);
    DISPLAY_PANEL_REF CreateTexturePanel(GRAPHIC_TEXTURE &texture);
    DISPLAY_TEXT_BOX_REF CreateTextBox(const PRIMITIVE_TEXT &font_name, INT32 size,
                                       GRAPHIC_INTERFACE_TEXT_JUSTIFICATION justification,
                                       const FOREIGN_TEXT &text);

    // Technique slots 0 to 5 (-1 none): a change marks the slot dirty.
    void SetTechniqueSlot(INT32 slot, INT32 technique_index) override;
    INT32 GetTechniqueSlot(INT32 slot) const;
    bool IsTechniqueSlotDirty(INT32 slot) const;
    void ClearTechniqueDirtyFlags();
    // Returns the technique text of the slot; null outside 0 to 5 or before Setup.
    DISPLAY_TEXT_BOX *GetTechniqueText(INT32 slot) const;
    // Returns the plate under the technique text of the slot (0 to 5); null for another.
    DISPLAY_PANEL *GetNamePlate(INT32 slot) const;
    // Sizes the slot's technique text box to its text about the box's centre, from the least to
    // the most width.
    void FitTechniqueText(INT32 slot);
    // Shows each name plate under its technique text while the text shows a name, at the name's
    // width; hides the others.
    void RefreshNamePlates();

    // A player's timing grade text animation.
    struct GRADE_ANIMATION
    {
        REAL32 Size = 10.0f;
        REAL32 TargetSize = 32.0f;
        RASTER_RGBA_REAL_PIXEL Color = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
        REAL32 Timer = 0.0f;
    };
    // Grades the timing of the kind and quality (a fraction) for the player, shows its text,
    // plays its sound and reports its tactical event.
    void ShowTimingGrade(INT32 kind, REAL32 quality, INT32 player_index);
    // Returns the player's timing grade text animation.
    const GRADE_ANIMATION &GetGradeAnimation(INT32 player_index) const
    {
        return GradeAnimations[player_index];
    }
    // Returns the player's timing grade text, null before Setup.
    DISPLAY_TEXT_BOX *GetTimingGradeText(INT32 player_index) const { return GradeTexts[player_index].Get(); }
    // Returns the grade of the quality against the thresholds: how many it exceeds, 0 to 5.
    INT32 GetTimingGrade(REAL32 quality) const;
    // Tells whether the player's last grade was a perfect still shown.
    bool IsPerfectShown(INT32 player_index) const { return PerfectShown[player_index]; }

    // Hides and resets every rolling-game element.
    void ResetRollingElements();
    GAME_ROLLING_VISUAL_CUE &GetRollingVisualCue(INT32 index) override
    {
        return AdvisoryBars->GetRollingVisualCue(index);
    }
    // Returns the advisory bars.
    GAME_ADVISORY_BARS &GetAdvisoryBars() { return *AdvisoryBars; }
    // Hands out the next window bar and shows it; false when all are handed out.
    bool AddTimingInterval(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level,
                           REAL32 direction, REAL32 texture_window_end);
    // Hides the window bars handed out since the last clear.
    void ClearTimingIntervals();
    // Returns the window bars handed out, and the window bar of the index (0 to 47).
    INT32 GetTimingIntervalCount() const { return TimingIntervalCount; }
    GAME_ROLLING_TIMING_INTERVAL &GetTimingInterval(INT32 index) { return *TimingIntervals[index]; }
    // The button effects: a burst at the point (pixels), played or fading, and a glyph fading out.
    void StartExplosion(const MATH_VECTOR_2 &point);
    void StartFadingExplosion(const MATH_VECTOR_2 &point);
    void FadeOutElement(GAME_ROLLING_VISUAL_CUE_ELEMENT &element, const PRIMITIVE_TIME &duration);
    GAME_BUTTON_EXPLOSION_MANAGER &GetExplosionManager() { return *ExplosionManager; }
    GAME_ANIMATED_BUTTON_MANAGER &GetAnimatedButtonManager() { return *AnimatedButtonManager; }
    // A white glyph text box of the code's pool (null when empty or outside 1 to 18), and giving
    // an element's glyph back to its pool.
    DISPLAY_TEXT_BOX_REF TakeDisplayPanel(INT32 code);
    void ReleaseDisplayPanel(GAME_ROLLING_VISUAL_CUE_ELEMENT &element);
    // Returns the glyph pool of the code (1 to 18), null otherwise.
    GAME_ROLLING_BUTTON_DISPENSER *GetDispenser(INT32 code) const;
    // Lights the bar's two lens flares (the second 0.16 s later) and its highlight.
    void FlashBar(INT32 bar_index);
    // Shows the bar's highlight, or hides it with its element panel back to the dim colour.
    void SetBarHighlighted(INT32 bar_index, bool it_is_highlighted);
    // Shows the bar's element panel, its background lit orange, or puts it out.
    void SetBarActive(bool it_is_active, INT32 bar_index);
    // Returns the lens flare of the index with its centre (pixels) and timer.
    DISPLAY_PANEL *GetLensFlare(INT32 index) const { return LensFlares[index].Panel.Get(); }
    const MATH_VECTOR_2 &GetLensFlareCentre(INT32 index) const { return LensFlares[index].Centre; }
    REAL32 GetLensFlareTimer(INT32 index) const { return LensFlares[index].Timer; }
    // Returns the bar's highlight panel and its value.
    DISPLAY_PANEL *GetHighlight(INT32 bar_index) const { return BarGroups[bar_index].Highlight.Get(); }
    REAL32 GetHighlightValue(INT32 bar_index) const { return BarGroups[bar_index].HighlightValue; }

    // The match's view of the rolling cues and advisory bars.
    void SetRollingCueShown(INT32 index, bool it_is_shown) override
    {
        RollingCueShownTable[index] = it_is_shown;
    }
    bool IsRollingCueShown(INT32 index) const { return RollingCueShownTable[index]; }
    void RestoreRollingCueVisibility() override;
    void StartRollingCueDisplay() override { ItShowsDuelCues = true; }
    bool ShowsDuelCues() const { return ItShowsDuelCues; }
    void MarkRollingCueHits() override;
    void ResetAdvisoryBars() override;
    void LightAdvisoryBar(INT32 bar_index) override;
    bool IsAdvisoryBarLit(INT32 bar_index) const;
    void SetAdvisoryBarsShown(bool it_is_shown) override { ItShowsAdvisoryBars = it_is_shown; }
    bool AreAdvisoryBarsShown() const override { return ItShowsAdvisoryBars; }
    void SetAdvisoryBarAnimationRunning(bool it_runs) override { ItAnimatesAdvisoryBars = it_runs; }
    bool IsAdvisoryBarAnimationRunning() const { return ItAnimatesAdvisoryBars; }
    INT32 GetSelectedAdvisoryBar() const override { return SelectedAdvisoryBar; }
    void SetSelectedAdvisoryBar(INT32 index) { SelectedAdvisoryBar = index; }
    // Clears the two bars' dirty flags and swaps their cues, lights and techniques.
    void SwapAdvisoryBars(INT32 first_index, INT32 second_index) override;
    // Takes the elements off the bar's cue: way 0 explodes them, way 1 explodes them fading,
    // way 2 fades them out; then the cue is emptied.
    void RemoveAdvisoryBarElements(INT32 index, INT32 way) override;
    // Gives what a player's score flight lands on: the technical score shown, its last rise and
    // the score bars' maximum (0 without bars).
    void GetScoreFlightValues(INT32 player_index, REAL32 &score, REAL32 &gain, REAL32 &maximum) const;

    // The lessons' texts and controls by name.
    void ClearLessonTexts() override;
    // The lesson texts: "TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE", "TEXT_LESSON_SEQUENCE_ONE"
    // and "TEXT_TRAINING_SEQUENCE"; nothing for a text the layout lacks.
    void SetLessonText(LESSON_TEXT lesson_text, const FOREIGN_TEXT &text) override;
    void SetLessonTextShown(LESSON_TEXT lesson_text, bool it_is_shown) override;
    // The lesson commands ("TEXT_LESSON_NEXT", "TEXT_LESSON_PREVIOUS", "TEXT_LESSON_REPLAY",
    // "TEXT_LESSON_QUIT") and "PANEL_LESSON_BACKGROUND", shown or hidden highlighted, their
    // states kept.
    void SetLessonCommandsShown(bool it_is_shown) override;
    // Shows or hides the control of the name, dimmed unless highlighted, or every control of the
    // score area for "ALL"; the state is kept for a name the layout lacks.
    void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) override;
    bool IsControlShown(const PRIMITIVE_NAME &name) const;
    bool IsControlHighlighted(const PRIMITIVE_NAME &name) const;
    using GAME_PANEL::FindProgressBar;
    using GAME_PANEL::FindTextBox;
    DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &name) const;
    DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &name) const;

    // The duel's display: "PROGRESSBAR_SCORE_BAR_PLAYER_ONE" and "..._TWO", and the grade texts
    // "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE" and "..._TWO" on their line 275 to 325
    // pixels down.
    void ResetDuelScoreBars() override;
    void HideDuelGrade(INT32 player_index) override;
    bool ShowDuelGrade(INT32 player_index, bool it_is_shown, const PRIMITIVE_NAME &label) override;
    bool ShowDuelScore(INT32 player_index, REAL32 score, REAL32 win_margin, REAL32 &progress) override;

    // Placement in virtual-screen pixels: the control centred on the point with the half size,
    // centred keeping its own size, and its rectangle.
    static void PlaceControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &centre,
                             const MATH_VECTOR_2 &half_size);
    static void CentreControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &centre);
    static void GetScreenRectangle(const DISPLAY_CONTROL &control, MATH_VECTOR_2 &top_left,
                                   MATH_VECTOR_2 &bottom_right);

    META_DECLARE_CLASS()

private:
    // One advisory bar's elements: its element and background panels, its technique text, its in
    // use mark and its highlight with the highlight's value.
    struct BAR_GROUP
    {
        DISPLAY_PANEL_REF ElementPanel;
        DISPLAY_PANEL_REF BackgroundPanel;
        DISPLAY_TEXT_BOX_REF TechniqueText;
        // The dark plate under the technique's name, which keeps it readable over any scene.
        DISPLAY_PANEL_REF NamePlate;
        bool ItIsInUse = false;
        DISPLAY_PANEL_REF Highlight;
        REAL32 HighlightValue = 1.0f;
    };
    // One lens flare: its panel, centre (pixels) and timer.
    struct LENS_FLARE
    {
        DISPLAY_PANEL_REF Panel;
        MATH_VECTOR_2 Centre = MATH_VECTOR_2(0.0f, 0.0f);
        REAL32 Timer = 0.0f;
    };

    // Tells whether the layout loaded with its controls.
    bool HasLayout() const;
    // Set-up steps.
    void FindLayoutControls();
    void ReportMissingControls() const;
    void CreateRollingElements();
    void CreateLensFlares();
    void ReadQualityThresholds();
    void CreateFadePanel();
    // The text box of the name, null when the layout lacks it.
    DISPLAY_TEXT_BOX *FindText(const char *name) const;
    // Sets the text of the named text box, when the layout has it.
    void SetNamedText(const char *name, const FOREIGN_TEXT &text);
    // Shows or hides the control of the name, dimmed unless highlighted; keeps the state.
    void SetNamedControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted);
    // Shows or hides the named control, when the layout has it.
    void SetNamedVisible(const char *name, bool it_is_visible);
    // Hides the clock, its frame with its time, while the time is not shown: a frame shown with
    // the score area would stand empty.
    void HideClockWithoutTime();
    // Puts a run-time control under the root of the interface and builds it.
    void AppendControl(DISPLAY_CONTROL &control);
    // The update's steps.
    void UpdateTimeText();
    void UpdateGauges();
    void UpdateAdvisoryBars(const PRIMITIVE_TIME &step);
    void UpdateTimingGrades(const PRIMITIVE_TIME &step);
    void UpdateGradeText(INT32 player_index, const PRIMITIVE_TIME &step);
    void UpdateTimedMessage(const PRIMITIVE_TIME &step);
    void UpdateDemoBlink(const PRIMITIVE_TIME &step);
    void UpdateLensFlares(const PRIMITIVE_TIME &step);
    void UpdateHighlights(const PRIMITIVE_TIME &step);
    // The cue area after one of its flags changed.
    void RefreshCueArea();
    // Rewrites the texts of the dirty technique slots.
    void RefreshTechniqueTexts();
    // The centre of the slot's advisory bar (pixels).
    static MATH_VECTOR_2 GetBarCentre(INT32 slot);
    // Starts the fade from the value to the target over the duration.
    void StartFade(REAL32 start, REAL32 target, const PRIMITIVE_TIME &duration);
    // Gives the fade panel the colour of the fade value.
    void ApplyFadeColor();
    // Gives "TEXT_DEMO" the blink's current colour.
    void ApplyDemoColor();

    COUNTED_LINK_TO_<META_COUNTED_OBJECT> CombatLink;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> PairLink;
    bool ItIsShown;
    // The screen fade: the value runs from the start to the target over the duration.
    REAL32 FadeStart;
    REAL32 FadeTarget;
    REAL32 FadeValue;
    PRIMITIVE_TIME FadeElapsed;
    PRIMITIVE_TIME FadeDuration;
    bool ItIsFading;
    // The demo caption's blink between two colours.
    RASTER_RGBA_REAL_PIXEL DemoColor;
    RASTER_RGBA_REAL_PIXEL DemoTargetColor;
    PRIMITIVE_TIME DemoElapsed;
    bool DemoTextVisible;
    INT32 RoundCount;
    INT32 RoundsWon[2];
    bool IsMessageTimed;
    bool TimeVisible;
    bool RoundTextsVisible;
    bool ItIsHidden;
    bool VisualCuesDisplayed;
    bool CuesEnabled;
    bool AdvisoryBarsActive;
    bool PerfectShown[2];
    REAL32 MessageTimeLeft;
    FOREIGN_TEXT MessageText;
    FOREIGN_TEXT RefereeMessage;
    FOREIGN_TEXT PlayerNameTable[2];
    GAME_JUDOKA_SCORE ShownScore;
    INT32 ScoreLevel;
    REAL32 ScoreProgressTable[2];
    // Each player's last rise of the technical score.
    REAL32 ScoreGainTable[2];
    COUNTED_REF_TO_<GAME_ANIMATED_SCORE> AnimatedScore;
    COUNTED_REF_TO_<GAME_SCORE_PROGRESS_BARS> ScoreProgressBars;
    COUNTED_REF_TO_<GAME_ADVISORY_BARS> AdvisoryBars;
    DISPLAY_TEXT_BOX_REF SubtitleText;
    DISPLAY_TEXT_BOX_REF TimeText;
    DISPLAY_TEXT_BOX_REF RoundTexts[2];
    DISPLAY_PROGRESS_BAR_REF GaugeBars[2];
    DISPLAY_PANEL_REF FadePanel;
    COUNTED_REF_TO_<GAME_ROLLING_TIMING_INTERVAL> TimingIntervals[TIMING_INTERVAL_COUNT];
    INT32 TimingIntervalCount;
    BAR_GROUP BarGroups[TECHNIQUE_SLOT_COUNT];
    LENS_FLARE LensFlares[LENS_FLARE_COUNT];
    DISPLAY_TEXT_BOX_REF GradeTexts[2];
    GRADE_ANIMATION GradeAnimations[2];
    COUNTED_REF_TO_<GAME_ROLLING_BUTTON_DISPENSER> Dispensers[BUTTON_CODE_COUNT];
    COUNTED_REF_TO_<GAME_BUTTON_EXPLOSION_MANAGER> ExplosionManager;
    COUNTED_REF_TO_<GAME_ANIMATED_BUTTON_MANAGER> AnimatedButtonManager;
    REAL32 GradeDisplayTime;
    REAL32 QualityThresholds[5];
    INT32 TechniqueSlots[TECHNIQUE_SLOT_COUNT];
    bool TechniqueDirtyFlags[TECHNIQUE_SLOT_COUNT];
    // The match's view of the cues and bars.
    bool RollingCueShownTable[ROLLING_CUE_COUNT];
    bool ItShowsDuelCues;
    bool ItShowsAdvisoryBars;
    bool ItAnimatesAdvisoryBars;
    INT32 SelectedAdvisoryBar;
    struct CONTROL_STATE
    {
        PRIMITIVE_NAME Name;
        bool ItIsShown;
        bool ItIsHighlighted;
    };
    PRIMITIVE_PLAIN_ARRAY_OF_<CONTROL_STATE> ControlStateTable;
};
