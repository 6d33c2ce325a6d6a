#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// Fades the fake sun as the top camera turns away from the configured light position:
// (f, f, f, f) with f the light scale amount times the positive part of the dot product of the
// camera's unit axis and the unit light position. Without a top camera the last value stays.
class GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The last result.
    MATH_VECTOR_4 Value;

    // Kind 1, (0, 0, 0, 0).
    GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR() override = default;

    // Equal to any fade-out evaluator.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override
    {
        return HasSameTypeName(other);
    }
    // Makes the watchers on first use, then computes Value.
    const MATH_VECTOR_4 *GetVector4() override;

    // Releases the configuration watchers; the next evaluation makes them anew. Run at shutdown.
    static void ReleaseConfigurationWatchers();

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
