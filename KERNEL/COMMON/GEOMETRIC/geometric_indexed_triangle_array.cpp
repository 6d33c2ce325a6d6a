/*
 * Registers the triangle array with the meta type system, so that it is known there as a
 * collection of indexed triangles.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_array_type_of_.h"

META_DEFINE_CLASS_BUILDER(GEOMETRIC_INDEXED_TRIANGLE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY,
                                              MATH_ARRAY_TYPE_OF_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY>>)

void GEOMETRIC_INDEXED_TRIANGLE_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The element type is the triangle's own meta type, so its attributes describe the items here
    // too.
    DefineGeometricArrayMetaType(
        type, "GEOMETRIC_INDEXED_TRIANGLE_ARRAY", sizeof(GEOMETRIC_INDEXED_TRIANGLE_ARRAY),
        GEOMETRIC_INDEXED_TRIANGLE::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}
