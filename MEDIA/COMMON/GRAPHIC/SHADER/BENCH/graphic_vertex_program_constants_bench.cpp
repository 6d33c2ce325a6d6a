// 100,000 full fills of a constants object holding a vector, two 4 x 4 matrices and a 3 x 3
// matrix, against a plain loop asking the same evaluators for their values and writing the same
// columns into a register array.

#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_matrix_4x4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_constants.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

namespace
{
constexpr INT32 FILL_COUNT = 100000;

// A 3 x 3 matrix of fixed value.
class BENCH_MATRIX_3X3 : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    BENCH_MATRIX_3X3()
    {
        EvaluationType = KIND_Matrix3x3;
        for (INT32 row = 0; row < 3; ++row)
            for (INT32 column = 0; column < 3; ++column)
                Value.Element[row][column] = REAL32(row * 3 + column);
    }
    const MATH_MATRIX_3X3 *GetMatrix3x3() override { return &Value; }
    MATH_MATRIX_3X3 Value;
};

MATH_MATRIX_4X4 MakeMatrix(REAL32 first)
{
    MATH_MATRIX_4X4 matrix;
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            matrix.Element[row][column] = first + REAL32(row * 4 + column);
    return matrix;
}

void FillTheConstants(benchmark::State &state)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> constants(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY &table = constants->ConstantTable;
    table.AppendItem(GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 4.0f))));
    table.AppendItem(GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(MakeMatrix(1.0f))));
    table.AppendItem(GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(MakeMatrix(17.0f))));
    table.AppendItem(GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(new BENCH_MATRIX_3X3()));
    constants->PrepareConstants();
    for (auto _ : state)
    {
        for (INT32 index = 0; index < FILL_COUNT; ++index)
        {
            // Another object filled last: every fill is a full one.
            SetCachedDeviceState(GRAPHIC_CACHED_CONSTANTS_STATE_INDEX, 0xFFFFFFFFu);
            constants->FillConstants();
            benchmark::DoNotOptimize(constants->GetRegisterImage()[11].X);
            benchmark::ClobberMemory();
        }
    }
    InvalidateCachedDeviceStates();
}

void WriteTheColumns(benchmark::State &state)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> vector(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 4.0f)));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> first(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(MakeMatrix(1.0f)));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> second(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(MakeMatrix(17.0f)));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> normal(new BENCH_MATRIX_3X3());
    GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluators[4] = {vector.Get(), first.Get(), second.Get(),
                                                        normal.Get()};
    // The registers are reached through a pointer the compiler cannot follow, as the engine's
    // image is, so that no column write is dropped as unread.
    MATH_VECTOR_4 registers[12];
    MATH_VECTOR_4 *image = registers;
    benchmark::DoNotOptimize(image);
    for (auto _ : state)
    {
        for (INT32 index = 0; index < FILL_COUNT; ++index)
        {
            // The same values asked of the same evaluators, through their virtual getters as the
            // fill asks them, written straight to their registers.
            benchmark::DoNotOptimize(evaluators);
            image[0] = *evaluators[0]->GetVector4();
            for (INT32 matrix_index = 0; matrix_index < 2; ++matrix_index)
            {
                const MATH_MATRIX_4X4 &matrix = *evaluators[1 + matrix_index]->GetMatrix4x4();
                for (INT32 column = 0; column < 4; ++column)
                    image[1 + matrix_index * 4 + column] =
                        MATH_VECTOR_4(matrix.Element[0][column], matrix.Element[1][column],
                                      matrix.Element[2][column], matrix.Element[3][column]);
            }
            const MATH_MATRIX_3X3 &matrix = *evaluators[3]->GetMatrix3x3();
            for (INT32 column = 0; column < 3; ++column)
                image[9 + column] = MATH_VECTOR_4(matrix.Element[0][column], matrix.Element[1][column],
                                                  matrix.Element[2][column], 0.0f);
            benchmark::DoNotOptimize(image[11].X);
            benchmark::ClobberMemory();
        }
    }
}
} // namespace

BENCH_COMPARISON(VertexProgramConstantsFill,
                 "100,000 full fills of a vector, two 4x4 and a 3x3 into a constants object's registers",
                 "plain loop writing the same columns", 1.5, FillTheConstants, WriteTheColumns);
