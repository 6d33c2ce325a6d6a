#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The two areas of the tatami on the ground plane: the outer area, -6 to 6 metres on x and z,
// and the inner area, -5 to 5. Each is a rectangle whose 2D x and y are the world x and z;
// positions are world positions of which only x and z count.
class GAME_DOJO_CONFIGURATION : public META_OBJECT
{
public:
    // The distance counted along a direction that never meets a border line.
    static constexpr REAL32 UNREACHED_DISTANCE = 10000000.0f;
    // The margin by which IsInsideOuterAreaWithMargin shrinks the outer area on every side.
    static constexpr REAL32 OUTER_AREA_MARGIN = 1.0f;

    // The default areas, not empty.
    GAME_DOJO_CONFIGURATION();

    // Tells whether the position lies in the outer area, borders included.
    bool IsInsideOuterArea(const MATH_VECTOR_3 &position) const;
    // Clamps the position's x and z into the outer area.
    void ClampToOuterArea(MATH_VECTOR_3 &position) const;
    // Tells whether the position lies in the outer area shrunk by 1.0 on every side.
    bool IsInsideOuterAreaWithMargin(const MATH_VECTOR_3 &position) const;
    // Tells whether the square of half-side margin around the position reaches beyond the inner
    // area on any side.
    bool IsOutsideInnerArea(const MATH_VECTOR_3 &position, REAL32 margin) const;
    // Returns the distance from the position to the outer area's border along the direction:
    // the nearer of the border lines in x and in z ahead of it, a line the direction runs
    // along (|cos| or |sin| of its angle at most 0.0001) counting 10000000.
    REAL32 GetDistanceToOuterBorder(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &direction) const;

    // Returns the outer area.
    const GEOMETRIC_RECTANGLE &GetOuterArea() const { return OuterArea; }
    // Returns the inner area.
    const GEOMETRIC_RECTANGLE &GetInnerArea() const { return InnerArea; }

    META_DECLARE_CLASS()

private:
    // Tells whether x and z lie between the bounds shrunk by the margin, borders included.
    static bool IsInside(const GEOMETRIC_RECTANGLE &area, const MATH_VECTOR_3 &position, REAL32 margin);

    GEOMETRIC_RECTANGLE OuterArea;
    GEOMETRIC_RECTANGLE InnerArea;
};

// Returns the interned name "DOJO_" followed by the number in decimal: the dojo menu's label of
// dojo n.
PRIMITIVE_NAME GetDojoLabel(INT32 dojo_index);
