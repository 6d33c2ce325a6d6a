#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A viewing pyramid along -z of its local frame: opening angles, near and far distances, a
// height band and a pose, with the local and world plane frusta derived from them on demand.
class GEOMETRIC_FRUSTUM
{
public:
    REAL32 XAngle;
    REAL32 YAngle;
    REAL32 MinimumDistance;
    // 3.4028235e38 means no far plane.
    REAL32 MaximumDistance;
    // -3.4028235e38 means no lower height plane.
    REAL32 MinimumHeight;
    // 3.4028235e38 means no upper height plane.
    REAL32 MaximumHeight;
    MATH_VECTOR_3 Translation;
    MATH_ROTATION Rotation;
    bool LocalPlaneFrustumHasChanged;
    bool WorldPlaneFrustumHasChanged;
    GEOMETRIC_PLANE_FRUSTUM LocalPlaneFrustum;
    GEOMETRIC_PLANE_FRUSTUM WorldPlaneFrustum;

    // The defaults: 120 by 90 degrees, from distance 0 without far plane or height band, at
    // the origin without turn, both plane frusta to be built.
    GEOMETRIC_FRUSTUM();
    // Copies the angles, limits and pose; the copy has no planes and builds both on demand.
    GEOMETRIC_FRUSTUM(const GEOMETRIC_FRUSTUM &other);
    // The same as the copy constructor.
    GEOMETRIC_FRUSTUM &operator=(const GEOMETRIC_FRUSTUM &other);

    // Sets every field to its default.
    void Reset();
    // Fills the local plane frustum: near, far (when set) and the four side planes.
    void BuildLocalPlaneFrustum();
    // Fills the world plane frustum: the local planes placed by Rotation and Translation, then
    // the lower and upper height planes when set.
    void BuildWorldPlaneFrustum();
    // Rebuilds what has changed and returns the world plane frustum.
    const GEOMETRIC_PLANE_FRUSTUM &GetWorldPlaneFrustum();

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};
