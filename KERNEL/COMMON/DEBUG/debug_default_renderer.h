#pragma once

#include "KERNEL/COMMON/DEBUG/debug_renderer.h"

// A renderer that draws nothing: its primitives, squares and solid shapes do nothing, and its
// other shapes end in them.
class DEBUG_DEFAULT_RENDERER : public DEBUG_RENDERER
{
public:
    using DEBUG_RENDERER::DEBUG_RENDERER;

    void DrawIndexedLines(const INT32 *index_array, INT32 index_count, const MATH_VECTOR_3 *point_array,
                          INT32 point_count) override
    {
    }
    void DrawSquare(REAL32 half_size) override {}
    void DrawSolidSphere(REAL32 radius) override {}
    void DrawSolidCapsule(REAL32 radius, REAL32 half_length, INT32 axis_index) override {}
    void DrawSolidCylinder(REAL32 radius, REAL32 half_height, INT32 axis_index) override {}
    void DrawSolidCone(REAL32 first_radius, REAL32 second_radius, REAL32 half_height,
                       INT32 axis_index) override
    {
    }
    void DrawSolidBox(const MATH_VECTOR_3 &half_extents) override {}

    META_DECLARE_CLASS()
};
