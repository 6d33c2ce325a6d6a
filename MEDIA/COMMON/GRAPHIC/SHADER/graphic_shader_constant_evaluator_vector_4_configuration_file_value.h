#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A vector constant read once from the configuration at its first evaluation: the value at
// ConfigurationPath ((0, 0, 0, 0) when absent) times ComponentScaleAmount, x, y and z then
// normalised when Normalize is set. Later reloads do not change it.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE
    : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    PRIMITIVE_TEXT ConfigurationPath;
    MATH_VECTOR_4 Value;
    REAL32 ComponentScaleAmount;
    bool Normalize;

    // Kind 1, an empty path, (0, 0, 0, 0), scale 1, not normalised, the read pending.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE();
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE() override = default;

    // Equal to another configuration value of the same path and scale.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Reads the configuration the first time, then answers Value.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers ConfigurationPath, Value, ComponentScaleAmount and Normalize, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    bool ItIsReadPending;
};
