#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"

#include <algorithm>

bool GEOMETRIC_RECTANGLE::GetIntersection(GEOMETRIC_RECTANGLE &result, const GEOMETRIC_RECTANGLE &other) const
{
    if (!(other.Maximum.X > Minimum.X && Maximum.X > other.Minimum.X && other.Maximum.Y > Minimum.Y &&
          Maximum.Y > other.Minimum.Y))
        return false;
    result.ItIsEmpty = false;
    result.Minimum =
        MATH_VECTOR_2(std::max(Minimum.X, other.Minimum.X), std::max(Minimum.Y, other.Minimum.Y));
    result.Maximum =
        MATH_VECTOR_2(std::min(Maximum.X, other.Maximum.X), std::min(Maximum.Y, other.Maximum.Y));
    return true;
}
