#pragma once

#include "COMMON/EXECUTION/TEST/game_referee_test_support.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"

// A test of a bout of 240 seconds with a referee and a pair-state chart in a neutral "HOLDING"
// (type 4), on the HUD view and services the test gives. COMBAT is a GAME_COMBAT made from the
// view, the services, the dojo and the pair, with a GetName() that answers its state's name.
template <class COMBAT> class GAME_COMBAT_BOUT_TEST : public INFORMATION_TEST
{
protected:
    // Makes the chart, the dojo, the pair, the referee and the bout, in the level; the test starts
    // it.
    void MakeBout(GAME_HUD_VIEW &hud, GAME_MODE_SERVICES &services, GAME_LEVEL &level)
    {
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        Chart = &GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        Holding = &Chart->FindOrAddState(PRIMITIVE_NAME("HOLDING"));
        Holding->SetStateType(4);
        Dojo = new GAME_DOJO;
        Pair = new GAME_JUDOKA_PAIR(nullptr, nullptr);
        Referee = new QUIET_REFEREE;
        Combat = new COMBAT(hud, services, Dojo.Get(), Pair.Get());
        Combat->SetPairStateChart(Chart);
        Combat->SetReferee(Referee.Get());
        Combat->SetLevel(&level);
        level.SetCurrentCombat(Combat.Get());
        BoutLevel = &level;
    }
    // Takes the stopped bout out of its level and releases it with its chart, pair, referee and
    // dojo.
    void ReleaseBout()
    {
        BoutLevel->SetCurrentCombat(nullptr);
        Combat = nullptr;
        GAME_JUDOKA_PAIR_STATE_CHART::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Pair = nullptr;
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        Referee = nullptr;
        Dojo = nullptr;
    }

    void SetPercentage(REAL32 value)
    {
        Combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).SetReal(value);
    }
    void Step(REAL32 seconds = 0.1f) { Combat->Update(PRIMITIVE_TIME(seconds)); }
    // Steps until the bout is in the named state or the steps run out.
    bool StepUntil(const char *name, INT32 step_count = 200, REAL32 seconds = 0.1f)
    {
        for (INT32 index = 0; index < step_count && Combat->GetName() != name; ++index)
            Step(seconds);
        return Combat->GetName() == name;
    }

    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
    GAME_JUDOKA_PAIR_STATE_CHART *Chart = nullptr;
    GAME_JUDOKA_PAIR_STATE *Holding = nullptr;
    COUNTED_REF_TO_<GAME_DOJO> Dojo;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> Pair;
    COUNTED_REF_TO_<QUIET_REFEREE> Referee;
    COUNTED_REF_TO_<COMBAT> Combat;

private:
    GAME_LEVEL *BoutLevel = nullptr;
};
