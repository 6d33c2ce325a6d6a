/*
 * Checks how a billboard visualizer turns particle records into quads: the fixed corner and index
 * data, the packing of live particles, the space they are written in, the shader's states and the
 * corner axes taken from the camera. The fixture writes and mounts the effect and a picture before
 * a system is built, because both are found by name. Tests then fill records by hand or run the
 * manager, and read the outcome back from the vertex and index buffers. What is compared is buffer
 * content and shader state, not pixels.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/TEST/graphic_particle_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_axes_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <cstring>

namespace
{
// Reads the real at the byte address.
REAL32 ReadReal(const UINT8 *bytes)
{
    // The bytes are copied out because a vertex address need not be aligned for a real, and
    // reading it through a cast pointer would break the language's aliasing rules.
    REAL32 value;
    std::memcpy(&value, bytes, 4);
    return value;
}
} // namespace

// Particle systems with a billboard visualizer on a recording device, the particle effect and a
// 4 x 4 DDS picture "spark.dds" mounted by name.
class GraphicParticleBillboardTest : public GraphicParticleTest
{
protected:
    void SetUp() override
    {
        GraphicParticleTest::SetUp();
        const std::string effect =
            ReadProjectEffect(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::EFFECT_FILE_NAME);
        // A failed assertion leaves SetUp at once, before the folder is mounted; TearDown still
        // runs afterwards, so it has to cope with a half-finished set-up.
        ASSERT_FALSE(effect.empty());
        Folder.WriteFile(
            std::string("data/") + GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE::EFFECT_FILE_NAME, effect);
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> picture(new GRAPHIC_DDS_FILE());
        picture->Header.Width = 4;
        picture->Header.Height = 4;
        picture->SetPixelFormat(32, true, false, 0);
        picture->SetMipmapCount(1);
        picture->AllocateData();
        // With all bytes alike, the picture's content does not depend on the order of its
        // channels.
        std::memset(picture->GetData(), 0xFF, size_t(picture->GetDataByteCount()));
        picture->SaveTo(Folder.GetPhysicalPath("data/spark.dds"));
        // Both files are written before the folder is mounted, and tests then name the picture
        // without its data folder, as "spark.dds".
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
    }
    void TearDown() override
    {
        // Mounts belong to an instance shared by the process; left in place, they would let a
        // later test find this test's files.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        GraphicParticleTest::TearDown();
    }

    // A registered system of rate 10 and lifetime 5 (51 records) whose emitter is followed by a
    // billboard visualizer of the mask and texture path.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> MakeBillboardSystem(UINT32 mask = 0xFFFFFFFFu,
                                                                 const char *texture = "",
                                                                 bool it_has_blending = true,
                                                                 bool it_is_local = false)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
        system->ItHasBlending = it_has_blending;
        system->ItIsLocal = it_is_local;
        GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER *visualizer =
            new GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER();
        visualizer->MaskIndex = mask;
        visualizer->TextureImageFilePath = PRIMITIVE_TEXT(texture);
        // The settings and the pipeline link are complete before the block is allocated, since the
        // tests expect the visualizer's node, mesh and shader to be ready and to match them right
        // after that call.
        system->GetRootEmitter()->NextPipelineObject = visualizer;
        EXPECT_TRUE(Manager->AllocateParticleBlock(*system)) << TakePendingErrorMessage();
        // Success alone is not enough: no message may be left pending either. This also holds for
        // the case whose picture is missing, so an absent texture must not count as an error.
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return system;
    }
    // Needs a registered system whose first visualizer is a billboard one; the cast is not
    // checked, and an empty visualizer list would be indexed out of range.
    static GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE &GetNode(GRAPHIC_PARTICLE_SYSTEM &system)
    {
        return *static_cast<GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE *>(
            system.GetVisualizerList()[0]->GetRenderNode(0));
    }
    // Goes through the node's mesh, so the node must have one, and its shader must be an effect
    // shader for the cast to hold.
    static GRAPHIC_FX_SHADER &GetShader(GRAPHIC_PARTICLE_SYSTEM &system)
    {
        return static_cast<GRAPHIC_FX_SHADER &>(*GetNode(system).Mesh->Shader);
    }

    // Members are constructed before SetUp and destroyed after TearDown, so the device is there
    // during the whole set-up and clean-up of the base fixture too.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    PERSISTENT_TEST_FOLDER Folder;
};

TEST_F(GraphicParticleBillboardTest, EveryRecordHasAQuadWithItsStaticCorners)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeBillboardSystem();
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE &node = GetNode(*system);
    ASSERT_FALSE(node.Mesh.IsNull());
    EXPECT_EQ(node.GetDrawable(), node.Mesh.Get());
    GRAPHIC_VERTEX_BUFFER &vertices = *node.Mesh->VertexBuffer;
    // Each of the 51 records has a quad of its own, live or not: 51 x 4 corners make 204 vertices,
    // and 51 x 6 indices for two triangles each make 306.
    EXPECT_EQ(vertices.VertexCount, 204);
    EXPECT_EQ(node.Mesh->RenderVertexCount, 204);
    EXPECT_EQ(node.Mesh->IndexBuffer->GetIndexCount(), 306);
    EXPECT_EQ(node.ShaderIdentifier, GetShader(*system).GetStateIdentifier());

    // The static stream: corner coordinates (slot 4) and corner index (slot 10), 12 bytes a vertex.
    const INT32 stride = vertices.GpuReadVertexFormat.VertexByteCount;
    // Asserted before the lock because the byte offsets below rest on it: three reals of 4 bytes
    // each, two coordinates and the corner index.
    ASSERT_EQ(stride, 12);
    void *bytes = nullptr;
    ASSERT_TRUE(
        Device->LockBuffer(vertices.GetStaticBuffer(), 0, UINT32(204 * stride), HOST_LOCK_READ_ONLY, bytes));
    const UINT8 *static_bytes = static_cast<const UINT8 *>(bytes);
    // Each row holds the two coordinates and then the corner index, which is not the vertex's
    // place in the quad: the vertices 0, 1, 2 and 3 carry the indices 1, 0, 3 and 2.
    const REAL32 corner_table[4][3] = {{0, 0, 1}, {1, 0, 0}, {1, 1, 3}, {0, 1, 2}};
    // The first and the last quad stand for the whole buffer. Quad 50 starts at vertex 200, byte
    // 200 x 12 = 2400 of 2448, so a stream that was filled too short would show here.
    for (INT32 quad : {0, 50})
    {
        for (INT32 corner = 0; corner < 4; ++corner)
        {
            const UINT8 *vertex = static_bytes + (4 * quad + corner) * stride;
            EXPECT_EQ(ReadReal(vertex), corner_table[corner][0]) << quad << ", " << corner;
            EXPECT_EQ(ReadReal(vertex + 4), corner_table[corner][1]) << quad << ", " << corner;
            EXPECT_EQ(ReadReal(vertex + 8), corner_table[corner][2]) << quad << ", " << corner;
        }
    }
    Device->UnlockBuffer(vertices.GetStaticBuffer());
    const UINT16 *indices = node.Mesh->IndexBuffer->LockIndexTable();
    // Both triangles of a quad share the diagonal from its first to its third vertex. Quad 50
    // repeats the pattern of quad 0 with 200 added, and its indices start at 50 x 6 = 300.
    const UINT16 expected[12] = {0, 1, 2, 0, 2, 3, 200, 201, 202, 200, 202, 203};
    for (INT32 index = 0; index < 6; ++index)
    {
        EXPECT_EQ(indices[index], expected[index]);
        EXPECT_EQ(indices[300 + index], expected[6 + index]);
    }
    node.Mesh->IndexBuffer->UnlockIndexTable();
}

TEST_F(GraphicParticleBillboardTest, LiveParticlesOfTheMaskArePackedFromTheFirstQuad)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeBillboardSystem(2);
    GRAPHIC_PARTICLE_SET &set = system->GetParticleSet();
    // The live records have gaps between them and include the last one, 50. Position X is set to
    // the place in this table, not to the record number, so after packing, quad n must show X = n:
    // record 33 is the sixth live one and lands in quad 5.
    const INT32 live_index_table[7] = {3, 4, 10, 11, 20, 33, 50};
    for (INT32 index = 0; index < 7; ++index)
    {
        GRAPHIC_PARTICLE &particle = set.ParticleArray[live_index_table[index]];
        particle = GRAPHIC_PARTICLE();
        particle.Position = MATH_VECTOR_3(REAL32(index), 2.0f, 3.0f);
        particle.Color = MATH_VECTOR_4(0.5f, 0.25f, 1.0f, 1.0f);
        particle.Size = 0.75f;
        particle.Rotation = 0.5f;
        particle.Velocity = MATH_VECTOR_3(0.0f, 9.0f, 0.0f);
        // Shares a bit with the visualizer's mask of 2 (3 & 2 = 2), so these seven are drawn.
        particle.Mask = 3;
    }
    // Live, but 1 & 2 = 0, so it must be skipped. If it were drawn, it would take quad 2, between
    // records 4 and 10, and shift the quads after it by one.
    set.ParticleArray[5].Mask = 1;
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE &node = GetNode(*system);
    system->GetVisualizerList()[0]->Process(set);
    // Seven quads of two triangles each; the quads behind them stay in the buffer but are left out
    // of the draw.
    EXPECT_EQ(node.Mesh->IndexBuffer->GetPrimitiveCount(), 14);

    GRAPHIC_VERTEX_BUFFER &vertices = *node.Mesh->VertexBuffer;
    // The parameter pointers below are taken from the locked data and are used only until the
    // unlock at the end of the test.
    ASSERT_NE(vertices.LockCpuWriteData(), nullptr);
    const INT32 stride = vertices.CpuWriteVertexFormat.VertexByteCount;
    // Slot 0 holds the position, slot 2 the colour, slot 5 the size followed by the rotation, and
    // slot 7 the velocity. They are interleaved, so one stride steps through all four.
    const UINT8 *positions = vertices.GetCpuWriteParameterPointer(0);
    const UINT8 *colors = vertices.GetCpuWriteParameterPointer(2);
    const UINT8 *sizes = vertices.GetCpuWriteParameterPointer(5);
    const UINT8 *velocities = vertices.GetCpuWriteParameterPointer(7);
    for (INT32 quad = 0; quad < 7; ++quad)
    {
        for (INT32 corner = 0; corner < 4; ++corner)
        {
            // The four corners of a quad repeat the same particle values; what tells them apart is
            // the static stream.
            const INT32 offset = (4 * quad + corner) * stride;
            EXPECT_EQ(ReadReal(positions + offset), REAL32(quad)) << quad << ", " << corner;
            EXPECT_EQ(ReadReal(positions + offset + 8), 3.0f);
            EXPECT_EQ(ReadReal(colors + offset + 4), 0.25f);
            EXPECT_EQ(ReadReal(sizes + offset), 0.75f);
            EXPECT_EQ(ReadReal(sizes + offset + 4), 0.5f);
            EXPECT_EQ(ReadReal(velocities + offset + 4), 9.0f);
        }
    }
    vertices.UnlockCpuWriteData();
}

TEST_F(GraphicParticleBillboardTest, AMaskSharingNoBitDrawsNothingWhileTheParticlesStillMove)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeBillboardSystem(0x100);
    // The emitter stamps 0xFF on its particles while the visualizer looks for 0x100, and 0xFF &
    // 0x100 = 0.
    system->GetRootEmitter()->MaskIndex = 0xFF;
    for (INT32 frame = 1; frame <= 10; ++frame)
    {
        SetClock(0.02f * REAL32(frame), 0.02f);
        Manager->Update();
    }
    ASSERT_GT(CountLiveParticles(*system), 0);
    const REAL32 height = system->GetParticleSet().ParticleArray[0].WorldPosition.Y;
    // The clock is not moved, but its step is still 0.02 s, so this update must carry the particle
    // on by another step.
    Manager->Update();
    EXPECT_NE(system->GetParticleSet().ParticleArray[0].WorldPosition.Y, height);
    EXPECT_EQ(GetNode(*system).Mesh->IndexBuffer->GetPrimitiveCount(), 0);
}

TEST_F(GraphicParticleBillboardTest, ALocalSystemDrawsItsParticlesInTheSpaceOfItsTransformRoot)
{
    for (bool it_is_local : {true, false})
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system =
            MakeBillboardSystem(0xFFFFFFFFu, "", true, it_is_local);
        system->TransformRootNode->Translation.SetValue(MATH_VECTOR_3(3.0f, 4.0f, 5.0f));
        // The translation was set after the registration, so an update has to bring it into the
        // root's transform before the vertices are filled.
        system->Update();
        GRAPHIC_PARTICLE_SET &set = system->GetParticleSet();
        // Reset after the update, so that a particle which the update may have emitted into this
        // record has no influence on the values read below.
        set.ParticleArray[0] = GRAPHIC_PARTICLE();
        set.ParticleArray[0].Mask = 1;
        GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE &node = GetNode(*system);
        // Only a local system hands its transform root to the node; without one, positions are
        // written as they are.
        EXPECT_EQ(node.TransformRoot.IsNull(), !it_is_local);
        node.FillVertices(set, 1);
        GRAPHIC_VERTEX_BUFFER &vertices = *node.Mesh->VertexBuffer;
        ASSERT_NE(vertices.LockCpuWriteData(), nullptr);
        const UINT8 *position = vertices.GetCpuWriteParameterPointer(0);
        // The default record lies at the origin, so the local system writes the root's translation
        // itself, X 3 and Z 5, and the world one writes 0 for both.
        EXPECT_EQ(ReadReal(position), it_is_local ? 3.0f : 0.0f);
        EXPECT_EQ(ReadReal(position + 8), it_is_local ? 5.0f : 0.0f);
        vertices.UnlockCpuWriteData();
    }
}

TEST_F(GraphicParticleBillboardTest,
       TheShaderTakesTheSystemsBlendingNeverWritesDepthAndBindsAnExistingPicture)
{
    const struct
    {
        const char *Name;
        bool ItHasBlending;
        const char *Texture;
        bool Blend;
        INT32 Source;
        INT32 Destination;
        // The blend functions are compared as plain numbers. With the system's blending on, the
        // shader must have 8 and 8; with it off, blending stays disabled and the shader keeps its
        // own 2 and 3. The last flag is true only where the picture exists.
        bool ItHasTexture;
    } case_table[] = {{"additive by default", true, "", true, 8, 8, false},
                      {"the shader's own defaults", false, "spark.dds", false, 2, 3, true},
                      {"a picture that is not there", true, "missing.dds", true, 8, 8, false}};
    for (const auto &test_case : case_table)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system =
            MakeBillboardSystem(0xFFFFFFFFu, test_case.Texture, test_case.ItHasBlending);
        GRAPHIC_FX_SHADER &shader = GetShader(*system);
        EXPECT_EQ(shader.Blend, test_case.Blend) << test_case.Name;
        EXPECT_EQ(INT32(shader.SourceBlendFunction), test_case.Source) << test_case.Name;
        EXPECT_EQ(INT32(shader.DestinationBlendFunction), test_case.Destination) << test_case.Name;
        EXPECT_FALSE(shader.DepthWrite) << test_case.Name;
        EXPECT_EQ(shader.TextureTable.HasKey(PRIMITIVE_TEXT("DiffuseTexture")), test_case.ItHasTexture)
            << test_case.Name;
        EXPECT_TRUE(shader.Effect->IsCompiled()) << test_case.Name;
        EXPECT_STREQ(shader.TechniqueName.GetCharacters(), "ShaderModel30");
        // The camera constants must be bound in each case, with or without blending and a picture.
        for (const char *name : {"CameraProjection", "CameraMatrix", "CameraPosition"})
            EXPECT_TRUE(shader.Effect->ShaderConstantTable.HasKey(PRIMITIVE_TEXT(name))) << name;
    }
}

TEST_F(GraphicParticleBillboardTest, TheAxesEvaluatorGivesTheFourCornersOfTheCamerasPlane)
{
    // The evaluator gets no camera as an argument and takes it from the current render target, so
    // one is pushed here and popped at the end.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA());
    target.PushCamera(camera.Get());
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR evaluator;
    // The expected rows are -Right - Up, Right - Up, Right + Up and -Right + Up. In the second
    // case, with Right (0, 0, -1) and Up (0, 1, 0), the first row is (0, 0, 1) + (0, -1, 0) = (0,
    // -1, 1).
    const struct
    {
        MATH_VECTOR_3 Right;
        MATH_VECTOR_3 Up;
        REAL32 Rows[4][3];
    } case_table[] = {
        {MATH_VECTOR_3(1, 0, 0), MATH_VECTOR_3(0, 1, 0), {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
        {MATH_VECTOR_3(0, 0, -1), MATH_VECTOR_3(0, 1, 0), {{0, -1, 1}, {0, -1, -1}, {0, 1, -1}, {0, 1, 1}}}};
    for (const auto &test_case : case_table)
    {
        MATH_MATRIX_4X4 &matrix = camera->InverseObserverMatrix.Value;
        // Starting from the identity drops the previous case's axes. Only the first two rows,
        // right and up, are then replaced; the third stays unchanged in both cases, since the
        // corners do not depend on it.
        matrix = MATH_MATRIX_4X4::Identity;
        matrix.Element[0][0] = test_case.Right.X;
        matrix.Element[0][1] = test_case.Right.Y;
        matrix.Element[0][2] = test_case.Right.Z;
        matrix.Element[1][0] = test_case.Up.X;
        matrix.Element[1][1] = test_case.Up.Y;
        matrix.Element[1][2] = test_case.Up.Z;
        const MATH_MATRIX_4X4 *result = evaluator.GetMatrix4x4();
        ASSERT_NE(result, nullptr);
        for (INT32 row = 0; row < 4; ++row)
        {
            for (INT32 column = 0; column < 3; ++column)
                EXPECT_EQ(result->Element[row][column], test_case.Rows[row][column]) << row << ", " << column;
            // The rows are offsets and not points, so no fourth component may get in.
            EXPECT_EQ(result->Element[row][3], 0.0f);
        }
    }
    target.PopCamera();
}
