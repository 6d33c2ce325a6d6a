/*
 * Checks shader constants that are computed from matrices and from the zone parameters of the
 * current render target. A fixture installs a target with hand-set matrices, and the evaluators
 * find it through the global current pointer, so it must be built before one is read. For the
 * constants that depend on a zone, reading the value also records what it was computed from, and
 * HasChanged compares that record with the target; the order of reads and checks therefore
 * matters. Matrices are compared as printed rows. The skinning tests need no target: they use
 * bones, the global frame count and a memory stream.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_normal_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_one_over_position_scale_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_position_bias_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Seven significant digits make 1/3 print as 0.3333333, the form the expected strings use. A
// negative zero prints as -0 and would not match 0.
std::string DescribeRow(const REAL32 row[4])
{
    char text[128];
    std::snprintf(text, sizeof(text), "(%.7g, %.7g, %.7g, %.7g)", row[0], row[1], row[2], row[3]);
    return text;
}

// Rows 0 and 3 of the matrix: its x axis and the image of the origin.
std::string Describe(const MATH_MATRIX_4X4 *matrix)
{
    if (matrix == nullptr)
        return "null";
    return DescribeRow(matrix->Element[0]) + " " + DescribeRow(matrix->Element[3]);
}

// Unlike the matrix overload it dereferences its argument at once, so the caller must pass a
// non-null value.
std::string Describe(const MATH_VECTOR_4 *value)
{
    const REAL32 row[4] = {value->X, value->Y, value->Z, value->W};
    return DescribeRow(row);
}

// Vectors are rows multiplied from the left, so the translation sits in row 3. A point p becomes p
// * scale + (x, y, z): with scale 3 and z 10, a point at z 3 lands at 19.
MATH_MATRIX_4X4 MakeScaleAndTranslation(REAL32 scale, REAL32 x, REAL32 y, REAL32 z)
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    matrix.Element[0][0] = scale;
    matrix.Element[1][1] = scale;
    matrix.Element[2][2] = scale;
    matrix.Element[3][0] = x;
    matrix.Element[3][1] = y;
    matrix.Element[3][2] = z;
    return matrix;
}

// A current render target for the fixture's life, whose top camera has an observer that scales
// by 2, a projection that scales by 5 and a view-projection that scales by 3 and moves 10 along
// z, and whose world matrix moves by (1, 2, 3). The camera's matrices are set, not computed.
class MATRIX_TARGET
{
public:
    // Camera is declared before Target, so it exists when it is pushed here and is destroyed after
    // Target. The three camera matrices get unrelated scales, which lets a result show which of
    // them was used: a computed product would scale by 2 * 5 = 10, not by 3.
    MATRIX_TARGET() : Camera(new SPATIAL_PERSPECTIVE_CAMERA())
    {
        Target.PushCamera(Camera.Get());
        Camera->ObserverMatrix.Value = MakeScaleAndTranslation(2, 0, 0, 0);
        Camera->GetProjectionMatrix()->Value = MakeScaleAndTranslation(5, 0, 0, -1);
        Camera->ObserverProjectionMatrix.Value = MakeScaleAndTranslation(3, 0, 0, 10);
        Target.WorldMatrix = MakeScaleAndTranslation(1, 1, 2, 3);
        Former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
    }
    // Former goes back first, so the global pointer no longer refers to Target when that member is
    // destroyed. Fixtures and other target switches must therefore end in the reverse order of
    // their start.
    ~MATRIX_TARGET()
    {
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Former);
        Target.PopCamera();
    }

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    GRAPHIC_RENDER_TARGET Target;

private:
    GRAPHIC_RENDER_TARGET *Former;
};

typedef COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> TRANSFORM_REF;
} // namespace

TEST(GraphicShaderMatrixConstantEvaluator, TransformTypesCombineTheWorldAndTheTopCamera)
{
    MATRIX_TARGET fixture;
    struct CASE
    {
        UINT32 MatrixType;
        const char *Result;
    };
    // Worked from the fixture: type 1 is world then observer, (1, 2, 3) * 2 = (2, 4, 6); type 4 is
    // world then view-projection, 3 * 3 + 10 = 19 along z; type 8 inverts the view-projection,
    // giving 1 / 3 and -10 / 3. Type 2 answers null just as 0 and 10 do, although a camera is
    // there.
    const CASE cases[] = {
        {1, "(2, 0, 0, 0) (2, 4, 6, 1)"},
        {2, "null"},
        {3, "(5, 0, 0, 0) (0, 0, -1, 1)"},
        {4, "(3, 0, 0, 0) (3, 6, 19, 1)"},
        {5, "(2, 0, 0, 0) (0, 0, 0, 1)"},
        {6, "(3, 0, 0, 0) (0, 0, 10, 1)"},
        {7, "(1, 0, 0, 0) (1, 2, 3, 1)"},
        {8, "(0.3333333, 0, 0, 0) (0, 0, -3.333333, 1)"},
        {9, "(1, 0, 0, 0) (0, 0, 0, 1)"},
        {0, "null"},
        {10, "null"},
    };
    for (const CASE &test_case : cases)
    {
        TRANSFORM_REF evaluator(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(test_case.MatrixType));
        EXPECT_EQ(evaluator->EvaluationType, 2u);
        EXPECT_EQ(Describe(evaluator->GetMatrix4x4()), test_case.Result) << test_case.MatrixType;
        // No zone is drawn, so an evaluator that has been read once has nothing to report, the
        // null types included.
        EXPECT_FALSE(evaluator->HasChanged()) << test_case.MatrixType;
    }

    // The camera matrices need a camera; the world and the identity do not.
    GRAPHIC_RENDER_TARGET empty;
    // Only EXPECT checks stand between this switch and the restore below. They carry on after a
    // failure, whereas an ASSERT would return and leave the pointer at a destroyed local target.
    GRAPHIC_RENDER_TARGET *former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&empty);
    EXPECT_EQ(TRANSFORM_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(6))->GetMatrix4x4(),
              nullptr);
    // The temporary reference lives until the end of the full expression, so the matrix is still
    // there when Describe prints it. The rows show an identity world, the state of a target whose
    // WorldMatrix nobody has set.
    EXPECT_EQ(
        Describe(TRANSFORM_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(7))->GetMatrix4x4()),
        "(1, 0, 0, 0) (0, 0, 0, 1)");
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(former);
}

TEST(GraphicShaderMatrixConstantEvaluator, WhileAZoneIsDrawnTheCameraProjectionDecompressesItsPositions)
{
    MATRIX_TARGET fixture;
    // A zone stores positions as (position - center) * scale, so a stored 2 stands for 2 / 2 + 10
    // = 11 along x. The evaluator folds the reverse step into its matrix, so that stored positions
    // can be multiplied directly.
    fixture.Target.ZoneVertexScale = 2.0f;
    fixture.Target.ZoneVertexCenter = MATH_VECTOR_3(10, 0, 0);
    fixture.Target.ItDrawsStaticNodes = true;

    TRANSFORM_REF camera_projection(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(6));
    EXPECT_TRUE(camera_projection->HasChanged()) << "the flag used last was clear";
    const MATH_MATRIX_4X4 *matrix = camera_projection->GetMatrix4x4();
    ASSERT_NE(matrix, nullptr);
    REAL32 stored[4];
    // The stored 2 through the decompressing matrix must equal the plain 11 through the camera's
    // own: 11 * 3 = 33 along x, and the 10 along z is the camera's translation.
    matrix->GetRowProduct(stored, 2, 0, 0, 1);
    REAL32 plain[4];
    fixture.Camera->ObserverProjectionMatrix.Value.GetRowProduct(plain, 11, 0, 0, 1);
    EXPECT_EQ(DescribeRow(stored), DescribeRow(plain));
    EXPECT_EQ(DescribeRow(stored), "(33, 0, 10, 1)");
    EXPECT_FALSE(camera_projection->HasChanged());

    // A moved bias, then the switch back to render nodes, are both reported.
    fixture.Target.ZoneVertexCenter = MATH_VECTOR_3(10, 0, 1);
    // Only z of the center has moved, so the comparison must cover more than the scale and x.
    EXPECT_TRUE(camera_projection->HasChanged());
    // Called for its side effect: the read takes the new bias into the record, so that the next
    // change seen is that of the flag alone.
    camera_projection->GetMatrix4x4();
    fixture.Target.ItDrawsStaticNodes = false;
    EXPECT_TRUE(camera_projection->HasChanged());
    EXPECT_EQ(Describe(camera_projection->GetMatrix4x4()), "(3, 0, 0, 0) (0, 0, 10, 1)");
    EXPECT_FALSE(camera_projection->HasChanged());

    // World-view-projection decompresses too; the others never report a change.
    fixture.Target.ItDrawsStaticNodes = true;
    fixture.Target.ZoneVertexCenter = MATH_VECTOR_3(10, 0, 0);
    // The world comes after decompression: (11 + 1) * 3 = 36 along x, (0 + 2) * 3 = 6 along y and
    // (0 + 3) * 3 + 10 = 19 along z.
    TRANSFORM_REF world_view_projection(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(4));
    world_view_projection->GetMatrix4x4()->GetRowProduct(stored, 2, 0, 0, 1);
    EXPECT_EQ(DescribeRow(stored), "(36, 6, 19, 1)");
    // Type 1 stays silent although the flag is set and it was never read, the same situation in
    // which type 6 reported a change.
    EXPECT_FALSE(TRANSFORM_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(1))->HasChanged());
}

TEST(GraphicShaderMatrixConstantEvaluator, NormalMatricesAndZoneParametersFollowTheTarget)
{
    MATRIX_TARGET fixture;
    MATH_MATRIX_3X3 normal = MATH_MATRIX_3X3::Identity;
    // One off-diagonal element marks each source, 0.5 in the camera's normal matrix and 0.25 in
    // the world matrix, so the printed row tells which was taken.
    normal.Element[0][1] = 0.5f;
    fixture.Camera->NormalRotationMatrix.Value = normal;
    fixture.Target.WorldMatrix.Element[0][2] = 0.25f;
    struct CASE
    {
        UINT32 MatrixType;
        bool ItChanges;
        const char *Row0;
    };
    // Type 1 takes the camera's normal rotation and still reports a change right after being read,
    // unlike the zone constants below. Type 2 takes the upper 3x3 part of the world matrix and
    // reports none.
    const CASE cases[] = {{1, true, "(1, 0.5, 0)"}, {2, false, "(1, 0, 0.25)"}, {3, false, "null"}};
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR> evaluator(
            new GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(test_case.MatrixType));
        EXPECT_EQ(evaluator->GetRegisterCount(), 3);
        const MATH_MATRIX_3X3 *matrix = evaluator->GetMatrix3x3();
        char row[64] = "null";
        if (matrix != nullptr)
            std::snprintf(row, sizeof(row), "(%.7g, %.7g, %.7g)", matrix->Element[0][0],
                          matrix->Element[0][1], matrix->Element[0][2]);
        EXPECT_STREQ(row, test_case.Row0) << test_case.MatrixType;
        EXPECT_EQ(evaluator->HasChanged(), test_case.ItChanges) << test_case.MatrixType;
    }

    fixture.Target.ZoneVertexScale = 4.0f;
    fixture.Target.ZoneVertexCenter = MATH_VECTOR_3(10, -1, 0.5f);
    COUNTED_REF_TO_<GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR> scale(
        new GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR());
    COUNTED_REF_TO_<GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR> bias(
        new GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR());
    EXPECT_TRUE(scale->HasChanged());
    EXPECT_TRUE(bias->HasChanged());
    // X holds the scale itself, Y, Z and W its reciprocal, 1 / 4 = 0.25. Reading records the
    // scale, which is why HasChanged turns false afterwards and true again once the scale becomes
    // 8.
    EXPECT_EQ(Describe(scale->GetVector4()), "(4, 0.25, 0.25, 0.25)");
    EXPECT_EQ(Describe(bias->GetVector4()), "(10, -1, 0.5, 0)");
    EXPECT_FALSE(scale->HasChanged());
    EXPECT_FALSE(bias->HasChanged());
    fixture.Target.ZoneVertexScale = 8.0f;
    fixture.Target.ZoneVertexCenter.Z = 0.0f;
    EXPECT_TRUE(scale->HasChanged());
    EXPECT_TRUE(bias->HasChanged());
}

TEST(GraphicShaderMatrixConstantEvaluator, TheSkinningTableIsComputedOncePerFrameAndFindsBonesByName)
{
    GRAPHIC_BONE_REF hip(new GRAPHIC_BONE());
    GRAPHIC_BONE_REF knee(new GRAPHIC_BONE());
    GRAPHIC_BONE_REF twin(new GRAPHIC_BONE());
    hip->SetName(PRIMITIVE_NAME("hip"));
    knee->SetName(PRIMITIVE_NAME("knee"));
    // Shares its name with knee, so the lookup below has a duplicate to resolve: the lower index,
    // 1, wins.
    twin->SetName(PRIMITIVE_NAME("knee"));
    // Mesh to bone comes first, then local to world: the origin moves to x 1, is doubled to 2 and
    // shifted by 5 along y, giving the row (2, 5, 0, 1). In the reverse order x would stay 1.
    hip->MeshToBoneMatrix = MakeScaleAndTranslation(1, 1, 0, 0);
    hip->LocalToWorldTransformMatrix.Value = MakeScaleAndTranslation(2, 0, 5, 0);

    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF table(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE());
    EXPECT_EQ(table->EvaluationType, 4u);
    // A name that is not found gives the lowest INT32 and not -1, so a caller that tests for -1
    // would miss it.
    EXPECT_EQ(table->FindBoneIndex(PRIMITIVE_NAME("hip")), INT32(0x80000000u)) << "empty table";
    table->BoneTable.SetItemCount(3);
    table->BoneTable[0] = hip.Get();
    table->BoneTable[1] = knee.Get();
    table->BoneTable[2] = twin.Get();
    struct CASE
    {
        const char *Name;
        INT32 Index;
    };
    for (const CASE &test_case : {CASE{"hip", 0}, CASE{"knee", 1}, CASE{"foot", INT32(0x80000000u)}})
        EXPECT_EQ(table->FindBoneIndex(PRIMITIVE_NAME(test_case.Name)), test_case.Index) << test_case.Name;

    // Two shaders drawing the skin in one frame share one computation.
    const MATH_MATRIX_4X4_ARRAY *matrices = table->GetMatrixTable();
    ASSERT_NE(matrices, nullptr);
    // Only BoneTable was sized above; the matrix table has grown to match by the time it is
    // returned.
    ASSERT_EQ(matrices->GetItemCount(), 3);
    EXPECT_EQ(Describe(&(*matrices)[0]), "(2, 0, 0, 0) (2, 5, 0, 1)");
    // The bone moves within the same frame and the old matrix still comes back, so a pose must be
    // final before the first read of a frame.
    hip->LocalToWorldTransformMatrix.Value = MATH_MATRIX_4X4::Identity;
    EXPECT_EQ(Describe(&(*table->GetMatrixTable())[0]), "(2, 0, 0, 0) (2, 5, 0, 1)");
    // A new frame makes the next read recompute: with local to world now the identity, only the
    // mesh-to-bone shift of 1 along x is left.
    GRAPHIC_SYSTEM::CountFrame();
    EXPECT_EQ(Describe(&(*table->GetMatrixTable())[0]), "(1, 0, 0, 0) (1, 0, 0, 1)");
}

TEST(GraphicShaderMatrixConstantEvaluator, AReadSkinningTableSizesItsMatricesToItsBones)
{
    GRAPHIC_BONE_REF bone(new GRAPHIC_BONE());
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF written(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE());
    // Only the bone table is filled, not the matrix table, so the two matrices found after reading
    // come from the read itself.
    written->BoneTable.SetItemCount(2);
    written->BoneTable[0] = bone.Get();
    written->BoneTable[1] = bone.Get();
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF::GetStaticMetaType()->Serialize(&written,
                                                                                                output);
    output.Close();

    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    // Starts null: serializing into it has to create the table object, which the IsNull check
    // confirms before it is dereferenced.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF read;
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF::GetStaticMetaType()->Serialize(&read, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(read->BoneTable.GetItemCount(), 2);
    EXPECT_EQ(read->MatrixTable.GetItemCount(), 2);
    // Nothing has asked the read table for its matrices, so the stamp still holds -1 although the
    // matrix table already has its full size.
    EXPECT_EQ(read->FrameStamp, -1);
}
