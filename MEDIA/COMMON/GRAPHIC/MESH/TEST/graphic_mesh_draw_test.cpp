/*
 * Draws small quads through a GL device and checks single pixels of the result, to show that a
 * mesh lands where the world matrix puts it. MakeQuad builds the mesh, DrawFrame clears, renders
 * and reads back, and the shader set on the mesh decides whether the matrix is applied by the
 * device or by rewriting the CPU-write vertices. A derived fixture repeats this with a shader
 * compiled from an effect file, which needs the cached render states reset around each test. The
 * last test draws nothing and looks at how a vertex declaration refused by the device is reported
 * and kept.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace
{
constexpr UINT32 BLACK = 0xFF000000;
// Alpha, red, green and blue from the high byte down: 255, 255, 128, 0, the color MakeQuad gives
// its vertices.
constexpr UINT32 ORANGE = 0xFFFF8000;

// A shader whose program shows the vertex colour: it carries its meshes by the current target's
// world matrix on the device, or updates their CPU-write vertices and draws them as they are.
class MESH_DRAW_SHADER : public GRAPHIC_SHADER
{
public:
    MESH_DRAW_SHADER(HOST_PROGRAM_HANDLE program, bool it_updates_vertices)
        : Program(program), ItUpdatesVertices(it_updates_vertices)
    {
    }
    void Render(GRAPHIC_MESH &mesh) override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        // Identity stays in place when the vertices are updated on the CPU: that update has
        // already moved them by the world matrix, and setting it on the device as well would move
        // them twice.
        HOST_MATRIX world = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        if (ItUpdatesVertices)
            mesh.UpdateCpuWriteVertices();
        else
            std::memcpy(world.Value, &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix,
                        sizeof(world));
        device->SetTransform(HOST_TRANSFORM_WORLD, world);
        device->SetProgram(Program);
        mesh.DrawPrimitives();
    }

    // Only borrowed: the fixture creates the program and releases it in TearDown.
    HOST_PROGRAM_HANDLE Program;
    bool ItUpdatesVertices;
};

// The GL device as the graphic system's, identity view and projection, no culling, and a
// program that shows the vertex colour.
class GraphicMeshDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked for here before Device is used.
        if (HasFatalFailure())
            return;
        GRAPHIC_SYSTEM::SetDevice(Device);
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        // With identity view and projection, positions are clip coordinates: x from -1 to 1 spans
        // the whole width, and -1 to 0 its left half.
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        ASSERT_TRUE(Device->CreateProgram(
            "colour", nullptr, "in vec4 Color;\nvoid main() { FragmentColor = Color; }\n", Program))
            << Device->GetErrorText();
        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
    }
    void TearDown() override
    {
        // Keeps an error left by one test from showing up in the next.
        ClearPendingError();
        // Device can be null when the base SetUp failed. The program is released first, while the
        // device is still there to release it, and the pointer is cleared after the graphic system
        // has let the device go, before the base TearDown runs.
        if (Device != nullptr)
        {
            Device->ReleaseProgram(Program);
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // A quad from x = left to right over the whole height, orange, its positions kept for the
    // flags; drawn by four indices when indexed, else as a strip of four vertices.
    COUNTED_REF_TO_<GRAPHIC_MESH> MakeQuad(REAL32 left, REAL32 right, INT32 position_flags,
                                           bool it_is_indexed, bool it_updates_vertices)
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), position_flags);
        // The CPU-write vertex needs a normal beside the position; a quad drawn from GPU-read data
        // alone does without it.
        if ((position_flags & GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG) != 0)
            buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), position_flags);
        buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
        buffer->SetVertexCount(4);
        // Top left, top right, bottom left, bottom right: the zigzag order a strip needs.
        const REAL32 corner_table[4][2] = {{left, 1.0f}, {right, 1.0f}, {left, -1.0f}, {right, -1.0f}};
        for (INT32 vertex = 0; vertex < 4; ++vertex)
        {
            buffer->SetParameterVector3(MATH_VECTOR_3(corner_table[vertex][0], corner_table[vertex][1], 0.5f),
                                        vertex, 0);
            buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), vertex, 1);
            buffer->SetParameterConverted(MATH_VECTOR_4(255.0f, 128.0f, 0.0f, 255.0f), vertex, 2);
        }
        // Comes after the vertices are filled in, so that the device buffers are made from
        // finished data.
        buffer->CreateGraphicsResources();
        COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH());
        mesh->VertexBuffer = buffer.Get();
        mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(5);
        mesh->RenderVertexCount = 4;
        if (it_is_indexed)
        {
            mesh->IndexBuffer = new GRAPHIC_INDEX_BUFFER();
            mesh->IndexBuffer->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
            // Two triangles sharing the edge from 1 to 2, covering the same area as the strip.
            const UINT16 index_array[6] = {0, 1, 2, 2, 1, 3};
            mesh->IndexBuffer->SetIndexCount(6);
            for (INT32 index = 0; index < 6; ++index)
                mesh->IndexBuffer->SetIndex(index_array[index], index);
            mesh->IndexBuffer->CreateGraphicsResources();
            // Leaves the index buffer as the only source of what is drawn, so an indexed quad
            // cannot appear through the strip path.
            mesh->RenderVertexCount = 0;
        }
        mesh->Shader = new MESH_DRAW_SHADER(Program, it_updates_vertices);
        // An error while building fails here, at its cause, and is taken off so that it does not
        // disturb the checks of the test.
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return mesh;
    }

    // Clears black, draws the mesh and reads the pixels back.
    std::vector<UINT8> DrawFrame(GRAPHIC_MESH &mesh)
    {
        // Depth is cleared to 1, behind the quad's z of 0.5.
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        mesh.Render();
        return ReadBack();
    }

    HOST_PROGRAM_HANDLE Program = 0;
    // The current render target during a test; writing its WorldMatrix is how a test moves the
    // mesh.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
};
} // namespace

TEST_F(GraphicMeshDrawTest, AnIndexedMeshDrawsItsTrianglesWhereTheWorldMatrixPlacesThem)
{
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh =
        MakeQuad(-1.0f, 0.0f, GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG, true, false);
    std::vector<UINT8> pixels = DrawFrame(*mesh);
    // Two opposite corners of the left half are orange, and a pixel just right of the middle is
    // still black.
    EXPECT_EQ(GetPixel(pixels, 4, 4), ORANGE);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 - 2, HEIGHT - 4), ORANGE);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 + 2, HEIGHT / 2), BLACK);

    // Element[3][0] is the x translation: the quad from -1 to 0 now covers 0 to 1, the right half.
    Target.WorldMatrix.Element[3][0] = 1.0f;
    pixels = DrawFrame(*mesh);
    EXPECT_EQ(GetPixel(pixels, 4, 4), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), ORANGE);
}

// An effect-file shader whose pass shows the vertex colour tinted by (0, 1, 1, 1), with the
// render-state cache forgotten for the test and put back after it.
class GraphicMeshEffectDrawTest : public GraphicMeshDrawTest
{
protected:
    void SetUp() override
    {
        GraphicMeshDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // A copy, taken before the cache is forgotten, for TearDown to put back.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        // States remembered from earlier drawing could make the shader leave out a state this
        // device has not been given, so both caches start empty.
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the effect is compiled from it.
        std::ofstream(Folder.Get("colour.fx"), std::ios::binary)
            << "in vec4 Color;\nuniform vec4 Tint;\n"
               "technique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = Color * Tint; } "
               "} "
               "} "
               "}\n";
        Shader = new GRAPHIC_FX_SHADER();
        Shader->Effect->SetEffectFilePath(Folder.GetPhysicalPath("colour.fx"));
        // Zero for red and one for the rest, so a Tint that never reached the program would give
        // another color than the one expected.
        Shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
            new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(0.0f, 1.0f, 1.0f, 1.0f));
        Shader->FaceCulling = false;
        Shader->DepthTest = false;
        // Follows the path, the constant and the state flags, which it is to find already set.
        Shader->CreateDeviceResources();
        ASSERT_TRUE(Shader->Effect->IsCompiled());
    }
    void TearDown() override
    {
        // Released before the base TearDown takes the device away.
        Shader = nullptr;
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicMeshDrawTest::TearDown();
    }

    // Orange with its red multiplied by zero: 255, 128, 0 becomes 0, 128, 0.
    static constexpr UINT32 TINTED_ORANGE = 0xFF008000u;
    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader;
};

TEST_F(GraphicMeshEffectDrawTest, AnIndexedMeshDrawsThroughAnEffectFileShader)
{
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh =
        MakeQuad(0.0f, 1.0f, GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG, true, false);
    // Replaces the MESH_DRAW_SHADER that MakeQuad has set.
    mesh->Shader = Shader.Get();
    const std::vector<UINT8> pixels = DrawFrame(*mesh);
    EXPECT_EQ(GetPixel(pixels, 4, HEIGHT / 2), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), TINTED_ORANGE) << "orange with its red tinted away";
}

TEST_F(GraphicMeshEffectDrawTest, AnEffectFileShaderMovesTheCpuWritePositionsWithTheWorldMatrix)
{
    const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    // The device starts from a known world matrix, so a translation left by other drawing cannot
    // be what moves the quad.
    Device->SetTransform(HOST_TRANSFORM_WORLD, identity);
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh =
        MakeQuad(-1.0f, -0.5f,
                 GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG |
                     GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG,
                 true, false);
    mesh->Shader = Shader.Get();
    GRAPHIC_SYSTEM::CountFrame();
    // The quad from -1 to -0.5 moves to 0.5 to 1, at the right edge. Moved twice it would lie at 2
    // to 2.5, outside the picture, so the last check also catches a matrix applied both on the CPU
    // and on the device.
    Target.WorldMatrix.Element[3][0] = 1.5f;
    const std::vector<UINT8> pixels = DrawFrame(*mesh);
    EXPECT_EQ(GetPixel(pixels, 2, HEIGHT / 2), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), TINTED_ORANGE);
}

TEST_F(GraphicMeshDrawTest, PositionsInTheCpuWriteStreamMoveWithTheWorldMatrix)
{
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh =
        MakeQuad(-1.0f, -0.5f,
                 GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG |
                     GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG,
                 false, true);
    // Position and normal, three floats of 4 bytes each: 12 + 12.
    EXPECT_EQ(mesh->VertexBuffer->CpuWriteVertexFormat.VertexByteCount, 24);
    std::vector<UINT8> pixels = DrawFrame(*mesh);
    EXPECT_EQ(GetPixel(pixels, 2, HEIGHT / 2), ORANGE);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), BLACK);

    // The vertices were already updated for the first picture, so the second one is drawn in a new
    // frame.
    GRAPHIC_SYSTEM::CountFrame();
    Target.WorldMatrix.Element[3][0] = 1.5f;
    pixels = DrawFrame(*mesh);
    EXPECT_EQ(GetPixel(pixels, 2, HEIGHT / 2), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), ORANGE);
}

TEST_F(GraphicMeshDrawTest, ADeclarationOfMoreAttributesThanTheDeviceHoldsIsReportedWithBothFormats)
{
    GRAPHIC_VERTEX_FORMAT gpu_read, cpu_write;
    gpu_read.EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), false);
    // Slots 11 to 21 are eleven attributes; with slot 0 and the one of the CPU-write format that
    // makes thirteen, which the device is expected to refuse.
    for (INT32 slot = 11; slot < 22; ++slot)
        gpu_read.EnableParameter(slot, GRAPHIC_VERTEX_PARAMETER_TYPE(6), false);
    cpu_write.EnableParameter(26, GRAPHIC_VERTEX_PARAMETER_TYPE(7), true);
    GRAPHIC_VERTEX_DECLARATION_POOL_DX9 &pool = GRAPHIC_VERTEX_DECLARATION_POOL_DX9::GetInstance();
    GRAPHIC_VERTEX_DECLARATION_DX9 *declaration = pool.GetVertexDeclaration(gpu_read, cpu_write);
    const std::string error = TakePendingErrorMessage();
    // The message lists a format as slot and type pairs, here the start of the GPU-read one.
    EXPECT_NE(error.find("{0: 8, 11: 6, 12: 6"), std::string::npos) << error;
    EXPECT_NE(error.find("CPU-write format {26: 7}"), std::string::npos) << error;
    ASSERT_NE(declaration, nullptr);
    // The pool still returns a declaration object, with zero in place of the device's handle.
    EXPECT_EQ(declaration->GetDeviceDeclaration(), 0u);
    // Asking again gives the same object and no new error, so a refused pair of formats is
    // reported once and not on every draw.
    EXPECT_EQ(pool.GetVertexDeclaration(gpu_read, cpu_write), declaration)
        << "kept without a device declaration";
    EXPECT_FALSE(IsErrorPending());
}
