#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR;
class GAME_JUDOKA_SCORE;

// The in-bout HUD as the match sees it: what a bout, its lessons and its mini-games show (fades,
// messages, scores, round marks, rolling cues, advisory bars, the lessons' texts and the duel's
// display), in the match's own terms; which control shows what is the HUD's business. The
// presentation's HUD implements it; the application hands it to the level with its services,
// and the level to each game mode as it starts. The rolling cues and the animated score reach
// the match as the handles below.
class GAME_HUD_VIEW
{
public:
    // A rolling cue as the match drives it: a list of prompts (elements) moving towards a marker
    // at the cue's scroll speed. The screen steps the elements every frame (each window opens,
    // then the element arrives at the marker); the mini-games read the first element, answer it,
    // add and remove elements.
    class ROLLING_CUE : public META_OBJECT
    {
    public:
        // Flag bit of an element inside its active window.
        static constexpr UINT32 ACTIVE_WINDOW_BIT = 1;
        // Flag bit of an element that still accepts a press.
        static constexpr UINT32 ACCEPTS_PRESS_BIT = 3;
        // Flag bit of an element that has reached the marker and stopped there.
        static constexpr UINT32 ARRIVED_BIT = 4;
        // Flag bit of an element standing for a dodge.
        static constexpr UINT32 DODGE_BIT = 5;
        // Flag bit of an element whose press was given.
        static constexpr UINT32 GHOST_BIT = 6;
        // An answered element that has arrived leaves once the next window opens within this many
        // seconds.
        static constexpr REAL32 CLOSE_TIME = 0.2f;

        // One prompt on the strip.
        struct ELEMENT
        {
            UINT32 Flags;
            // Seconds left until the element arrives at the marker, the best moment of its
            // window; 0 once it has arrived.
            REAL32 BestTime;
            // Seconds left until its window opens; 0 once it is open.
            REAL32 OpeningTime;
            REAL32 Duration;
            REAL32 Delay;
            INT32 Code;
            INT32 GeneratorState;
            // Seconds the answered element stays shown as a ghost, 0 before it is answered.
            REAL32 GhostDuration;
            // Seconds the answered element has spent at the marker.
            REAL32 GhostTime;
            // Set once the prompt was answered; HasFlag(ACTIVE_WINDOW_BIT) keeps its meaning.
            bool ItIsAnswered;

            // Tells whether the flag bit is set.
            bool HasFlag(UINT32 bit) const { return (Flags & (1u << bit)) != 0; }
            // Sets or clears the flag bit.
            void SetFlag(UINT32 bit, bool it_is_set)
            {
                Flags = it_is_set ? Flags | (1u << bit) : Flags & ~(1u << bit);
            }
        };

        // Returns the number of elements.
        virtual INT32 GetElementCount() const = 0;
        // Returns the first element (nearest the marker), null when the cue is empty.
        virtual ELEMENT *GetFirstElement() = 0;
        // Appends a prompt of the duration, delay and code; the generator state goes with it.
        virtual void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state) = 0;
        // Removes the first element, if any.
        virtual void RemoveFirstElement() = 0;
        // Tells whether the second element's window opens within CLOSE_TIME of the first
        // element's arrival, while the first has arrived answered or, forced, whatever its state.
        virtual bool IsNextElementClose(bool it_is_forced) const = 0;
        // Leaves the first element shown as a ghost for the duration.
        virtual void AddGhostForFirstElement(REAL32 duration) = 0;
        // Shows an explosion at the first element.
        virtual void ExplodeFirstElement() = 0;
        // Forgets the explosions shown.
        virtual void Reset() = 0;
        // Gives every element's control back to the screen and empties the list.
        virtual void Clear() = 0;
        // Sets the speed the elements are placed with, in pixels per second (negative for
        // elements coming from the left).
        virtual void SetCurrentSpeed(REAL32 speed) = 0;
        // Sets the technique the cue shows (-1 none).
        virtual void SetTechniqueIndex(INT32 technique_index) = 0;
        // Returns the seconds added to the duration of every prompt of the rolling duel.
        virtual REAL32 GetAnticipationDelay() const = 0;
    };

    // The HUD's animated score as the match and the lessons drive it: the computation shown after
    // a technique has scored, from the cancelling of the two technical scores (stage 0) through
    // the technical part (1), the stamina part (2) and the closing (3) to its end (4). It shows
    // the technical scores; the match's technique score manager owns them, and takes from them
    // what each frame of the computation asks.
    class ANIMATED_SCORE : public META_OBJECT
    {
    public:
        // What a frame of the computation asks of the technique score manager: to cancel the two
        // technical scores by an amount (stage 0), or to take an amount off the active advisory
        // bar (stage 1).
        struct FRAME_REQUEST
        {
            bool ItCancelsQualities = false;
            REAL32 CancelledQuality = 0.0f;
            bool ItDecreasesActiveBar = false;
            REAL32 ActiveBarDecrease = 0.0f;
        };

        // Reads the level's quality thresholds and lays the total bar out.
        virtual void SetLevel(INT32 level) = 0;
        // Sets the score per point of stamina of the next computation.
        virtual void SetStaminaMultiplier(REAL32 multiplier) = 0;
        // Begins a computation at stage 0: the title, the technical and stamina scores, the
        // advisory bar whose technique text is the title and the player index.
        virtual void Start(const FOREIGN_TEXT &title, REAL32 technical_score, REAL32 stamina_score,
                           INT32 bar_index, INT32 player_index) = 0;
        // Begins a computation at stage 2 with the technical score as the total.
        virtual void StartStaminaStage(REAL32 technical_score, REAL32 stamina_score, INT32 player_index) = 0;
        // One frame of the computation, the two technical scores as they stand (null without a
        // score manager); answers what the frame asks of the manager.
        virtual FRAME_REQUEST Update(const PRIMITIVE_TIME &step, const REAL32 *quality_table,
                                     INT32 player_index) = 0;
        // Ends the computation and hides the display.
        virtual void Hide() = 0;
        // Tells whether the computation has reached stage 4.
        virtual bool IsFinished() const = 0;
        // Returns the stage, 0 to 4.
        virtual INT32 GetStage() const = 0;
        // Shows or hides the total bar, its background, delimiters and grade labels.
        virtual void SetVisible(bool it_is_visible) = 0;
        // Sets the total and the total bar's progress.
        virtual void SetTotal(REAL32 total) = 0;
        // Lights the grade labels up to the grade of the total.
        virtual void ColorGradeLabels() = 0;
        // The lessons' frame of stage 1 and of stage 2: the rate from the frame's step, then the
        // stage's step alone; stage 1 answers what it asks of the manager.
        virtual void UpdateTechnicalRate(const PRIMITIVE_TIME &step) = 0;
        virtual FRAME_REQUEST UpdateTechnicalStage() = 0;
        virtual void UpdateStaminaRate(const PRIMITIVE_TIME &step) = 0;
        virtual void UpdateStaminaStage() = 0;
        // Switches off the display element of the index (0 to 31).
        virtual void HideElement(INT32 element_index) = 0;
        // Enables or disables the display.
        virtual void SetEnabled(bool it_is_enabled) = 0;
    };

    // The texts the lessons write on the HUD.
    enum LESSON_TEXT
    {
        // What the lesson explains.
        LESSON_TEXT_Description,
        // The line the voice is saying.
        LESSON_TEXT_Subtitle,
        // The button glyphs of a sequence of pad actions.
        LESSON_TEXT_Sequence,
        // The practice's sequence of techniques.
        LESSON_TEXT_TrainingSequence
    };

    // The number of rolling cues: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ROLLING_CUE_COUNT = 6;
    // The number of advisory bars: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ADVISORY_BAR_COUNT = 6;

    virtual ~GAME_HUD_VIEW() = default;

    // Shows the HUD.
    virtual void Show() = 0;
    // Shows the HUD as a combat sequence starts, after it has written the round counts.
    virtual void ShowForSequence() = 0;
    // Hides the HUD.
    virtual void Hide() = 0;
    // Tells whether the HUD is shown.
    virtual bool IsShown() const = 0;
    // Hides the cue area and the score progress bars only, or lets them show again: through the
    // ceremonies and the results the HUD's message, names, clock and scores stay on screen.
    virtual void SetHidden(bool it_is_hidden) = 0;
    virtual bool IsHidden() const = 0;
    // The per-frame update, shown or hidden: the screen fade moves on, and while shown the
    // rolling cues' elements.
    virtual void Update(const PRIMITIVE_TIME &step) = 0;
    // Links the bout and the pair the HUD shows (null for none).
    virtual void SetCombat(GAME_COMBAT *combat) = 0;
    virtual void SetJudokaPair(GAME_JUDOKA_PAIR *pair) = 0;

    // Starts fading the scene in, or out, over the time.
    virtual void FadeIn(const PRIMITIVE_TIME &time) = 0;
    virtual void FadeOut(const PRIMITIVE_TIME &time) = 0;
    // Tells whether a fade runs.
    virtual bool IsFading() const = 0;
    // Returns how far the scene is faded in: 1 clear, 0 black.
    virtual REAL32 GetFadeLevel() const = 0;
    // Tells whether the screen fade rests: no duration, its level at its target, or its time run.
    virtual bool IsFadeAtRest() const = 0;

    // Shows the text in the message box for the time; the match leaves the box alone meanwhile.
    virtual void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &time) = 0;
    // Empties the message box and ends its timed message.
    virtual void ClearMessage() = 0;
    // Tells whether the message box shows a timed message.
    virtual bool ShowsOwnMessage() const = 0;
    // Shows the text in the message box.
    virtual void SetMessage(const FOREIGN_TEXT &text) = 0;
    // Shows the referee's message.
    virtual void SetRefereeMessage(const FOREIGN_TEXT &text) = 0;

    // Shows the score record's counts and penalties.
    virtual void ShowScore(const GAME_JUDOKA_SCORE &score) = 0;
    // Clears every HUD text, the rolling elements and the technique slots for a new bout.
    virtual void ResetScores() = 0;
    // Sets the scoring level of the animated score and the score bars.
    virtual void SetScoreLevel(INT32 level) = 0;
    // Returns the animated score display.
    virtual ANIMATED_SCORE &GetAnimatedScore() = 0;
    // Shows the two fighters' technical scores on the score bars.
    virtual void SetScoreProgress(REAL32 player_one_score, REAL32 player_two_score) = 0;
    // Hides both players' score panels, neither highlighted.
    virtual void HideScorePanels() = 0;

    // Shows the players' names.
    virtual void SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name) = 0;
    // Writes the rounds each player has won, and the number of rounds of the match.
    virtual void SetRoundsWon(INT32 player_one_count, INT32 player_two_count) = 0;
    virtual void SetRoundCount(INT32 round_count) = 0;
    // Shows the round marks of both players from the counts written.
    virtual void UpdateRoundTexts() = 0;
    // Shows or hides the round texts.
    virtual void SetRoundTextsVisible(bool it_is_visible) = 0;
    // Shows or hides the bout-time display.
    virtual void SetTimeVisible(bool it_is_visible) = 0;
    // Shows the blinking demonstration caption, or hides it.
    virtual void SetDemoTextVisible(bool it_is_visible) = 0;

    // Stores whether the visual cues are shown.
    virtual void SetVisualCuesDisplayed(bool it_displays_visual_cues) = 0;
    // Returns the rolling cue of the index.
    virtual ROLLING_CUE &GetRollingVisualCue(INT32 index) = 0;
    // Shows or hides the rolling cue of the index.
    virtual void SetRollingCueShown(INT32 index, bool it_is_shown) = 0;
    // Gives every rolling cue its normal visibility and stops the duel's cue display.
    virtual void RestoreRollingCueVisibility() = 0;
    // Starts the cue display of a duel.
    virtual void StartRollingCueDisplay() = 0;
    // Marks for the hit effect every rolling cue whose first element asks for it.
    virtual void MarkRollingCueHits() = 0;
    // Lets the advisory bars run in the HUD's update, or holds them.
    virtual void SetAdvisoryBarsActive(bool it_is_active) = 0;

    // The duel's display. Empties both score bars.
    virtual void ResetDuelScoreBars() = 0;
    // Hides the player's grade text.
    virtual void HideDuelGrade(INT32 player_index) = 0;
    // Puts the player's grade text on its line, then shows it with the label's translation when
    // it was hidden, or hides it; answers whether it has just appeared (false without the text).
    virtual bool ShowDuelGrade(INT32 player_index, bool it_is_shown, const PRIMITIVE_NAME &label) = 0;
    // Fills the player's score bar to the score's share of the win margin; answers the bar's
    // progress, false without the bar.
    virtual bool ShowDuelScore(INT32 player_index, REAL32 score, REAL32 win_margin, REAL32 &progress) = 0;

    // Puts every advisory bar out.
    virtual void ResetAdvisoryBars() = 0;
    // Lights the advisory bar of the number.
    virtual void LightAdvisoryBar(INT32 bar_index) = 0;
    // Sets the technique the advisory bar names (-1 none).
    virtual void SetTechniqueSlot(INT32 bar_index, INT32 technique_index) = 0;
    // Shows or hides the advisory bars, and tells whether they are shown.
    virtual void SetAdvisoryBarsShown(bool it_is_shown) = 0;
    virtual bool AreAdvisoryBarsShown() const = 0;
    // Lets the advisory bars' animation run or holds it: held, the rolling cues of the bars and
    // of the duel stay where they are.
    virtual void SetAdvisoryBarAnimationRunning(bool it_runs) = 0;
    // Returns the advisory bar selected, -1 when none.
    virtual INT32 GetSelectedAdvisoryBar() const = 0;
    // Swaps the two bars' cues, lights and techniques.
    virtual void SwapAdvisoryBars(INT32 first_index, INT32 second_index) = 0;
    // Takes the elements off the bar's rolling cue: way 0 explodes them, way 1 explodes them
    // fading, way 2 fades them out.
    virtual void RemoveAdvisoryBarElements(INT32 index, INT32 way) = 0;

    // Empties the lesson texts.
    virtual void ClearLessonTexts() = 0;
    // Sets the screen up for a lesson or tutorial bout: the cues and the advisory bars running,
    // the lesson texts empty.
    virtual void PrepareLesson() = 0;
    // Writes the lesson text, and shows or hides it.
    virtual void SetLessonText(LESSON_TEXT lesson_text, const FOREIGN_TEXT &text) = 0;
    virtual void SetLessonTextShown(LESSON_TEXT lesson_text, bool it_is_shown) = 0;
    // Shows or hides the lesson's commands (next, previous, replay, quit) and their background,
    // highlighted.
    virtual void SetLessonCommandsShown(bool it_is_shown) = 0;
    // Shows or hides the HUD control a lesson file names ("ALL" for the whole score area), drawn
    // normally when highlighted.
    virtual void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) = 0;
};
