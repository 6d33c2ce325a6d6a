/*
 * Describes the capsule to the type system as a 28-byte raw value: two 12-byte points, then the
 * radius at offset 24.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_capsule.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_CAPSULE, 28)

void GEOMETRIC_CAPSULE::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Target", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Radius", 24, GetStaticMetaTypeOf<REAL32>());
}
