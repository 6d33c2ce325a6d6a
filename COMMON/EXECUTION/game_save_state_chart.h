#pragma once

#include "COMMON/EXECUTION/game_load_save_state_chart.h"

// Saves the player's profile into the save file "diza" of a save volume, whole or not at all.
class GAME_SAVE_STATE_CHART : public GAME_LOAD_SAVE_STATE_CHART
{
public:
    // The chart of the volume; NO_VALUE takes the last used one, or 0.
    explicit GAME_SAVE_STATE_CHART(INT32 volume_index = NO_VALUE);
    // Finalizes the chart while its own states are current.
    ~GAME_SAVE_STATE_CHART() override;

    // Opens the volume and the save file for output, checking the room a new save needs.
    REACTIVE_STATE OPEN_STATE(REACTIVE_BASE_EVENT &event) override;
    // Writes the profile's record and checks the written save.
    REACTIVE_STATE ACCESSING_STATE(REACTIVE_BASE_EVENT &event) override;
    // Shows "SaveFailed"; tries again or gives up.
    REACTIVE_STATE DATA_MAYBE_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event) override;
    // Clears the current judoka's career-touched flag and shows "SaveSuccessful" until answered.
    virtual REACTIVE_STATE SAVE_OK_STATE(REACTIVE_BASE_EVENT &event);

    // Returns the blocks of the block size that hold a save: the reserved bytes rounded up.
    static INT32 GetNeededBlockCount(INT32 block_size);

    META_DECLARE_CLASS()
};
