/*
 * Supplies a shader vector that needs no evaluation: GetVector4 hands out the address of Value
 * itself, so a write to Value shows through a pointer obtained earlier. Two evaluators are equal
 * when their type names and all four components match.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE()
    : Value(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(const MATH_VECTOR_4 &value)
    : Value(value)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Guards the downcast below, which needs the other object to be of this class.
    if (!HasSameTypeName(other))
        return false;
    const MATH_VECTOR_4 &value =
        static_cast<const GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE &>(other).Value;
    // The comparison is exact, with no tolerance: 0.0 equals -0.0, while a NaN component makes the
    // vector unequal even to itself.
    return Value.X == value.X && Value.Y == value.Y && Value.Z == value.Z && Value.W == value.W;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::RegisterMetaMembers(META_TYPE &type)
{
    // Value is the whole state of the evaluator, so this one attribute is enough to restore it.
    type.AddAttribute("Value",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE, Value),
                      GetStaticMetaTypeOf<MATH_VECTOR_4>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
