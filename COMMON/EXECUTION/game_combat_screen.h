#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <vector>

class DISPLAY_PROGRESS_BAR;
class DISPLAY_TEXT_BOX;
class GAME_COMBAT;
class GRAPHIC_REGION;
class GAME_JUDOKA_PAIR;
class GAME_JUDOKA_PAIR_STATE_CHART;
class GAME_JUDOKA_SCORE;
class GAME_LEVEL;
class GAME_PROFILE;

// What the match asks of the screen: the in-bout HUD's displays (its fades, messages, scores,
// rolling cues and advisory bars) and the application around a bout (its level and profile, the
// loading screen, the pause panel, the explanations, the game step's scaling and the pools).
// The presentation implements it with its HUD panel and installs it; the match and the lessons
// reach it through GetInstance and never include a presentation header. The presentation's
// displays that the match holds or drives (a rolling cue, the animated score, an audience, the
// result displays, the message panel, the menu sequence) reach the match as the handles below,
// which those displays implement.
class GAME_COMBAT_SCREEN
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
    // the technical part (1), the stamina part (2) and the closing (3) to its end (4).
    class ANIMATED_SCORE : public META_OBJECT
    {
    public:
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
        // One frame of the computation; the chart holds the technical scores it cancels.
        virtual void Update(const PRIMITIVE_TIME &step, const GAME_JUDOKA_PAIR_STATE_CHART *chart,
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
        // stage's step alone.
        virtual void UpdateTechnicalRate(const PRIMITIVE_TIME &step) = 0;
        virtual void UpdateTechnicalStage() = 0;
        virtual void UpdateStaminaRate(const PRIMITIVE_TIME &step) = 0;
        virtual void UpdateStaminaStage() = 0;
        // Switches off the display element of the index (0 to 31).
        virtual void HideElement(INT32 element_index) = 0;
        // Enables or disables the display.
        virtual void SetEnabled(bool it_is_enabled) = 0;
    };

    // The audience of a dojo as the bout drives it: set up, loaded for a dojo kind, its
    // idle-sound volume at each excitement level, the excitement level it is asked to move to
    // over a time, and its step.
    class AUDIENCE : public META_OBJECT
    {
    public:
        // The number of excitement levels, 0 to 2.
        static constexpr INT32 EXCITEMENT_LEVEL_COUNT = 3;

        // The drawable parts of the dojo's public stands, whose meshes are the crowd.
        typedef std::vector<GRAPHIC_REGION *> STAND_REGION_ARRAY;

        // Prepares the audience in the current dojo, its crowd the meshes of the stands.
        virtual void SetUp(const STAND_REGION_ARRAY &stand_regions) = 0;
        // Loads the audience of the dojo kind.
        virtual void Load(const PRIMITIVE_TEXT &dojo_kind) = 0;
        // Sets the idle-sound volume of the excitement level (0 to 2).
        virtual void SetCrowdVolume(INT32 level, REAL32 volume) = 0;
        // Asks the excitement to move to the level (0 to 2), one level per transition time.
        virtual void SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time) = 0;
        // Moves the audience on by the step.
        virtual void Update(const PRIMITIVE_TIME &step) = 0;
    };

    // The explanations of a turn-based bout as its sequence drives them: attached to the bout
    // as it starts, stepped with it, detached as it ends.
    class TURN_BASED_MANAGER : public META_OBJECT
    {
    public:
        // Starts explaining the bout.
        virtual void Attach(GAME_COMBAT &combat) = 0;
        // One bout step of the explanations.
        virtual void Update(const PRIMITIVE_TIME &step) = 0;
        // Stops explaining, the bout running again.
        virtual void Detach() = 0;
    };

    // The experience of a career bout as the career shows it after the bout: thirteen amounts and
    // their total under the caption of the bout's stage, revealed line by line from the time the
    // display starts until the player closes it. Times are seconds of the main clock.
    class BOUT_RESULT
    {
    public:
        // The lines of a bout.
        static constexpr INT32 LINE_COUNT = 13;

        virtual ~BOUT_RESULT() = default;
        // Sets the amount of a line; an index outside the lines changes nothing.
        virtual void SetLineValue(INT32 line_index, INT32 value) = 0;
        // Sums the lines into the total, never below 0.
        virtual void ComputeTotal() = 0;
        // Returns the total.
        virtual INT32 GetTotal() const = 0;
        // Keeps the stage and shows its caption.
        virtual void ShowStage(INT32 stage_index) = 0;
        // Starts the display again at the time: nothing shown yet, the prompt to go on up.
        virtual void Reset(REAL32 now) = 0;
        // One frame at the time, with the first pad's validate just pressed or not.
        virtual void UpdateBoutExperience(bool validate_is_just_pressed, REAL32 now) = 0;
        // Tells whether the player has closed the display.
        virtual bool IsClosed() const = 0;
        // Returns the interface the display draws into, null without its layout; the caller puts
        // it on the screen and takes it off.
        virtual DISPLAY_USER_INTERFACE *GetUserInterface() const = 0;
    };

    // The end of a championship as the championships show it on the podium: the final place's
    // message and medal and, for the career, the seven amounts the championship earned with
    // their total; the player's validate takes it off the screen.
    class CHAMPIONSHIP_RESULT
    {
    public:
        // The lines of a championship.
        static constexpr INT32 LINE_COUNT = 7;

        virtual ~CHAMPIONSHIP_RESULT() = default;
        // Sets the amount of a line; an index outside the lines changes nothing.
        virtual void SetLineValue(INT32 line_index, INT32 value) = 0;
        // Sums the lines into the total, a negative sum kept.
        virtual void ComputeTotal() = 0;
        // Returns the total.
        virtual INT32 GetTotal() const = 0;
        // Hides the rows of the lines.
        virtual void Reset() = 0;
        // Shows or hides the summary's frame, title and total.
        virtual void SetSummaryVisible(bool it_is_visible) const = 0;
        // Puts the display on the screen or takes it off.
        virtual void Show(bool it_is_shown) = 0;
        // One frame, with the first pad's validate just pressed or not: validate takes the display
        // off the screen; the non-zero lines and the total are written.
        virtual void ShowChampionshipExperience(bool validate_is_just_pressed) = 0;
        // Shows the final place's message, with its medal for the podium.
        virtual void ShowChampionshipResult(INT32 rank) const = 0;
        // Tells whether the player has validated the display.
        virtual bool IsValidated() const = 0;
    };

    // The panel that shows a message and the player's answers to it, as the long operations
    // drive it. It is a counted object of its own: the operations hold it through
    // GetPanelObject.
    class MESSAGE_PANEL
    {
    public:
        virtual ~MESSAGE_PANEL() = default;
        // Shows the text with the answers of the kind, answered on the pad of the index, the
        // answer selected first (and given by back unless it is 0x80000000).
        virtual void ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 joypad_index, INT32 answer) = 0;
        // The frame of the shown panel: the answer given hides it.
        virtual void Update() = 0;
        // Hides the panel.
        virtual void Hide() = 0;
        // Tells whether the panel is shown.
        virtual bool IsShown() const = 0;
        // Returns the selected answer.
        virtual INT32 GetSelectedAnswer() const = 0;
        // Returns the counted object that is the panel.
        virtual META_COUNTED_OBJECT &GetPanelObject() = 0;
    };

    // The chain of menu panels, as far as the game modes reach it: a finished mode asks it for
    // the panel that follows.
    class MENU_SEQUENCE : public META_COUNTED_OBJECT
    {
    public:
        // Asks for the panel of the index to be shown next.
        virtual void RequestPanel(INT32 panel_index) = 0;
    };

    // The number of rolling cues: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ROLLING_CUE_COUNT = 6;
    // The number of advisory bars: 0 to 2 player one's, 3 to 5 player two's.
    static constexpr INT32 ADVISORY_BAR_COUNT = 6;

    // The function that answers the screen.
    typedef GAME_COMBAT_SCREEN &(*INSTANCE_FUNCTION)();

    virtual ~GAME_COMBAT_SCREEN() = default;

    // Returns the screen the presentation installed; reports the check when none is.
    static GAME_COMBAT_SCREEN &GetInstance();
    // Installs the function that answers the screen (null for none); returns the one replaced.
    static INSTANCE_FUNCTION SetInstanceFunction(INSTANCE_FUNCTION function);
    // Tells whether a screen is installed.
    static bool HasInstance();

    // The HUD.

    // Shows the HUD.
    virtual void Show() = 0;
    // Shows the HUD as a combat sequence starts, after it has written the round counts.
    virtual void ShowForSequence() = 0;
    // Hides the HUD.
    virtual void Hide() = 0;
    // Tells whether the HUD is shown.
    virtual bool IsShown() const = 0;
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
    // Shows or hides the control of the name, drawn normally when highlighted.
    virtual void SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted) = 0;
    // Returns the text control, or the progress bar, of the name in the layout; null without.
    virtual DISPLAY_TEXT_BOX *FindTextBox(const PRIMITIVE_NAME &name) const = 0;
    virtual DISPLAY_PROGRESS_BAR *FindProgressBar(const PRIMITIVE_NAME &name) const = 0;

    // The application around a bout.

    // Returns the running application's level, null when none runs.
    virtual GAME_LEVEL *GetLevel() = 0;
    // Returns the player's profile, null when no application runs.
    virtual GAME_PROFILE *GetProfile() = 0;
    // The per-step pause check of a bout.
    virtual void CheckPauseRequest() = 0;
    // Marks a bout's fighting running or not.
    virtual void SetInFight(bool it_is_in_fight) = 0;
    // Sets the time-step scaling flag: the game-speed option applies to the game step.
    virtual void SetTimeStepScaling(bool it_scales) = 0;
    // Shows the loading screen with the dojo's name, animated; a still one without a dojo picture
    // for the empty name; and ends it.
    virtual void ShowLoadingScreen(const PRIMITIVE_TEXT &dojo_name) = 0;
    virtual void HideLoadingScreen() = 0;
    // Asks to leave the arena for the menus.
    virtual void AskLeaveArena() = 0;
    // Sets up the pause panel's lists for the running mode, with or without its options, and
    // clears them.
    virtual void SetUpPausePanel(bool it_has_options) = 0;
    virtual void ClearPausePanelLists() = 0;
    // Activates the sound bank of the name exclusively.
    virtual void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) = 0;
    // Empties the audio system's list of sounds.
    virtual void RemoveAllSounds() = 0;
    // Drops the pools' entries that only the pools hold.
    virtual void RemoveUnusedPoolEntries() = 0;
    // Returns a new audience for a dojo.
    virtual AUDIENCE *CreateAudience() = 0;
    // Returns a new explanation manager for a turn-based bout.
    virtual TURN_BASED_MANAGER *CreateTurnBasedManager() = 0;
    // Returns a new display of a career bout's experience, and of a championship's end; the
    // caller owns it.
    virtual BOUT_RESULT *CreateBoutResult() = 0;
    virtual CHAMPIONSHIP_RESULT *CreateChampionshipResult() = 0;

    // Returns the current combat of the level, null when none runs.
    GAME_COMBAT *GetCurrentCombat();
    // Returns the combat kind of the level's running sequence, GAME_LEVEL::NO_COMBAT_KIND when
    // none runs.
    INT32 GetSequenceCombatKind();
    // Tells whether the running sequence is a lesson.
    bool IsLessonRunning();
    // Tells whether the running sequence's meta type has the name.
    bool IsSequenceOfType(const char *type_name);
};
