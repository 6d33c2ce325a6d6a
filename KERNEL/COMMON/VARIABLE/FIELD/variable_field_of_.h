#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/MATH/math_angulation.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Tell whether writing the new value over the held one changes nothing: the floats of float
// values compare exactly (a NaN is never equal); empty spheres and rectangles are equal whatever
// their other members; cones compare position, axis and angle; plane frustums their count and
// the planes in use.
// The small values compare here, so that each write of a pose inlines them; the vectors and
// rotations compare their floats in one vector instruction where the processor has one.
inline bool IsEqualVariableValue(bool held, bool value)
{
    return held == value;
}
inline bool IsEqualVariableValue(INT32 held, INT32 value)
{
    return held == value;
}
inline bool IsEqualVariableValue(REAL32 held, REAL32 value)
{
    return held == value;
}
inline bool IsEqualVariableValue(const MATH_ANGULATION &held, const MATH_ANGULATION &value)
{
    return (held.Pitch == value.Pitch) & (held.Yaw == value.Yaw) & (held.Roll == value.Roll);
}
#if defined(__SSE2__)
// The four floats from the address, in one register; and three of them, the fourth lane 0.
inline __m128 LoadVariableFloats(const REAL32 *floats)
{
    return _mm_loadu_ps(floats);
}
inline __m128 LoadVariableFloats(const MATH_VECTOR_3 &vector)
{
    return _mm_movelh_ps(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double *>(&vector.X))),
                         _mm_load_ss(&vector.Z));
}
// Tells whether every lane compares equal as floats.
inline bool AreVariableFloatsEqual(__m128 held, __m128 value)
{
    return _mm_movemask_ps(_mm_cmpeq_ps(held, value)) == 0xF;
}
#endif
inline bool IsEqualVariableValue(const MATH_VECTOR_3 &held, const MATH_VECTOR_3 &value)
{
#if defined(__SSE2__)
    return AreVariableFloatsEqual(LoadVariableFloats(held), LoadVariableFloats(value));
#else
    return (held.X == value.X) & (held.Y == value.Y) & (held.Z == value.Z);
#endif
}
inline bool IsEqualVariableValue(const MATH_VECTOR_4 &held, const MATH_VECTOR_4 &value)
{
#if defined(__SSE2__)
    return AreVariableFloatsEqual(LoadVariableFloats(&held.X), LoadVariableFloats(&value.X));
#else
    return (held.X == value.X) & (held.Y == value.Y) & (held.Z == value.Z) & (held.W == value.W);
#endif
}
inline bool IsEqualVariableValue(const MATH_ROTOR &held, const MATH_ROTOR &value)
{
    return (held.X == value.X) & (held.Y == value.Y) & (held.Z == value.Z);
}
inline bool IsEqualVariableValue(const MATH_ROTATION &held, const MATH_ROTATION &value)
{
#if defined(__SSE2__)
    return AreVariableFloatsEqual(LoadVariableFloats(&held.X), LoadVariableFloats(&value.X));
#else
    return (held.X == value.X) & (held.Y == value.Y) & (held.Z == value.Z) & (held.W == value.W);
#endif
}
bool IsEqualVariableValue(const MATH_MATRIX_3X3 &held, const MATH_MATRIX_3X3 &value);
bool IsEqualVariableValue(const MATH_MATRIX_4X4 &held, const MATH_MATRIX_4X4 &value);
bool IsEqualVariableValue(const GEOMETRIC_BOX &held, const GEOMETRIC_BOX &value);
bool IsEqualVariableValue(const GEOMETRIC_CONE &held, const GEOMETRIC_CONE &value);
bool IsEqualVariableValue(const GEOMETRIC_PLANE_FRUSTUM &held, const GEOMETRIC_PLANE_FRUSTUM &value);
bool IsEqualVariableValue(const GEOMETRIC_RECTANGLE &held, const GEOMETRIC_RECTANGLE &value);
bool IsEqualVariableValue(const GEOMETRIC_SPHERE &held, const GEOMETRIC_SPHERE &value);

// A variable field holding one value: the header word, then the value. A write that changes
// the value raises ItHasChanged; a write of an equal value changes nothing. Instances exist for
// bool, INT32, REAL32, MATH_ANGULATION, MATH_VECTOR_3, MATH_VECTOR_4, MATH_ROTOR, MATH_ROTATION,
// MATH_MATRIX_3X3, MATH_MATRIX_4X4 and the box, cone, plane frustum, rectangle and sphere.
template <typename VALUE> class VARIABLE_FIELD_OF_ : public VARIABLE_FIELD
{
public:
    typedef VALUE VALUE_TYPE;

    VALUE Value;

    // Unnamed, changed; the value as its type's default makes it (0 and false for scalars).
    VARIABLE_FIELD_OF_() : Value() {}
    // Named, changed, the value copied.
    VARIABLE_FIELD_OF_(UINT16 identifier, const VALUE &value) : VARIABLE_FIELD(identifier), Value(value) {}
    // Unnamed, changed, the value copied.
    explicit VARIABLE_FIELD_OF_(const VALUE &value) : Value(value) {}
    // The source's identifier and value, no binding, changed.
    VARIABLE_FIELD_OF_(const VARIABLE_FIELD_OF_ &other) = default;
    // Writes the other's value; the identifier and the binding count stay.
    VARIABLE_FIELD_OF_ &operator=(const VARIABLE_FIELD_OF_ &other)
    {
        SetValue(other.Value);
        return *this;
    }

    // Stores the value and raises ItHasChanged when it differs from the held one.
    void SetValue(const VALUE &value)
    {
        if (IsEqualVariableValue(Value, value))
            return;
        Value = value;
        SetItHasChanged();
    }
    // Returns the value.
    const VALUE &GetValue() const { return Value; }

    // Returns the instance's type "VARIABLE_FIELD_OF_<value>", built on first use and shared.
    static META_TYPE *GetStaticMetaType();
    // The value type as argument, ancestor VARIABLE_FIELD at offset 0.
    static void DefineMetaType(META_TYPE &type);
    // Adds the attribute Value.
    static void RegisterMetaMembers(META_TYPE &type);
};

// The constructors and assignment of a typed variable over VARIABLE_FIELD_OF_<VALUE>: without an
// identifier its value starts as DEFAULT_VALUE, with one as NAMED_DEFAULT_VALUE.
#define VARIABLE_DECLARE_TYPED_VARIABLE_WITH_DEFAULTS(CLASS, VALUE, DEFAULT_VALUE, NAMED_DEFAULT_VALUE)      \
    /* No identifier, the default value, changed. */                                                         \
    CLASS() : VARIABLE_FIELD_OF_<VALUE>(DEFAULT_VALUE)                                                       \
    {                                                                                                        \
    }                                                                                                        \
    /* The identifier, the default value, changed. */                                                        \
    explicit CLASS(UINT16 identifier) : VARIABLE_FIELD_OF_<VALUE>(identifier, NAMED_DEFAULT_VALUE)           \
    {                                                                                                        \
    }                                                                                                        \
    /* The identifier and the value, changed. */                                                             \
    CLASS(UINT16 identifier, const VALUE &value) : VARIABLE_FIELD_OF_<VALUE>(identifier, value)              \
    {                                                                                                        \
    }                                                                                                        \
    /* No identifier, the value, changed. */                                                                 \
    explicit CLASS(const VALUE &value) : VARIABLE_FIELD_OF_<VALUE>(value)                                    \
    {                                                                                                        \
    }                                                                                                        \
    /* The source's identifier and value, no binding, changed. */                                            \
    CLASS(const CLASS &other) = default;                                                                     \
    /* Writes the other's value; the identifier and the binding count stay. */                               \
    CLASS &operator=(const CLASS &other)                                                                     \
    {                                                                                                        \
        this->SetValue(other.Value);                                                                         \
        return *this;                                                                                        \
    }                                                                                                        \
    /* No member of its own: the base holds Value. */                                                        \
    static void RegisterMetaMembers(META_TYPE &)                                                             \
    {                                                                                                        \
    }                                                                                                        \
    META_DECLARE_VALUE_CLASS()

// The same with one default value.
#define VARIABLE_DECLARE_TYPED_VARIABLE(CLASS, VALUE, DEFAULT_VALUE)                                         \
    VARIABLE_DECLARE_TYPED_VARIABLE_WITH_DEFAULTS(CLASS, VALUE, DEFAULT_VALUE, DEFAULT_VALUE)

// The Define of a typed variable: its name and byte count, one base part at 0, not simple.
#define VARIABLE_DEFINE_TYPED_VARIABLE(CLASS, VALUE)                                                         \
    META_DEFINE_CLASS_BUILDER(CLASS)                                                                         \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineClassMetaType(type, #CLASS, INT32(sizeof(CLASS)),                                              \
                            VARIABLE_FIELD_OF_<VALUE>::GetStaticMetaType());                                 \
    }
