/*
 * Answers where a world position lies relative to two rectangles on the ground, and how far it is
 * from the outer border along a direction. Both rectangles are set in the constructor, and the
 * queries only read them. Height plays no part: world z is compared with the rectangles' Y.
 */
#include "COMMON/INFORMATION/game_dojo_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

#include <algorithm>
#include <cmath>

META_DEFINE_NAMED_CLASS(GAME_DOJO_CONFIGURATION, "GAME_DOJO_CONFIGURATION")

GAME_DOJO_CONFIGURATION::GAME_DOJO_CONFIGURATION()
    : OuterArea(MATH_VECTOR_2(-6.0f, -6.0f), MATH_VECTOR_2(6.0f, 6.0f)),
      InnerArea(MATH_VECTOR_2(-5.0f, -5.0f), MATH_VECTOR_2(5.0f, 5.0f))
{
}

bool GAME_DOJO_CONFIGURATION::IsInside(const GEOMETRIC_RECTANGLE &area, const MATH_VECTOR_3 &position,
                                       REAL32 margin)
{
    // A positive margin shrinks the area: with 1.0 the outer area accepts x and z from -5 to 5,
    // both ends included.
    return area.Minimum.X + margin <= position.X && position.X <= area.Maximum.X - margin &&
           area.Minimum.Y + margin <= position.Z && position.Z <= area.Maximum.Y - margin;
}

bool GAME_DOJO_CONFIGURATION::IsInsideOuterArea(const MATH_VECTOR_3 &position) const
{
    return IsInside(OuterArea, position, 0.0f);
}

void GAME_DOJO_CONFIGURATION::ClampToOuterArea(MATH_VECTOR_3 &position) const
{
    position.X = std::clamp(position.X, OuterArea.Minimum.X, OuterArea.Maximum.X);
    position.Z = std::clamp(position.Z, OuterArea.Minimum.Y, OuterArea.Maximum.Y);
}

bool GAME_DOJO_CONFIGURATION::IsInsideOuterAreaWithMargin(const MATH_VECTOR_3 &position) const
{
    return IsInside(OuterArea, position, OUTER_AREA_MARGIN);
}

bool GAME_DOJO_CONFIGURATION::IsOutsideInnerArea(const MATH_VECTOR_3 &position, REAL32 margin) const
{
    // Touching the border does not count: with margin 0.5, x = 4.5 is still within the inner area,
    // while x = 4.6 reaches 5.1 and is outside.
    return position.X + margin > InnerArea.Maximum.X || position.X - margin < InnerArea.Minimum.X ||
           position.Z + margin > InnerArea.Maximum.Y || position.Z - margin < InnerArea.Minimum.Y;
}

REAL32 GAME_DOJO_CONFIGURATION::GetDistanceToOuterBorder(const MATH_VECTOR_3 &position,
                                                         const MATH_VECTOR_3 &direction) const
{
    // Going through the angle makes the direction's length irrelevant; a zero direction gives
    // angle 0 and so measures along positive x.
    const REAL32 angle = std::atan2(direction.Z, direction.X);
    const REAL32 border_x = direction.X >= 0.0f ? OuterArea.Maximum.X : OuterArea.Minimum.X;
    const REAL32 border_z = direction.Z >= 0.0f ? OuterArea.Maximum.Y : OuterArea.Minimum.Y;
    const REAL32 cosine = std::cos(angle);
    const REAL32 sine = std::sin(angle);
    const REAL32 distance_x =
        std::fabs(cosine) > 0.0001f ? std::fabs((border_x - position.X) / cosine) : UNREACHED_DISTANCE;
    const REAL32 distance_z =
        std::fabs(sine) > 0.0001f ? std::fabs((border_z - position.Z) / sine) : UNREACHED_DISTANCE;
    // The nearer line is met first: from x 2, z 1 along (1, 1) the lines are 4 / 0.707 = 5.66 and
    // 5 / 0.707 = 7.07 away, giving 5.66.
    return std::min(distance_x, distance_z);
}

PRIMITIVE_NAME GetDojoLabel(INT32 dojo_index)
{
    PRIMITIVE_TEXT label;
    label.Format("DOJO_%d", dojo_index);
    return PRIMITIVE_NAME(label);
}
