#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class GEOMETRIC_ORIENTED_RECTANGLE;
class GEOMETRIC_SEGMENT;
class GEOMETRIC_TRIANGLE;
class MATH_VECTOR_3;

// Squared distances between points, segments, oriented rectangles and triangles. Each answers
// the smallest squared distance and, through out parameters that may be null, the parameters
// of a pair of closest points: r along a segment, s and t over a rectangle or a triangle.

// Point against segment.
REAL32 GetPointSegmentSquareDistance(const MATH_VECTOR_3 &point, const GEOMETRIC_SEGMENT &segment, REAL32 *r);
// Segment against segment.
REAL32 GetSegmentSegmentSquareDistance(const GEOMETRIC_SEGMENT &first, const GEOMETRIC_SEGMENT &second,
                                       REAL32 *first_r, REAL32 *second_r);
// Point against oriented rectangle, its two edges clamped independently.
REAL32 GetPointRectangleSquareDistance(const MATH_VECTOR_3 &point,
                                       const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *s, REAL32 *t);
// Segment against oriented rectangle.
REAL32 GetSegmentRectangleSquareDistance(const GEOMETRIC_SEGMENT &segment,
                                         const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *r, REAL32 *s,
                                         REAL32 *t);
// Point against triangle; a degenerate triangle whose solution falls inside gives 3.4028235e38.
REAL32 GetPointTriangleSquareDistance(const MATH_VECTOR_3 &point, const GEOMETRIC_TRIANGLE &triangle,
                                      REAL32 *s, REAL32 *t);
// Segment against triangle.
REAL32 GetSegmentTriangleSquareDistance(const GEOMETRIC_SEGMENT &segment, const GEOMETRIC_TRIANGLE &triangle,
                                        REAL32 *r, REAL32 *s, REAL32 *t);
// Triangle against oriented rectangle, the smallest over the edges of each against the other.
REAL32 GetTriangleRectangleSquareDistance(const GEOMETRIC_TRIANGLE &triangle,
                                          const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *triangle_s,
                                          REAL32 *triangle_t, REAL32 *rectangle_s, REAL32 *rectangle_t);
