#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_corner_of_rays.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"

class DEBUG_RENDERER;
class META_STREAM;
class META_TYPE;

// Where a point lies in a deformation box: the point, the deformed points below and above it
// (w = 0 and w = 1), its box coordinates, its distances to the sides u = 0, u = 1, v = 0 and
// v = 1, its distances to the bottom and top points and the height between them. 76 bytes.
class GEOMETRIC_DEFORMATION_BOX_LOCATION
{
public:
    MATH_VECTOR_3 Point;
    MATH_VECTOR_3 BottomPoint;
    MATH_VECTOR_3 TopPoint;
    MATH_VECTOR_3 Coordinates;
    REAL32 SideDistanceArray[4];
    REAL32 BottomDistance;
    REAL32 TopDistance;
    REAL32 Height;
};

static_assert(sizeof(GEOMETRIC_DEFORMATION_BOX_LOCATION) == 76);

// A free-form deformation lattice: four vertical edges placed, tilted and lengthened
// independently, and four sides bent along circular arcs. Box coordinates (u, v, w) run over
// [0, 1]; corner i is (u, v) = (i & 1, i >> 1), its edge runs from its bottom (w = 0) to its top
// (w = 1). Side j joins the corners FirstSideCorner[j] and SecondSideCorner[j]: 0->1 (v = 0),
// 3->2 (v = 1), 2->0 (u = 0), 1->3 (u = 1). Its stored form is a raw image of 292 bytes.
class GEOMETRIC_DEFORMATION_BOX
{
public:
    static constexpr INT32 STORED_BYTE_COUNT = 292;
    static constexpr INT32 FirstSideCorner[4] = {0, 3, 2, 1};
    static constexpr INT32 SecondSideCorner[4] = {1, 2, 0, 3};

    bool ItIsStraight;
    GEOMETRIC_BOUNDED_RAY EdgeArray[4];
    GEOMETRIC_RAY_CORNER SideArray[4];
    GEOMETRIC_PLANE BasePlane;
    MATH_VECTOR_3 Origin;
    MATH_ROTATION Orientation;

    // Straight, edges of length 0, sides straight (case 1, angle and lengths 0), origin 0,
    // orientation the identity; points, directions and planes unset.
    GEOMETRIC_DEFORMATION_BOX();
    virtual ~GEOMETRIC_DEFORMATION_BOX() = default;
    GEOMETRIC_DEFORMATION_BOX(const GEOMETRIC_DEFORMATION_BOX &) = default;
    GEOMETRIC_DEFORMATION_BOX &operator=(const GEOMETRIC_DEFORMATION_BOX &) = default;

    // Sets the box from the bottoms (first four) and tops (last four) of the edges; returns
    // ItIsStraight.
    bool SetFromCorners(const MATH_VECTOR_3 corner_array[8]);
    // Sets the base plane, origin and orientation from the first three tops, the edges, and
    // each side as the corner of its two edges; returns ItIsStraight (all sides of case 1).
    bool SetFromEdges(const MATH_VECTOR_3 top_array[4], const MATH_VECTOR_3 direction_array[4],
                      const REAL32 length_array[4]);
    // Tells whether the four points differ pairwise.
    static bool HasDistinctCorners(const MATH_VECTOR_3 point_array[4]);
    // Tells whether every direction has a positive dot product with the normal of the
    // quadrangle of the points taken in the order 0, 1, 3, 2.
    static bool HasUpwardEdges(const MATH_VECTOR_3 direction_array[4], const MATH_VECTOR_3 point_array[4]);
    // Tells whether every length is above 0.
    static bool HasPositiveLengths(const REAL32 length_array[4]);

    // Returns the top of edge i.
    const MATH_VECTOR_3 &GetTopCorner(INT32 corner_index) const { return EdgeArray[corner_index].Point; }
    // Returns the bottom of edge i.
    MATH_VECTOR_3 GetBottomCorner(INT32 corner_index) const;
    // Tells whether (first, second) is one of the four sides in its stored direction.
    static bool IsSide(INT32 first_corner, INT32 second_corner);

    // out = (p - minimum) / (maximum - minimum) per axis of the reference box, or p - minimum on
    // an axis of zero extent.
    static void NormalizePoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *point_array, INT32 count,
                                const GEOMETRIC_BOX &reference_box);
    // Maps box coordinates to deformed points; the arrays may be the same.
    void DeformPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *coordinate_array, INT32 count) const;
    // Maps points of the reference box to deformed points: NormalizePoints, then DeformPoints.
    void DeformPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *point_array, INT32 count,
                      const GEOMETRIC_BOX &reference_box) const;
    // out = box coordinates of point + normal·(0.001 × the largest half extent of the box).
    static void OffsetPoints(MATH_VECTOR_3 *out_array, const MATH_VECTOR_3 *normal_array, INT32 count,
                             const MATH_VECTOR_3 *point_array, const GEOMETRIC_BOX &reference_box);
    // normal = unit direction from the deformed point to the deformed offset coordinates.
    void DeformNormals(MATH_VECTOR_3 *normal_array, const MATH_VECTOR_3 *offset_array, INT32 count,
                       const MATH_VECTOR_3 *deformed_point_array) const;
    // Deforms the points of the reference box and, when both normal arrays are given, their
    // normals into unit normals. The normal arrays must not be the point arrays.
    void Deform(MATH_VECTOR_3 *out_point_array, MATH_VECTOR_3 *out_normal_array,
                const MATH_VECTOR_3 *normal_array, const MATH_VECTOR_3 *point_array, INT32 count,
                const GEOMETRIC_BOX &reference_box) const;

    // From the distances a, b to the sides u = 0 and u = 1 and c, d to the sides v = 0 and
    // v = 1: u = a / (a + b), v = c / (c + d), the deformed bottom and top points at (u, v), the
    // point's distances to them and the height between them, and w = bottom distance / height.
    void GetBoxCoordinates(MATH_VECTOR_3 &coordinates, MATH_VECTOR_3 &bottom_point, MATH_VECTOR_3 &top_point,
                           REAL32 distance_array[3], REAL32 a, REAL32 b, REAL32 c, REAL32 d,
                           const MATH_VECTOR_3 &point) const;
    // Fills the location of the point; false, with only the side distances set, when it lies
    // outside a side.
    bool LocatePoint(GEOMETRIC_DEFORMATION_BOX_LOCATION &location, const MATH_VECTOR_3 &point) const;
    // The same without the side test, for points known to be inside.
    void LocateInnerPoint(GEOMETRIC_DEFORMATION_BOX_LOCATION &location, const MATH_VECTOR_3 &point) const;

    // Draws the edges, then the bottom and top outlines.
    void Draw(DEBUG_RENDERER &renderer) const;
    // Draws the lines between the top corners, the edge directions and a small mark.
    void DrawTop(DEBUG_RENDERER &renderer) const;

    // Writes or reads the 292-byte image: a zero word where the layout had its virtual table,
    // the flag with three zero bytes, the edges, the sides, the base plane, origin and orientation.
    void Serialize(META_STREAM &stream);

    // Returns the type of the box.
    virtual META_TYPE *GetMetaType() const;
    META_DECLARE_VALUE_CLASS()

private:
    // Draws the ten deformed points between two box coordinates as a line strip.
    void DrawDeformedLine(DEBUG_RENDERER &renderer, const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to) const;
    // The side distances of the point (planes of sides 2, 3, 0, 1).
    void GetSideDistances(REAL32 distance_array[4], const MATH_VECTOR_3 &point) const;
};
