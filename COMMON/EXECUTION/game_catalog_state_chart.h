#pragma once

#include "COMMON/EXECUTION/game_load_save_state_chart.h"

// The load that a missing save, an unformatted device or possibly corrupted data end quietly:
// finished, not failed, without a message.
class GAME_CATALOG_STATE_CHART : public GAME_LOAD_SAVE_STATE_CHART
{
public:
    // The chart of the volume; NO_VALUE chooses one.
    explicit GAME_CATALOG_STATE_CHART(INT32 volume_index = NO_VALUE);
    // Finalizes the chart while its own states are current.
    ~GAME_CATALOG_STATE_CHART() override;

    // Finished on entry.
    REACTIVE_STATE NOT_FORMATTED_STATE(REACTIVE_BASE_EVENT &event) override;
    REACTIVE_STATE DATA_MAYBE_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event) override;
    REACTIVE_STATE NO_DATA_STATE(REACTIVE_BASE_EVENT &event) override;

    META_DECLARE_CLASS()
};
