/*
 * Computes contacts for four pairs of shapes with independent functions that keep no state. Each
 * rejects separated shapes first, then derives normal, depth and point. The normal points from the
 * second shape, or out of the plane's solid side, towards the first. The single-contact functions
 * signal a miss by a negative depth, so a depth of 0 is a touching contact; after a miss the point
 * and normal must not be used.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_contact.h"

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"

#include <cmath>

namespace
{
constexpr REAL32 NO_CONTACT = -1.0f;

MATH_VECTOR_3 GetRow(const MATH_MATRIX_4X4 &matrix, INT32 row)
{
    return {matrix.Element[row][0], matrix.Element[row][1], matrix.Element[row][2]};
}
} // namespace

REAL32 GetSphereSphereContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center_a,
                              REAL32 radius_a, const MATH_VECTOR_3 &center_b, REAL32 radius_b)
{
    normal = center_a - center_b;
    const REAL32 square_distance = normal.GetSquareLength();
    const REAL32 radius_sum = radius_a + radius_b;
    // Coincident centres give no direction, and the division by the distance below would fail.
    if (square_distance > radius_sum * radius_sum || square_distance <= 0.0f)
        return NO_CONTACT;
    const REAL32 distance = std::sqrt(square_distance);
    const REAL32 depth = radius_sum - distance;
    normal = normal / distance;
    // The point lies midway through the overlap. With both radii 2, B at the origin and A at x =
    // 3, the depth is 1 and the point is at x = 2 - 0.5 = 1.5.
    point = center_b + normal * (radius_b - depth / 2.0f);
    return depth;
}

REAL32 GetSpherePlaneContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center,
                             REAL32 radius, const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset)
{
    // Signed, and positive once the centre itself is past the plane. A centre at -0.5 with radius
    // 1 gives depth 0.5. There is no upper limit, so a fully buried sphere still has a contact.
    const REAL32 distance = plane_normal.GetDotProduct(center) + plane_offset;
    if (distance + radius < 0.0f)
        return NO_CONTACT;
    normal = -plane_normal;
    point = center - plane_normal * distance;
    return distance + radius;
}

INT32 GetBoxPlaneContacts(REAL32 depths[8], MATH_VECTOR_3 points[8], MATH_VECTOR_3 &normal,
                          const MATH_MATRIX_4X4 &box, const MATH_VECTOR_3 &half_extents,
                          const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset)
{
    const MATH_VECTOR_3 x_extent = GetRow(box, 0) * half_extents.X;
    const MATH_VECTOR_3 y_extent = GetRow(box, 1) * half_extents.Y;
    const MATH_VECTOR_3 z_extent = GetRow(box, 2) * half_extents.Z;
    const MATH_VECTOR_3 center = GetRow(box, 3);
    INT32 count = 0;
    for (INT32 corner_index = 0; corner_index < 8; ++corner_index)
    {
        // Bits 0, 1 and 2 of the index choose the signs of x, y and z: corner 5 is +x, -y, +z.
        const MATH_VECTOR_3 corner = center + ((corner_index & 1) != 0 ? x_extent : -x_extent) +
                                     ((corner_index & 2) != 0 ? y_extent : -y_extent) +
                                     ((corner_index & 4) != 0 ? z_extent : -z_extent);
        const REAL32 depth = plane_normal.GetDotProduct(corner) + plane_offset;
        if (depth >= 0.0f)
        {
            // Hits are packed from the start of the arrays; entries from count onwards are left
            // untouched, as is the normal when there are no hits.
            depths[count] = depth;
            points[count] = corner;
            ++count;
        }
    }
    if (count > 0)
        normal = -plane_normal;
    return count;
}

REAL32 GetSphereBoxContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center,
                           REAL32 radius, const MATH_MATRIX_4X4 &box, const MATH_VECTOR_3 &half_extents)
{
    MATH_MATRIX_3X3 axes;
    box.GetMatrix3x3(axes);
    MATH_VECTOR_3 local;
    // The box axes are matrix rows, so this projects the offset from the box centre onto each of
    // them.
    local.SetTransposedProduct(axes, center - GetRow(box, 3));
    MATH_VECTOR_3 sign;
    MATH_VECTOR_3 q;
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        sign[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
        // Folding by the absolute value treats all eight octants as one. q is the distance beyond
        // the face, negative between the two faces, and sign restores the side later.
        q[axis] = std::fabs(local[axis]) - half_extents[axis];
        if (q[axis] > radius)
            return NO_CONTACT;
    }

    REAL32 depth;
    const bool x_is_inside = q.X < 0.0f;
    const bool y_is_inside = q.Y < 0.0f;
    const bool z_is_inside = q.Z < 0.0f;
    INT32 face_axis = -1;
    // With two coordinates between their faces, the remaining axis is the one whose face is used.
    if (x_is_inside && y_is_inside)
        face_axis = 2;
    else if (x_is_inside && z_is_inside)
        face_axis = 1;
    else if (y_is_inside && z_is_inside)
        face_axis = 0;
    if (face_axis >= 0)
    {
        normal = GetRow(box, face_axis) * sign[face_axis];
        // The loop above has ensured that q is at most the radius, so the depth cannot be
        // negative.
        depth = radius - q[face_axis];
    }
    else
    {
        // An edge (one axis inside) or the corner: the normal runs from the nearest box point.
        MATH_VECTOR_3 local_normal;
        // An axis between its faces adds nothing to the distance, so it is set to 0.
        for (INT32 axis = 0; axis < 3; ++axis)
            local_normal[axis] = q[axis] < 0.0f ? 0.0f : q[axis];
        const REAL32 square_length = local_normal.GetSquareLength();
        // Passing each axis alone is not enough: with q = (3, 3, -1) and radius 4 the distance is
        // about 4.24, a miss.
        if (radius * radius < square_length)
            return NO_CONTACT;
        const REAL32 length = std::sqrt(square_length);
        // A zero length cannot be normalised. At most one axis is inside in this branch, so when x
        // is inside, y is not.
        if (length == 0.0f)
        {
            // The centre lies on the edge or corner: take the first face it touches.
            const INT32 axis = !x_is_inside ? 0 : 1;
            local_normal = MATH_VECTOR_3::Zero;
            local_normal[axis] = sign[axis];
        }
        else
        {
            // For q = (3, 4, -1) the length is 5 and the normal (0.6, 0.8, 0) before signs; a
            // radius of 6 leaves depth 1.
            for (INT32 axis = 0; axis < 3; ++axis)
                local_normal[axis] = sign[axis] * local_normal[axis] / length;
        }
        // Turns the local normal back into world space as a weighted sum of the axis rows.
        normal.SetProduct(local_normal, axes);
        depth = radius - length;
    }
    // Midway between the box surface and the sphere's deepest point. For a centre 1.5 along z,
    // radius 1 and half extent 1, the depth is 0.5 and the point lies at 1.5 + 0.25 - 1 = 0.75.
    point = center + normal * (depth / 2.0f - radius);
    return depth;
}
