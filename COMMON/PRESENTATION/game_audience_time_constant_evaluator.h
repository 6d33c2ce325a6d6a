#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The crowd shaders' clock: the audience's time in seconds as (t, t, t, t).
class GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // Kind 1, time 0.
    GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR();
    ~GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR() override = default;

    // Answers the time in all four components.
    const MATH_VECTOR_4 *GetVector4() override;

    // Moves the time on by the seconds.
    void AddTime(REAL32 second_count) { Time += second_count; }
    // Returns the time in seconds.
    REAL32 GetTime() const { return Time; }

    META_DECLARE_CLASS()

private:
    REAL32 Time;
    MATH_VECTOR_4 Result;
};
