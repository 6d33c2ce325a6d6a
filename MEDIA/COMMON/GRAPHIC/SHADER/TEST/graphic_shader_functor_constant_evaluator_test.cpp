/*
 * Checks the evaluators that call a functor to get their shader constant. A counted connection
 * writes a known value into its argument and counts its calls, so the test sees both what arrives
 * and how often it was asked for. The real evaluator spreads one number across the vector, while
 * the vector evaluator passes its four components on. The connections outlive the block that holds
 * the evaluators, so their reference counts can be read afterwards.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_real_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_functor_constant_evaluator.h"

#include <gtest/gtest.h>

namespace
{
// Writes its value, counting the calls.
template <typename VALUE> class WRITING_CONNECTION : public CALLABLE_VOID_METHOD_CONNECTION_1_OF_<VALUE>
{
public:
    explicit WRITING_CONNECTION(const VALUE &value) : Value(value) {}
    void Call(VALUE &argument) override
    {
        // The argument is a reference, and overwriting it is how the value gets back to the
        // caller.
        argument = Value;
        ++CallCount;
    }

    VALUE Value;
    INT32 CallCount = 0;
};
} // namespace

TEST(GraphicShaderFunctorConstantEvaluator, FunctorsFillTheVectorAndUnsetOnesGiveZeros)
{
    COUNTED_REF_TO_<WRITING_CONNECTION<REAL32>> real_connection(new WRITING_CONNECTION<REAL32>(0.5f));
    COUNTED_REF_TO_<WRITING_CONNECTION<MATH_VECTOR_4>> vector_connection(
        new WRITING_CONNECTION<MATH_VECTOR_4>(MATH_VECTOR_4(1, 2, 3, 4)));
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR> real(
            new GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR(
                CALLABLE_VOID_METHOD_1_OF_<REAL32>(real_connection.Get())));
        COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR> vector(
            new GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR(
                CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4>(vector_connection.Get())));
        // One reference is the test's own and one belongs to the functor copy in the evaluator.
        // The temporary functor passed to the constructor has already gone.
        EXPECT_EQ(real_connection->GetReferenceCount(), 2);

        const MATH_VECTOR_4 *value = real->GetVector4();
        EXPECT_EQ(value->X, 0.5f);
        EXPECT_EQ(value->W, 0.5f);
        value = vector->GetVector4();
        EXPECT_EQ(value->X, 1.0f);
        EXPECT_EQ(value->W, 4.0f);
        // One read makes one call, and construction makes none.
        EXPECT_EQ(real_connection->CallCount, 1);
        EXPECT_EQ(vector_connection->CallCount, 1);
        // Functor evaluators are never equal, not even to themselves.
        EXPECT_FALSE(real->IsEqual(*real));
        EXPECT_FALSE(vector->IsEqual(*vector));
    }
    // Each evaluator's copy of the functor went with it.
    EXPECT_EQ(real_connection->GetReferenceCount(), 1);
    EXPECT_EQ(vector_connection->GetReferenceCount(), 1);

    COUNTED_REF_TO_<GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR> unset_real(
        new GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR());
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR> unset_vector(
        new GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR());
    // Filled with nines so that the zeros below must have been written by the call.
    unset_vector->Result = MATH_VECTOR_4(9, 9, 9, 9);
    for (const MATH_VECTOR_4 *value : {unset_real->GetVector4(), unset_vector->GetVector4()})
    {
        EXPECT_EQ(value->X, 0.0f);
        EXPECT_EQ(value->Y, 0.0f);
        EXPECT_EQ(value->Z, 0.0f);
        EXPECT_EQ(value->W, 0.0f);
    }
}
