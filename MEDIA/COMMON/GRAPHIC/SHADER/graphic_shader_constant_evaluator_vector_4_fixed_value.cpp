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

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Value",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE, Value),
                      GetStaticMetaTypeOf<MATH_VECTOR_4>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
