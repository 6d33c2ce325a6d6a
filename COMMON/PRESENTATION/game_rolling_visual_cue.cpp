/*
 * Keeps a queue of timed button presses and turns the seconds left to each one into a position on
 * the HUD. Two parallel lists carry it: Elements holds times and flags, DisplayElements the glyph
 * and transition at the same index, so code that adds or removes entries must treat both alike.
 * AddElement, ShowPath and ShowSingleTransition fill the queue; Update then counts the times down,
 * draws, drops a finished first element and grows the cursor. A press reported through
 * AddGhostForFirstElement freezes the first element. The score highlight moves through ItMustFly,
 * ItIsFlying and a fading landed panel, independently of the queue once it has started.
 */
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <algorithm>

REAL32 GAME_ROLLING_VISUAL_CUE::AnticipationDelay = 0.0f;
// Speed turns seconds into pixels: at 100 an element half a second from arrival is placed 50
// pixels from the origin.
REAL32 GAME_ROLLING_VISUAL_CUE::GameSpeed = 100.0f;
REAL32 GAME_ROLLING_VISUAL_CUE::MiniGameSpeed = 100.0f;

namespace
{
// The glyph's colour by (ghost, open window).
const RASTER_RGBA_REAL_PIXEL GLYPH_COLOR_TABLE[2][2] = {
    {RASTER_RGBA_REAL_PIXEL(0.5f, 0.5f, 0.5f, 0.5f), RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f)},
    {RASTER_RGBA_REAL_PIXEL(0.4f, 0.3f, 0.0f, 1.0f), RASTER_RGBA_REAL_PIXEL(0.9f, 0.6f, 0.0f, 1.0f)}};
// The glyph's size and its distance upstream of its point, the bar's half height, and the
// pixels a pressed element sinks.
constexpr REAL32 GLYPH_SIZE = 16.0f;
constexpr REAL32 GLYPH_GAP = 8.0f;
constexpr REAL32 BAR_HALF_HEIGHT = 16.0f;
constexpr REAL32 PRESS_DEPTH = 3.0f;

// Returns the code of the press the transition asks of each player.
void GetTransitionCodes(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition, INT32 code_table[2])
{
    // Slot 0 holds player 0's letters and slot 1 player 1's. The callers read a code of 0 as no
    // press asked of that player.
    PRIMITIVE_TEXT letter_table[2];
    transition.AppendCueLetters(letter_table[0], letter_table[1]);
    for (INT32 player = 0; player < 2; ++player)
        code_table[player] = GetButtonCodeForLetters(letter_table[player].GetCharacters(),
                                                     letter_table[player].GetCharacterCount());
}

// Returns the shown code of a raw one, 0 outside the table.
INT32 GetShownCode(INT32 raw_code)
{
    // The range check comes before the table lookup. AppendElement takes no glyph for a code of 0,
    // so an unknown code still keeps its time but is not drawn.
    return raw_code >= 0 && raw_code < BUTTON_CODE_COUNT ? GetButtonCode(raw_code) : 0;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_VISUAL_CUE)

void GAME_ROLLING_VISUAL_CUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_VISUAL_CUE", sizeof(GAME_ROLLING_VISUAL_CUE),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_ROLLING_VISUAL_CUE::RegisterMetaMembers(META_TYPE &type)
{
    // The attributes point at the statics themselves. A new AnticipationDelay applies to the next
    // element queued on any cue, while a new GameSpeed reaches only cues built later, because the
    // constructor copies it into Speed.
    type.AddStaticAttribute("AnticipationDelay", &AnticipationDelay, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("GameSpeed", &GameSpeed, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("MiniGameSpeed", &MiniGameSpeed, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}

// ItIsStarted begins false, so Update leaves the queue standing until AddElement or Reset sets it.
// Hud stays null here, which is what the drawing and glyph code tests for.
GAME_ROLLING_VISUAL_CUE::GAME_ROLLING_VISUAL_CUE()
    : Origin(0.0f, 0.0f), FlightPosition(0.0f, 0.0f), FlightEnd(0.0f, 0.0f), Speed(0.0f), CurrentSpeed(0.0f),
      FlightHeight(0.0f), FlightAlpha(0.0f), TechniqueIndex(-1), NextElementTime(0.0f), PlayerIndex(0),
      LastInputPlayerIndex(-1), BackgroundType(0), ItShowsPath(false), ItIsEnabled(true), ItIsStarted(false),
      ItShowsOpponentInput(false), ItEndsInHoldingState(false), ItIsDodge(false), ItIsFlying(false),
      ItMustFly(false), PathSlot(0), ExplosionCount(0)
{
}

GAME_ROLLING_VISUAL_CUE::GAME_ROLLING_VISUAL_CUE(INT32 player_index, const MATH_VECTOR_2 &point,
                                                 REAL32 arm_length, INT32 background_type, INT32 path_slot,
                                                 GAME_HUD_PANEL &hud)
    : GAME_ROLLING_VISUAL_CUE()
{
    // A missing file leaves the statics as they are.
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(CONFIGURATION_FILE_NAME)))
        if (SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance())
            configuration->ReadFile(PRIMITIVE_TEXT(CONFIGURATION_FILE_NAME));
    // The configuration has been read by now, which matters for Speed below, as it copies
    // GameSpeed.
    BackgroundType = background_type;
    PlayerIndex = player_index;
    PathSlot = path_slot;
    Hud = &hud;
    // With a point at x 320 and an arm of 116 the offset is 100, so the origin is at 220 for
    // player 0 and at 420 for player 1.
    const REAL32 offset = arm_length - 16.0f;
    Origin = MATH_VECTOR_2(player_index == 0 ? point.X - offset : point.X + offset, point.Y);
    // The sign carries the side: times are positive until arrival, so a negative speed places
    // waiting elements left of the origin and a positive one right of it.
    Speed = player_index == 0 ? -GameSpeed : GameSpeed;
    Cursor.Initialize(hud);
    FlightHighlight.Initialize(hud);
    LandedHighlight.Initialize(hud);
    FlightPosition = FlightEnd = Origin;
    CurrentSpeed = Speed;
    // Must follow the three Initialize calls, since it hides the panels they set up.
    HideHighlights();
}

GAME_ROLLING_VISUAL_CUE::~GAME_ROLLING_VISUAL_CUE()
{
    // The glyphs go back while the lists and the HUD link still exist; clearing the lists alone
    // would drop the references without telling the HUD.
    ReleaseElements();
    Cursor.ReleasePanels();
    FlightHighlight.ReleasePanels();
    LandedHighlight.ReleasePanels();
}

GAME_HUD_PANEL *GAME_ROLLING_VISUAL_CUE::GetHud() const
{
    // The link is declared for a base type. The cast holds because the constructor, which takes a
    // GAME_HUD_PANEL, is the one place that sets it.
    return static_cast<GAME_HUD_PANEL *>(Hud.Get());
}

DISPLAY_TEXT_BOX *GAME_ROLLING_VISUAL_CUE::GetElementGlyph(INT32 index) const
{
    return index >= 0 && index < INT32(DisplayElements.size())
               ? DisplayElements[size_t(index)].DisplayPanel.Get()
               : nullptr;
}

GAME_JUDOKA_PAIR_STATE_TRANSITION *GAME_ROLLING_VISUAL_CUE::GetElementTransition(INT32 index) const
{
    return index >= 0 && index < INT32(DisplayElements.size())
               ? DisplayElements[size_t(index)].Transition.Get()
               : nullptr;
}

// Elements ----------------------------------------------------------------------------------------

void GAME_ROLLING_VISUAL_CUE::AppendElement(REAL32 arrival_time, REAL32 opening_time, INT32 code,
                                            GAME_JUDOKA_PAIR_STATE_TRANSITION *transition,
                                            INT32 generator_state)
{
    // Both times count down from now: BestTime to the glyph's arrival, OpeningTime to the start of
    // the window. The fields not set below, GhostTime among them, start from their defaults, and
    // the press effect relies on GhostTime starting at 0.
    ELEMENT element = {};
    element.BestTime = arrival_time;
    element.OpeningTime = opening_time;
    element.Duration = arrival_time - opening_time;
    element.Code = code;
    element.GeneratorState = generator_state;
    element.SetFlag(0, true);
    element.SetFlag(ACCEPTS_PRESS_BIT, true);
    element.SetFlag(DODGE_BIT, transition != nullptr && transition->ItIsDodge());
    Elements.AppendItem(element);
    GAME_ROLLING_VISUAL_CUE_ELEMENT display_element;
    display_element.Code = code;
    display_element.Transition = transition;
    if (GAME_HUD_PANEL *hud = GetHud(); hud != nullptr && code != 0)
        display_element.DisplayPanel = hud->TakeDisplayPanel(code);
    // Appended even without a glyph, so that an index means the same element in both lists.
    DisplayElements.push_back(display_element);
}

void GAME_ROLLING_VISUAL_CUE::AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state)
{
    // With NextElementTime 0, duration 1.0, delay 0.5 and anticipation 0.2, the window opens at
    // 0.5, the glyph arrives at 1.3 and the next element queues from 1.5. The anticipation
    // shortens the window but not the spacing of the queue. With an anticipation of 1.2 the
    // arrival would come out at 0.3, before the opening, and is raised to 0.5.
    const REAL32 opening_time = NextElementTime + delay;
    // An anticipation longer than the window lets the element arrive as its window opens.
    const REAL32 arrival_time =
        std::max(opening_time, NextElementTime + duration + delay - AnticipationDelay);
    AppendElement(arrival_time, opening_time, GetShownCode(code), nullptr, generator_state);
    // The mini-games time a press against the whole duration they asked for.
    ELEMENT &element = Elements[Elements.GetItemCount() - 1];
    // Replaces the shorter span AppendElement stored, 0.8 in the example above. UpdateCursor
    // divides by it, so the cursor there starts at a ratio of 0.2 when the window opens, not at 0.
    element.Duration = duration;
    element.Delay = delay;
    NextElementTime += duration + delay;
    ItIsStarted = true;
}

void GAME_ROLLING_VISUAL_CUE::AddTransitionElement(REAL32 duration, REAL32 delay, INT32 code,
                                                   GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    AddElement(duration, delay, code, 0);
    // AddElement queued the entry without a transition, so the link and the dodge flag derived
    // from it are filled in afterwards on the last entry of each list.
    DisplayElements.back().Transition = transition;
    Elements[Elements.GetItemCount() - 1].SetFlag(DODGE_BIT,
                                                  transition != nullptr && transition->ItIsDodge());
}

void GAME_ROLLING_VISUAL_CUE::ReturnGlyph(INT32 index)
{
    GAME_ROLLING_VISUAL_CUE_ELEMENT &display_element = DisplayElements[size_t(index)];
    // Called for elements without a glyph too. The entry itself stays; the caller removes it or
    // empties the lists.
    if (GAME_HUD_PANEL *hud = GetHud())
        hud->ReleaseDisplayPanel(display_element);
    display_element.DisplayPanel = nullptr;
}

void GAME_ROLLING_VISUAL_CUE::EmptyLists()
{
    Elements.SetEmpty();
    DisplayElements.clear();
}

void GAME_ROLLING_VISUAL_CUE::RemoveFirstElement()
{
    if (Elements.IsEmpty())
        return;
    // The glyph must go back before the erase, which destroys the reference to it. Afterwards
    // every remaining element has moved down one index, so references and indices taken earlier no
    // longer fit.
    ReturnGlyph(0);
    Elements.ReplaceRange(0, 1, 0, nullptr);
    DisplayElements.erase(DisplayElements.begin());
}

bool GAME_ROLLING_VISUAL_CUE::IsNextElementClose(bool it_is_forced) const
{
    if (Elements.GetItemCount() < 2)
        return false;
    // An element that arrived by itself has BestTime 0, so the gap is simply the next OpeningTime.
    // A pressed one keeps the BestTime it had at the press: pressed at 0.3 with the next window
    // 0.5 away, the gap is 0.2 and shrinks as the next element moves on.
    const ELEMENT &first = Elements[0];
    const bool it_has_left = first.HasFlag(ARRIVED_BIT) && first.HasFlag(GHOST_BIT);
    return (it_is_forced || it_has_left) && Elements[1].OpeningTime - first.BestTime < CLOSE_TIME;
}

void GAME_ROLLING_VISUAL_CUE::AddGhostForFirstElement(REAL32 duration)
{
    if (Elements.IsEmpty())
    {
        LogFormat("ERROR: GAME_ROLLING_VISUAL_CUE::AddGhostForFirstElement(): DynamicElement.IsEmpty() \n");
        return;
    }
    // A drawing cue ghosts only a drawn element; a cue without a HUD keeps time for the match.
    if (GetHud() != nullptr && DisplayElements[0].DisplayPanel.IsNull())
        return;
    // Setting the arrived flag stops UpdateElement from counting this element down. Its BestTime
    // is not zeroed, so the glyph stays where it was when pressed while the others scroll on.
    Elements[0].GhostDuration = duration;
    Elements[0].SetFlag(GHOST_BIT, true);
    Elements[0].SetFlag(ARRIVED_BIT, true);
}

void GAME_ROLLING_VISUAL_CUE::ExplodeElement(INT32 index, bool it_fades)
{
    // Counted before the HUD is looked up, so a cue that draws nothing still reports its
    // explosions through GetExplosionCount.
    ++ExplosionCount;
    GAME_HUD_PANEL *hud = GetHud();
    if (hud == nullptr)
        return;
    // Sixteen pixels is GLYPH_GAP plus half of GLYPH_SIZE, the distance from an element's point to
    // the middle of its glyph. With the origin at 220, speed -100 and BestTime 0.5 the point is
    // 170, the glyph spans 146 to 162 and the explosion starts at 154.
    const REAL32 side = CurrentSpeed <= 0.0f ? -16.0f : 16.0f;
    const MATH_VECTOR_2 point(Origin.X + Elements[index].BestTime * CurrentSpeed + side, Origin.Y);
    if (it_fades)
        hud->StartFadingExplosion(point);
    else
        hud->StartExplosion(point);
}

void GAME_ROLLING_VISUAL_CUE::ExplodeFirstElement()
{
    if (Elements.IsEmpty())
        return;
    ExplodeElement(0, true);
    HideHighlights();
}

void GAME_ROLLING_VISUAL_CUE::ExplodeElements()
{
    // Without a HUD no element has a glyph, so all of them count; with one, elements that were
    // never drawn are passed over.
    for (INT32 index = 0; index < Elements.GetItemCount(); ++index)
        if (GetHud() == nullptr || !DisplayElements[size_t(index)].DisplayPanel.IsNull())
            ExplodeElement(index, false);
    HideHighlights();
}

void GAME_ROLLING_VISUAL_CUE::ExplodeElementsFading()
{
    for (INT32 index = 0; index < Elements.GetItemCount(); ++index)
        if (GetHud() == nullptr || !DisplayElements[size_t(index)].DisplayPanel.IsNull())
            ExplodeElement(index, true);
    HideHighlights();
}

void GAME_ROLLING_VISUAL_CUE::FadeOutElements(const PRIMITIVE_TIME &duration)
{
    GAME_HUD_PANEL *hud = GetHud();
    // The HUD takes over each glyph here, which is why EmptyLists follows and not ReleaseElements:
    // returning the glyphs as well would hand them over twice.
    for (GAME_ROLLING_VISUAL_CUE_ELEMENT &display_element : DisplayElements)
        if (!display_element.DisplayPanel.IsNull() && hud != nullptr)
            hud->FadeOutElement(display_element, duration);
    TechniqueIndex = -1;
    TargetStateName = PRIMITIVE_NAME();
    NextElementTime = 0.0f;
    EmptyLists();
    HideHighlights();
}

void GAME_ROLLING_VISUAL_CUE::ReleaseElements()
{
    for (INT32 index = 0; index < INT32(DisplayElements.size()); ++index)
        ReturnGlyph(index);
    EmptyLists();
}

void GAME_ROLLING_VISUAL_CUE::Clear()
{
    // Runs first because it needs the list entries to find the glyphs. CurrentSpeed, ItIsStarted
    // and ExplosionCount keep their values; Reset is what restores those.
    ReleaseElements();
    TechniqueIndex = -1;
    TargetStateName = PRIMITIVE_NAME();
    NextElementTime = 0.0f;
    HideHighlights();
}

void GAME_ROLLING_VISUAL_CUE::Reset()
{
    // Undoes an earlier SetCurrentSpeed. The highlights and the flight flags are not touched, so a
    // score flight under way carries on into the new sequence unless HideHighlights or Clear stops
    // it.
    CurrentSpeed = Speed;
    LastInputPlayerIndex = -1;
    ItIsStarted = true;
    ItIsDodge = false;
    ItShowsPath = true;
    TechniqueIndex = -1;
    TargetState = nullptr;
    TargetStateName = PRIMITIVE_NAME();
    NextElementTime = 0.0f;
    ExplosionCount = 0;
    EmptyLists();
}

void GAME_ROLLING_VISUAL_CUE::SetElementsOpen(bool it_is_open)
{
    // Clearing lasts only until the next running Update for an element whose OpeningTime is 0 or
    // less, as UpdateElement sets the flag again. An early opening set here stays.
    for (INT32 index = 0; index < Elements.GetItemCount(); ++index)
        Elements[index].SetFlag(ACTIVE_WINDOW_BIT, it_is_open);
}

// Showing sequences --------------------------------------------------------------------------------

void GAME_ROLLING_VISUAL_CUE::ShowPath(const GAME_JUDOKA_PAIR_STATE_PATH &path,
                                       const PRIMITIVE_TIME &first_step_time)
{
    Reset();
    // The first step's length comes from the caller; each later step lasts as long as the
    // transition before it, taken at the end of the loop. A null transition adds no time.
    REAL32 step_time = first_step_time.GetSecondCount();
    REAL32 elapsed = 0.0f;
    ItShowsOpponentInput = false;
    ItEndsInHoldingState = false;
    const INT32 count = path.GetTransitionCount();
    for (INT32 index = 0; index < count; ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = path.GetTransition(index);
        if (transition == nullptr)
            continue;
        const bool it_is_last = index == count - 1;
        INT32 code_table[2];
        GetTransitionCodes(*transition, code_table);
        if (code_table[0] != 0 || code_table[1] != 0)
        {
            const REAL32 window = GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetInstance()
                                      .GetDuration(transition->GetZoneLength())
                                      .GetSecondCount();
            // Player 0's press wins when a transition asks both players for one.
            // ItShowsOpponentInput is rewritten at each input, so it ends up describing the last
            // one, while LastInputPlayerIndex stays -1 if the path's final transition asks for no
            // press.
            const INT32 owner = code_table[0] != 0 ? 0 : 1;
            ItShowsOpponentInput = owner != PlayerIndex;
            if (it_is_last)
                LastInputPlayerIndex = owner;
            // After 2.0 elapsed seconds, a step of 1.0 with a window of 0.4 and no anticipation
            // arrives at 3.0 and opens at 2.6. A window of 1.5 is cut to open at 2.0, so it does
            // not reach back into the previous step. Here the anticipation moves both times,
            // leaving the window's length as it is.
            AppendElement(elapsed + step_time - AnticipationDelay,
                          elapsed + std::max(step_time - window, 0.0f) - AnticipationDelay,
                          GetShownCode(code_table[owner]), transition, 0);
        }
        // Time passes for transitions without a press too, so later inputs keep their place in the
        // path.
        elapsed += step_time;
        if (it_is_last)
        {
            const GAME_JUDOKA_PAIR_STATE *target = transition->GetTargetState();
            TargetStateName = target != nullptr ? target->GetName() : PRIMITIVE_NAME();
            ItEndsInHoldingState = target != nullptr && target->StateType == 9;
        }
        step_time = transition->Duration.GetSecondCount();
    }
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *last = count > 0 ? path.GetTransition(count - 1) : nullptr;
    ItIsDodge = last != nullptr && last->ItIsDodge();
    // The path's technique is the one its last target state leads to.
    const GAME_JUDOKA_PAIR_STATE *last_target = last != nullptr ? last->GetTargetState() : nullptr;
    TechniqueIndex = ItIsDodge                ? DODGE_TECHNIQUE_INDEX
                     : last_target != nullptr ? last_target->TechniqueIndex
                                              : -1;
}

bool GAME_ROLLING_VISUAL_CUE::ShowSingleTransition(GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                                                   INT32 player_index)
{
    Reset();
    // Reset has just set it to true. False keeps Update from running the cursor and the score
    // flight for this cue.
    ItShowsPath = false;
    INT32 code_table[2];
    GetTransitionCodes(transition, code_table);
    const INT32 code = player_index == 0 || player_index == 1 ? code_table[player_index] : 0;
    if (code == 0)
        return false;
    // Zero duration and delay put the window's opening at the present moment. AddElement also
    // marks the cue started; UpdateStarted can then hold it until the awaited state is reached.
    AddTransitionElement(0.0f, 0.0f, code, &transition);
    TargetState = transition.GetTargetState();
    return true;
}

bool GAME_ROLLING_VISUAL_CUE::IsWaitingForState(const GAME_JUDOKA_PAIR_STATE *state) const
{
    if (Elements.IsEmpty())
        return false;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetElementTransition(0);
    const GAME_JUDOKA_PAIR_STATE *target = transition != nullptr ? transition->GetTargetState() : nullptr;
    // A first element without a transition or target passes the mark test, so the comparison with
    // TargetState alone decides.
    return (target == nullptr || target->ItIsMarked == 0) && TargetState.Get() == state;
}

// The frame -----------------------------------------------------------------------------------------

void GAME_ROLLING_VISUAL_CUE::Update(REAL32 step)
{
    // Comes before the early return below, so a highlight already flying or fading finishes after
    // the queue has run empty.
    if (ItShowsPath)
    {
        if (ItIsFlying)
            UpdateFlight(step);
        if (!LandedHighlight.CursorPanel.IsNull() && LandedHighlight.CursorPanel->ItIsVisible)
        {
            // Two units of alpha per second fade a landed highlight from 1 to 0 in half a second.
            FlightAlpha = std::max(FlightAlpha - 2.0f * step, 0.0f);
            LandedHighlight.SetAlpha(RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, FlightAlpha));
        }
    }
    if (Elements.IsEmpty() || !ItIsStarted)
        return;
    // A request made while the cue is empty or stopped waits here. The flight copies the cursor's
    // width and starts at the cursor's lower edge, so it takes over where the cursor disappears;
    // its first move comes in the next Update.
    if (ItMustFly)
    {
        ItIsFlying = true;
        if (!Cursor.CursorPanel.IsNull())
            Cursor.CursorPanel->ItIsVisible = false;
        if (!FlightHighlight.CursorPanel.IsNull())
            FlightHighlight.CursorPanel->ItIsVisible = true;
        FlightHighlight.HalfWidth = Cursor.HalfWidth;
        FlightPosition = MATH_VECTOR_2(Origin.X, Origin.Y + 0.5f * Cursor.Height);
        ItMustFly = false;
    }
    // Held at 0 so that an element added after a pause is timed from now and not from a moment
    // already past.
    NextElementTime = std::max(NextElementTime - step, 0.0f);
    for (INT32 index = 0; index < Elements.GetItemCount(); ++index)
    {
        const ELEMENT &element = Elements[index];
        // A pressed element sinks a little for a moment.
        const bool it_is_pressed = element.HasFlag(ARRIVED_BIT) && element.HasFlag(GHOST_BIT) &&
                                   element.GhostTime < PRESS_EFFECT_TIME;
        UpdateElement(index, step, it_is_pressed ? MATH_VECTOR_2(Origin.X, Origin.Y + PRESS_DEPTH) : Origin);
    }
    // Kept out of the loop because removal shifts the indices. It needs at least two elements, so
    // one is left and UpdateCursor can read index 0. An element that arrived without being pressed
    // is not removed here, whatever the gap.
    if (IsNextElementClose(false))
        RemoveFirstElement();
    if (ItShowsPath)
        UpdateCursor();
}

void GAME_ROLLING_VISUAL_CUE::UpdateElement(INT32 index, REAL32 step, const MATH_VECTOR_2 &point)
{
    ELEMENT &element = Elements[index];
    if (!element.HasFlag(ARRIVED_BIT))
    {
        // Both times fall together, so the window keeps its length. OpeningTime turns negative
        // once the window is open, and that drives the bar below.
        element.BestTime -= step;
        element.OpeningTime -= step;
        // Arrival snaps both times to 0, which stops the element exactly at the origin however
        // long the step was.
        if (element.BestTime < 0.0f)
        {
            element.SetFlag(ARRIVED_BIT, true);
            element.BestTime = 0.0f;
            element.OpeningTime = 0.0f;
        }
    }
    const REAL32 glyph_offset = element.BestTime * CurrentSpeed;
    // While the window is closed the bar reaches its real opening point with its full texture.
    // Once it is open that end stays at the origin and the glyph closes in on it.
    REAL32 window_offset = 0.0f;
    REAL32 fraction = 1.0f;
    if (element.OpeningTime > 0.0f)
        window_offset = element.OpeningTime * CurrentSpeed;
    else
    {
        element.SetFlag(ACTIVE_WINDOW_BIT, true);
        const REAL32 window = element.BestTime - element.OpeningTime;
        // The share of the window still left: BestTime 0.25 and OpeningTime -0.75 make a window of
        // 1.0 and a fraction of 0.25. An arrived element has two zero times, so the test avoids
        // dividing by 0 and shows an empty bar.
        fraction = window != 0.0f ? element.OpeningTime / window + 1.0f : 0.0f;
    }
    DISPLAY_TEXT_BOX *glyph = DisplayElements[size_t(index)].DisplayPanel.Get();
    GAME_HUD_PANEL *hud = GetHud();
    if (glyph != nullptr && hud != nullptr)
    {
        const REAL32 x = point.X + glyph_offset;
        const bool it_comes_from_left = CurrentSpeed < 0.0f;
        // The glyph stands on the side it comes from, beyond the gap, so it does not cover the
        // point that marks its arrival.
        const REAL32 left = it_comes_from_left ? x - GLYPH_GAP - GLYPH_SIZE : x + GLYPH_GAP;
        // The glyph's square stands on the row, across it as the window's square does.
        glyph->SetScreenRectangle(MATH_VECTOR_2(left, point.Y - 0.5f * GLYPH_SIZE),
                                  MATH_VECTOR_2(left + GLYPH_SIZE, point.Y + 0.5f * GLYPH_SIZE));
        glyph->UpdateLayout();
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = DisplayElements[size_t(index)].Transition.Get();
        hud->AddTimingInterval(point, MATH_VECTOR_2(glyph_offset, window_offset),
                               transition != nullptr ? transition->DifficultyLevel : 0, CurrentSpeed,
                               fraction);
        glyph->SetFontColor(
            GLYPH_COLOR_TABLE[element.HasFlag(GHOST_BIT)][element.HasFlag(ACTIVE_WINDOW_BIT)]);
    }
    // Advanced after drawing; Update compares it with PRESS_EFFECT_TIME on the next frame to
    // decide whether the element is still drawn lowered.
    if (element.HasFlag(GHOST_BIT) && element.HasFlag(ARRIVED_BIT))
        element.GhostTime += step;
}

void GAME_ROLLING_VISUAL_CUE::UpdateCursor()
{
    const ELEMENT &first = Elements[0];
    const GAME_ROLLING_VISUAL_CUE_ELEMENT &display_first = DisplayElements[0];
    // After arrival or a press the cursor is neither resized nor hidden here: it keeps its last
    // look until HideHighlights or the start of a flight hides it.
    if (!first.HasFlag(ACTIVE_WINDOW_BIT) || display_first.DisplayPanel.IsNull() ||
        first.HasFlag(ARRIVED_BIT))
        return;
    if (!Cursor.CursorPanel.IsNull())
        Cursor.CursorPanel->ItIsVisible = true;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = display_first.Transition.Get();
    if (transition != nullptr)
        TargetState = transition->GetTargetState();
    // Runs from the window's opening towards 1 at arrival: with a Duration of 0.8 and 0.2 seconds
    // left it is 0.75. The levels below then give 0.6125 for 0, 0.675 for 1 and 0.5625 for 2 and
    // 3; an element without a transition uses the plain ratio.
    const REAL32 ratio = first.Duration != 0.0f ? 1.0f - first.BestTime / first.Duration : 1.0f;
    REAL32 size_factor = ratio;
    switch (transition != nullptr ? transition->DifficultyLevel : -1)
    {
    case 0:
        size_factor = 0.15f * ratio + 0.5f;
        break;
    case 1:
        size_factor = 0.9f * ratio;
        break;
    case 2:
    case 3:
        size_factor = ratio * ratio;
        break;
    default:
        break;
    }
    // The technique's base score widens the window's cursor, outside a hold-down duel.
    const GAME_JUDOKA_PAIR_STATE *state = GAME_JUDOKA_PAIR_STATE_CHART::HasInstance()
                                              ? GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetCurrentState()
                                              : nullptr;
    // Added after the level's curve, so the bonus is the same at every moment of the window.
    // Without a chart instance the state is null and the bonus still applies.
    if (TechniqueIndex != GAME_COMBAT_TECHNIQUE_INDEX_None &&
        (state == nullptr || state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame))
        size_factor += GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetBonusForTechniqueForPlayer(
            TechniqueIndex, PlayerIndex);
    Cursor.PlaceCentred(Origin, size_factor);
}

bool GAME_ROLLING_VISUAL_CUE::IsCursorShown() const
{
    return !Cursor.CursorPanel.IsNull() && Cursor.CursorPanel->ItIsVisible;
}

void GAME_ROLLING_VISUAL_CUE::GetFlightLanding(REAL32 score, REAL32 gain, REAL32 maximum, REAL32 &y,
                                               REAL32 &height)
{
    // Written as a negation so that a maximum that is not a number is caught along with zero and
    // negative ones, before the divisions.
    if (!(maximum > 0.0f))
    {
        y = SCORE_BAR_FOOT_Y;
        height = 0.0f;
        return;
    }
    // The y of the score before its last gain. Score 60, gain 20 and maximum 100 give 384 and a
    // height of 20. Score 120 with gain 30 gives 334, and the height is cut from 30 to 10 so the
    // top stays at 324.
    y = SCORE_BAR_FOOT_Y - score / maximum * SCORE_BAR_HEIGHT + gain / maximum * SCORE_BAR_HEIGHT;
    height = std::min(gain / maximum * SCORE_BAR_HEIGHT, y - SCORE_BAR_TOP_Y);
}

void GAME_ROLLING_VISUAL_CUE::UpdateFlight(REAL32 step)
{
    const REAL32 target_x = FLIGHT_TARGET_X[PlayerIndex == 1 ? 1 : 0];
    const REAL32 move = FLIGHT_SPEED * step;
    // Clamping assigns the target value itself, which is what makes the exact comparison for
    // landing below reliable. From 220 to 300 the flight takes 1.25 seconds.
    FlightPosition.X = FlightPosition.X < target_x ? std::min(FlightPosition.X + move, target_x)
                                                   : std::max(FlightPosition.X - move, target_x);
    REAL32 score = 0.0f, gain = 0.0f, maximum = 0.0f;
    // Asked again each frame, so the flight follows a score that changes on the way. Without a HUD
    // the zeros lead to the bar's foot.
    if (GAME_HUD_PANEL *hud = GetHud())
        hud->GetScoreFlightValues(PlayerIndex, score, gain, maximum);
    REAL32 landing_y, height;
    GetFlightLanding(score, gain, maximum, landing_y, height);
    if (FlightPosition.X == target_x)
    {
        if (!FlightHighlight.CursorPanel.IsNull())
            FlightHighlight.CursorPanel->ItIsVisible = false;
        ItIsFlying = false;
        FlightPosition = FlightEnd = MATH_VECTOR_2(target_x, landing_y);
        LandedHighlight.HalfWidth = 5.0f;
        LandedHighlight.PlaceAbove(FlightEnd, height);
        if (!LandedHighlight.CursorPanel.IsNull())
            LandedHighlight.CursorPanel->ItIsVisible = true;
        // Starts the fade that Update runs down from the next frame on.
        FlightAlpha = 1.0f;
        FlightHeight = height;
        return;
    }
    // A flight that starts at its target x has already landed above, so the divisor is not 0 for
    // it. Position, width and height all use this progress; the cursor's current size is the
    // starting end, so resizing the cursor in mid-flight also changes the flight.
    const REAL32 progress = (FlightPosition.X - Origin.X) / (target_x - Origin.X);
    const REAL32 start_y = Origin.Y + 0.5f * Cursor.Height;
    FlightPosition.Y = (landing_y - start_y) * progress + start_y;
    FlightHighlight.HalfWidth = (5.0f - Cursor.HalfWidth) * progress + Cursor.HalfWidth;
    FlightHighlight.PlaceAbove(FlightPosition, (height - Cursor.Height) * progress + Cursor.Height);
}

void GAME_ROLLING_VISUAL_CUE::GetFirstElementSpan(MATH_VECTOR_2 &start, MATH_VECTOR_2 &end) const
{
    const REAL32 extent = Elements.IsEmpty() ? 0.0f : Elements[0].BestTime * CurrentSpeed;
    // The extent is negative on this side, so the corners change places to keep start on the left.
    // With the origin at 220, speed -100 and BestTime 0.5 the span runs from 170 to 220.
    if (CurrentSpeed < 0.0f)
    {
        start = MATH_VECTOR_2(Origin.X + extent, Origin.Y - BAR_HALF_HEIGHT);
        end = MATH_VECTOR_2(Origin.X, Origin.Y + BAR_HALF_HEIGHT);
    }
    else
    {
        start = MATH_VECTOR_2(Origin.X, Origin.Y - BAR_HALF_HEIGHT);
        end = MATH_VECTOR_2(Origin.X + extent, Origin.Y + BAR_HALF_HEIGHT);
    }
}

void GAME_ROLLING_VISUAL_CUE::HideHighlights()
{
    // The null test matters for a cue built without a HUD, whose highlights were never
    // initialized. A flight requested through ItMustFly but not yet begun is not cancelled.
    for (GAME_GLOWING_ELEMENT *highlight : {&Cursor, &FlightHighlight, &LandedHighlight})
        for (DISPLAY_PANEL_REF *panel : {&highlight->CursorPanel, &highlight->GlowPanel})
            if (!panel->IsNull())
                (*panel)->ItIsVisible = false;
    ItIsFlying = false;
}

// Settings and queries ----------------------------------------------------------------------------

void GAME_ROLLING_VISUAL_CUE::SetBackgroundType(INT32 background_type)
{
    BackgroundType = background_type;
    // Writes into the transitions themselves, so other users of the same transition see the new
    // level too. UpdateElement and UpdateCursor read it from there on the next frame; elements
    // queued later keep their own transition's level.
    for (GAME_ROLLING_VISUAL_CUE_ELEMENT &display_element : DisplayElements)
        if (GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = display_element.Transition.Get())
            transition->DifficultyLevel = background_type;
}

INT32 GAME_ROLLING_VISUAL_CUE::GetBackgroundType() const
{
    if (BackgroundType >= 0 && BackgroundType <= 2)
        return BackgroundType;
    LogFormat("Error in GAME_ROLLING_VISUAL_CUE::GetBackgroundType\n");
    return 0;
}

bool GAME_ROLLING_VISUAL_CUE::HasSingleElementWithInformationBit(INT32 bit) const
{
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetElementTransition(0);
    return Elements.GetItemCount() == 1 && transition != nullptr && transition->HasBit(bit);
}

bool GAME_ROLLING_VISUAL_CUE::LastElementHasInformationBit11() const
{
    // On an empty cue the index is -1, which GetElementTransition answers with null, so the result
    // is false.
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = GetElementTransition(Elements.GetItemCount() - 1);
    return transition != nullptr && transition->HasBit(11);
}
