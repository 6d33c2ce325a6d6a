// 100,000 full fills of a constants object holding a vector, two 4 x 4 matrices and a 3 x 3
// matrix, against a plain loop writing the same columns into a register array.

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
    const MATH_VECTOR_4 vector(1.0f, 2.0f, 3.0f, 4.0f);
    const MATH_MATRIX_4X4 first = MakeMatrix(1.0f);
    const MATH_MATRIX_4X4 second = MakeMatrix(17.0f);
    BENCH_MATRIX_3X3 normal;
    const MATH_MATRIX_4X4 *matrix_table[2] = {&first, &second};
    MATH_VECTOR_4 image[12];
    for (auto _ : state)
    {
        for (INT32 index = 0; index < FILL_COUNT; ++index)
        {
            image[0] = vector;
            for (INT32 matrix_index = 0; matrix_index < 2; ++matrix_index)
            {
                const MATH_MATRIX_4X4 &matrix = *matrix_table[matrix_index];
                for (INT32 column = 0; column < 4; ++column)
                    image[1 + matrix_index * 4 + column] =
                        MATH_VECTOR_4(matrix.Element[0][column], matrix.Element[1][column],
                                      matrix.Element[2][column], matrix.Element[3][column]);
            }
            for (INT32 column = 0; column < 3; ++column)
                image[9 + column] =
                    MATH_VECTOR_4(normal.Value.Element[0][column], normal.Value.Element[1][column],
                                  normal.Value.Element[2][column], 0.0f);
            benchmark::DoNotOptimize(image[11].X);
            benchmark::ClobberMemory();
        }
    }
}
} // namespace

BENCH_COMPARISON(VertexProgramConstantsFill,
                 "100,000 full fills of a vector, two 4x4 and a 3x3 into a constants object's registers",
                 "plain loop writing the same columns", 1.5, FillTheConstants, WriteTheColumns);
