#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "COMMON/PRESENTATION/game_glowing_element.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue_element.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <vector>

class GAME_HUD_PANEL;
class GAME_JUDOKA_PAIR_STATE;
class GAME_JUDOKA_PAIR_STATE_PATH;
class GAME_JUDOKA_PAIR_STATE_TRANSITION;

// One strip of the in-bout HUD on which the buttons of a timed input sequence scroll towards the
// cue's origin. Each element is a button glyph followed by a bar as long as its input window:
// the window opens when the bar's leading end reaches the origin and closes when the glyph
// arrives there, where the element stops. While the first window is open a glowing cursor grows
// at the origin; when the shown technique scores, a highlight flies from the origin to the
// player's score bar and fades there. The advisory bars own six cues and fill them with the
// paths of the pair-state graph; the match's mini-games drive them through their handle.
class GAME_ROLLING_VISUAL_CUE : public GAME_HUD_VIEW::ROLLING_CUE
{
public:
    // Seconds by which every element arrives early.
    static REAL32 AnticipationDelay;
    // Scroll speed of the cues during a bout, pixels per second.
    static REAL32 GameSpeed;
    // Scroll speed kept for the scripts.
    static REAL32 MiniGameSpeed;
    // The file that sets the three statics, read at every construction.
    static constexpr const char *CONFIGURATION_FILE_NAME = "advisory_bar_configuration.txt";
    // The technique index shown for a dodge.
    static constexpr INT32 DODGE_TECHNIQUE_INDEX = 41;
    // Seconds a pressed first element is drawn 3 pixels low.
    static constexpr REAL32 PRESS_EFFECT_TIME = 0.15f;
    // The score flight's speed (pixels per second) and its landing x for each player.
    static constexpr REAL32 FLIGHT_SPEED = 64.0f;
    static constexpr REAL32 FLIGHT_TARGET_X[2] = {300.0f, 340.0f};
    // The score bars' foot, their height in pixels, and the highest top of a landed highlight.
    static constexpr REAL32 SCORE_BAR_FOOT_Y = 424.0f;
    static constexpr REAL32 SCORE_BAR_HEIGHT = 100.0f;
    static constexpr REAL32 SCORE_BAR_TOP_Y = 324.0f;

    // An empty cue of player 0 at the origin (0, 0) without a HUD: it keeps time but draws
    // nothing and takes no glyphs.
    GAME_ROLLING_VISUAL_CUE();
    // A cue of the player whose elements arrive at the point moved the arm length, less 16
    // pixels, towards the player's side (from the left for player 0, from the right for
    // player 1), with its background type and path slot, drawing with the HUD's controls.
    // Reads the configuration file first.
    GAME_ROLLING_VISUAL_CUE(INT32 player_index, const MATH_VECTOR_2 &point, REAL32 arm_length,
                            INT32 background_type, INT32 path_slot, GAME_HUD_PANEL &hud);
    // Gives the glyphs back and releases the highlights' panels.
    ~GAME_ROLLING_VISUAL_CUE() override;

    // The elements.

    // Returns the number of elements.
    INT32 GetElementCount() const override { return Elements.GetItemCount(); }
    // Returns the element of the index (0 is the first, nearest the origin); not checked.
    ELEMENT &GetElement(INT32 index) { return Elements[index]; }
    const ELEMENT &GetElement(INT32 index) const { return Elements[index]; }
    // Returns the first element, null when the cue is empty.
    ELEMENT *GetFirstElement() override { return Elements.IsEmpty() ? nullptr : &Elements[0]; }
    // Returns the glyph of the element of the index, null without one or outside the list.
    DISPLAY_TEXT_BOX *GetElementGlyph(INT32 index) const;
    // Returns the transition of the element of the index, null without one or outside the list.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *GetElementTransition(INT32 index) const;
    // Appends an element after the last one: its window opens the delay after the last one's
    // end and it arrives the duration later, less the anticipation delay. The code goes through
    // the button code table; the generator state goes with it.
    void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state) override;
    // The same for an element standing for a transition.
    void AddTransitionElement(REAL32 duration, REAL32 delay, INT32 code,
                              GAME_JUDOKA_PAIR_STATE_TRANSITION *transition);
    // Removes the first element, its glyph given back; nothing on an empty cue.
    void RemoveFirstElement() override;
    // Tells whether the second element's window opens within CLOSE_TIME of the first element's
    // arrival, while the first has arrived as a ghost or, forced, whatever its state.
    bool IsNextElementClose(bool it_is_forced) const override;
    // Marks the first element as given (a ghost) and arrived. An empty cue only logs; on a cue
    // with a HUD an element without a glyph is left alone.
    void AddGhostForFirstElement(REAL32 duration) override;
    // Shows a fading explosion at the first element, then hides the highlights.
    void ExplodeFirstElement() override;
    // Shows an explosion, plain or fading, at every element with a glyph, then hides the
    // highlights; the elements stay.
    void ExplodeElements();
    void ExplodeElementsFading();
    // Returns the number of explosions shown since the last reset.
    INT32 GetExplosionCount() const { return ExplosionCount; }
    // Hands every glyph to the HUD's fading list over the duration, then empties the cue.
    void FadeOutElements(const PRIMITIVE_TIME &duration);
    // Gives every glyph back to the HUD, then forgets the technique and empties the list and
    // hides the highlights.
    void Clear() override;
    // Gives every glyph back and empties the list.
    void ReleaseElements();
    // The reset of a new sequence: the placing speed back to the cue's speed, no technique, no
    // target, started and showing a path; the list emptied without giving glyphs back, so an
    // owner clears a cue before showing a new sequence.
    void Reset() override;
    // Sets or clears the open-window flag of every element.
    void SetElementsOpen(bool it_is_open);

    // Showing sequences.

    // Resets the cue and queues the inputs of the path's transitions, the first arriving after
    // the first step time.
    void ShowPath(const GAME_JUDOKA_PAIR_STATE_PATH &path, const PRIMITIVE_TIME &first_step_time);
    // Resets the cue and queues the transition's input for the player; false, the cue left empty,
    // when the transition asks nothing of the player.
    bool ShowSingleTransition(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 player_index);
    // Tells whether the first element still waits for the state: the cue holds elements, the
    // first one's target is not marked by the training set-up and the cue's target is the state.
    bool IsWaitingForState(const GAME_JUDOKA_PAIR_STATE *state) const;
    // Sets the started flag from IsWaitingForState.
    void UpdateStarted(const GAME_JUDOKA_PAIR_STATE *state) { ItIsStarted = IsWaitingForState(state); }

    // The frame.

    // Moves every element on by the step (seconds) and draws it; lets an arrived ghost go when
    // the next window is near; grows the cursor and flies the score highlight.
    void Update(REAL32 step);
    // Gives the span from the first element's glyph to the origin (pixels): its two corners,
    // 16 pixels above and below the origin; a zero-length span at the origin for an empty cue.
    void GetFirstElementSpan(MATH_VECTOR_2 &start, MATH_VECTOR_2 &end) const;
    // Hides the cursor and both flight highlights and stops the flight.
    void HideHighlights();
    // The landing of a score flight for a player's accumulated score, its last gain and the
    // score bars' maximum: the point's y and the landed highlight's height. A maximum of 0 lands
    // on the bar's foot with no height.
    static void GetFlightLanding(REAL32 score, REAL32 gain, REAL32 maximum, REAL32 &y, REAL32 &height);

    // Settings and queries.

    // Sets the placing speed.
    void SetCurrentSpeed(REAL32 speed) override { CurrentSpeed = speed; }
    // Returns the placing speed.
    REAL32 GetCurrentSpeed() const { return CurrentSpeed; }
    // Sets the technique shown.
    void SetTechniqueIndex(INT32 technique_index) override { TechniqueIndex = technique_index; }
    // Returns the technique shown, -1 none, 41 a dodge.
    INT32 GetTechniqueIndex() const { return TechniqueIndex; }
    // Returns the anticipation delay shared by every cue.
    REAL32 GetAnticipationDelay() const override { return AnticipationDelay; }
    // Sets the background type, written also as the cue level of every element's transition.
    void SetBackgroundType(INT32 background_type);
    // Returns the background type: 0, 1 or 2; any other value is logged and gives 0.
    INT32 GetBackgroundType() const;
    // Tells whether the cue holds exactly one element whose transition has the information bit.
    bool HasSingleElementWithInformationBit6() const { return HasSingleElementWithInformationBit(6); }
    bool HasSingleElementWithInformationBit5() const { return HasSingleElementWithInformationBit(5); }
    // Tells whether the last element's transition has information bit 11.
    bool LastElementHasInformationBit11() const;
    // Tells whether the cursor of an open window is shown.
    bool IsCursorShown() const;
    // Tells whether the cue shows a dodge.
    bool IsDodge() const { return ItIsDodge; }

    MATH_VECTOR_2 Origin;
    MATH_VECTOR_2 FlightPosition;
    MATH_VECTOR_2 FlightEnd;
    REAL32 Speed;
    REAL32 CurrentSpeed;
    REAL32 FlightHeight;
    REAL32 FlightAlpha;
    INT32 TechniqueIndex;
    PRIMITIVE_NAME TargetStateName;
    // Seconds from now to the end of the last queued element, after which the next one queues.
    REAL32 NextElementTime;
    INT32 PlayerIndex;
    INT32 LastInputPlayerIndex;
    INT32 BackgroundType;
    bool ItShowsPath;
    bool ItIsEnabled;
    bool ItIsStarted;
    bool ItShowsOpponentInput;
    bool ItEndsInHoldingState;
    bool ItIsDodge;
    bool ItIsFlying;
    bool ItMustFly;
    INT32 PathSlot;
    GAME_GLOWING_ELEMENT Cursor;
    GAME_GLOWING_ELEMENT FlightHighlight;
    GAME_GLOWING_ELEMENT LandedHighlight;
    GAME_JUDOKA_PAIR_STATE_LINK TargetState;

    META_DECLARE_CLASS()
    // Adds the three speeds and delays as static attributes.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Returns the HUD the cue draws with, null without one.
    GAME_HUD_PANEL *GetHud() const;
    // Appends an element of the arrival and opening times, shown code and transition.
    void AppendElement(REAL32 arrival_time, REAL32 opening_time, INT32 code,
                       GAME_JUDOKA_PAIR_STATE_TRANSITION *transition, INT32 generator_state);
    // Gives the glyph of the element of the index back to the HUD.
    void ReturnGlyph(INT32 index);
    // Empties both lists without giving glyphs back.
    void EmptyLists();
    // Starts an explosion at the element of the index.
    void ExplodeElement(INT32 index, bool it_fades);
    // Moves the element of the index on by the step and draws it against the point.
    void UpdateElement(INT32 index, REAL32 step, const MATH_VECTOR_2 &point);
    // Grows the cursor over the first element's open window.
    void UpdateCursor();
    // Moves the score flight on by the step.
    void UpdateFlight(REAL32 step);
    bool HasSingleElementWithInformationBit(INT32 bit) const;

    PRIMITIVE_PLAIN_ARRAY_OF_<ELEMENT> Elements;
    // The drawn side of each element, in the order of Elements.
    std::vector<GAME_ROLLING_VISUAL_CUE_ELEMENT> DisplayElements;
    COUNTED_LINK_TO_<META_COUNTED_OBJECT> Hud;
    INT32 ExplosionCount;
};
