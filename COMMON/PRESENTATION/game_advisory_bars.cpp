/*
 * Drives the bars that show two players, three rows each, which technique paths they can enter
 * from the pair's current chart state. Update is the frame's entry point: it fetches the chart,
 * compares its state and target with those of the last frame, and then either offers first steps
 * in a neutral state or lays out whole paths in another one. Paths are enumerated into one
 * container per player, PickPath reserves them bar by bar, and the cue of each bar draws the
 * result. ItIsNeutral carries the kind of the previous state from frame to frame, and
 * ShownPathTable holds indices that mean something only until the containers are refilled.
 */
#include "COMMON/PRESENTATION/game_advisory_bars.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{
// State types: neutral (no technique under way), left as it is when entered, and holding.
constexpr INT32 NEUTRAL_STATE_TYPE = 0;
constexpr INT32 OPEN_NEUTRAL_STATE_TYPE = 4;
// On entering such a state RebuildPaths neither refills the path containers nor forgets the shown
// slots, so the paths of the state before stay in use.
constexpr INT32 KEPT_STATE_TYPE = 8;
// In a holding state Update leaves the bars and ItIsNeutral alone and only clears the timing
// intervals and advances the cues.
constexpr INT32 HOLDING_STATE_TYPE = 9;

// Types 0 and 4 send Update into the branch that offers single steps. Type 8 is not neutral, so it
// takes the whole-path branch even though its paths are carried over.
bool IsNeutralType(INT32 state_type)
{
    return state_type == NEUTRAL_STATE_TYPE || state_type == OPEN_NEUTRAL_STATE_TYPE;
}

// The target state of the path's last transition, null without one.
const GAME_JUDOKA_PAIR_STATE *GetPathTarget(const GAME_JUDOKA_PAIR_STATE_PATH &path)
{
    const INT32 count = path.GetTransitionCount();
    // The count is tested first because an empty path would otherwise ask for transition -1.
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *last = count > 0 ? path.GetTransition(count - 1) : nullptr;
    return last != nullptr ? last->GetTargetState() : nullptr;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_ADVISORY_BARS)

void GAME_ADVISORY_BARS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ADVISORY_BARS", sizeof(GAME_ADVISORY_BARS),
                        META_OBJECT::GetStaticMetaType());
}

// Gives each bar an empty cue at once, because Reset, CreateBars and the queries dereference the
// cue table without a null check. A shown slot of -1 means that the bar shows no path.
GAME_ADVISORY_BARS::GAME_ADVISORY_BARS()
    : ShownPathTable(), ItIsNeutral(true), ItAllowsImprovisedTechniques(true), ItIsLessonMode(false),
      ItHasPlayedSwitch(false), ItHasPlayedBack(false)
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
        cue = new GAME_ROLLING_VISUAL_CUE;
    // The path containers read the rules: they are made with the first chart a bout runs on.
    for (INT32 &slot : ShownPathTable)
        slot = -1;
}

void GAME_ADVISORY_BARS::CreateBars(GAME_HUD_PANEL &hud)
{
    Hud = &hud;
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        // Bars 0 to 2 are rows 0 to 2 of the first player, bars 3 to 5 those of the second. Bar 4
        // gives row 1, one row step down, with 1 and 0 as the last two numbers; bar 5 gives row 2,
        // with 0 and 1. The value 2 - row mirrors the band-to-bar formula in ImproviseTechnique,
        // so the two must change together.
        const INT32 row = bar % 3;
        CueTable[bar]->Clear();
        CueTable[bar] = new GAME_ROLLING_VISUAL_CUE(
            GetPlayer(bar), MATH_VECTOR_2(BAR_POINT_X, BAR_POINT_Y + BAR_ROW_STEP * REAL32(row)),
            BAR_ARM_LENGTH, 2 - row, row == 2 ? 1 : 0, hud);
    }
}

// Empties the bars but keeps the chart and its path containers. The cues are reset even when no
// HUD has been set yet; only the technique slots need one.
void GAME_ADVISORY_BARS::Reset()
{
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        CueTable[bar]->Clear();
        CueTable[bar]->Reset();
        // A reset cue waits for a sequence: it is not started until one is shown.
        CueTable[bar]->ItIsStarted = false;
        ShownPathTable[bar] = -1;
        if (hud != nullptr)
            hud->SetTechniqueSlot(bar, -1);
    }
    ItIsNeutral = true;
    // With no remembered state, the next Update takes the chart's current state as newly entered
    // and fills the bars again.
    LastState = nullptr;
    LastTargetState = nullptr;
}

// Only sets the flag; what a bar already shows stays for now. A disabled bar gets no new offer,
// matches no input, and is cleared when Update next enters a state that is neither neutral nor
// holding and the bar is due for a new path.
void GAME_ADVISORY_BARS::SetAllBarsEnabled(bool it_is_enabled)
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
        cue->ItIsEnabled = it_is_enabled;
}

void GAME_ADVISORY_BARS::SetBarEnabled(bool it_is_enabled, INT32 bar_index)
{
    // An index outside the table is ignored.
    if (bar_index >= 0 && bar_index < BAR_COUNT)
        CueTable[bar_index]->ItIsEnabled = it_is_enabled;
}

void GAME_ADVISORY_BARS::UpdateCues(const PRIMITIVE_TIME &step)
{
    for (COUNTED_REF_TO_<GAME_ROLLING_VISUAL_CUE> &cue : CueTable)
        cue->Update(step.GetSecondCount());
}

void GAME_ADVISORY_BARS::SwapCues(INT32 first_index, INT32 second_index)
{
    // These references name the cue objects, not the table places, so they stay right after the
    // table entries are exchanged below. Swapping the origins first and the entries afterwards
    // leaves each origin at its old place: a cue moved from place 0 to place 1 takes over the
    // origin of place 1.
    GAME_ROLLING_VISUAL_CUE &first = *CueTable[first_index];
    GAME_ROLLING_VISUAL_CUE &second = *CueTable[second_index];
    // The places keep their origins, bands and path slots; the contents move.
    std::swap(first.Origin, second.Origin);
    std::swap(first.BackgroundType, second.BackgroundType);
    std::swap(first.PathSlot, second.PathSlot);
    std::swap(CueTable[first_index], CueTable[second_index]);
    // A shown slot is an index into its own player's container, so it keeps its meaning only when
    // both bars belong to the same player.
    std::swap(ShownPathTable[first_index], ShownPathTable[second_index]);
    for (GAME_ROLLING_VISUAL_CUE *cue : {&first, &second})
    {
        cue->HideHighlights();
        // No time is added; the update only lets the cue take in its new place.
        cue->Update(0.0f);
    }
}

// The frame --------------------------------------------------------------------------------------

void GAME_ADVISORY_BARS::Update(const PRIMITIVE_TIME &step, GAME_HUD_PANEL &hud)
{
    // Kept for the helpers below, which reach the panel through this member and not through a
    // parameter.
    Hud = &hud;
    // Both flags start afresh each frame, so each sound plays at most once per Update however many
    // bars are cleared.
    ItHasPlayedSwitch = false;
    ItHasPlayedBack = false;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = TakeChart();
    GAME_JUDOKA_PAIR_STATE *state = chart.GetCurrentState();
    // Without a next state the target is the state itself. Going from A to B, the target changes
    // from A to B when B becomes the next state; on arrival the state changes to B while the
    // target, still B, does not.
    GAME_JUDOKA_PAIR_STATE *target = chart.NextState.Get() != nullptr ? chart.NextState.Get() : state;
    const bool it_has_state_changed = state != LastState.Get();
    bool it_has_target_changed = target != LastTargetState.Get();
    LastState = state;
    // Stored before the bars are handled, because ClearBarAside reads the new target from here.
    LastTargetState = target;
    hud.ClearTimingIntervals();
    if (state != nullptr && state->StateType != HOLDING_STATE_TYPE)
    {
        if (IsNeutralType(state->StateType))
        {
            // The slots are emptied before the offer, which writes the technique of each bar it
            // fills; the other way round the new slots would be wiped.
            if (it_has_target_changed)
                for (INT32 bar = 0; bar < 3; ++bar)
                    hud.SetTechniqueSlot(bar, -1);
            if (it_has_state_changed && state->StateType != KEPT_STATE_TYPE)
                OfferTechniques(*state, target);
            // Tells the next non-neutral state that started cues are only single-step offers, to
            // be replaced by whole paths.
            ItIsNeutral = true;
        }
        else
        {
            const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart.CurrentTransition.Get();
            const PRIMITIVE_TIME duration = transition != nullptr ? transition->Duration : PRIMITIVE_TIME();
            if (it_has_state_changed)
            {
                RebuildPaths(*state, target, true);
                // On arrival the target is often the one already seen last frame, so the flag is
                // forced to let bars that are not started be cleared aside.
                it_has_target_changed = true;
            }
            const GAME_COMBAT *combat = hud.GetCombat();
            for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
            {
                const INT32 player = GetPlayer(bar);
                GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar];
                if (it_has_target_changed && !cue.ItIsStarted)
                    ClearBarAside(player, bar);
                // In a frame without any change a bar is only checked for a player who has given
                // up; nothing is laid out anew.
                if (!it_has_target_changed && !it_has_state_changed)
                {
                    // A player who may not press and gave nothing lets the bar go.
                    const bool it_allows_input =
                        combat == nullptr || combat->GetParameterTable()
                                                 .GetProperty(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed +
                                                              player * GAME_COMBAT_PARAMETER_PlayerStride)
                                                 .GetBoolean();
                    if (!it_allows_input && !chart.PlayerHasEntered[player])
                        ClearBarBack(bar);
                    continue;
                }
                // A new target alone only clears bars aside, which is done above; paths are laid
                // out on a change of state.
                if (!it_has_state_changed)
                    continue;
                // A started cue from an earlier non-neutral state keeps running. After a neutral
                // state the started cue is just an offer and goes on to be replaced by its whole
                // path.
                if (cue.ItIsStarted && !ItIsNeutral)
                    continue;
                hud.SetTechniqueSlot(bar, -1);
                if (!ShowPathOnBar(bar, duration))
                {
                    cue.Clear();
                    hud.SetBarHighlighted(bar, false);
                }
                else
                    MarkBarTechnique(bar);
            }
            // This must come before ItIsNeutral is cleared: in the first frame after a neutral
            // state the flag is still true, so the call returns at once and inputs are matched
            // from the next frame on.
            HandlePlayerInputs();
            ItIsNeutral = false;
        }
    }
    // In the frame of a state change the cues get a default time instead of the step, so that new
    // sequences are not moved on by time that passed before they were shown.
    UpdateCues(it_has_state_changed ? PRIMITIVE_TIME() : step);
}

// Returns the current chart. On the first call, or when the chart instance has been replaced, it
// first drops all that refers to the old chart and makes new path containers. Update calls it
// before anything reads those containers, which are not made in the constructor.
GAME_JUDOKA_PAIR_STATE_CHART &GAME_ADVISORY_BARS::TakeChart()
{
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    if (Chart.Get() == &chart)
        return chart;
    // The links into the old chart go before it may; the technique slots are the HUD's.
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        CueTable[bar]->Clear();
        CueTable[bar]->Reset();
        CueTable[bar]->ItIsStarted = false;
        ShownPathTable[bar] = -1;
    }
    // Forgetting both states makes the new chart's state count as a change in the same Update.
    LastState = nullptr;
    LastTargetState = nullptr;
    for (COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER> &container : PathContainers)
        container = new GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER;
    Chart = &chart;
    return chart;
}

// Refills both players' containers with the technique paths that start at the state. With
// it_updates_started it also lets each cue revise its started flag against the target;
// OfferTechniques passes false because it sets that flag itself.
void GAME_ADVISORY_BARS::RebuildPaths(GAME_JUDOKA_PAIR_STATE &state, GAME_JUDOKA_PAIR_STATE *target,
                                      bool it_updates_started)
{
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    if (state.StateType != KEPT_STATE_TYPE)
    {
        GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *const container_table[2] = {PathContainers[0].Get(),
                                                                           PathContainers[1].Get()};
        for (GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *container : container_table)
            container->Clear();
        GAME_JUDOKA_PAIR_STATE_PATH path;
        state.EnumerateTechniquePaths(container_table, path, true, ItIsLessonMode);
        // Under a transition the dodge is always worth offering.
        if (chart.CurrentTransition.Get() != nullptr)
            for (GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER *container : container_table)
                if (container->GetSpecialPathIndex() >= 0)
                    container->GetPath(container->GetSpecialPathIndex()).SetWeight(1.0f);
        // The old slots index the contents just cleared, so they would now point at unrelated
        // paths.
        for (INT32 &slot : ShownPathTable)
            slot = -1;
    }
    if (!it_updates_started)
        return;
    INT32 last_started = -1;
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        CueTable[bar]->UpdateStarted(target);
        if (CueTable[bar]->ItIsStarted)
            last_started = bar;
    }
    if (last_started >= 0 && ItIsNeutral)
        PathContainers[GetPlayer(last_started)]->GetPathIndexAtTransition(
            CueTable[last_started]->TechniqueIndex);
}

// Picks a path for the bar and reserves it, or returns -1 when none is left. A bar with path slot
// 1 tries the special path first; otherwise the heaviest available path of the nearest band wins.
// Callers that cannot show the path call again, so they rely on a picked path not coming back.
INT32 GAME_ADVISORY_BARS::PickPath(INT32 bar_index)
{
    // Each band falls back on the nearest others.
    static constexpr INT32 BAND_ORDER_TABLE[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar_index];
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER &container = *PathContainers[GetPlayer(bar_index)];
    if (cue.PathSlot == 1 && container.TakeSpecialPath())
        return container.GetSpecialPathIndex();
    // A bar of band 1 looks in band 1, then 2, then 0. The first band with a candidate ends the
    // search, even if a later band holds a heavier path. Equal weights keep the lower slot, since
    // only a greater weight replaces it.
    for (const INT32 band : BAND_ORDER_TABLE[cue.GetBackgroundType()])
    {
        INT32 best_slot = -1;
        for (INT32 slot = 0; slot < container.GetPathCount(); ++slot)
        {
            const REAL32 weight = container.GetPath(slot).GetWeight();
            if (container.IsPathAvailable(slot) && slot != container.GetSpecialPathIndex() &&
                GAME_JUDOKA_PAIR_STATE_TRANSITION::GetDifficultyBand(weight) == band &&
                (best_slot < 0 || weight > container.GetPath(best_slot).GetWeight()))
                best_slot = slot;
        }
        if (best_slot >= 0)
        {
            container.MakeSimilarPathsUnavailable(best_slot);
            return best_slot;
        }
    }
    return -1;
}

// Fills the enabled bars with the first step of one path each. Lower bars choose first, so the
// order of the loop decides who gets a path that several bars could use.
void GAME_ADVISORY_BARS::OfferTechniques(GAME_JUDOKA_PAIR_STATE &state, GAME_JUDOKA_PAIR_STATE *target)
{
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    RebuildPaths(state, target, false);
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
    {
        GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar];
        // Skipped before PickPath, so a disabled bar reserves no path that another could show.
        if (!cue.ItIsEnabled)
            continue;
        const INT32 player = GetPlayer(bar);
        INT32 slot = PickPath(bar);
        cue.Clear();
        if (hud != nullptr)
            hud->SetBarHighlighted(bar, false);
        // A path whose first step cannot be shown is given up and the next one is picked, until
        // one fits or PickPath returns -1.
        while (slot >= 0)
        {
            const GAME_JUDOKA_PAIR_STATE_PATH &path = PathContainers[player]->GetPath(slot);
            GAME_JUDOKA_PAIR_STATE_TRANSITION *first =
                path.GetTransitionCount() > 0 ? path.GetTransition(0) : nullptr;
            if (first != nullptr && cue.ShowSingleTransition(*first, player))
            {
                const GAME_JUDOKA_PAIR_STATE *path_target = GetPathTarget(path);
                cue.ItIsStarted = true;
                // The technique is that of the path's final target, though only the first step is
                // shown. ShowPathOnBar later compares this index with the container's keys to find
                // the same path again.
                cue.TechniqueIndex = path_target != nullptr ? path_target->TechniqueIndex : -1;
                ShownPathTable[bar] = slot;
                if (hud != nullptr)
                    hud->SetTechniqueSlot(bar, cue.TechniqueIndex);
                break;
            }
            slot = PickPath(bar);
        }
    }
}

// Lays a whole path on the bar and returns whether one was accepted. After a false return the cue
// may still hold the last rejected path, which is why Update clears it.
bool GAME_ADVISORY_BARS::ShowPathOnBar(INT32 bar_index, const PRIMITIVE_TIME &duration)
{
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar_index];
    if (!cue.ItIsEnabled)
        return false;
    const INT32 player = GetPlayer(bar_index);
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER &container = *PathContainers[player];
    INT32 slot = -1;
    // A started cue must go on with the technique it has promised. If no key matches, the slot
    // stays -1 and the method returns false without trying another path.
    if (cue.ItIsStarted)
    {
        for (INT32 index = 0; index < container.GetPathCount() && slot < 0; ++index)
            if (container.GetKey(index) == cue.TechniqueIndex)
                slot = index;
    }
    else
        slot = PickPath(bar_index);
    while (slot >= 0)
    {
        const GAME_JUDOKA_PAIR_STATE_PATH &path = container.GetPath(slot);
        // Read before the cue is cleared and refilled, so that a started cue stays started through
        // rejected tries.
        const bool it_was_started = cue.ItIsStarted;
        cue.Clear();
        cue.ShowPath(path, duration);
        cue.ItIsStarted = it_was_started || cue.GetElementCount() > 0;
        ShownPathTable[bar_index] = slot;
        // A path is accepted only if it has elements and either ends in a holding state or has its
        // last input from this bar's player. The loop below also rejects it when another started
        // bar, of either player, already leads to the same target state.
        bool it_is_taken =
            cue.GetElementCount() > 0 && (cue.ItEndsInHoldingState || cue.LastInputPlayerIndex == player);
        for (INT32 other = 0; other < BAR_COUNT && it_is_taken; ++other)
            if (other != bar_index && CueTable[other]->ItIsStarted &&
                CueTable[other]->TargetStateName == cue.TargetStateName &&
                CueTable[other]->GetElementCount() > 0)
                it_is_taken = false;
        if (it_is_taken)
            return true;
        slot = PickPath(bar_index);
    }
    return false;
}

void GAME_ADVISORY_BARS::MarkBarTechnique(INT32 bar_index)
{
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar_index];
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    // ImproviseTechnique calls this before its own test for an empty cue, so an empty one has to
    // be turned away here, with the HUD left as it is.
    if (cue.GetElementCount() == 0)
        return;
    if (hud != nullptr)
        hud->SetBarHighlighted(bar_index, cue.ItIsDodge);
    // The shown path's transitions keep their own difficulty and targets: rewriting them with
    // the bar's band would change how the bout scores the technique.
    if (hud != nullptr)
        hud->SetTechniqueSlot(bar_index, cue.TechniqueIndex);
}

// Takes a bar away when the bout moves to another target. If the target is led by the bar's own
// player, by nobody (-1), or is null, the elements fade and the technique slot stays. If the other
// player leads, say index 1 for a bar of player 0, they explode, the slot is emptied and the
// switch sound plays.
void GAME_ADVISORY_BARS::ClearBarAside(INT32 player_index, INT32 bar_index)
{
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar_index];
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    if (cue.GetElementCount() == 0)
        return;
    const GAME_JUDOKA_PAIR_STATE *target = LastTargetState.Get();
    const INT32 acting_player = target != nullptr ? target->LeadingJudokaIndex : -1;
    if (acting_player == player_index || acting_player == -1)
        cue.FadeOutElements(PRIMITIVE_TIME(FADE_OUT_TIME));
    else
    {
        // The explosion needs the elements, so it comes before the cue is cleared.
        cue.ExplodeElements();
        cue.Clear();
        if (hud != nullptr)
            hud->SetTechniqueSlot(bar_index, -1);
        PlaySoundOnce(true);
    }
    if (hud != nullptr)
        hud->SetBarHighlighted(bar_index, false);
}

void GAME_ADVISORY_BARS::ClearBarBack(INT32 bar_index)
{
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar_index];
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    // Update may call this in frame after frame while the player gives nothing; once the bar is
    // empty, this return keeps the effect and the sound from repeating.
    if (cue.GetElementCount() == 0)
        return;
    cue.ExplodeElementsFading();
    cue.Clear();
    PlaySoundOnce(false);
    if (hud != nullptr)
    {
        hud->SetTechniqueSlot(bar_index, -1);
        hud->SetBarHighlighted(bar_index, false);
    }
}

// Matches each player's pending attempt with one of that player's bars, or improvises a bar for
// it, then marks the cue's first element with a ghost and flashes the bar.
void GAME_ADVISORY_BARS::HandlePlayerInputs()
{
    if (ItIsNeutral)
        return;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_HUD_PANEL *hud = static_cast<GAME_HUD_PANEL *>(Hud.Get());
    for (INT32 player = 0; player < 2; ++player)
    {
        // An input is pending when the chart took the player's attempt at this step.
        const INT32 input = chart.InputCode[player];
        if (input == 0 || input == GAME_JUDOKA_PAIR_STATE_CHART::LATE_INPUT_CODE ||
            !chart.PlayerHasEntered[player])
            continue;
        const GAME_JUDOKA_PAIR_STATE *pending_target = chart.AttemptedTarget[player].Get();
        GAME_JUDOKA_PAIR_STATE_TRANSITION *pending_transition = chart.AttemptedTransition[player].Get();
        INT32 found = -1;
        // Player 1 searches bars 3 to 5; the first match wins.
        for (INT32 bar = player * 3; bar < player * 3 + 3 && found < 0; ++bar)
        {
            GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar];
            const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = cue.GetFirstElement();
            // The bar waits for the input's target, or its first element is the input's step.
            const bool it_waits = cue.IsWaitingForState(pending_target) ||
                                  (first != nullptr && cue.GetElementTransition(0) == pending_transition);
            // An empty bar can still match through the state it waits for, whereas a first element
            // that is already a ghost rules its bar out.
            if (cue.ItIsEnabled && it_waits &&
                (first == nullptr || !first->HasFlag(GAME_ROLLING_VISUAL_CUE::GHOST_BIT)))
                found = bar;
        }
        if (found < 0 && ItAllowsImprovisedTechniques)
            found = ImproviseTechnique(player, pending_transition);
        // Reached with -1 when improvising is not allowed or produced an empty cue; the input then
        // leaves no mark.
        if (found < 0)
            continue;
        CueTable[found]->AddGhostForFirstElement(0.0f);
        if (hud != nullptr)
            hud->FlashBar(found);
    }
}

// Shows a technique that no bar offered. The player's three bars are emptied, the path beginning
// with the entered transition is looked up, and its difficulty chooses the one bar that shows it.
// Returns that bar, or -1 if the cue stays empty.
INT32 GAME_ADVISORY_BARS::ImproviseTechnique(INT32 player_index,
                                             GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    for (INT32 bar = player_index * 3; bar < player_index * 3 + 3; ++bar)
        CueTable[bar]->Clear();
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER &container = *PathContainers[player_index];
    const INT32 slot = container.GetPathIndexAtFirstTransition(transition);
    const GAME_JUDOKA_PAIR_STATE *path_target = GetPathTarget(container.GetPath(slot));
    const INT32 technique = path_target != nullptr ? path_target->TechniqueIndex : -1;
    REAL32 ratio = 1.0f;
    if (technique != -1)
    {
        const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
        const REAL32 resist = table.GetResistForTechniqueForPlayer(technique, player_index);
        // Performing 3 against a resistance of 2 gives 1.5. A resistance of zero gives 1.0 and
        // avoids the division; without a technique the ratio also stays 1.0.
        ratio =
            resist != 0.0f ? table.GetPerformForTechniqueForPlayer(technique, player_index) / resist : 1.0f;
    }
    else
    {
        LogFormat("Error: GAME_COMBAT_TECHNIQUE_TABLE::GetPerformForTechniqueForPlayer()\n");
        LogFormat("Error: GAME_COMBAT_TECHNIQUE_TABLE::GetResistForTechniqueForPlayer()\n");
    }
    const INT32 band = GAME_JUDOKA_PAIR_STATE_TRANSITION::GetDifficultyBand(ratio);
    // Higher bands sit in higher rows: band 2 of player 0 gives bar 0, band 0 of player 1 gives 2
    // - 0 + 3 = bar 5. The clamp keeps the result within the player's own three bars.
    const INT32 bar = 2 - std::clamp(band, 0, 2) + 3 * player_index;
    GAME_ROLLING_VISUAL_CUE &cue = *CueTable[bar];
    cue.Clear();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *current = chart.CurrentTransition.Get();
    cue.ShowPath(container.GetPath(slot), current != nullptr ? current->Duration : PRIMITIVE_TIME());
    ShownPathTable[bar] = slot;
    MarkBarTechnique(bar);
    // The advisor is told before the test for an empty cue, so the event counts even when nothing
    // can be shown.
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(IMPROVISED_TECHNIQUE_EVENT, player_index);
    if (cue.GetElementCount() == 0)
        return -1;
    // The state is already under way when the player improvises, so the cue is moved on by the
    // time spent: 0.4 seconds into the state it starts 0.4 seconds along.
    cue.Update(chart.StateTime.GetSecondCount());
    return bar;
}

void GAME_ADVISORY_BARS::PlaySoundOnce(bool it_is_switch)
{
    // A reference, so that setting it below marks the member itself. It is set before the audio
    // system is looked up, so a frame without audio does not try again.
    bool &it_has_played = it_is_switch ? ItHasPlayedSwitch : ItHasPlayedBack;
    if (it_has_played)
        return;
    it_has_played = true;
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
    {
        const AUDIO_SOUND_REF sound =
            audio->StartSound(PRIMITIVE_NAME(it_is_switch ? "interface_switch" : "interface_back"));
        if (!sound.IsNull())
            sound->SetVolume(SOUND_VOLUME);
    }
}

// Queries -----------------------------------------------------------------------------------------

INT32 GAME_ADVISORY_BARS::GetFirstNonEmptyBar() const
{
    for (INT32 bar = 0; bar < BAR_COUNT; ++bar)
        if (CueTable[bar]->GetElementCount() > 0)
            return bar;
    // INT_MIN cannot be mistaken for a bar index.
    return INT_MIN;
}

// Runs one of the cue's const tests on the first player's bars, 0 to 2, and skips empty ones.
// While ItIsNeutral is set the answer is false even if single-step offers are on display.
bool GAME_ADVISORY_BARS::AnyBarPasses(bool (GAME_ROLLING_VISUAL_CUE::*test)() const) const
{
    if (ItIsNeutral)
        return false;
    for (INT32 bar = 0; bar < 3; ++bar)
        if (CueTable[bar]->GetElementCount() > 0 && (CueTable[bar].Get()->*test)())
            return true;
    return false;
}

bool GAME_ADVISORY_BARS::AnyBarShowsCursor() const
{
    return AnyBarPasses(&GAME_ROLLING_VISUAL_CUE::IsCursorShown);
}

bool GAME_ADVISORY_BARS::AnyBarShowsDodge() const
{
    return AnyBarPasses(&GAME_ROLLING_VISUAL_CUE::IsDodge);
}

bool GAME_ADVISORY_BARS::AnyBarHasSingleElementWithInformationBit5() const
{
    return AnyBarPasses(&GAME_ROLLING_VISUAL_CUE::HasSingleElementWithInformationBit5);
}

bool GAME_ADVISORY_BARS::AnyBarHasSingleElementWithInformationBit6() const
{
    return AnyBarPasses(&GAME_ROLLING_VISUAL_CUE::HasSingleElementWithInformationBit6);
}

bool GAME_ADVISORY_BARS::AnyBarLastElementHasInformationBit11() const
{
    return AnyBarPasses(&GAME_ROLLING_VISUAL_CUE::LastElementHasInformationBit11);
}

// Has its own loop because the level is an extra argument that the tests taken by AnyBarPasses
// have no room for. The level must match exactly, and a bar without a first transition is passed
// over.
bool GAME_ADVISORY_BARS::AnyBarFirstElementHasLevel(INT32 level) const
{
    if (ItIsNeutral)
        return false;
    for (INT32 bar = 0; bar < 3; ++bar)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = CueTable[bar]->GetElementTransition(0);
        if (transition != nullptr && transition->DifficultyLevel == level)
            return true;
    }
    return false;
}
