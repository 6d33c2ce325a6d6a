/*
 * Defines the reflection type of the pose array by name.
 */
#include "KERNEL/COMMON/MATH/math_pose_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(MATH_POSE_ARRAY, "MATH_POSE_ARRAY")
