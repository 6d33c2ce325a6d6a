#include "KERNEL/COMMON/GEOMETRIC/geometric_frustum.h"

#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>
#include <initializer_list>

GEOMETRIC_FRUSTUM::GEOMETRIC_FRUSTUM()
    : XAngle(0.0f), YAngle(0.0f), MinimumDistance(0.0f), MaximumDistance(0.0f), MinimumHeight(0.0f),
      MaximumHeight(0.0f), Translation(0.0f, 0.0f, 0.0f), Rotation(), LocalPlaneFrustumHasChanged(false),
      WorldPlaneFrustumHasChanged(false)
{
    Reset();
}

GEOMETRIC_FRUSTUM::GEOMETRIC_FRUSTUM(const GEOMETRIC_FRUSTUM &other)
{
    *this = other;
}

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
    frustum.AddPlane({{0.0f, 0.0f, -1.0f}, MinimumDistance});
    if (MaximumDistance != MATH_REAL32_MAXIMUM)
        frustum.AddPlane({{0.0f, 0.0f, 1.0f}, -MaximumDistance});
    const REAL32 half_x = XAngle / 2.0f;
    const REAL32 half_y = YAngle / 2.0f;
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
    for (INT32 plane_index = 0; plane_index < LocalPlaneFrustum.PlaneCount; ++plane_index)
    {
        const GEOMETRIC_PLANE &plane = LocalPlaneFrustum.PlaneArray[plane_index];
        MATH_VECTOR_3 normal;
        normal.SetProduct(plane.Normal, rotation);
        frustum.AddPlane({normal, normal.GetDotProduct(Translation) + plane.OriginDistance});
    }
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
        WorldPlaneFrustumHasChanged = true;
    }
    if (WorldPlaneFrustumHasChanged)
    {
        BuildWorldPlaneFrustum();
        WorldPlaneFrustumHasChanged = false;
    }
    return WorldPlaneFrustum;
}
