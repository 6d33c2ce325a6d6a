/*
 * Registers the slice as a geometric value and describes its five fields as attributes.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_slice.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_range_of_.h"

META_DEFINE_CLASS_BUILDER(GEOMETRIC_SLICE)

void GEOMETRIC_SLICE::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_SLICE", sizeof(GEOMETRIC_SLICE), true);
}

void GEOMETRIC_SLICE::RegisterMetaMembers(META_TYPE &type)
{
    // The offsets are taken from the class, not written as numbers, because the bool is followed
    // by padding before Center. Each attribute type must match its field, so a field whose type
    // changes needs its line here changed too.
    AddGeometricAttribute(type, "ItIsEmpty", META_FIELD_OFFSET(GEOMETRIC_SLICE, ItIsEmpty),
                          GetStaticMetaTypeOf<bool>());
    AddGeometricAttribute(type, "Center", META_FIELD_OFFSET(GEOMETRIC_SLICE, Center),
                          MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Radius", META_FIELD_OFFSET(GEOMETRIC_SLICE, Radius),
                          GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "Height", META_FIELD_OFFSET(GEOMETRIC_SLICE, Height),
                          GetStaticMetaTypeOf<REAL32>());
    AddGeometricAttribute(type, "AngleRange", META_FIELD_OFFSET(GEOMETRIC_SLICE, AngleRange),
                          GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>());
}
