/*
 * Exposes a vector field held elsewhere as a shader constant. The binding is made by the
 * constructor that takes a field, and GetVector4 hands out the address of that field's value, so a
 * reader sees its current content without a copy being made here. Only the number Value is
 * registered as persistent; the pointer is not.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_engine_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR()
    : Value(0), BoundField(nullptr)
{
    CheckFirstConstruction(this);
}

// Keeps the address of the field, so the field must outlive this evaluator or be unbound first.
GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR(
    VARIABLE_FIELD_OF_<MATH_VECTOR_4> &field)
    : Value(0), BoundField(&field)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Compares the identity of the fields, not their contents: two fields with equal vectors
    // differ, while two unbound evaluators are equal. Value is ignored.
    return HasSameTypeName(other) &&
           BoundField ==
               static_cast<const GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR &>(other).BoundField;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Value", META_FIELD_OFFSET(GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR, Value),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
