/*
 * Asks a functor for a real at the moment the constant is fetched and spreads it over four
 * components. Nothing is cached between fetches: GetVector4 calls the functor again and overwrites
 * Result, whose address it returns.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_real_functor_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR(
    const CALLABLE_VOID_METHOD_1_OF_<REAL32> &functor)
    : Functor(functor), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::GetVector4()
{
    // The functor writes its answer into this local, so the zero is what remains when nothing
    // writes it.
    REAL32 value = 0.0f;
    Functor.Call(value);
    Result = MATH_VECTOR_4(value, value, value, value);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Described but not persistent: code has to supply the functor again after an evaluator is
    // read from a stream, and until then it yields zeros.
    type.AddAttribute("Functor", META_FIELD_OFFSET(GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR, Functor),
                      CALLABLE_VOID_METHOD_1_OF_<REAL32>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_DescribedField);
}
