/*
 * Serves an accumulated time to shader constants as a vector: the constructor marks the evaluator
 * as the vector kind, and GetVector4 rebuilds the vector from the current time at each request.
 */
#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR)

void GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR",
                        sizeof(GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR::GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR()
    : Time(0.0f), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    EvaluationType = KIND_Vector4;
}

const MATH_VECTOR_4 *GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR::GetVector4()
{
    Result = MATH_VECTOR_4(Time, Time, Time, Time);
    // The address of a member is returned, so a later call overwrites what an earlier pointer
    // shows.
    return &Result;
}
