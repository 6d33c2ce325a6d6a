#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

// The match scene of one bout, as far as the rules data reach it: its state chart with the
// default and camera-path states, the parameter table that the pair-state graph reads, the
// link to the pair-state chart, the paused flag and the display values (entries 2 and 3 hold
// the duel's score bars, each with its change since the previous step). The match itself (its states,
// fighters, referee, camera and score) grows from this one.
class GAME_COMBAT : public REACTIVE_STATE_CHART
{
public:
    // No chart state yet, every parameter at 0, no pair-state chart.
    GAME_COMBAT();
    // Finalizes the chart while the match's states still answer.
    ~GAME_COMBAT() override;

    // The root state of the match: answers its name and Top.
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    // The opening camera flight: answers its name and DEFAULT_STATE.
    virtual REACTIVE_STATE ANIMATED_CAMERA_PATH_STATE(REACTIVE_BASE_EVENT &event);

    // Returns the parameter table of the pair.
    GAME_COMBAT_PARAMETER_TABLE &GetParameterTable() { return ParameterTable; }
    const GAME_COMBAT_PARAMETER_TABLE &GetParameterTable() const { return ParameterTable; }
    // Returns the pair-state chart, null when unset or gone.
    GAME_JUDOKA_PAIR_STATE_CHART *GetPairStateChart() const { return PairStateChart.Get(); }
    // Links the pair-state chart.
    void SetPairStateChart(GAME_JUDOKA_PAIR_STATE_CHART *chart) { PairStateChart = chart; }

    // The number of display values.
    static constexpr INT32 DISPLAY_VALUE_COUNT = 4;
    // Tells whether the fighters are held still (the mini-games do nothing then).
    bool IsPaused() const { return ItIsPaused; }
    // Holds the fighters still or lets them go.
    void SetPaused(bool it_is_paused) { ItIsPaused = it_is_paused; }
    // Stores the display value of the index and its change from the value it replaces.
    void SetDisplayValue(INT32 index, REAL32 value);
    // Sets the display value of the index and its change to 0.
    void ResetDisplayValue(INT32 index);
    // Returns the display value of the index.
    REAL32 GetDisplayValue(INT32 index) const { return DisplayValueTable[index]; }
    // Returns the change of the display value of the index at its last setting.
    REAL32 GetDisplayValueChange(INT32 index) const { return DisplayValueChangeTable[index]; }

    META_DECLARE_CLASS()

private:
    GAME_COMBAT_PARAMETER_TABLE ParameterTable;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> PairStateChart;
    bool ItIsPaused;
    REAL32 DisplayValueTable[DISPLAY_VALUE_COUNT];
    REAL32 DisplayValueChangeTable[DISPLAY_VALUE_COUNT];
};
