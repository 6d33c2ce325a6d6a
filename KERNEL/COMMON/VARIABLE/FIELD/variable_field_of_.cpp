/*
 * Supplies the value comparisons too large to inline, which decide whether SetValue stores and
 * raises the change flag, and the meta type of each typed field. The templates' meta functions are
 * defined here, so the explicit instantiations at the end are what make them available to other
 * sources.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include <array>
#include <bit>

namespace
{
// Compares two values float by float.
template <typename VALUE> bool AreFloatsEqual(const VALUE &held, const VALUE &value)
{
    // The value is viewed as a whole number of floats, so this suits types made of nothing but
    // floats; those with a flag or a count get their own comparison below.
    static_assert(sizeof(VALUE) % sizeof(REAL32) == 0);
    typedef std::array<REAL32, sizeof(VALUE) / sizeof(REAL32)> FLOATS;
    const FLOATS held_floats = std::bit_cast<FLOATS>(held);
    const FLOATS floats = std::bit_cast<FLOATS>(value);
    for (size_t index = 0; index < floats.size(); ++index)
    {
        // Compares as floats, not as bits: 0.0 equals -0.0, so writing one over the other stores
        // nothing, while a NaN differs even from itself and raises the flag on each write.
        if (!(held_floats[index] == floats[index]))
            return false;
    }
    return true;
}
} // namespace

#define VARIABLE_DEFINE_FLOAT_EQUALITY(VALUE)                                                                \
    bool IsEqualVariableValue(const VALUE &held, const VALUE &value)                                         \
    {                                                                                                        \
        return AreFloatsEqual(held, value);                                                                  \
    }

VARIABLE_DEFINE_FLOAT_EQUALITY(MATH_MATRIX_3X3)
VARIABLE_DEFINE_FLOAT_EQUALITY(MATH_MATRIX_4X4)
VARIABLE_DEFINE_FLOAT_EQUALITY(GEOMETRIC_BOX)

bool IsEqualVariableValue(const GEOMETRIC_SPHERE &held, const GEOMETRIC_SPHERE &value)
{
    if (held.ItIsEmpty != value.ItIsEmpty)
        return false;
    // Both flags agree here, so one test covers both values; center and radius of an empty sphere
    // are ignored.
    return held.ItIsEmpty || (AreFloatsEqual(held.Center, value.Center) && held.Radius == value.Radius);
}

bool IsEqualVariableValue(const GEOMETRIC_RECTANGLE &held, const GEOMETRIC_RECTANGLE &value)
{
    if (held.ItIsEmpty != value.ItIsEmpty)
        return false;
    return held.ItIsEmpty ||
           (AreFloatsEqual(held.Minimum, value.Minimum) && AreFloatsEqual(held.Maximum, value.Maximum));
}

bool IsEqualVariableValue(const GEOMETRIC_CONE &held, const GEOMETRIC_CONE &value)
{
    return AreFloatsEqual(held.Position, value.Position) && AreFloatsEqual(held.Axis, value.Axis) &&
           held.Angle == value.Angle;
}

bool IsEqualVariableValue(const GEOMETRIC_PLANE_FRUSTUM &held, const GEOMETRIC_PLANE_FRUSTUM &value)
{
    if (held.PlaneCount != value.PlaneCount)
        return false;
    // The second bound keeps the loop inside PlaneArray even if the count is larger. Planes past
    // the count are not compared, so leftovers there do not make two frustums differ.
    for (INT32 index = 0; index < held.PlaneCount && index < GEOMETRIC_PLANE_FRUSTUM::MAXIMUM_PLANE_COUNT;
         ++index)
    {
        if (!AreFloatsEqual(held.PlaneArray[index], value.PlaneArray[index]))
            return false;
    }
    return true;
}

template <typename VALUE> META_TYPE *VARIABLE_FIELD_OF_<VALUE>::GetStaticMetaType()
{
    // Each VALUE has its own slot, so each instance builds and shares a separate type.
    static META_TYPE_REF type_slot;
    return BuildClassMetaType<VARIABLE_FIELD_OF_>(type_slot, true);
}

template <typename VALUE> void VARIABLE_FIELD_OF_<VALUE>::DefineMetaType(META_TYPE &type)
{
    DefineGenericMetaType(type, "VARIABLE_FIELD_OF_", INT32(sizeof(VARIABLE_FIELD_OF_)),
                          GetStaticMetaTypeOf<VALUE>());
    // Offset 0 holds because the header of the base comes before Value.
    type.AddAncestor(0, VARIABLE_FIELD::GetStaticMetaType());
}

template <typename VALUE> void VARIABLE_FIELD_OF_<VALUE>::RegisterMetaMembers(META_TYPE &type)
{
    // Registers the value alone; the name in the header is streamed by the type of the ancestor.
    type.AddAttribute("Value", META_FIELD_OFFSET(VARIABLE_FIELD_OF_, Value), GetStaticMetaTypeOf<VALUE>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// A new value type needs a line here and an IsEqualVariableValue overload, or its use fails to
// build.
template class VARIABLE_FIELD_OF_<REAL32>;
template class VARIABLE_FIELD_OF_<MATH_ANGULATION>;
template class VARIABLE_FIELD_OF_<MATH_VECTOR_3>;
template class VARIABLE_FIELD_OF_<MATH_VECTOR_4>;
template class VARIABLE_FIELD_OF_<MATH_MATRIX_3X3>;
template class VARIABLE_FIELD_OF_<MATH_ROTATION>;
template class VARIABLE_FIELD_OF_<MATH_ROTOR>;
template class VARIABLE_FIELD_OF_<MATH_MATRIX_4X4>;
template class VARIABLE_FIELD_OF_<GEOMETRIC_BOX>;
template class VARIABLE_FIELD_OF_<GEOMETRIC_CONE>;
template class VARIABLE_FIELD_OF_<GEOMETRIC_PLANE_FRUSTUM>;
template class VARIABLE_FIELD_OF_<GEOMETRIC_RECTANGLE>;
template class VARIABLE_FIELD_OF_<GEOMETRIC_SPHERE>;
template class VARIABLE_FIELD_OF_<bool>;
template class VARIABLE_FIELD_OF_<INT32>;
