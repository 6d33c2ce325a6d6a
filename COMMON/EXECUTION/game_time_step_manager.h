#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// Turns the application's frame step into the game step: scaled by the game-speed factor while a
// bout is fought, zero while paused.
class GAME_TIME_STEP_MANAGER : public META_COUNTED_OBJECT
{
public:
    // The longest frame step the game takes, in seconds.
    static constexpr REAL32 MAXIMUM_FRAME_STEP = 0.4f;
    // The number of game speeds.
    static constexpr INT32 SPEED_COUNT = 5;

    // Not scaling, not paused, factor 0.8, game step 0.
    GAME_TIME_STEP_MANAGER();

    // Returns the factor of the game speed of the index (0.5, 0.6, 0.75, 1.0, 1.2); 1.0 for an
    // index outside the table.
    static REAL32 GetSpeedFactor(INT32 speed_index);
    // Game step := 0 when paused, else the frame step times the factor when scaling, else the
    // frame step; returns it.
    const PRIMITIVE_TIME &ComputeStep(const PRIMITIVE_TIME &frame_step);
    // Sets the factor of the speed index, then ComputeStep of the frame step cut to
    // MAXIMUM_FRAME_STEP.
    const PRIMITIVE_TIME &ComputeGameStep(const PRIMITIVE_TIME &frame_step, INT32 speed_index);
    // Returns the last game step.
    const PRIMITIVE_TIME &GetGameStep() const { return GameStep; }

    bool ItScales;
    bool ItIsPaused;
    REAL32 Factor;

    META_DECLARE_CLASS()

private:
    PRIMITIVE_TIME GameStep;
};
