/*
 * Registers the polygon and hands its stream and text forms to the type of its point table, so
 * both follow the format of MATH_POINT_ARRAY.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_point_chain_type_of_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_POLYGON,
    META_CLASS_TYPE_OF_<GEOMETRIC_POLYGON, GEOMETRIC_POINT_CHAIN_TYPE_OF_<GEOMETRIC_POLYGON>>)

void GEOMETRIC_POLYGON::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_POLYGON", sizeof(GEOMETRIC_POLYGON), false);
}

void GEOMETRIC_POLYGON::Serialize(META_STREAM &stream)
{
    // The embedded table goes as its count and items, without an object identity.
    MATH_POINT_ARRAY::GetStaticMetaType()->SerializeAttributes(&PointTable, stream);
}

// The polygon's own type reaches this through GEOMETRIC_POINT_CHAIN_TYPE_OF_, which casts the
// address and calls it.
void GEOMETRIC_POLYGON::ToText(META_TEXT &text, INT32 flags)
{
    MATH_POINT_ARRAY::GetStaticMetaType()->ToText(&PointTable, text, flags);
}
