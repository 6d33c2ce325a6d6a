/*
 * Intersects two rectangles by their bounds and registers the type on top of its range base.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_range_of_.h"

#include <algorithm>

bool GEOMETRIC_RECTANGLE::GetIntersection(GEOMETRIC_RECTANGLE &result, const GEOMETRIC_RECTANGLE &other) const
{
    // Strict comparisons on both axes reject a shared edge or corner.
    if (!(other.Maximum.X > Minimum.X && Maximum.X > other.Minimum.X && other.Maximum.Y > Minimum.Y &&
          Maximum.Y > other.Minimum.Y))
        return false;
    result.ItIsEmpty = false;
    // The larger minimum and the smaller maximum bound the overlap: (0,0)-(4,4) and (3,1)-(6,2)
    // give (3,1)-(4,2). The result may be either input.
    result.Minimum =
        MATH_VECTOR_2(std::max(Minimum.X, other.Minimum.X), std::max(Minimum.Y, other.Minimum.Y));
    result.Maximum =
        MATH_VECTOR_2(std::min(Maximum.X, other.Maximum.X), std::min(Maximum.Y, other.Maximum.Y));
    return true;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_RECTANGLE)

void GEOMETRIC_RECTANGLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_RECTANGLE", sizeof(GEOMETRIC_RECTANGLE),
                        GetStaticMetaTypeOf<MATH_RANGE_OF_<MATH_VECTOR_2>>());
    type.SetItIsSimple(true);
    type.SetItIsObject(false);
}
