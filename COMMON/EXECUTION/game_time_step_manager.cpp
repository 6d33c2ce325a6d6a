/*
 * Converts the duration of a frame into the time the game advances, and keeps the result for later
 * readers. ComputeGameStep picks the speed factor and limits the frame, then ComputeStep applies
 * pausing first and scaling second.
 */
#include "COMMON/EXECUTION/game_time_step_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
const REAL32 SpeedFactorTable[GAME_TIME_STEP_MANAGER::SPEED_COUNT] = {0.5f, 0.6f, 0.75f, 1.0f, 1.2f};
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_TIME_STEP_MANAGER)

void GAME_TIME_STEP_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TIME_STEP_MANAGER", sizeof(GAME_TIME_STEP_MANAGER),
                        META_COUNTED_OBJECT::GetStaticMetaType());
}

GAME_TIME_STEP_MANAGER::GAME_TIME_STEP_MANAGER()
    : ItScales(false), ItIsPaused(false), Factor(0.8f), GameStep(0.0f)
{
}

REAL32 GAME_TIME_STEP_MANAGER::GetSpeedFactor(INT32 speed_index)
{
    // An index the table lacks leaves the speed as it is.
    if (speed_index < 0 || speed_index >= SPEED_COUNT)
        return 1.0f;
    return SpeedFactorTable[speed_index];
}

const PRIMITIVE_TIME &GAME_TIME_STEP_MANAGER::ComputeStep(const PRIMITIVE_TIME &frame_step)
{
    if (ItIsPaused)
        GameStep = PRIMITIVE_TIME(0.0f);
    else if (ItScales)
        GameStep = PRIMITIVE_TIME(frame_step.GetSecondCount() * Factor);
    else
        GameStep = frame_step;
    return GameStep;
}

const PRIMITIVE_TIME &GAME_TIME_STEP_MANAGER::ComputeGameStep(const PRIMITIVE_TIME &frame_step,
                                                              INT32 speed_index)
{
    // The factor is stored even while paused or not scaling, but it affects the step only when
    // ItScales is set. The limit applies before scaling: a frame of 0.5 seconds is cut to 0.4, and
    // speed index 1 makes it 0.24.
    Factor = GetSpeedFactor(speed_index);
    REAL32 second_count = frame_step.GetSecondCount();
    if (second_count > MAXIMUM_FRAME_STEP)
        second_count = MAXIMUM_FRAME_STEP;
    return ComputeStep(PRIMITIVE_TIME(second_count));
}
