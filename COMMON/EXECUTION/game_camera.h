#pragma once

#include "COMMON/EXECUTION/game_smoothed_value_of_.h"
#include "KERNEL/COMMON/MATH/math_cylindrical_position.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"

// The bout's camera: a world camera whose eye and target approach the points its owner
// writes, the eye swinging around the target, each update covering the step over the blend
// time of the remaining way. Its perspective camera looks at the target unless the view is
// fixed.
class GAME_CAMERA : public VIRTUAL_CAMERA
{
public:
    // The perspective camera's vertical field of view, near and far distances.
    static constexpr REAL32 FIELD_OF_VIEW = 1.5707964f;
    static constexpr REAL32 NEAR_DISTANCE = 1.0f;
    static constexpr REAL32 FAR_DISTANCE = 5000.0f;

    // Eye height 1.8, target height 1.4, blend times 0, look-at view; created at once when
    // asked, as reflection does.
    explicit GAME_CAMERA(bool it_creates = true);

    // The world camera's representation with a field of view of pi/2, near distance 1 and far
    // distance 5000, in look-at mode; then an update with a zero step.
    void AttachRepresentation() override;
    // Blends the eye and the target towards the written points, then the world camera's update.
    void Update(REAL32 step) override;

    // Resets the camera, puts the eye and the target at the points at once, both heights to 1
    // and both blend times to 0.
    void Place(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target);
    // Fixes the view (the perspective camera takes its rotation matrix) or looks at the target
    // again.
    void SetFixedView(bool it_uses_fixed_view);
    // Tells whether the view is fixed.
    bool UsesFixedView() const { return ItUsesFixedView != 0; }

    // The eye's orbit around the target and the target's point, as they blend.
    GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION> EyeBlend;
    GAME_SMOOTHED_VALUE_OF_<MATH_VECTOR_3> TargetBlend;
    // The eye's height over the target and the target's raise.
    REAL32 EyeHeight;
    REAL32 TargetHeight;
    // The blend times of the eye and the target; 0 puts them at the written points at once.
    PRIMITIVE_TIME EyeBlendTime;
    PRIMITIVE_TIME TargetBlendTime;

    META_DECLARE_CLASS()

private:
    // The orbit of the eye around the target at the height.
    static MATH_CYLINDRICAL_POSITION GetOrbit(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target,
                                              REAL32 height);

    UINT8 ItUsesFixedView;
};
