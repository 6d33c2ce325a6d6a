/*
 * Finds smallest squared distances by minimising a quadratic in the shapes' parameters and keeping
 * those parameters within their limits. The point kernels and the segment-segment kernel are
 * closed forms. A segment against a rectangle or a triangle goes through one shared kernel, which
 * first solves for where the segment's line meets the face's plane and otherwise compares
 * candidates built from the simpler kernels. Triangle against rectangle runs that shared kernel on
 * the edges of both shapes. No state is kept between calls.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_distance.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
void SetOutput(REAL32 *output, REAL32 value)
{
    if (output != nullptr)
        *output = value;
}

// The quadratic a·s² + 2b·s·t + c·t² + 2d·s + 2e·t + f.
REAL32 GetQuadratic(REAL32 a, REAL32 b, REAL32 c, REAL32 d, REAL32 e, REAL32 f, REAL32 s, REAL32 t)
{
    return a * s * s + 2.0f * b * s * t + c * t * t + 2.0f * d * s + 2.0f * e * t + f;
}

// The parameter in [0, 1] that minimises q·x² + 2k·x along one edge: 0 when k >= 0, -k / q
// when -k < q, else 1.
REAL32 GetClampedParameter(REAL32 k, REAL32 q)
{
    if (k >= 0.0f)
        return 0.0f;
    // k is negative here, so passing this test means q > 0 and the division is defined; q = 0
    // falls through to 1. With q = 4, k = -1 gives 0.25 and k = -5 gives 1.
    if (-k < q)
        return -k / q;
    return 1.0f;
}

// One candidate of the composite kernels: its squared distance and its parameters.
struct CANDIDATE
{
    REAL32 SquareDistance;
    REAL32 R;
    REAL32 S;
    REAL32 T;
};

// Keeps the candidate when it is the first or strictly nearer than the best so far.
void KeepNearer(CANDIDATE &best, bool &it_has_best, const CANDIDATE &candidate)
{
    // A tie keeps the earlier candidate, so the order of the calls decides which of several
    // equally near pairs is reported.
    if (!it_has_best || candidate.SquareDistance < best.SquareDistance)
    {
        best = candidate;
        it_has_best = true;
    }
}

// A face of the three-parameter kernels: O + s·E0 + t·E1, a rectangle or a triangle.
struct FACE
{
    MATH_VECTOR_3 Origin;
    MATH_VECTOR_3 FirstEdge;
    MATH_VECTOR_3 SecondEdge;
    // Chooses the domain: s >= 0, t >= 0 and s + t <= 1 for a triangle, s and t each in [0, 1] for
    // a rectangle.
    bool ItIsTriangle;
};

// The segment of an edge, from start to start + edge.
GEOMETRIC_SEGMENT MakeSegment(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &edge)
{
    return {start, start + edge};
}

// The triangle kernel takes corners, so they are rebuilt from the origin and the edges. Both
// kernels measure s along FirstEdge and t along SecondEdge, so the outputs need no conversion.
REAL32 GetPointFaceSquareDistance(const MATH_VECTOR_3 &point, const FACE &face, REAL32 *s, REAL32 *t)
{
    if (face.ItIsTriangle)
    {
        const GEOMETRIC_TRIANGLE triangle = {
            {face.Origin, face.Origin + face.FirstEdge, face.Origin + face.SecondEdge}};
        return GetPointTriangleSquareDistance(point, triangle, s, t);
    }
    const GEOMETRIC_ORIENTED_RECTANGLE rectangle = {face.Origin, face.FirstEdge, face.SecondEdge};
    return GetPointRectangleSquareDistance(point, rectangle, s, t);
}

// The edges of a face by the fixed parameter they keep: which parameter (s or t), its value
// and whether the edge runs along the other parameter or (the triangle's third edge) as
// s = 1 - u, t = u.
enum class EDGE
{
    SZero,
    SOne,
    TZero,
    TOne,
    Diagonal
};

// Runs the segment-segment kernel against one edge of the face, then turns that edge's own
// parameter u into s and t. The two switches must agree on where each edge starts and which way it
// runs: the diagonal starts at Origin + FirstEdge, so u = 0.25 there means s = 0.75, t = 0.25.
CANDIDATE GetSegmentEdgeCandidate(const GEOMETRIC_SEGMENT &segment, const FACE &face, EDGE edge)
{
    GEOMETRIC_SEGMENT edge_segment;
    switch (edge)
    {
    case EDGE::SZero:
        edge_segment = MakeSegment(face.Origin, face.SecondEdge);
        break;
    case EDGE::SOne:
        edge_segment = MakeSegment(face.Origin + face.FirstEdge, face.SecondEdge);
        break;
    case EDGE::TZero:
        edge_segment = MakeSegment(face.Origin, face.FirstEdge);
        break;
    case EDGE::TOne:
        edge_segment = MakeSegment(face.Origin + face.SecondEdge, face.FirstEdge);
        break;
    case EDGE::Diagonal:
        edge_segment = {face.Origin + face.FirstEdge, face.Origin + face.SecondEdge};
        break;
    }
    CANDIDATE candidate;
    REAL32 u = 0.0f;
    candidate.SquareDistance = GetSegmentSegmentSquareDistance(segment, edge_segment, &candidate.R, &u);
    switch (edge)
    {
    case EDGE::SZero:
        candidate.S = 0.0f;
        candidate.T = u;
        break;
    case EDGE::SOne:
        candidate.S = 1.0f;
        candidate.T = u;
        break;
    case EDGE::TZero:
        candidate.S = u;
        candidate.T = 0.0f;
        break;
    case EDGE::TOne:
        candidate.S = u;
        candidate.T = 1.0f;
        break;
    case EDGE::Diagonal:
        candidate.S = 1.0f - u;
        candidate.T = u;
        break;
    }
    return candidate;
}

CANDIDATE GetEndPointCandidate(const GEOMETRIC_SEGMENT &segment, const FACE &face, bool it_is_the_end)
{
    CANDIDATE candidate;
    candidate.R = it_is_the_end ? 1.0f : 0.0f;
    candidate.SquareDistance = GetPointFaceSquareDistance(it_is_the_end ? segment.Target : segment.Origin,
                                                          face, &candidate.S, &candidate.T);
    return candidate;
}

// The segment against a rectangle or a triangle: the unconstrained minimum when it lies in
// the domain, else the candidates of the region where it lies, else (parallel) every edge and
// both end points.
REAL32 GetSegmentFaceSquareDistance(const GEOMETRIC_SEGMENT &segment, const FACE &face, REAL32 *r, REAL32 *s,
                                    REAL32 *t)
{
    const MATH_VECTOR_3 direction = segment.Target - segment.Origin;
    const MATH_VECTOR_3 &first_edge = face.FirstEdge;
    const MATH_VECTOR_3 &second_edge = face.SecondEdge;
    const MATH_VECTOR_3 difference = segment.Origin - face.Origin;

    // Setting the derivatives of |difference + r·direction - s·first_edge - t·second_edge|² to
    // zero gives a symmetric system M·(r, s, t) = (b0, b1, b2). The minus signs come from adding
    // the direction but subtracting the edges.
    const REAL32 m00 = direction.GetDotProduct(direction);
    const REAL32 m01 = -direction.GetDotProduct(first_edge);
    const REAL32 m02 = -direction.GetDotProduct(second_edge);
    const REAL32 m11 = first_edge.GetDotProduct(first_edge);
    const REAL32 m12 = first_edge.GetDotProduct(second_edge);
    const REAL32 m22 = second_edge.GetDotProduct(second_edge);
    const REAL32 b0 = -direction.GetDotProduct(difference);
    const REAL32 b1 = first_edge.GetDotProduct(difference);
    const REAL32 b2 = second_edge.GetDotProduct(difference);

    // Cofactors of M; as M is symmetric, each unknown below is one row of them times b, over the
    // determinant.
    const REAL32 c00 = m11 * m22 - m12 * m12;
    const REAL32 c01 = m02 * m12 - m01 * m22;
    const REAL32 c02 = m01 * m12 - m02 * m11;
    const REAL32 c11 = m00 * m22 - m02 * m02;
    const REAL32 c12 = m01 * m02 - m00 * m12;
    const REAL32 c22 = m00 * m11 - m01 * m01;
    // In exact terms this is the square of direction · (first_edge × second_edge), so it nears
    // zero when the segment runs parallel to the face or when either shape is degenerate.
    const REAL32 determinant = m00 * c00 + m01 * c01 + m02 * c02;

    CANDIDATE best = {0.0f, 0.0f, 0.0f, 0.0f};
    bool it_has_best = false;
    if (std::fabs(determinant) >= 1e-5f)
    {
        const REAL32 found_r = (c00 * b0 + c01 * b1 + c02 * b2) / determinant;
        const REAL32 found_s = (c01 * b0 + c11 * b1 + c12 * b2) / determinant;
        const REAL32 found_t = (c02 * b0 + c12 * b1 + c22 * b2) / determinant;
        const bool r_is_before = found_r < 0.0f;
        const bool r_is_after = found_r > 1.0f;
        const bool s_is_low = found_s < 0.0f;
        const bool t_is_low = found_t < 0.0f;
        // A triangle needs no test for s > 1 or t > 1: with both parameters at least 0, either one
        // already makes s + t > 1, and otherwise a low test has caught it.
        const bool s_is_high = !face.ItIsTriangle && found_s > 1.0f;
        const bool t_is_high = !face.ItIsTriangle && found_t > 1.0f;
        const bool sum_is_high = face.ItIsTriangle && found_s + found_t > 1.0f;
        if (!(r_is_before || r_is_after || s_is_low || t_is_low || s_is_high || t_is_high || sum_is_high))
        {
            // The three directions are independent here, so the line meets the plane inside the
            // domain and the gap is zero apart from rounding.
            const MATH_VECTOR_3 gap =
                difference + direction * found_r - first_edge * found_s - second_edge * found_t;
            best = {gap.GetSquareLength(), found_r, found_s, found_t};
        }
        else
        {
            // The function is convex, so its constrained minimum lies on at least one of the
            // limits that the unconstrained solution breaks, and the other limits can be left out.
            // For a rectangle, r = 1.5, s = -0.2, t = 0.5 tries just the edge s = 0 and the end
            // point Target.
            if (s_is_low)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, EDGE::SZero));
            if (s_is_high)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, EDGE::SOne));
            if (t_is_low)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, EDGE::TZero));
            if (t_is_high)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, EDGE::TOne));
            if (sum_is_high)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, EDGE::Diagonal));
            if (r_is_before)
                KeepNearer(best, it_has_best, GetEndPointCandidate(segment, face, false));
            if (r_is_after)
                KeepNearer(best, it_has_best, GetEndPointCandidate(segment, face, true));
        }
    }
    else
    {
        const EDGE rectangle_edges[] = {EDGE::TZero, EDGE::SZero, EDGE::TOne, EDGE::SOne};
        const EDGE triangle_edges[] = {EDGE::TZero, EDGE::SZero, EDGE::Diagonal};
        if (face.ItIsTriangle)
            for (const EDGE edge : triangle_edges)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, edge));
        else
            for (const EDGE edge : rectangle_edges)
                KeepNearer(best, it_has_best, GetSegmentEdgeCandidate(segment, face, edge));
        // A parallel segment hovering over the interior may cross no edge, and then its end points
        // give the distance. They come after the edges so that the MATH_REAL32_MAXIMUM a
        // degenerate triangle can return loses to an edge's distance.
        KeepNearer(best, it_has_best, GetEndPointCandidate(segment, face, false));
        KeepNearer(best, it_has_best, GetEndPointCandidate(segment, face, true));
    }
    SetOutput(r, best.R);
    SetOutput(s, best.S);
    SetOutput(t, best.T);
    return best.SquareDistance;
}

FACE MakeFace(const GEOMETRIC_ORIENTED_RECTANGLE &rectangle)
{
    return {rectangle.Origin, rectangle.FirstEdge, rectangle.SecondEdge, false};
}

// Both edges start at p[0], so s runs towards p[1] and t towards p[2], as in
// GetPointTriangleSquareDistance.
FACE MakeFace(const GEOMETRIC_TRIANGLE &triangle)
{
    const MATH_VECTOR_3 *p = triangle.PointArray;
    return {p[0], p[1] - p[0], p[2] - p[0], true};
}

// Places a point on the triangle edge s + t = 1: `first` gets n / (a - 2b + c), clamped at 1,
// and `second` the rest.
void SetOnOppositeEdge(REAL32 n, REAL32 a, REAL32 b, REAL32 c, REAL32 &first, REAL32 &second)
{
    // This is the squared length of the edge s + t = 1. The callers pass n > 0, so n < m also
    // rules out a division by zero. With a = c = 1 and b = 0, m is 2 and n = 1 gives the midpoint,
    // 0.5 and 0.5.
    const REAL32 m = a - 2.0f * b + c;
    if (n < m)
    {
        first = n / m;
        second = 1.0f - first;
    }
    else
    {
        first = 1.0f;
        second = 0.0f;
    }
}
} // namespace

// Projects the point onto the segment's line and clamps. The division waits until `along` is known
// to lie between 0 and the squared length, so a segment of zero length takes the first branch and
// gives the distance to Origin. For a segment from 0 to 2 on an axis and a point at 0.5, `along`
// is 1, square_length is 4 and r is 0.25.
REAL32 GetPointSegmentSquareDistance(const MATH_VECTOR_3 &point, const GEOMETRIC_SEGMENT &segment, REAL32 *r)
{
    const MATH_VECTOR_3 direction = segment.Target - segment.Origin;
    MATH_VECTOR_3 gap = point - segment.Origin;
    const REAL32 along = direction.GetDotProduct(gap);
    const REAL32 square_length = direction.GetDotProduct(direction);
    if (along <= 0.0f)
        SetOutput(r, 0.0f);
    else if (along < square_length)
    {
        const REAL32 parameter = along / square_length;
        gap -= direction * parameter;
        SetOutput(r, parameter);
    }
    else
    {
        gap -= direction;
        SetOutput(r, 1.0f);
    }
    return gap.GetDotProduct(gap);
}

// Minimises the form of GetQuadratic over the unit square, with s on the first segment and t on
// the second. The unconstrained solution, left multiplied by the determinant, picks one of nine
// regions; outside the square, one parameter is fixed at a limit and the other is solved along
// that side.
REAL32 GetSegmentSegmentSquareDistance(const GEOMETRIC_SEGMENT &first, const GEOMETRIC_SEGMENT &second,
                                       REAL32 *first_r, REAL32 *second_r)
{
    const MATH_VECTOR_3 first_direction = first.Target - first.Origin;
    const MATH_VECTOR_3 second_direction = second.Target - second.Origin;
    const MATH_VECTOR_3 difference = first.Origin - second.Origin;
    const REAL32 a = first_direction.GetDotProduct(first_direction);
    const REAL32 b = -first_direction.GetDotProduct(second_direction);
    const REAL32 c = second_direction.GetDotProduct(second_direction);
    const REAL32 d = first_direction.GetDotProduct(difference);
    const REAL32 e = -second_direction.GetDotProduct(difference);
    const REAL32 f = difference.GetDotProduct(difference);
    // Equals the product of the squared lengths times the squared sine of the angle between the
    // segments. The limit below is absolute: two segments of unit length count as parallel under
    // about 0.18 degrees, longer ones under smaller angles.
    const REAL32 determinant = std::fabs(a * c - b * b);
    REAL32 s;
    REAL32 t;

    if (determinant >= 1e-5f)
    {
        const REAL32 scaled_s = b * e - c * d;
        const REAL32 scaled_t = b * d - a * e;
        const bool s_is_inside = scaled_s >= 0.0f && scaled_s <= determinant;
        const bool s_is_above = scaled_s > determinant;
        const bool t_is_inside = scaled_t >= 0.0f && scaled_t <= determinant;
        const bool t_is_above = scaled_t > determinant;
        if (s_is_inside)
        {
            if (t_is_inside)
            {
                s = scaled_s / determinant;
                t = scaled_t / determinant;
            }
            else if (t_is_above)
            {
                t = 1.0f;
                // With t = 1 the terms in s are a·s² + 2(b + d)·s, hence b + d; with t = 0 the
                // cross term vanishes and d alone remains.
                s = GetClampedParameter(b + d, a);
            }
            else
            {
                t = 0.0f;
                s = GetClampedParameter(d, a);
            }
        }
        else if (s_is_above)
        {
            if (t_is_inside)
            {
                s = 1.0f;
                t = GetClampedParameter(b + e, c);
            }
            else if (t_is_above)
            {
                // Beyond a corner, either of two sides can hold the minimum. When -k <= a the
                // quadratic along t = 1 stops falling by s = 1, so the answer is on t = 1;
                // otherwise it is on s = 1.
                const REAL32 k = b + d;
                if (-k <= a)
                {
                    t = 1.0f;
                    s = k >= 0.0f ? 0.0f : -k / a;
                }
                else
                {
                    s = 1.0f;
                    t = GetClampedParameter(b + e, c);
                }
            }
            else if (-d < a)
            {
                t = 0.0f;
                s = d >= 0.0f ? 0.0f : -d / a;
            }
            else
            {
                s = 1.0f;
                t = GetClampedParameter(b + e, c);
            }
        }
        else
        {
            // The corner tests for s = 0: a negative slope in s at the corner means that moving
            // along t = 1 (slope b + d) or t = 0 (slope d) still gets nearer. Otherwise the answer
            // is on s = 0.
            if (t_is_above && b + d < 0.0f)
            {
                t = 1.0f;
                s = -(b + d) < a ? -(b + d) / a : 1.0f;
            }
            else if (!t_is_inside && !t_is_above && d < 0.0f)
            {
                t = 0.0f;
                s = -d < a ? -d / a : 1.0f;
            }
            else
            {
                s = 0.0f;
                t = GetClampedParameter(e, c);
            }
        }
    }
    else if (b <= 0.0f)
    {
        // Nearly parallel segments pointing the same way: many pairs can be equally near, so one
        // with a parameter at a limit is taken. Both divisors are nonzero where they are used: -b
        // > d > 0 for the first, a > -d >= 0 for the second.
        if (a <= -d)
        {
            s = 1.0f;
            t = 0.0f;
        }
        else if (d > 0.0f)
        {
            s = 0.0f;
            t = -b <= d ? 1.0f : -d / b;
        }
        else
        {
            t = 0.0f;
            s = -d / a;
        }
    }
    else
    {
        // Segments pointing opposite ways. When second.Origin lies beyond first.Target, s stays at
        // 1 and t moves back along the second segment. On one axis, 0 to 1 against 3 to -1 gives a
        // = 1, b = 4, d = -3, so t = 2 / 4 = 0.5, which is the point 1.
        t = 0.0f;
        if (d >= 0.0f)
            s = 0.0f;
        else if (a < -d)
        {
            s = 1.0f;
            t = -(d + a) < b ? -(d + a) / b : 1.0f;
        }
        else
            s = -d / a;
    }
    SetOutput(first_r, s);
    SetOutput(second_r, t);
    // Rounding can take the quadratic slightly below zero when the segments touch.
    return std::fabs(GetQuadratic(a, b, c, d, e, f, s, t));
}

REAL32 GetPointRectangleSquareDistance(const MATH_VECTOR_3 &point,
                                       const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *s, REAL32 *t)
{
    // The edges must be perpendicular: the cross term 2·s·t·(FirstEdge · SecondEdge) is left out,
    // which is what lets each edge be clamped alone and its share added to the running distance.
    const MATH_VECTOR_3 difference = rectangle.Origin - point;
    REAL32 square_distance = difference.GetDotProduct(difference);
    const MATH_VECTOR_3 *edges[2] = {&rectangle.FirstEdge, &rectangle.SecondEdge};
    REAL32 *outputs[2] = {s, t};
    for (INT32 index = 0; index < 2; ++index)
    {
        const MATH_VECTOR_3 &edge = *edges[index];
        const REAL32 along = edge.GetDotProduct(difference);
        const REAL32 square_length = edge.GetDotProduct(edge);
        REAL32 parameter;
        // -along is the point's offset from Origin dotted with the edge. For the edge (2, 0, 0),
        // an offset of (3, 0, 0) gives 6 > 4, so the parameter is 1 and the distance 9 - 12 + 4 =
        // 1; an offset of (1, 0, 3) gives 2 / 4 = 0.5 and 10 - 1 = 9.
        if (-along < 0.0f)
            parameter = 0.0f;
        else if (square_length < -along)
        {
            parameter = 1.0f;
            square_distance = square_distance + 2.0f * along + square_length;
        }
        else
        {
            parameter = -along / square_length;
            square_distance = square_distance + parameter * along;
        }
        SetOutput(outputs[index], parameter);
    }
    return std::fabs(square_distance);
}

// Solves for the point's projection on the triangle's plane, scaled by the determinant so that
// nothing is divided before the region is known. The signs of scaled_s and scaled_t and their sum
// against the determinant separate the inside from the regions beside the edges and beyond the
// corners; a corner region chooses between its two edges.
REAL32 GetPointTriangleSquareDistance(const MATH_VECTOR_3 &point, const GEOMETRIC_TRIANGLE &triangle,
                                      REAL32 *s, REAL32 *t)
{
    const MATH_VECTOR_3 &p0 = triangle.PointArray[0];
    const MATH_VECTOR_3 first_edge = triangle.PointArray[1] - p0;
    const MATH_VECTOR_3 second_edge = triangle.PointArray[2] - p0;
    const MATH_VECTOR_3 difference = p0 - point;
    const REAL32 a = first_edge.GetDotProduct(first_edge);
    const REAL32 b = first_edge.GetDotProduct(second_edge);
    const REAL32 c = second_edge.GetDotProduct(second_edge);
    const REAL32 d = difference.GetDotProduct(first_edge);
    const REAL32 e = difference.GetDotProduct(second_edge);
    const REAL32 f = difference.GetDotProduct(difference);
    const REAL32 determinant = std::fabs(a * c - b * b);
    const REAL32 scaled_s = b * e - c * d;
    const REAL32 scaled_t = b * d - a * e;
    REAL32 found_s;
    REAL32 found_t;

    if (scaled_s + scaled_t <= determinant)
    {
        if (scaled_s >= 0.0f && scaled_t >= 0.0f)
        {
            // Zero here means parallel or zero-length edges, for which the division below is
            // undefined. The outputs are still written, so a caller can read them.
            if (determinant == 0.0f)
            {
                SetOutput(s, 0.0f);
                SetOutput(t, 0.0f);
                return MATH_REAL32_MAXIMUM;
            }
            found_s = scaled_s / determinant;
            found_t = scaled_t / determinant;
        }
        else if (scaled_s >= 0.0f)
        {
            found_t = 0.0f;
            found_s = GetClampedParameter(d, a);
        }
        else if (scaled_t >= 0.0f || d >= 0.0f)
        {
            found_s = 0.0f;
            found_t = GetClampedParameter(e, c);
        }
        else
        {
            found_t = 0.0f;
            found_s = -d < a ? -d / a : 1.0f;
        }
    }
    else if (scaled_s < 0.0f)
    {
        // Beyond the corner s = 0, t = 1. k1 > k0 means the distance falls when leaving that
        // corner along the edge s + t = 1; otherwise the minimum is on s = 0.
        const REAL32 k0 = b + d;
        const REAL32 k1 = c + e;
        if (k1 > k0)
        {
            const REAL32 n = k1 - k0;
            SetOnOppositeEdge(n, a, b, c, found_s, found_t);
        }
        else
        {
            found_s = 0.0f;
            found_t = k1 <= 0.0f ? 1.0f : (e >= 0.0f ? 0.0f : -e / c);
        }
    }
    else if (scaled_t >= 0.0f)
    {
        const REAL32 n = (c + e) - b - d;
        if (n <= 0.0f)
        {
            found_s = 0.0f;
            found_t = 1.0f;
        }
        else
        {
            SetOnOppositeEdge(n, a, b, c, found_s, found_t);
        }
    }
    else
    {
        // Mirrors the scaled_s < 0 case around the corner s = 1, t = 0, so found_t is passed first
        // and receives the quotient.
        const REAL32 k0 = d + a;
        const REAL32 k1 = e + b;
        if (k0 <= k1)
        {
            found_t = 0.0f;
            found_s = k0 <= 0.0f ? 1.0f : (d < 0.0f ? -d / a : 0.0f);
        }
        else
        {
            const REAL32 n = k0 - k1;
            SetOnOppositeEdge(n, a, b, c, found_t, found_s);
        }
    }
    SetOutput(s, found_s);
    SetOutput(t, found_t);
    return std::fabs(GetQuadratic(a, b, c, d, e, f, found_s, found_t));
}

REAL32 GetSegmentRectangleSquareDistance(const GEOMETRIC_SEGMENT &segment,
                                         const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *r, REAL32 *s,
                                         REAL32 *t)
{
    return GetSegmentFaceSquareDistance(segment, MakeFace(rectangle), r, s, t);
}

REAL32 GetSegmentTriangleSquareDistance(const GEOMETRIC_SEGMENT &segment, const GEOMETRIC_TRIANGLE &triangle,
                                        REAL32 *r, REAL32 *s, REAL32 *t)
{
    return GetSegmentFaceSquareDistance(segment, MakeFace(triangle), r, s, t);
}

// A closest pair can be chosen with at least one point on an edge: if both were interior, the pair
// could slide along parallel planes, or along the line where the planes cross, until one met an
// edge. Testing the edges of each shape against the whole of the other is therefore enough.
REAL32 GetTriangleRectangleSquareDistance(const GEOMETRIC_TRIANGLE &triangle,
                                          const GEOMETRIC_ORIENTED_RECTANGLE &rectangle, REAL32 *triangle_s,
                                          REAL32 *triangle_t, REAL32 *rectangle_s, REAL32 *rectangle_t)
{
    const MATH_VECTOR_3 *p = triangle.PointArray;
    const MATH_VECTOR_3 &o = rectangle.Origin;
    const MATH_VECTOR_3 &e0 = rectangle.FirstEdge;
    const MATH_VECTOR_3 &e1 = rectangle.SecondEdge;
    // Each candidate: the edge, and the face parameters of its own parameter u on its face.
    struct EDGE_CANDIDATE
    {
        GEOMETRIC_SEGMENT Edge;
        bool ItIsATriangleEdge;
        // Both parameters are linear in u, start plus u times rate, and the initialisers below
        // rely on this field order. The edge from o + e1 at u = 0.3 gives s = 0.3, t = 1.
        REAL32 SAtStart, SPerUnit, TAtStart, TPerUnit;
    };
    const EDGE_CANDIDATE edges[] = {
        {{p[0], p[1]}, true, 0.0f, 1.0f, 0.0f, 0.0f},
        {{p[0], p[2]}, true, 0.0f, 0.0f, 0.0f, 1.0f},
        {{p[1], p[2]}, true, 1.0f, -1.0f, 0.0f, 1.0f},
        {{o, o + e0}, false, 0.0f, 1.0f, 0.0f, 0.0f},
        {{o, o + e1}, false, 0.0f, 0.0f, 0.0f, 1.0f},
        {{o + e1, o + e1 + e0}, false, 0.0f, 1.0f, 1.0f, 0.0f},
        {{o + e0, o + e0 + e1}, false, 1.0f, 0.0f, 0.0f, 1.0f},
    };
    REAL32 best_square_distance = 0.0f;
    REAL32 best[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool it_has_best = false;
    for (const EDGE_CANDIDATE &candidate : edges)
    {
        REAL32 u = 0.0f;
        REAL32 other_s = 0.0f;
        REAL32 other_t = 0.0f;
        const REAL32 square_distance =
            candidate.ItIsATriangleEdge
                ? GetSegmentRectangleSquareDistance(candidate.Edge, rectangle, &u, &other_s, &other_t)
                : GetSegmentTriangleSquareDistance(candidate.Edge, triangle, &u, &other_s, &other_t);
        if (it_has_best && !(square_distance < best_square_distance))
            continue;
        it_has_best = true;
        best_square_distance = square_distance;
        const REAL32 own_s = candidate.SAtStart + candidate.SPerUnit * u;
        const REAL32 own_t = candidate.TAtStart + candidate.TPerUnit * u;
        if (candidate.ItIsATriangleEdge)
        {
            // `best` holds the triangle's s and t, then the rectangle's, so own and other
            // parameters swap places with the owner of the edge.
            best[0] = own_s;
            best[1] = own_t;
            best[2] = other_s;
            best[3] = other_t;
        }
        else
        {
            best[0] = other_s;
            best[1] = other_t;
            best[2] = own_s;
            best[3] = own_t;
        }
    }
    SetOutput(triangle_s, best[0]);
    SetOutput(triangle_t, best[1]);
    SetOutput(rectangle_s, best[2]);
    SetOutput(rectangle_t, best[3]);
    return best_square_distance;
}
