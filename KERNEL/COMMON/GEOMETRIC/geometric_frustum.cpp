/*
 * Turns a view volume given by angles, distances, heights and a placement into bounding planes,
 * and caches them in two stages. The parameters give planes in local space, and the placement
 * carries those to world space, where the height limits join them. Two flags mark stale stages,
 * and GetWorldPlaneFrustum rebuilds what is stale on request. Code that writes an angle or a
 * distance must raise LocalPlaneFrustumHasChanged; for the placement or the heights,
 * WorldPlaneFrustumHasChanged is enough.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_frustum.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cmath>
#include <initializer_list>

GEOMETRIC_FRUSTUM::GEOMETRIC_FRUSTUM()
    : XAngle(0.0f), YAngle(0.0f), MinimumDistance(0.0f), MaximumDistance(0.0f), MinimumHeight(0.0f),
      MaximumHeight(0.0f), Translation(0.0f, 0.0f, 0.0f), Rotation(), LocalPlaneFrustumHasChanged(false),
      WorldPlaneFrustumHasChanged(false)
{
    // Replaces all the zeros above and raises both flags, so the first request builds the planes.
    Reset();
}

GEOMETRIC_FRUSTUM::GEOMETRIC_FRUSTUM(const GEOMETRIC_FRUSTUM &other)
{
    *this = other;
}

// Copies the parameters but not the planes: both plane frusta are emptied and flagged, to be
// rebuilt on the next request. A new parameter must be added here too, since the copy constructor
// relies on this operator.
GEOMETRIC_FRUSTUM &GEOMETRIC_FRUSTUM::operator=(const GEOMETRIC_FRUSTUM &other)
{
    XAngle = other.XAngle;
    YAngle = other.YAngle;
    MinimumDistance = other.MinimumDistance;
    MaximumDistance = other.MaximumDistance;
    MinimumHeight = other.MinimumHeight;
    MaximumHeight = other.MaximumHeight;
    Translation = other.Translation;
    Rotation = other.Rotation;
    LocalPlaneFrustum.SetEmpty();
    WorldPlaneFrustum.SetEmpty();
    LocalPlaneFrustumHasChanged = true;
    WorldPlaneFrustumHasChanged = true;
    return *this;
}

// Leaves the old planes in place; the raised flags make the next GetWorldPlaneFrustum replace
// them.
void GEOMETRIC_FRUSTUM::Reset()
{
    XAngle = 2.0943952f;
    YAngle = MATH_HALF_PI;
    MinimumDistance = 0.0f;
    MaximumDistance = MATH_REAL32_MAXIMUM;
    MinimumHeight = -MATH_REAL32_MAXIMUM;
    MaximumHeight = MATH_REAL32_MAXIMUM;
    Translation = MATH_VECTOR_3::Zero;
    Rotation.SetFromEuler(0.0f, 0.0f, 0.0f);
    LocalPlaneFrustumHasChanged = true;
    WorldPlaneFrustumHasChanged = true;
}

void GEOMETRIC_FRUSTUM::BuildLocalPlaneFrustum()
{
    GEOMETRIC_PLANE_FRUSTUM &frustum = LocalPlaneFrustum;
    frustum.SetEmpty();
    // A plane (n, d) keeps the points with n·p >= d, so normals point inward and the volume
    // extends along local -Z: this plane keeps -z >= MinimumDistance.
    frustum.AddPlane({{0.0f, 0.0f, -1.0f}, MinimumDistance});
    // MATH_REAL32_MAXIMUM means no far limit, and then no plane is added.
    if (MaximumDistance != MATH_REAL32_MAXIMUM)
        frustum.AddPlane({{0.0f, 0.0f, 1.0f}, -MaximumDistance});
    const REAL32 half_x = XAngle / 2.0f;
    const REAL32 half_y = YAngle / 2.0f;
    // The side planes pass through the local origin. An XAngle of 120 degrees gives angles of -30
    // and 30 degrees and normals (-0.5, 0, -0.87) and (0.5, 0, -0.87), which at z = -1 keep x
    // between -1.73 and 1.73, the tangent of 60 degrees.
    for (const REAL32 angle : {half_x - MATH_HALF_PI, MATH_HALF_PI - half_x})
        frustum.AddPlane({{std::sin(angle), 0.0f, -std::cos(angle)}, 0.0f});
    for (const REAL32 angle : {half_y - MATH_HALF_PI, MATH_HALF_PI - half_y})
        frustum.AddPlane({{0.0f, std::sin(angle), -std::cos(angle)}, 0.0f});
}

void GEOMETRIC_FRUSTUM::BuildWorldPlaneFrustum()
{
    // A local point p maps to p·R + T: a local plane (n, d) becomes (n·R, n·R·T + d).
    MATH_MATRIX_3X3 rotation;
    Rotation.GetMatrix3x3(rotation);
    GEOMETRIC_PLANE_FRUSTUM &frustum = WorldPlaneFrustum;
    frustum.SetEmpty();
    // Reads LocalPlaneFrustum, which must be current by now. With no rotation, a translation of
    // (0, 0, -5) moves a near plane of distance 1 to 5 + 1 = 6, so it keeps z <= -6.
    for (INT32 plane_index = 0; plane_index < LocalPlaneFrustum.PlaneCount; ++plane_index)
    {
        const GEOMETRIC_PLANE &plane = LocalPlaneFrustum.PlaneArray[plane_index];
        MATH_VECTOR_3 normal;
        normal.SetProduct(plane.Normal, rotation);
        frustum.AddPlane({normal, normal.GetDotProduct(Translation) + plane.OriginDistance});
    }
    // The height limits are world values, so they are added after the transform and do not turn
    // with the frustum. They keep y between MinimumHeight and MaximumHeight, and an extreme value
    // leaves its side open.
    if (MinimumHeight != -MATH_REAL32_MAXIMUM)
        frustum.AddPlane({{0.0f, 1.0f, 0.0f}, MinimumHeight});
    if (MaximumHeight != MATH_REAL32_MAXIMUM)
        frustum.AddPlane({{0.0f, -1.0f, 0.0f}, -MaximumHeight});
}

const GEOMETRIC_PLANE_FRUSTUM &GEOMETRIC_FRUSTUM::GetWorldPlaneFrustum()
{
    if (LocalPlaneFrustumHasChanged)
    {
        BuildLocalPlaneFrustum();
        LocalPlaneFrustumHasChanged = false;
        // The world planes derive from the local ones, so a local rebuild must force the second
        // stage as well.
        WorldPlaneFrustumHasChanged = true;
    }
    if (WorldPlaneFrustumHasChanged)
    {
        BuildWorldPlaneFrustum();
        WorldPlaneFrustumHasChanged = false;
    }
    return WorldPlaneFrustum;
}

// Registration.

namespace
{
// A frustum read from a stream builds both plane frusta anew.
class GEOMETRIC_FRUSTUM_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        GEOMETRIC_FRUSTUM &frustum = *static_cast<GEOMETRIC_FRUSTUM *>(address);
        frustum.LocalPlaneFrustumHasChanged = true;
        frustum.WorldPlaneFrustumHasChanged = true;
    }
};
} // namespace

// Naming GEOMETRIC_FRUSTUM_TYPE here ties its EndSerialize to this class.
META_DEFINE_CLASS_BUILDER(GEOMETRIC_FRUSTUM, META_CLASS_TYPE_OF_<GEOMETRIC_FRUSTUM, GEOMETRIC_FRUSTUM_TYPE>)

void GEOMETRIC_FRUSTUM::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_FRUSTUM", sizeof(GEOMETRIC_FRUSTUM), false);
}

void GEOMETRIC_FRUSTUM::RegisterMetaMembers(META_TYPE &type)
{
    typedef GEOMETRIC_FRUSTUM FRUSTUM;
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    AddGeometricAttribute(type, "XAngle", META_FIELD_OFFSET(FRUSTUM, XAngle), real_type);
    AddGeometricAttribute(type, "YAngle", META_FIELD_OFFSET(FRUSTUM, YAngle), real_type);
    AddGeometricAttribute(type, "MinimumDistance", META_FIELD_OFFSET(FRUSTUM, MinimumDistance), real_type);
    AddGeometricAttribute(type, "MaximumDistance", META_FIELD_OFFSET(FRUSTUM, MaximumDistance), real_type);
    AddGeometricAttribute(type, "MinimumHeight", META_FIELD_OFFSET(FRUSTUM, MinimumHeight), real_type);
    AddGeometricAttribute(type, "MaximumHeight", META_FIELD_OFFSET(FRUSTUM, MaximumHeight), real_type);
    AddGeometricAttribute(type, "Translation", META_FIELD_OFFSET(FRUSTUM, Translation),
                          MATH_VECTOR_3::GetStaticMetaType());
    AddGeometricAttribute(type, "Rotation", META_FIELD_OFFSET(FRUSTUM, Rotation),
                          MATH_ROTATION::GetStaticMetaType());
    AddGeometricAttribute(type, "LocalPlaneFrustumHasChanged",
                          META_FIELD_OFFSET(FRUSTUM, LocalPlaneFrustumHasChanged),
                          GetStaticMetaTypeOf<bool>());
    AddGeometricAttribute(type, "WorldPlaneFrustumHasChanged",
                          META_FIELD_OFFSET(FRUSTUM, WorldPlaneFrustumHasChanged),
                          GetStaticMetaTypeOf<bool>());
    // The cached planes are attributes too, but after EndSerialize the next request rebuilds them
    // from the parameters.
    AddGeometricAttribute(type, "LocalPlaneFrustum", META_FIELD_OFFSET(FRUSTUM, LocalPlaneFrustum),
                          GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType());
    AddGeometricAttribute(type, "WorldPlaneFrustum", META_FIELD_OFFSET(FRUSTUM, WorldPlaneFrustum),
                          GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType());
}
