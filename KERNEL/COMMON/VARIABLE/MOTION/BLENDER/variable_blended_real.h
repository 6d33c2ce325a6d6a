#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A real that moves linearly from Start to Target over Duration, Elapsed seconds into the
// move. Its value is Target once the move is over, when it has no duration or when both ends
// agree. Reading with settling also folds a finished move into a still one at its target.
class VARIABLE_BLENDED_REAL
{
public:
    REAL32 Start;
    REAL32 Target;
    PRIMITIVE_TIME Elapsed;
    PRIMITIVE_TIME Duration;

    // Still at 0.
    VARIABLE_BLENDED_REAL() : Start(0.0f), Target(0.0f) {}
    // Still at the value.
    explicit VARIABLE_BLENDED_REAL(REAL32 value) : Start(value), Target(value) {}

    // Returns the value, settling a finished move.
    REAL32 GetValue()
    {
        const REAL32 value = PeekValue();
        if (Duration.GetSecondCount() != 0.0f && Start != Target && Elapsed >= Duration)
        {
            Start = Target;
            Elapsed = PRIMITIVE_TIME();
            Duration = PRIMITIVE_TIME();
        }
        return value;
    }
    // Returns the value without settling.
    REAL32 PeekValue() const
    {
        if (Duration.GetSecondCount() == 0.0f || Target == Start || Elapsed >= Duration)
            return Target;
        REAL32 progress = Elapsed.GetSecondCount() / Duration.GetSecondCount();
        progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
        return Start + (Target - Start) * progress;
    }
    // Starts a move from the current value (settling) to the value over the duration.
    void MoveTo(REAL32 value, const PRIMITIVE_TIME &duration)
    {
        Start = GetValue();
        Target = value;
        Elapsed = PRIMITIVE_TIME();
        Duration = duration;
    }
    // Puts both ends at the value: no move.
    void SetValue(REAL32 value)
    {
        Start = value;
        Target = value;
    }
    // Ages the move by the step.
    void Age(const PRIMITIVE_TIME &step) { Elapsed += step; }
};
