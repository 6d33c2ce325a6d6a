/*
 * Runs the explanation screens shown over a bout. Each Update reads the buttons first, then either
 * waits for the event table to report a pending explanation or runs the one on screen, with
 * ItIsWaiting telling the two apart. The event table supplies screen names, the HUD builds them,
 * and the time-step manager is paused while the player reads. Update does nothing until Attach has
 * given the event table a combat.
 */
#include "COMMON/PRESENTATION/game_turn_based_manager.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_time_step_manager.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_advisory_bars.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

META_DEFINE_CLASS_BUILDER(GAME_TURN_BASED_MANAGER)

void GAME_TURN_BASED_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TURN_BASED_MANAGER", sizeof(GAME_TURN_BASED_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::IsHudHidden() const
{
    return GAME_HUD_PANEL::HasInstance() && GAME_HUD_PANEL::GetInstance().IsHidden();
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::IsPerfectShown(INT32 player_index) const
{
    return GAME_HUD_PANEL::HasInstance() && GAME_HUD_PANEL::GetInstance().IsPerfectShown(player_index);
}

namespace
{
// The HUD's advisory bars, null without a HUD.
const GAME_ADVISORY_BARS *FindAdvisoryBars()
{
    return GAME_HUD_PANEL::HasInstance() ? &GAME_HUD_PANEL::GetInstance().GetAdvisoryBars() : nullptr;
}

// The bars' query, false without a HUD.
bool AskBars(bool (GAME_ADVISORY_BARS::*query)() const)
{
    const GAME_ADVISORY_BARS *bars = FindAdvisoryBars();
    return bars != nullptr && (bars->*query)();
}
} // namespace

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AreBarsNeutral() const
{
    const GAME_ADVISORY_BARS *bars = FindAdvisoryBars();
    // Without a HUD the answer is true, unlike the other bar queries, which AskBars answers with
    // false.
    return bars == nullptr || bars->IsNeutral();
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarShowsCursor() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarShowsCursor);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarShowsDodge() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarShowsDodge);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarLastElementHasInformationBit11() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarLastElementHasInformationBit11);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarFirstElementIsEasy() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarFirstElementIsEasy);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarFirstElementIsMedium() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarFirstElementIsMedium);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarFirstElementIsHard() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarFirstElementIsHard);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarHasSingleElementWithInformationBit5() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarHasSingleElementWithInformationBit5);
}

bool GAME_TURN_BASED_MANAGER::SCREEN_VIEW::AnyBarHasSingleElementWithInformationBit6() const
{
    return AskBars(&GAME_ADVISORY_BARS::AnyBarHasSingleElementWithInformationBit6);
}

GAME_TURN_BASED_MANAGER::GAME_TURN_BASED_MANAGER()
    : ExplanationTimer(0.0f), BoutTimeStep(nullptr), Hud(nullptr), ItIsWaiting(true),
      ItIsExplanationHeld(false), ReplayIndex(0), MissingScreenCount(0)
{
}

GAME_TURN_BASED_MANAGER::~GAME_TURN_BASED_MANAGER()
{
    // After an explicit Detach the combat is null, so the HUD is not unloaded a second time.
    if (Events.GetCombat() != nullptr)
        Detach();
}

void GAME_TURN_BASED_MANAGER::Attach(GAME_COMBAT &combat)
{
    // Only a HUD set before Attach is loaded here.
    if (Hud != nullptr)
        Hud->Load();
    // A time-step manager that was set beforehand wins over the application's. Detach clears the
    // pointer, so a later Attach looks it up again unless one is set anew.
    if (BoutTimeStep == nullptr)
        if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
            BoutTimeStep = &application->GetTimeStepManager();
    Events.Attach(&combat, combat.GetPairStateChart(), &Screen);
    ItIsWaiting = true;
    History.clear();
    ReplayIndex = 0;
}

void GAME_TURN_BASED_MANAGER::Detach()
{
    // This must come before the pointer is cleared, because SetBoutPaused does nothing without a
    // time-step manager and the bout would stay paused.
    SetBoutPaused(false);
    BoutTimeStep = nullptr;
    if (Hud != nullptr)
        Hud->Unload();
    Events.Detach();
    ItIsWaiting = true;
}

void GAME_TURN_BASED_MANAGER::SetBoutPaused(bool it_is_paused)
{
    if (BoutTimeStep != nullptr)
        BoutTimeStep->ItIsPaused = it_is_paused;
}

void GAME_TURN_BASED_MANAGER::NotifyClose()
{
    if (GAME_COMBAT *combat = Events.GetCombat())
        combat->OnModeEvent(1, false);
}

void GAME_TURN_BASED_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    if (Events.GetCombat() == nullptr)
        return;
    // Input comes first so that a close takes effect in the same step: CloseExplanation only hides
    // the HUD, and the IsShown test below then ends the explanation and lifts the pause.
    HandleInput(step);
    if (ItIsWaiting)
    {
        if (Events.IsExplanationPending())
            StartExplanation();
        return;
    }
    // The pause is set once, when the timer drops below zero; the negative value then keeps this
    // block from running again. With steps of 0.25 the timer goes 0.6, 0.35, 0.1, -0.15, and the
    // fourth value pauses the bout.
    if (Events.IsTimed() && ExplanationTimer >= 0.0f)
    {
        ExplanationTimer -= step.GetSecondCount();
        if (ExplanationTimer < 0.0f)
            SetBoutPaused(true);
    }
    // A held explanation outlasts a change of state and ends only when its screen is gone. The
    // null test must stand before IsShown.
    if ((!ItIsExplanationHeld && Events.GetCurrentState() != Events.GetRememberedState()) || Hud == nullptr ||
        !Hud->IsShown())
        EndExplanation();
}

bool GAME_TURN_BASED_MANAGER::ChoosePanel(const PRIMITIVE_TEXT &name)
{
    if (Hud == nullptr || !Hud->HasScreen(name))
    {
        WARN_FORMAT("the turn-based screen \"%s\" is missing", name.GetCharacters());
        ++MissingScreenCount;
        NotifyClose();
        return false;
    }
    // Accepted names enter the history before they are shown; ShowNextScreen replays them from
    // there.
    History.push_back({name, Events.IsHeld()});
    return true;
}

bool GAME_TURN_BASED_MANAGER::ChooseNextPanel(PRIMITIVE_TEXT &name)
{
    // A refused name is reported by ChoosePanel and the next one is tried. The name is meant for
    // use only when true is returned.
    while (Events.SelectScreen(name))
        if (ChoosePanel(name))
            return true;
    return false;
}

void GAME_TURN_BASED_MANAGER::StartExplanation()
{
    Events.ResetForExplanation();
    PRIMITIVE_TEXT name;
    if (!ChooseNextPanel(name))
    {
        // Nothing to show: the bout goes on as it was.
        Events.EndExplanation(false);
        return;
    }
    // Hud cannot be null from here on, since ChoosePanel accepts no name without one.
    ItIsExplanationHeld = Events.IsHeld();
    if (const GAME_JUDOKA_PAIR_STATE_CHART *chart = Events.GetCombat()->GetPairStateChart())
        for (INT32 player = 0; player < 2; ++player)
            if (chart->InputCode[player] != 0)
                Hud->SetLastPlayerAction(player, chart->InputCode[player]);
    ItIsWaiting = false;
    // The restart is refused only to an explanation that is timed and not held, the same case in
    // which HandleInput ignores the close button.
    Hud->ShowPanel(name, !Events.IsTimed() || Events.IsHeld());
    if (!Hud->IsShown())
        Hud->SetShown(true);
    if (Events.IsTimed())
        ExplanationTimer = EXPLANATION_DELAY_SECONDS;
    else
        SetBoutPaused(true);
}

void GAME_TURN_BASED_MANAGER::HandleInput(const PRIMITIVE_TIME &step)
{
    GAME_COMBAT *combat = Events.GetCombat();
    if (ItIsWaiting || combat == nullptr)
        return;
    if (combat->IsButtonJustPressed(0, CLOSE_BUTTON) && (!Events.IsTimed() || ItIsExplanationHeld))
    {
        CloseExplanation();
        return;
    }
    if (combat->IsButtonJustPressed(0, NEXT_BUTTON))
        ShowNextScreen();
    if (Hud != nullptr)
        Hud->UpdateBlinking(step);
}

void GAME_TURN_BASED_MANAGER::ShowNextScreen()
{
    if (Hud == nullptr)
        return;
    // The next screen is sought in three places: the name given by the shown screen, then the
    // event table, then the history. A named screen that turns out to be missing leaves the
    // current one up.
    PRIMITIVE_TEXT name = Hud->GetNextPanelName();
    if (name.GetCharacterCount() > 0)
    {
        if (!ChoosePanel(name))
            return;
    }
    else if (!ChooseNextPanel(name))
    {
        if (History.empty())
            return;
        // The replay walks the history in a circle: with three entries, indices 0, 1, 2, 3 show
        // entries 0, 1, 2, 0. It bypasses ChoosePanel, so replayed screens are not added again.
        name = History[ReplayIndex % History.size()].Name;
        ++ReplayIndex;
    }
    Hud->Reset();
    Hud->ShowPanel(name, !Events.IsTimed() || ItIsExplanationHeld);
}

void GAME_TURN_BASED_MANAGER::CloseExplanation()
{
    if (Hud != nullptr)
    {
        // ItIsWaiting and the pause are left alone here; Update sees the hidden HUD and calls
        // EndExplanation for them.
        Hud->Reset();
        Hud->SetShown(false);
    }
    NotifyClose();
}

void GAME_TURN_BASED_MANAGER::EndExplanation()
{
    ItIsWaiting = true;
    SetBoutPaused(false);
    if (Hud != nullptr)
    {
        Hud->Reset();
        Hud->SetShown(false);
    }
    NotifyClose();
    Events.EndExplanation(ItIsExplanationHeld);
}
