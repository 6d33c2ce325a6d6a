#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

class MATH_MATRIX_4X4;

// Contacts between pairs of shapes: each answers the depth (positive when the shapes overlap)
// with a unit normal and a contact point, or -1 for no contact. A contact plane is a normal n
// and an offset d; a point p penetrates it where n·p + d >= 0. An oriented box is a matrix
// whose rows 0 to 2 are its unit axes and row 3 its centre, with its three half extents.

// The contact of sphere A against sphere B, the normal pointing from B to A; concentric
// spheres have none.
REAL32 GetSphereSphereContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center_a,
                              REAL32 radius_a, const MATH_VECTOR_3 &center_b, REAL32 radius_b);
// The contact of a sphere against a plane; the point is the centre's projection on the plane.
REAL32 GetSpherePlaneContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center,
                             REAL32 radius, const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset);
// Appends the corners of an oriented box that penetrate a plane, x sign fastest, then y, then
// z; answers their number (0 to 8).
INT32 GetBoxPlaneContacts(REAL32 depths[8], MATH_VECTOR_3 points[8], MATH_VECTOR_3 &normal,
                          const MATH_MATRIX_4X4 &box, const MATH_VECTOR_3 &half_extents,
                          const MATH_VECTOR_3 &plane_normal, REAL32 plane_offset);
// The contact of a sphere against an oriented box, through its nearest face, edge or corner.
// A centre exactly on an edge or corner takes the normal of the first face it lies on.
REAL32 GetSphereBoxContact(MATH_VECTOR_3 &point, MATH_VECTOR_3 &normal, const MATH_VECTOR_3 &center,
                           REAL32 radius, const MATH_MATRIX_4X4 &box, const MATH_VECTOR_3 &half_extents);
