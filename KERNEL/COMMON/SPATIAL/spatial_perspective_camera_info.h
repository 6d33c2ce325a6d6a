#pragma once

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A camera path: the eye's position, its rotation as Euler angles and the vertical angle, each
// a sampled curve, and the path's name.
class SPATIAL_PERSPECTIVE_CAMERA_INFO : public META_OBJECT
{
public:
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> PositionCurve;
    MATH_SAMPLED_CURVE_OF_<MATH_EULER> RotationCurve;
    MATH_SAMPLED_CURVE_OF_<REAL32> YAngleCurve;
    PRIMITIVE_TEXT Name;

    // Empty curves of 0.04 s per sample and the empty name.
    SPATIAL_PERSPECTIVE_CAMERA_INFO();
    // The other's curves and name.
    SPATIAL_PERSPECTIVE_CAMERA_INFO(const SPATIAL_PERSPECTIVE_CAMERA_INFO &other);
    SPATIAL_PERSPECTIVE_CAMERA_INFO &operator=(const SPATIAL_PERSPECTIVE_CAMERA_INFO &other);

    META_DECLARE_CLASS()
    // Adds PositionCurve, RotationCurve, YAngleCurve and Name.
    static void RegisterMetaMembers(META_TYPE &type);
};
