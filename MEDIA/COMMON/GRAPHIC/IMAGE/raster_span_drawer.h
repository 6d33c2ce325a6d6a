#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// Fills shapes row by row: each row's span of pixel columns goes to DrawSpan, which hands every
// pixel to DrawPixel with the three weights of the triangle's vertices interpolated at its
// centre. A drawer derives from it and draws the pixels.
class RASTER_SPAN_DRAWER
{
public:
    virtual ~RASTER_SPAN_DRAWER() = default;
    // Hands every column from first to last of the row to DrawPixel, at x = column + 0.5, with
    // the weights interpolated between the span ends (halfway when the ends are equal).
    virtual void DrawSpan(INT32 first_column, INT32 last_column, INT32 row, REAL32 left_x, REAL32 right_x,
                          const MATH_VECTOR_3 &left_weights, const MATH_VECTOR_3 &right_weights);
    // Draws one pixel; the base draws nothing.
    virtual void DrawPixel(INT32 column, INT32 row, REAL32 x, const MATH_VECTOR_3 &weights);

    // Fills the triangle: vertices weigh (1, 0, 0), (0, 1, 0) and (0, 0, 1); every row whose
    // centre lies in the triangle's upper or lower part and in the clip rectangle gets the
    // columns whose centres lie in the span between the edges, clipped to the rectangle.
    void FillTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                      const MATH_VECTOR_2 &vertex2, const MATH_VECTOR_2 &clip_minimum,
                      const MATH_VECTOR_2 &clip_maximum);
    // Fills the disc row by row, from the first whole row inside it and the clip rectangle to the
    // last; each span from ceil(left) to floor(right) with the weights (1, 0, 0) at both ends.
    void FillDisc(const MATH_VECTOR_2 &center, REAL32 radius, const MATH_VECTOR_2 &clip_minimum,
                  const MATH_VECTOR_2 &clip_maximum);

private:
    // Fills the rows of the part of the triangle between the two edges, each edge from its top
    // point to its bottom point with the weights of both.
    void FillPart(const MATH_VECTOR_2 &first_top, const MATH_VECTOR_2 &first_bottom,
                  const MATH_VECTOR_3 &first_top_weights, const MATH_VECTOR_3 &first_bottom_weights,
                  const MATH_VECTOR_2 &second_top, const MATH_VECTOR_2 &second_bottom,
                  const MATH_VECTOR_3 &second_top_weights, const MATH_VECTOR_3 &second_bottom_weights,
                  const MATH_VECTOR_2 &clip_minimum, const MATH_VECTOR_2 &clip_maximum);
};
