/*
 * Describes the oriented rectangle to the type system as a raw 36-byte value; the offsets 0, 12
 * and 24 must follow the field order.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_ORIENTED_RECTANGLE, 36)

void GEOMETRIC_ORIENTED_RECTANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "FirstEdge", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "SecondEdge", 24, MATH_VECTOR_3::GetStaticMetaType());
}
