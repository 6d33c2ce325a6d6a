/*
 * Provides a grid mark that starts at a fixed size and can tell whether a world point lies in the
 * box around its cells. The test reads the sizes and the pose anew on each call, so changes to
 * them take effect at once.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_grid.h"

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include <cmath>

VIRTUAL_GRID::VIRTUAL_GRID() : Width(10.0f), Depth(10.0f), Spacing(2.5f)
{
    CheckFirstConstruction(this);
    RepresentationName = PRIMITIVE_NAME("grid");
}

bool VIRTUAL_GRID::Contains(const MATH_VECTOR_3 &point, REAL32 half_height) const
{
    // Each half size is rounded to the nearest whole number of cells. Width 10 with cells of 2.5
    // gives floor(2 + 0.5) = 2 cells, so 5; width 7 gives floor(1.4 + 0.5) = 1 cell, so 2.5 rather
    // than 3.5.
    const REAL32 half_width = std::floor(Width / Spacing * 0.5f + 0.5f) * Spacing;
    const REAL32 half_depth = std::floor(Depth / Spacing * 0.5f + 0.5f) * Spacing;
    const MATH_POSE pose = GetPose();
    MATH_MATRIX_3X3 rotation_matrix;
    pose.Orientation.GetMatrix3x3(rotation_matrix);
    MATH_VECTOR_3 local_point;
    // The transpose of a rotation matrix is its inverse, so this carries the world offset into the
    // grid's frame.
    local_point.SetTransposedProduct(rotation_matrix, point - pose.Position);
    // Points on the border count as inside; a negative half_height contains nothing.
    return -half_width <= local_point.X && local_point.X <= half_width && -half_height <= local_point.Y &&
           local_point.Y <= half_height && -half_depth <= local_point.Z && local_point.Z <= half_depth;
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_GRID)

void VIRTUAL_GRID::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_GRID", sizeof(VIRTUAL_GRID), VIRTUAL_MARK::GetStaticMetaType());
}

void VIRTUAL_GRID::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Width", META_FIELD_OFFSET(VIRTUAL_GRID, Width), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Depth", META_FIELD_OFFSET(VIRTUAL_GRID, Depth), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Spacing", META_FIELD_OFFSET(VIRTUAL_GRID, Spacing), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
