#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_1_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A real that a functor writes, as (r, r, r, r); (0, 0, 0, 0) without a functor. Never equal to
// another evaluator.
class GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    CALLABLE_VOID_METHOD_1_OF_<REAL32> Functor;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, no functor, the result zero.
    GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR();
    // Kind 1, a copy of the functor.
    explicit GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR(
        const CALLABLE_VOID_METHOD_1_OF_<REAL32> &functor);
    ~GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR() override = default;

    // Calls the functor.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Functor, not streamed.
    static void RegisterMetaMembers(META_TYPE &type);
};
