/*
 * Bends points through a box given by four edges and the four sides between them. SetFromEdges, or
 * a read through Serialize, must come before the mapping: it stores the edges, derives each side
 * with SetCornerOfRays and notes whether the sides are straight. Points of a reference box then
 * pass through NormalizePoints to box coordinates and through DeformPoints to space, and normals
 * follow as slightly offset points. LocatePoint goes the other way, from a point in space to box
 * coordinates, using DeformPoints to find the bottom and top at that place.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_deformation_box.h"

#include "KERNEL/COMMON/DEBUG/debug_renderer.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// The stored image holds the values as they lie in memory (little-endian floats).
static_assert(std::endian::native == std::endian::little);

namespace
{
REAL32 Lerp(REAL32 a, REAL32 b, REAL32 t)
{
    return a + (b - a) * t;
}

MATH_VECTOR_3 Lerp(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, REAL32 t)
{
    return a + (b - a) * t;
}

// The box coordinates (u, v) of a corner.
MATH_VECTOR_3 GetCornerCoordinates(INT32 corner_index, REAL32 w)
{
    // Bit 0 of the index is u and bit 1 is v: corner 1 is (1, 0), corner 2 is (0, 1).
    return {REAL32(corner_index & 1), REAL32(corner_index >> 1), w};
}

// The lift and the new coordinate of one bent direction.
void BendCoordinate(REAL32 &coordinate, REAL32 &lift, REAL32 half_angle, REAL32 edge_length, REAL32 sign,
                    REAL32 arc_length)
{
    lift = 0.0f;
    // A straight side has angle 0 and leaves here with its coordinate unchanged and no lift; going
    // on would divide by a tangent of 0.
    if (std::fabs(half_angle) <= 1e-6f)
        return;
    const REAL32 tangent = std::tan(half_angle);
    const REAL32 coordinate_tangent = std::tan((2.0f * coordinate - 1.0f) * half_angle);
    const REAL32 cosine = std::cos(half_angle);
    const REAL32 rise = std::sin(half_angle) / tangent * coordinate_tangent;
    // Turns equal steps of the coordinate into equal angles at the apex. The values 0, 0.5 and 1
    // stay put; with a half angle of PI/4, 0.75 becomes (0.4142 + 1) / 2 = 0.7071.
    coordinate = (coordinate_tangent + tangent) / (2.0f * tangent);
    // The root is the distance from the apex to the chord at this angle, for an arc of radius 1,
    // so the lift is 0 at both ends and largest in the middle. Dividing by the edge length turns
    // it into a share of w: half angle PI/3, coordinate 0.5, arc length 2 and edge length 4 give
    // (1 - 0.5) / 4 * 2 = 0.25.
    lift = (1.0f - std::sqrt(cosine * cosine + rise * rise)) / edge_length * sign * arc_length;
}

// Copies bytes into the image and moves on.
void Put(UINT8 *&cursor, const void *value, size_t count)
{
    std::memcpy(cursor, value, count);
    cursor += count;
}

// Copies bytes out of the image and moves on.
void Take(const UINT8 *&cursor, void *value, size_t count)
{
    std::memcpy(value, cursor, count);
    cursor += count;
}
} // namespace

GEOMETRIC_DEFORMATION_BOX::GEOMETRIC_DEFORMATION_BOX()
    : ItIsStraight(true), Origin(MATH_VECTOR_3::Zero), Orientation(MATH_ROTATION::Identity)
{
    for (INT32 index = 0; index < 4; ++index)
    {
        EdgeArray[index].Length = 0.0f;
        SideArray[index].Case = 1;
        SideArray[index].ApexAngle = 0.0f;
        SideArray[index].FirstDistance = 0.0f;
        SideArray[index].SecondDistance = 0.0f;
    }
}

bool GEOMETRIC_DEFORMATION_BOX::SetFromCorners(const MATH_VECTOR_3 corner_array[8])
{
    MATH_VECTOR_3 top_array[4];
    MATH_VECTOR_3 direction_array[4];
    REAL32 length_array[4];
    for (INT32 index = 0; index < 4; ++index)
    {
        // Each direction runs from bottom to top, as GetBottomCorner expects when it steps back
        // from the top.
        top_array[index] = corner_array[index + 4];
        (corner_array[index + 4] - corner_array[index])
            .GetLengthAndDirection(length_array[index], direction_array[index], 1e-6f);
    }
    return SetFromEdges(top_array, direction_array, length_array);
}

// The input is not tested here; HasDistinctCorners, HasUpwardEdges and HasPositiveLengths are
// separate calls. A false result means that some side bends, not that the call failed.
bool GEOMETRIC_DEFORMATION_BOX::SetFromEdges(const MATH_VECTOR_3 top_array[4],
                                             const MATH_VECTOR_3 direction_array[4],
                                             const REAL32 length_array[4])
{
    BasePlane.SetFromPoints(top_array[0], top_array[1], top_array[2]);
    Origin = top_array[0];
    Orientation.SetFromPoints(top_array[0], top_array[1], top_array[2]);
    // The edges must be stored before the loop over the sides, which reads them two at a time.
    for (INT32 index = 0; index < 4; ++index)
        EdgeArray[index] = {top_array[index], direction_array[index], length_array[index]};
    ItIsStraight = true;
    for (INT32 side = 0; side < 4; ++side)
    {
        SetCornerOfRays(SideArray[side], EdgeArray[FirstSideCorner[side]], EdgeArray[SecondSideCorner[side]]);
        ItIsStraight = ItIsStraight && SideArray[side].Case == 1;
    }
    return ItIsStraight;
}

bool GEOMETRIC_DEFORMATION_BOX::HasDistinctCorners(const MATH_VECTOR_3 point_array[4])
{
    for (INT32 first = 0; first < 4; ++first)
        for (INT32 second = first + 1; second < 4; ++second)
            if (point_array[first] == point_array[second])
                return false;
    return true;
}

bool GEOMETRIC_DEFORMATION_BOX::HasUpwardEdges(const MATH_VECTOR_3 direction_array[4],
                                               const MATH_VECTOR_3 point_array[4])
{
    MATH_VECTOR_3 normal;
    // The order 0, 1, 3, 2 walks round the outline, because corner 3 is (1, 1) and corner 2 is (0,
    // 1); in index order the quadrangle would cross itself.
    normal.SetQuadrangleNormal(point_array[0], point_array[1], point_array[3], point_array[2]);
    for (INT32 index = 0; index < 4; ++index)
        if (!(normal.GetDotProduct(direction_array[index]) > 0.0f))
            return false;
    return true;
}

bool GEOMETRIC_DEFORMATION_BOX::HasPositiveLengths(const REAL32 length_array[4])
{
    for (INT32 index = 0; index < 4; ++index)
        if (!(length_array[index] > 0.0f))
            return false;
    return true;
}

MATH_VECTOR_3 GEOMETRIC_DEFORMATION_BOX::GetBottomCorner(INT32 corner_index) const
{
    const GEOMETRIC_BOUNDED_RAY &edge = EdgeArray[corner_index];
    return edge.Point - edge.Direction * edge.Length;
}

bool GEOMETRIC_DEFORMATION_BOX::IsSide(INT32 first_corner, INT32 second_corner)
{
    // The direction matters: (0, 1) is a side and (1, 0) is not, so a caller that does not care
    // must ask both ways, as DrawTop does.
    for (INT32 side = 0; side < 4; ++side)
        if (FirstSideCorner[side] == first_corner && SecondSideCorner[side] == second_corner)
            return true;
    return false;
}

void GEOMETRIC_DEFORMATION_BOX::NormalizePoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *point_array,
                                                INT32 count, const GEOMETRIC_BOX &reference_box)
{
    const MATH_VECTOR_3 extent = reference_box.Maximum - reference_box.Minimum;
    for (INT32 index = 0; index < count; ++index)
    {
        // Working on a copy lets the output array be the input array. Points outside the reference
        // box are not clamped and give coordinates below 0 or above 1.
        MATH_VECTOR_3 offset = point_array[index] - reference_box.Minimum;
        REAL32 *coordinate = &offset.X;
        const REAL32 *extent_coordinate = &extent.X;
        // Stepping from X to the other axes relies on X, Y and Z lying next to one another in
        // memory.
        for (INT32 axis = 0; axis < 3; ++axis)
            if (extent_coordinate[axis] != 0.0f)
                coordinate[axis] /= extent_coordinate[axis];
        out_array[index] = offset;
    }
}

void GEOMETRIC_DEFORMATION_BOX::DeformPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *coordinate_array,
                                             INT32 count) const
{
    MATH_VECTOR_3 bottom_array[4];
    for (INT32 corner = 0; corner < 4; ++corner)
        bottom_array[corner] = GetBottomCorner(corner);
    const GEOMETRIC_BOUNDED_RAY *edge = EdgeArray;
    const GEOMETRIC_RAY_CORNER *side = SideArray;
    for (INT32 index = 0; index < count; ++index)
    {
        REAL32 u = coordinate_array[index].X;
        REAL32 v = coordinate_array[index].Y;
        REAL32 w = coordinate_array[index].Z;
        // Just a shortcut: sides of case 1 have angle 0, for which BendCoordinate changes nothing.
        if (!ItIsStraight)
        {
            // Sides 0 and 1 run along u at v = 0 and v = 1, so their angles are blended by v;
            // sides 2 and 3 run along v and are blended by u.
            const REAL32 u_half_angle = Lerp(side[0].ApexAngle * 0.5f, side[1].ApexAngle * 0.5f, v);
            const REAL32 v_half_angle = Lerp(side[2].ApexAngle * 0.5f, side[3].ApexAngle * 0.5f, u);
            const REAL32 u_length =
                Lerp(Lerp(edge[2].Length, edge[0].Length, v), Lerp(edge[1].Length, edge[3].Length, v), u);
            const REAL32 v_length =
                Lerp(Lerp(edge[0].Length, edge[1].Length, u), Lerp(edge[3].Length, edge[2].Length, u), v);
            // Sides that bend opposite ways cancel out between them: signs +1 and -1 give 0.5 at v
            // = 0.25 and 0 at v = 0.5.
            const REAL32 u_sign = Lerp(side[0].GetSign(), side[1].GetSign(), v);
            const REAL32 v_sign = Lerp(side[2].GetSign(), side[3].GetSign(), u);
            // Side 1 is stored from corner 3 to corner 2, against u, hence 1 - u for it; at u = 1
            // it yields the distance of corner 3. Side 2 runs against v in the same way and takes
            // 1 - v below.
            const REAL32 u_arc = Lerp(Lerp(side[0].FirstDistance, side[0].SecondDistance, u),
                                      Lerp(side[1].FirstDistance, side[1].SecondDistance, 1.0f - u), v);
            const REAL32 v_arc = Lerp(Lerp(side[2].FirstDistance, side[2].SecondDistance, 1.0f - v),
                                      Lerp(side[3].FirstDistance, side[3].SecondDistance, v), u);
            REAL32 u_lift;
            REAL32 v_lift;
            // The blends above must be complete before this call, as it overwrites u and the
            // values for v depend on the unbent one.
            BendCoordinate(u, u_lift, u_half_angle, u_length, u_sign, u_arc);
            BendCoordinate(v, v_lift, v_half_angle, v_length, v_sign, v_arc);
            // The lift is added whatever w is, so the bottom face bends along with the top. The
            // corners stay in place, since both lifts are 0 there.
            w += u_lift + v_lift;
        }
        const MATH_VECTOR_3 bottom =
            Lerp(Lerp(bottom_array[0], bottom_array[1], u), Lerp(bottom_array[2], bottom_array[3], u), v);
        const MATH_VECTOR_3 top =
            Lerp(Lerp(edge[0].Point, edge[1].Point, u), Lerp(edge[2].Point, edge[3].Point, u), v);
        // The blend is not clamped, so a lifted w above 1 or below 0 carries the point past the
        // top or bottom along the same line.
        out_array[index] = Lerp(bottom, top, w);
    }
}

void GEOMETRIC_DEFORMATION_BOX::DeformPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *point_array,
                                             INT32 count, const GEOMETRIC_BOX &reference_box) const
{
    NormalizePoints(out_array, point_array, count, reference_box);
    DeformPoints(out_array, out_array, count);
}

void GEOMETRIC_DEFORMATION_BOX::OffsetPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *normal_array,
                                             INT32 count, const MATH_VECTOR_3 *point_array,
                                             const GEOMETRIC_BOX &reference_box)
{
    const MATH_VECTOR_3 half_extent = (reference_box.Maximum - reference_box.Minimum) * 0.5f;
    // The step follows the size of the box: extents 2, 4 and 10 have half extents 1, 2 and 5 and
    // give 0.005.
    const REAL32 offset = 0.001f * std::max({half_extent.X, half_extent.Y, half_extent.Z});
    for (INT32 index = 0; index < count; ++index)
        out_array[index] = point_array[index] + normal_array[index] * offset;
    NormalizePoints(out_array, out_array, count, reference_box);
}

void GEOMETRIC_DEFORMATION_BOX::DeformNormals(MATH_VECTOR_3 *normal_array, const MATH_VECTOR_3 *offset_array,
                                              INT32 count, const MATH_VECTOR_3 *deformed_point_array) const
{
    for (INT32 index = 0; index < count; ++index)
    {
        // The local result lets the normal array and the offset array be the same, which Deform
        // relies on.
        MATH_VECTOR_3 deformed_offset;
        DeformPoints(&deformed_offset, &offset_array[index], 1);
        normal_array[index].SetNormalizedDifference(deformed_point_array[index], deformed_offset);
    }
}

void GEOMETRIC_DEFORMATION_BOX::Deform(MATH_VECTOR_3 *out_point_array, MATH_VECTOR_3 *out_normal_array,
                                       const MATH_VECTOR_3 *normal_array, const MATH_VECTOR_3 *point_array,
                                       INT32 count, const GEOMETRIC_BOX &reference_box) const
{
    const bool it_has_normals = out_normal_array != nullptr && normal_array != nullptr;
    // The offsets need the undeformed points, so they are taken before the next step, which
    // overwrites those points when the output and input point arrays are the same. The output
    // normal array holds the offset coordinates until DeformNormals replaces them.
    if (it_has_normals)
        OffsetPoints(out_normal_array, normal_array, count, point_array, reference_box);
    NormalizePoints(out_point_array, point_array, count, reference_box);
    DeformPoints(out_point_array, out_point_array, count);
    if (it_has_normals)
        DeformNormals(out_normal_array, out_normal_array, count, out_point_array);
}

void GEOMETRIC_DEFORMATION_BOX::GetBoxCoordinates(MATH_VECTOR_3 &coordinates, MATH_VECTOR_3 &bottom_point,
                                                  MATH_VECTOR_3 &top_point, REAL32 distance_array[3],
                                                  REAL32 a, REAL32 b, REAL32 c, REAL32 d,
                                                  const MATH_VECTOR_3 &point) const
{
    // Distances 1 and 3 to the two sides give u = 1 / 4 = 0.25. Neither a + b nor c + d may be 0.
    const REAL32 u = a / (a + b);
    const REAL32 v = c / (c + d);
    const MATH_VECTOR_3 end_array[2] = {{u, v, 0.0f}, {u, v, 1.0f}};
    MATH_VECTOR_3 deformed_array[2];
    DeformPoints(deformed_array, end_array, 2);
    bottom_point = deformed_array[0];
    top_point = deformed_array[1];
    distance_array[0] = (point - bottom_point).GetLength();
    distance_array[1] = (point - top_point).GetLength();
    distance_array[2] = (top_point - bottom_point).GetLength();
    // w is a ratio of two lengths, so it carries no sign; it exceeds 1 when the point is farther
    // from the bottom point than the top point is.
    coordinates = {u, v, distance_array[0] / distance_array[2]};
}

void GEOMETRIC_DEFORMATION_BOX::GetSideDistances(REAL32 distance_array[4], const MATH_VECTOR_3 &point) const
{
    // The order changes from side numbers to u = 0, u = 1, v = 0, v = 1, which GetBoxCoordinates
    // takes as a, b, c, d.
    distance_array[0] = SideArray[2].Plane.GetSignedDistance(point);
    distance_array[1] = SideArray[3].Plane.GetSignedDistance(point);
    distance_array[2] = SideArray[0].Plane.GetSignedDistance(point);
    distance_array[3] = SideArray[1].Plane.GetSignedDistance(point);
}

bool GEOMETRIC_DEFORMATION_BOX::LocatePoint(GEOMETRIC_DEFORMATION_BOX_LOCATION &location,
                                            const MATH_VECTOR_3 &point) const
{
    GetSideDistances(location.SideDistanceArray, point);
    for (REAL32 distance : location.SideDistanceArray)
        if (distance < 0.0f)
            return false;
    LocateInnerPoint(location, point);
    return true;
}

void GEOMETRIC_DEFORMATION_BOX::LocateInnerPoint(GEOMETRIC_DEFORMATION_BOX_LOCATION &location,
                                                 const MATH_VECTOR_3 &point) const
{
    // Computed here again because this method can also be called without LocatePoint.
    GetSideDistances(location.SideDistanceArray, point);
    location.Point = point;
    REAL32 distance_array[3];
    const REAL32 *side = location.SideDistanceArray;
    GetBoxCoordinates(location.Coordinates, location.BottomPoint, location.TopPoint, distance_array, side[0],
                      side[1], side[2], side[3], point);
    location.BottomDistance = distance_array[0];
    location.TopDistance = distance_array[1];
    location.Height = distance_array[2];
}

void GEOMETRIC_DEFORMATION_BOX::DrawDeformedLine(DEBUG_RENDERER &renderer, const MATH_VECTOR_3 &from,
                                                 const MATH_VECTOR_3 &to) const
{
    MATH_VECTOR_3 point_array[10];
    for (INT32 step = 0; step < 10; ++step)
        point_array[step] = Lerp(from, to, REAL32(step) / 9.0f);
    DeformPoints(point_array, point_array, 10);
    renderer.DrawLineStrip(point_array, 10);
}

void GEOMETRIC_DEFORMATION_BOX::Draw(DEBUG_RENDERER &renderer) const
{
    renderer.ResetMatrix();
    renderer.SetColor(0.3f, 0.3f, 0.0f, 1.0f);
    for (INT32 corner = 0; corner < 4; ++corner)
        renderer.DrawLine(GetBottomCorner(corner), GetTopCorner(corner));
    for (INT32 level = 0; level < 2; ++level)
    {
        if (level == 1)
            renderer.SetColor(1.0f, 1.0f, 0.0f, 1.0f);
        for (INT32 side = 0; side < 4; ++side)
            DrawDeformedLine(renderer, GetCornerCoordinates(FirstSideCorner[side], REAL32(level)),
                             GetCornerCoordinates(SecondSideCorner[side], REAL32(level)));
    }
}

void GEOMETRIC_DEFORMATION_BOX::DrawTop(DEBUG_RENDERER &renderer) const
{
    // Visits six pairs: the four sides in the bright colour and the diagonals 0-3 and 1-2 in the
    // dark one. Unlike Draw, this method does not reset the matrix.
    for (INT32 first = 0; first < 4; ++first)
        for (INT32 second = first + 1; second < 4; ++second)
        {
            if (IsSide(first, second) || IsSide(second, first))
                renderer.SetColor(1.0f, 1.0f, 0.0f, 1.0f);
            else
                renderer.SetColor(0.3f, 0.3f, 0.0f, 1.0f);
            DrawDeformedLine(renderer, GetCornerCoordinates(first, 1.0f), GetCornerCoordinates(second, 1.0f));
        }
    renderer.SetColor(0.3f, 0.3f, 0.0f, 1.0f);
    for (const GEOMETRIC_BOUNDED_RAY &edge : EdgeArray)
        renderer.DrawLine(edge.Point, edge.Point + edge.Direction);
    renderer.SetColor(1.0f, 1.0f, 0.0f, 1.0f);
    // A short stroke beside corner 0, running towards v = 1, which shows how the corners are
    // numbered.
    const MATH_VECTOR_3 mark_array[2] = {{0.02f, 0.02f, 1.0f}, {0.02f, 0.05f, 1.0f}};
    MATH_VECTOR_3 deformed_array[2];
    DeformPoints(deformed_array, mark_array, 2);
    renderer.DrawLineStrip(deformed_array, 2);
}

void GEOMETRIC_DEFORMATION_BOX::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    // Starting from zeros settles the bytes that are skipped when writing: the first word and the
    // three after the flag. The parts add up to 4 + 4 + 4 * 28 + 4 * 32 + 16 + 12 + 16 = 292; a
    // field added to one branch must be added to the other at the same place and to
    // STORED_BYTE_COUNT.
    UINT8 image[STORED_BYTE_COUNT] = {};
    if (stream.ItIsOutput())
    {
        UINT8 *cursor = image + 4;
        const UINT8 flag = ItIsStraight ? 1 : 0;
        Put(cursor, &flag, 1);
        cursor += 3;
        for (const GEOMETRIC_BOUNDED_RAY &edge : EdgeArray)
        {
            Put(cursor, &edge.Point, 12);
            Put(cursor, &edge.Direction, 12);
            Put(cursor, &edge.Length, 4);
        }
        for (const GEOMETRIC_RAY_CORNER &side : SideArray)
        {
            Put(cursor, &side.Plane, 16);
            Put(cursor, &side.Case, 4);
            Put(cursor, &side.ApexAngle, 4);
            Put(cursor, &side.FirstDistance, 4);
            Put(cursor, &side.SecondDistance, 4);
        }
        Put(cursor, &BasePlane, 16);
        Put(cursor, &Origin, 12);
        Put(cursor, &Orientation, 16);
        stream.SerializeBytes(image, STORED_BYTE_COUNT);
        return;
    }
    stream.SerializeBytes(image, STORED_BYTE_COUNT);
    // Leaving before the first member is assigned keeps the box as it was when the read fails.
    if (IsErrorPending())
        return;
    const UINT8 *cursor = image + 4;
    // Comparing with 0 turns any stored byte into a valid bool, which copying the raw byte would
    // not.
    ItIsStraight = cursor[0] != 0;
    cursor += 4;
    for (GEOMETRIC_BOUNDED_RAY &edge : EdgeArray)
    {
        Take(cursor, &edge.Point, 12);
        Take(cursor, &edge.Direction, 12);
        Take(cursor, &edge.Length, 4);
    }
    for (GEOMETRIC_RAY_CORNER &side : SideArray)
    {
        Take(cursor, &side.Plane, 16);
        Take(cursor, &side.Case, 4);
        Take(cursor, &side.ApexAngle, 4);
        Take(cursor, &side.FirstDistance, 4);
        Take(cursor, &side.SecondDistance, 4);
    }
    Take(cursor, &BasePlane, 16);
    Take(cursor, &Origin, 12);
    Take(cursor, &Orientation, 16);
}

META_TYPE *GEOMETRIC_DEFORMATION_BOX::GetMetaType() const
{
    return GetStaticMetaType();
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_DEFORMATION_BOX)

void GEOMETRIC_DEFORMATION_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_DEFORMATION_BOX", sizeof(GEOMETRIC_DEFORMATION_BOX), nullptr);
    type.SetItIsObject(true);
}
