/*
 * Holds what the shader constant evaluators share: the kind of value, the register count that
 * follows from it, and the type name test their IsEqual methods start with. A derived class sets
 * EvaluationType and overrides the getter of that kind.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// The vector kind is the default; classes that make another kind overwrite it in their own
// constructors.
GRAPHIC_SHADER_CONSTANT_EVALUATOR::GRAPHIC_SHADER_CONSTANT_EVALUATOR()
    : EvaluationType(KIND_Vector4), Identifier(0)
{
    CheckFirstConstruction(this);
}

INT32 GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetRegisterCount()
{
    switch (EvaluationType)
    {
    case KIND_Vector4:
        return 1;
    case KIND_Matrix4x4:
        return 4;
    case KIND_Matrix3x3:
        return 3;
    case KIND_Vector4Table:
    {
        // The virtual getter is called here, so asking for the count may compute the table.
        const MATH_VECTOR_4_ARRAY *table = GetVector4Table();
        return table != nullptr ? table->GetItemCount() : 0;
    }
    // KIND_MatrixTable ends here as well and counts 0.
    default:
        return 0;
    }
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR::HasSameTypeName(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // A derived class has another name and so does not match its parent.
    return other.GetMetaType()->GetName() == GetMetaType()->GetName();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR", sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("EvaluationType", META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR, EvaluationType),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Identifier", META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR, Identifier),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
