#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The kind of value a field's name implies. Kinds 0 to 7 can be sampled, blended and written
// through the stack table's value slots; the per-kind tables cover only those.
enum VARIABLE_VALUE_KIND : INT32
{
    VARIABLE_VALUE_KIND_None = -1,
    VARIABLE_VALUE_KIND_Real = 0,
    VARIABLE_VALUE_KIND_Vector3 = 1,
    VARIABLE_VALUE_KIND_Angulation = 2,
    VARIABLE_VALUE_KIND_Rotor = 3,
    VARIABLE_VALUE_KIND_AxisAngle = 4,
    VARIABLE_VALUE_KIND_Quaternion = 5,
    VARIABLE_VALUE_KIND_Rotation = 6,
    VARIABLE_VALUE_KIND_Vector4 = 7,
    VARIABLE_VALUE_KIND_RotationMatrix = 8,
    VARIABLE_VALUE_KIND_TransformMatrix = 9,
    VARIABLE_VALUE_KIND_Boolean = 10,
    VARIABLE_VALUE_KIND_Integer = 11,
    VARIABLE_VALUE_KIND_Box = 12,
    VARIABLE_VALUE_KIND_Cone = 13,
    VARIABLE_VALUE_KIND_PlaneFrustum = 14,
    VARIABLE_VALUE_KIND_Sphere = 15,
    VARIABLE_VALUE_KIND_Rectangle = 16
};

// The number of kinds that hold reals: 0 to 7.
constexpr INT32 VARIABLE_SAMPLED_VALUE_KIND_COUNT = 8;

// Returns the kind a field name implies: the prefixes "boolean_", "it_is_", "integer_" and
// "real_" first, then the suffixes in table order (a name equal to a suffix without its '_'
// matches too), else -1.
INT32 GetFieldValueKind(const char *name);
// Returns the reals one value of a sampled kind holds: 1, 3, 3, 3, 4, 4, 4, 4; 0 for the others.
INT32 GetValueRealCount(INT32 kind);
// Returns the bytes one value of a sampled kind takes: 4, 12, 12, 12, 16, 16, 16, 16; 0 for the
// others.
INT32 GetValueByteCount(INT32 kind);
