/*
 * Registers the segment as a raw 24-byte value with its two end points as attributes at offsets 0
 * and 12.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_SEGMENT, 24)

void GEOMETRIC_SEGMENT::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Target", 12, MATH_VECTOR_3::GetStaticMetaType());
}
