/*
 * Checks how vertex program constants are laid out in an image of four-component registers, when
 * their evaluators are evaluated again, and what binding a vertex program caches. The tests put
 * COUNTING_EVALUATOR objects in a constant table, prepare the constants, fill them, then look at
 * the registers as text or at the evaluation counts. Whether a fill is full or partial depends on
 * cached device states shared by all the tests, so the fixture invalidates them around each one.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An evaluator of a kind with a fixed value that counts its evaluations and says whether it
// changed within the frame.
class COUNTING_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // Derives each form of value from one starting number, so that a register's text tells where
    // its numbers came from. The 4x4 matrix counts up row by row: with first 1, row 0 is 1, 2, 3,
    // 4 and row 1 begins at 5. The 3x3 matrix is the upper left corner of that, so its rows also
    // start 4 apart: with first 21 they start at 21, 25 and 29. The two tables stay empty until a
    // test appends to them.
    explicit COUNTING_EVALUATOR(UINT32 kind, REAL32 first = 1.0f, bool it_changes = false)
        : ItChanges(it_changes)
    {
        EvaluationType = kind;
        for (INT32 row = 0; row < 4; ++row)
            for (INT32 column = 0; column < 4; ++column)
            {
                const REAL32 value = first + REAL32(row * 4 + column);
                Matrix.Element[row][column] = value;
                if (row < 3 && column < 3)
                    Matrix3x3.Element[row][column] = value;
            }
        Vector = MATH_VECTOR_4(first, first + 1.0f, first + 2.0f, first + 3.0f);
    }
    // The answer is fixed at construction: a test that changes a value by hand needs an evaluator
    // built with it_changes true for a partial fill to pick it up.
    bool HasChanged() override { return ItChanges; }
    const MATH_VECTOR_4 *GetVector4() override { return Count(&Vector); }
    const MATH_MATRIX_4X4 *GetMatrix4x4() override { return Count(&Matrix); }
    const MATH_MATRIX_3X3 *GetMatrix3x3() override { return Count(&Matrix3x3); }
    const MATH_MATRIX_4X4_ARRAY *GetMatrixTable() override { return Count(&MatrixTable); }
    // Returned without Count, so reads of this table do not show in EvaluationCount.
    const MATH_VECTOR_4_ARRAY *GetVector4Table() override { return &VectorTable; }

    // Hands back the pointer it was given, so that a getter can count and answer in one
    // expression.
    template <typename VALUE> const VALUE *Count(const VALUE *value)
    {
        ++EvaluationCount;
        return value;
    }

    bool ItChanges;
    INT32 EvaluationCount = 0;
    MATH_VECTOR_4 Vector;
    MATH_MATRIX_4X4 Matrix;
    MATH_MATRIX_3X3 Matrix3x3;
    MATH_MATRIX_4X4_ARRAY MatrixTable;
    MATH_VECTOR_4_ARRAY VectorTable;
};

typedef COUNTED_REF_TO_<COUNTING_EVALUATOR> COUNTING_EVALUATOR_REF;

// Appends at the end, so the order of the calls is the order of the registers. The returned
// reference shares the object in the table, which lets a test change its value or read its count
// later.
COUNTING_EVALUATOR_REF AddEvaluator(GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants, UINT32 kind,
                                    REAL32 first = 1.0f, bool it_changes = false)
{
    COUNTING_EVALUATOR_REF evaluator(new COUNTING_EVALUATOR(kind, first, it_changes));
    constants.ConstantTable.AppendItem(GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(evaluator.Get()));
    return evaluator;
}

// The %g format drops trailing zeros, so 100.0f prints as 100 and the expected texts stay short.
std::string Format(const MATH_VECTOR_4 &vector)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%g, %g, %g, %g)", vector.X, vector.Y, vector.Z, vector.W);
    return text;
}

class GraphicVertexProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { InvalidateCachedDeviceStates(); }
    // Reset again afterwards, so that no identifier of this test's objects stays cached.
    void TearDown() override { InvalidateCachedDeviceStates(); }
};
} // namespace

TEST_F(GraphicVertexProgramTest, EachKindTakesItsRegistersAndAMatrixFillsByColumns)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> constants(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
    // The vector takes register 0, the 4x4 matrix 1 to 4, the matrix table none and the 3x3 matrix
    // 5 to 7, which makes the 8 registers checked below.
    AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4, 100.0f);
    AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4, 1.0f);
    COUNTING_EVALUATOR_REF table =
        AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_MatrixTable);
    AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix3x3, 21.0f);
    constants->PrepareConstants();
    // Preparing alone leaves the stamp at -1; a fill sets it to the frame counter, as the last
    // check shows.
    EXPECT_EQ(constants->GetFrameStamp(), -1);
    constants->FillConstants();

    const std::vector<MATH_VECTOR_4> &image = constants->GetRegisterImage();
    ASSERT_EQ(image.size(), 8u);
    // A register holds one matrix column: the rows of the 4x4 start with 1, 5, 9 and 13, so these
    // make its column 0. The 3x3 has no fourth row, so its W is 0.
    const struct
    {
        INT32 Register;
        const char *Expected;
        const char *Case;
    } cases[] = {
        {0, "(100, 101, 102, 103)", "the vector"},
        {1, "(1, 5, 9, 13)", "4x4 column 0"},
        {4, "(4, 8, 12, 16)", "4x4 column 3"},
        {5, "(21, 25, 29, 0)", "3x3 column 0 after the table's none"},
        {7, "(23, 27, 31, 0)", "3x3 column 2"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(Format(image[std::size_t(row.Register)]), row.Expected) << row.Case;
    EXPECT_EQ(table->EvaluationCount, 0) << "a matrix table fills nothing";
    EXPECT_EQ(constants->GetFrameStamp(), GRAPHIC_SYSTEM::GetFrameCounter());
}

TEST_F(GraphicVertexProgramTest, OneObjectTwiceRewritesOnlyChangedEvaluatorsWhileTwoAlternatingFillFully)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> first(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
    // The matrix takes registers 0 to 3, which puts the vector added next at register 4.
    COUNTING_EVALUATOR_REF still = AddEvaluator(*first, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4);
    COUNTING_EVALUATOR_REF moving =
        AddEvaluator(*first, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4, 50.0f, true);
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> second(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
    COUNTING_EVALUATOR_REF other = AddEvaluator(*second, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4);
    first->PrepareConstants();
    second->PrepareConstants();

    first->FillConstants();
    moving->Vector = MATH_VECTOR_4(7.0f, 7.0f, 7.0f, 7.0f);
    // The same object again in the same frame gives a partial fill: it skips the matrix, which
    // reports no change, but must still step over its four registers to write the vector at 4.
    first->FillConstants();
    EXPECT_EQ(still->EvaluationCount, 1) << "unchanged, not evaluated again";
    EXPECT_EQ(moving->EvaluationCount, 2);
    EXPECT_EQ(Format(first->GetRegisterImage()[4]), "(7, 7, 7, 7)") << "at the register it had";
    EXPECT_EQ(Format(first->GetRegisterImage()[0]), "(1, 5, 9, 13)");

    // The matrix was evaluated once by the first fill and not by the second. Filling the other
    // object in between makes the next fill of this one full, which brings the count to 2.
    second->FillConstants();
    first->FillConstants();
    second->FillConstants();
    EXPECT_EQ(still->EvaluationCount, 2) << "another object filled in between: full fill";
    EXPECT_EQ(other->EvaluationCount, 2);

    // The second object was also the last one filled and its evaluator reports no change, so
    // without this reset the count would stay at 2.
    InvalidateCachedDeviceStates();
    second->FillConstants();
    EXPECT_EQ(other->EvaluationCount, 3) << "a cache reset forces a full fill";
}

TEST_F(GraphicVertexProgramTest, AFillNeverWritesPastTheImageOfATableGrownSincePreparation)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> constants(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
    COUNTING_EVALUATOR_REF table =
        AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4Table);
    table->VectorTable.AppendItem(MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 4.0f));
    constants->PrepareConstants();
    ASSERT_EQ(constants->GetRegisterImage().size(), 1u);

    // The table now needs two registers and the new vector one, against an image of one. The fill
    // has to notice this and prepare again before it writes.
    table->VectorTable.AppendItem(MATH_VECTOR_4(5.0f, 6.0f, 7.0f, 8.0f));
    AddEvaluator(*constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4, 9.0f);
    constants->FillConstants();
    const std::vector<MATH_VECTOR_4> &image = constants->GetRegisterImage();
    ASSERT_EQ(image.size(), 3u) << "prepared again";
    EXPECT_EQ(Format(image[1]), "(5, 6, 7, 8)");
    EXPECT_EQ(Format(image[2]), "(9, 10, 11, 12)");
}

TEST_F(GraphicVertexProgramTest, ATableChangedInPlaceIsFollowedAtTheNextFill)
{
    typedef GRAPHIC_SHADER_CONSTANT_EVALUATOR EVALUATOR;
    // The cases start with the vector at register 0, the 4x4 at 1 to 4 and the 3x3 at 5 to 7, and
    // change the table without preparing again. Once the 4x4 is made a 3x3 it takes only 1 to 3,
    // so the old 3x3 moves to 4 to 6 and register 5 holds its column 1: 22, 26, 30. Without the
    // vector everything moves down by one, with the same effect on register 5.
    const struct
    {
        const char *Case;
        void (*Change)(GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants);
        // Whether the next fill is a full one; else only changed evaluators are written.
        bool ItIsFull;
        // Registers 0, 1 and 5.
        const char *Expected[3];
    } cases[] = {
        {"a 4x4 replaced",
         [](GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants)
         { constants.ConstantTable[1] = new COUNTING_EVALUATOR(EVALUATOR::KIND_Matrix4x4, 50.0f); },
         true,
         {"(100, 101, 102, 103)", "(50, 54, 58, 62)", "(21, 25, 29, 0)"}},
        {"a 4x4 replaced by a changing one, same object in the same frame",
         [](GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants)
         { constants.ConstantTable[1] = new COUNTING_EVALUATOR(EVALUATOR::KIND_Matrix4x4, 50.0f, true); },
         false,
         {"(100, 101, 102, 103)", "(50, 54, 58, 62)", "(21, 25, 29, 0)"}},
        {"the 4x4 made a 3x3 in place",
         [](GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants)
         { constants.ConstantTable[1]->EvaluationType = EVALUATOR::KIND_Matrix3x3; },
         true,
         {"(100, 101, 102, 103)", "(1, 5, 9, 0)", "(22, 26, 30, 0)"}},
        {"the vector emptied",
         [](GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants) { constants.ConstantTable[0] = nullptr; },
         true,
         {"(1, 5, 9, 13)", "(2, 6, 10, 14)", "(22, 26, 30, 0)"}},
        {"the vector made a matrix table in place",
         [](GRAPHIC_VERTEX_PROGRAM_CONSTANTS &constants)
         { constants.ConstantTable[0]->EvaluationType = EVALUATOR::KIND_MatrixTable; },
         true,
         {"(1, 5, 9, 13)", "(2, 6, 10, 14)", "(22, 26, 30, 0)"}},
    };
    for (const auto &row : cases)
    {
        // Makes the first fill a full one, whatever the former case left cached.
        InvalidateCachedDeviceStates();
        COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM_CONSTANTS> constants(new GRAPHIC_VERTEX_PROGRAM_CONSTANTS());
        AddEvaluator(*constants, EVALUATOR::KIND_Vector4, 100.0f);
        AddEvaluator(*constants, EVALUATOR::KIND_Matrix4x4, 1.0f);
        AddEvaluator(*constants, EVALUATOR::KIND_Matrix3x3, 21.0f);
        constants->PrepareConstants();
        constants->FillConstants();

        row.Change(*constants);
        // Without the reset only evaluators that report a change are written, which is why the
        // replacement in the case that is not full is built as a changing one.
        if (row.ItIsFull)
            InvalidateCachedDeviceStates();
        constants->FillConstants();
        const std::vector<MATH_VECTOR_4> &image = constants->GetRegisterImage();
        // The image keeps its 8 registers even where the changed table needs only 7, as with a
        // vector and two 3x3 matrices.
        ASSERT_EQ(image.size(), 8u) << row.Case;
        EXPECT_EQ(Format(image[0]), row.Expected[0]) << row.Case;
        EXPECT_EQ(Format(image[1]), row.Expected[1]) << row.Case;
        EXPECT_EQ(Format(image[5]), row.Expected[2]) << row.Case;
    }
}

TEST_F(GraphicVertexProgramTest, BindingCachesTheProgramAndItsCodeAndFillsAtEveryCall)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM> program(new GRAPHIC_VERTEX_PROGRAM());
    program->Code = new GRAPHIC_VERTEX_PROGRAM_CODE();
    // Text that could not compile, so an attempt to compile it would not go unnoticed.
    program->Code->ProgramCode = "not even code";
    program->Constants = new GRAPHIC_VERTEX_PROGRAM_CONSTANTS();
    COUNTING_EVALUATOR_REF evaluator =
        AddEvaluator(*program->Constants, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4, 1.0f, true);
    program->PrepareConstants();
    // Drops what the setup may have recorded, so that the last check sees the binding alone.
    device->ClearLines();

    // The second call finds the program and its code cached already, yet still fills: the
    // evaluator reports a change, so its count reaches 2.
    program->BindVertexProgram();
    program->BindVertexProgram();
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX),
              UINT32(program->GetStateIdentifier()));
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_CODE_STATE_INDEX),
              UINT32(program->Code->GetStateIdentifier()));
    EXPECT_EQ(evaluator->EvaluationCount, 2);
    EXPECT_TRUE(device->GetLineArray().empty()) << "vertex code is never compiled nor sent";
}
