#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The centre of a linked dynamic object's world bounding sphere as (x, y, z, 1); without a
// living object the last result. The link is set by code and never streamed.
class GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    COUNTED_LINK_TO_<SPATIAL_DYNAMIC_OBJECT> DynamicObject;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, no object, the result (0, 0, 0, 1).
    GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR() override = default;

    // Equal to any dynamic-object-position evaluator.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override
    {
        return HasSameTypeName(other);
    }
    // Reads the object's bounding sphere.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the link is set by code.
    static void RegisterMetaMembers(META_TYPE &) {}
};
