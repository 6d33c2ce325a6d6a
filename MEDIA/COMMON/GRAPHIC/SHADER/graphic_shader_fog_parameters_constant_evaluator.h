#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The fog parameters by FogParameter: 1 the distance fog (scale, bias and the end percentage of
// the static ZStart, ZEnd and PercentageAtZEnd), 2 and 3 the height fog above and below (scale
// and bias of the configured ranges), 4 the static Color over 255 with alpha 1; null otherwise.
// A coordinate c maps to c * x + y: 0 at a range's start, 1 at its end.
class GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The selectors.
    enum PARAMETER : UINT32
    {
        PARAMETER_Distance = 1,
        PARAMETER_HeightAbove = 2,
        PARAMETER_HeightBelow = 3,
        PARAMETER_Color = 4
    };

    UINT32 FogParameter;
    // The last result.
    MATH_VECTOR_4 Result;

    // Where the distance fog starts, 50.
    static REAL32 ZStart;
    // Where the distance fog ends, 350.
    static REAL32 ZEnd;
    // The fog percentage at ZEnd, 40.
    static REAL32 PercentageAtZEnd;
    // The fog colour, 0 to 255 a component, (255, 0, 0).
    static MATH_VECTOR_3 Color;

    // Kind 1, selector 0 (no value).
    GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR();
    // Kind 1, the selector.
    explicit GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(UINT32 fog_parameter);
    ~GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR() override = default;

    // Equal to another fog evaluator of the same selector.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Makes the four configuration watchers on first use, then computes the selected parameter.
    const MATH_VECTOR_4 *GetVector4() override;

    // Releases the configuration watchers; the next evaluation makes them anew with the
    // configuration of that time. Run at shutdown.
    static void ReleaseConfigurationWatchers();

    GRAPHIC_DECLARE_CLASS()
    // Registers FogParameter, persistent, then the static ZStart, ZEnd, PercentageAtZEnd and
    // Color.
    static void RegisterMetaMembers(META_TYPE &type);
};
