/*
 * Describes the box to the type system as a 24-byte raw value, two 12-byte corners at offsets 0
 * and 12.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_BOX, 24)

void GEOMETRIC_BOX::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Minimum", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Maximum", 12, MATH_VECTOR_3::GetStaticMetaType());
}
