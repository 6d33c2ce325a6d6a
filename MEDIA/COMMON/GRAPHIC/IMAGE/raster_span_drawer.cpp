/*
 * Turns triangles and discs into horizontal runs of pixel columns. FillTriangle sorts the vertices
 * by Y, cuts the triangle at the middle one and lets FillPart walk the rows of each half; FillDisc
 * finds its rows and spans itself. Both clip first and then call the virtual DrawSpan, whose base
 * version calls DrawPixel per column, so a drawer can hook in at either level. No state is kept
 * between calls. Triangles sample at pixel centres (n + 0.5), while discs pick whole-number rows
 * and columns.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_span_drawer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace
{
// A vertex of the triangle with its weights.
struct WEIGHTED_VERTEX
{
    MATH_VECTOR_2 Position;
    MATH_VECTOR_3 Weights;
};

// The weights interpolated by f from the first to the second.
MATH_VECTOR_3 Interpolate(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second, REAL32 f)
{
    return first + (second - first) * f;
}
} // namespace

void RASTER_SPAN_DRAWER::DrawSpan(INT32 first_column, INT32 last_column, INT32 row, REAL32 left_x,
                                  REAL32 right_x, const MATH_VECTOR_3 &left_weights,
                                  const MATH_VECTOR_3 &right_weights)
{
    for (INT32 column = first_column; column <= last_column; ++column)
    {
        const REAL32 x = REAL32(column) + 0.5f;
        // For a span from 1 to 5, column 2 has its centre at 2.5 and gets f = (2.5 - 1) / 4 =
        // 0.375. The test for equal ends avoids a division by zero.
        const REAL32 f = right_x != left_x ? (x - left_x) / (right_x - left_x) : 0.5f;
        DrawPixel(column, row, x, Interpolate(left_weights, right_weights, f));
    }
}

// Not pure virtual, so a drawer that overrides DrawSpan alone need not supply it.
void RASTER_SPAN_DRAWER::DrawPixel(INT32, INT32, REAL32, const MATH_VECTOR_3 &)
{
}

void RASTER_SPAN_DRAWER::FillTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                                      const MATH_VECTOR_2 &vertex2, const MATH_VECTOR_2 &clip_minimum,
                                      const MATH_VECTOR_2 &clip_maximum)
{
    // Each weight vector marks one argument vertex and travels with it through the sort, so the
    // weights handed on still refer to the caller's vertex order.
    WEIGHTED_VERTEX vertices[3] = {{vertex0, MATH_VECTOR_3(1.0f, 0.0f, 0.0f)},
                                   {vertex1, MATH_VECTOR_3(0.0f, 1.0f, 0.0f)},
                                   {vertex2, MATH_VECTOR_3(0.0f, 0.0f, 1.0f)}};
    // Vertices at the same Y keep their argument order. With Y sorted, a flat top skips the upper
    // part below, a flat bottom skips the lower one, and a triangle of no height draws nothing.
    std::stable_sort(std::begin(vertices), std::end(vertices),
                     [](const WEIGHTED_VERTEX &left, const WEIGHTED_VERTEX &right)
                     { return left.Position.Y < right.Position.Y; });
    const WEIGHTED_VERTEX &top = vertices[0];
    const WEIGHTED_VERTEX &middle = vertices[1];
    const WEIGHTED_VERTEX &bottom = vertices[2];
    // The long edge runs from top to bottom; the parts meet at the middle vertex's row.
    if (middle.Position.Y > top.Position.Y)
        FillPart(top.Position, bottom.Position, top.Weights, bottom.Weights, top.Position, middle.Position,
                 top.Weights, middle.Weights, clip_minimum, clip_maximum);
    // Both tests are strict, so every edge passed to FillPart has a height above zero and its
    // divisions by edge height are defined.
    if (bottom.Position.Y > middle.Position.Y)
        FillPart(top.Position, bottom.Position, top.Weights, bottom.Weights, middle.Position, bottom.Position,
                 middle.Weights, bottom.Weights, clip_minimum, clip_maximum);
}

void RASTER_SPAN_DRAWER::FillPart(const MATH_VECTOR_2 &first_top, const MATH_VECTOR_2 &first_bottom,
                                  const MATH_VECTOR_3 &first_top_weights,
                                  const MATH_VECTOR_3 &first_bottom_weights, const MATH_VECTOR_2 &second_top,
                                  const MATH_VECTOR_2 &second_bottom, const MATH_VECTOR_3 &second_top_weights,
                                  const MATH_VECTOR_3 &second_bottom_weights,
                                  const MATH_VECTOR_2 &clip_minimum, const MATH_VECTOR_2 &clip_maximum)
{
    // Starting at the clip edge saves walking the rows above it. The bottom is not clipped here;
    // the loop breaks at the clip maximum instead.
    const REAL32 part_top = std::max(second_top.Y, clip_minimum.Y);
    const REAL32 part_bottom = second_bottom.Y;
    // The first row is the one whose centre is at or below part_top: 1.0 gives row 1 (centre 1.5),
    // 0.5 gives row 0. The end is exclusive, so a centre exactly on the middle vertex's Y belongs
    // to the lower part alone and is not drawn twice.
    for (INT32 row = INT32(std::ceil(part_top - 0.5f)); REAL32(row) + 0.5f < part_bottom; ++row)
    {
        const REAL32 y = REAL32(row) + 0.5f;
        if (y < second_top.Y || y < clip_minimum.Y)
            continue;
        if (y > clip_maximum.Y)
            break;
        // Where the row's centre line crosses each edge, as a fraction of the edge.
        const REAL32 first_f = (y - first_top.Y) / (first_bottom.Y - first_top.Y);
        const REAL32 second_f = (y - second_top.Y) / (second_bottom.Y - second_top.Y);
        // Written as a negated range test so that a NaN fraction is skipped too.
        if (!(first_f >= 0.0f && first_f <= 1.0f && second_f >= 0.0f && second_f <= 1.0f))
            continue;
        REAL32 left_x = first_top.X + (first_bottom.X - first_top.X) * first_f;
        REAL32 right_x = second_top.X + (second_bottom.X - second_top.X) * second_f;
        MATH_VECTOR_3 left_weights = Interpolate(first_top_weights, first_bottom_weights, first_f);
        MATH_VECTOR_3 right_weights = Interpolate(second_top_weights, second_bottom_weights, second_f);
        // The middle vertex may lie on either side of the long edge, so the first edge is not
        // always the left one. The weights must change places together with the ends.
        if (right_x < left_x)
        {
            std::swap(left_x, right_x);
            std::swap(left_weights, right_weights);
        }
        // The span's ends clipped, their weights taken along the span.
        const REAL32 clipped_left = std::max(left_x, clip_minimum.X);
        const REAL32 clipped_right = std::min(right_x, clip_maximum.X);
        if (clipped_left > clipped_right)
            continue;
        // The width is that of the unclipped span, because the weights belong to its ends. For a
        // span from 0 to 10 clipped at 2, the left weights are taken at 2 / 10 = 0.2 of the way. A
        // span of no width keeps its end weights instead of dividing by zero.
        const REAL32 width = right_x - left_x;
        const MATH_VECTOR_3 clipped_left_weights =
            width > 0.0f ? Interpolate(left_weights, right_weights, (clipped_left - left_x) / width)
                         : left_weights;
        const MATH_VECTOR_3 clipped_right_weights =
            width > 0.0f ? Interpolate(left_weights, right_weights, (clipped_right - left_x) / width)
                         : right_weights;
        // The columns whose centres lie in [left, right).
        const INT32 first_column = INT32(std::ceil(clipped_left - 0.5f));
        // A span from 1.2 to 4.5 gives columns 1 to 3: ceil(0.7) = 1 and ceil(4.0) - 1 = 3. Column
        // 4, centred on 4.5, falls to a span that starts there, so triangles sharing an edge
        // neither overlap nor leave a gap.
        const INT32 last_column = INT32(std::ceil(clipped_right - 0.5f)) - 1;
        if (first_column <= last_column)
            DrawSpan(first_column, last_column, row, clipped_left, clipped_right, clipped_left_weights,
                     clipped_right_weights);
    }
}

void RASTER_SPAN_DRAWER::FillDisc(const MATH_VECTOR_2 &center, REAL32 radius,
                                  const MATH_VECTOR_2 &clip_minimum, const MATH_VECTOR_2 &clip_maximum)
{
    // Refuses a NaN radius as well as a negative one; zero goes on and can draw a single pixel
    // when the centre has whole coordinates.
    if (!(radius >= 0.0f))
        return;
    const REAL32 top = std::max(center.Y - radius, clip_minimum.Y);
    const REAL32 bottom = std::min(center.Y + radius, clip_maximum.Y);
    const MATH_VECTOR_3 weights(1.0f, 0.0f, 0.0f);
    for (INT32 row = INT32(std::ceil(top)); REAL32(row) <= bottom; ++row)
    {
        // The clamp keeps rounding from pushing f past 1 and the square root below from getting a
        // negative number. With radius 5 and a row 3 below the centre, f = 0.6 and half_width =
        // 0.8 * 5 = 4.
        const REAL32 f = radius > 0.0f ? std::clamp((REAL32(row) - center.Y) / radius, -1.0f, 1.0f) : 0.0f;
        const REAL32 half_width = std::sqrt(1.0f - f * f) * radius;
        const REAL32 left = std::max(center.X - half_width, clip_minimum.X);
        const REAL32 right = std::min(center.X + half_width, clip_maximum.X);
        // A span can miss every whole column: 2.3 to 2.8 gives 3 and 2, and nothing is drawn.
        // Equal weights at both ends make DrawSpan's interpolation yield (1, 0, 0) at any x.
        if (left <= right && std::ceil(left) <= std::floor(right))
            DrawSpan(INT32(std::ceil(left)), INT32(std::floor(right)), row, left, right, weights, weights);
    }
}
