#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

// The match scene of one bout, as far as the rules data reach it: its state chart with the
// default and camera-path states, the parameter table that the pair-state graph reads and the
// link to the pair-state chart. The match itself (its states, fighters, referee, camera and
// score) grows from this one.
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

    META_DECLARE_CLASS()

private:
    GAME_COMBAT_PARAMETER_TABLE ParameterTable;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> PairStateChart;
};
