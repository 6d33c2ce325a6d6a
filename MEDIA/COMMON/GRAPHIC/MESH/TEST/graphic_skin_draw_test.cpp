/*
 * Draws a one-bone skin on a real GL device and checks the colours of single pixels, once through
 * an effect-file shader and once through the GPU skinning shader. SetUp hands the device to the
 * graphic system, resets the cached states and compiles the effect. MakeSkinnedQuad builds the
 * skin, DrawFrame renders it in a new frame, and ReadBack returns the pixels. The render-state
 * cache is shared by the whole program, so it is saved before a test and put back after it.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Both colours are alpha, red, green, blue from the top byte down; ORANGE is 255, 128 (0x80), 0,
// the values MakeSkinnedQuad writes into each vertex.
constexpr UINT32 BLACK = 0xFF000000;
constexpr UINT32 ORANGE = 0xFFFF8000;

// The GL device as the graphic system's, identity view and projection, the render-state cache
// forgotten for the test, and an effect-file shader that shows the vertex colour.
class GraphicSkinDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the device is used.
        if (HasFatalFailure())
            return;
        GRAPHIC_SYSTEM::SetDevice(Device);
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetTransform(HOST_TRANSFORM_WORLD, identity);
        // The copy must be taken before the cache is forgotten, as TearDown puts it back.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the effect is given its path.
        std::ofstream(Folder.Get("colour.fx"), std::ios::binary)
            << "in vec4 Color;\ntechnique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = "
               "Color; } } } }\n";
        Shader = new GRAPHIC_FX_SHADER();
        Shader->Effect->SetEffectFilePath(Folder.GetPhysicalPath("colour.fx"));
        // Without culling and depth test, neither the winding of the quad nor its depth of 0.5 can
        // hide it.
        Shader->FaceCulling = false;
        Shader->DepthTest = false;
        Shader->CreateDeviceResources();
        ASSERT_TRUE(Shader->Effect->IsCompiled());
    }
    void TearDown() override
    {
        // The shader goes first, while the device that holds its resources is still there.
        Shader = nullptr;
        ClearPendingError();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        // TearDown runs even when SetUp failed, so there may be no device to leave.
        if (Device != nullptr)
        {
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // An orange quad over the left half of the screen, every vertex on bone 0 alone.
    COUNTED_REF_TO_<GRAPHIC_SKIN> MakeSkinnedQuad()
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        const INT32 read = GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG;
        // Skinning reads the rest position and normal on the CPU and writes the results for the
        // GPU, so those two slots carry both sets of flags. The colour goes to the GPU unchanged,
        // and weights and bone indices are needed by the CPU alone.
        const INT32 written = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;
        buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read | written);
        buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read | written);
        buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
        buffer->EnableParameter(9, GRAPHIC_VERTEX_PARAMETER_TYPE(9), read);
        buffer->EnableParameter(10, GRAPHIC_VERTEX_PARAMETER_TYPE(1), read);
        buffer->SetVertexCount(4);
        // Corners in clip space, x from -1 to 0 and y from -1 to 1. They are ordered for a strip,
        // so four vertices give two triangles.
        const REAL32 corner_table[4][2] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {-1.0f, -1.0f}, {0.0f, -1.0f}};
        const UINT8 index_array[4] = {0, 0, 0, 0};
        for (INT32 vertex = 0; vertex < 4; ++vertex)
        {
            buffer->SetParameterVector3(MATH_VECTOR_3(corner_table[vertex][0], corner_table[vertex][1], 0.5f),
                                        vertex, 0);
            buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), vertex, 1);
            buffer->SetParameterConverted(MATH_VECTOR_4(255.0f, 128.0f, 0.0f, 255.0f), vertex, 2);
            buffer->SetParameterVector4(MATH_VECTOR_4(1.0f, 0.0f, 0.0f, 0.0f), vertex, 9);
            buffer->SetParameterBytes(index_array, vertex, 10);
        }
        // The device buffers are made once all the values are in place.
        buffer->CreateGraphicsResources();
        COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN());
        skin->VertexBuffer = buffer.Get();
        skin->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(5);
        skin->RenderVertexCount = 4;
        skin->Shader = Shader.Get();
        skin->SkinningMatrixTable->MatrixTable.SetItemCount(1);
        skin->SkinningMatrixTable->MatrixTable[0] = MATH_MATRIX_4X4::Identity;
        // An expectation rather than an assertion, as gtest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return skin;
    }

    // Starts a frame, clears black, draws the skin and reads the pixels back.
    std::vector<UINT8> DrawFrame(GRAPHIC_SKIN &skin)
    {
        // A skin is skinned once per frame, so without a new frame a changed bone matrix would not
        // show in the second picture.
        GRAPHIC_SYSTEM::CountFrame();
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        skin.Render();
        return ReadBack();
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader;
};
} // namespace

TEST_F(GraphicSkinDrawTest, ASkinnedQuadFollowsItsBoneThroughAnEffectOrAGpuSkinningShader)
{
    COUNTED_REF_TO_<GRAPHIC_GPU_SKINNING_SHADER> gpu_shader(new GRAPHIC_GPU_SKINNING_SHADER());
    gpu_shader->FaceCulling = false;
    gpu_shader->DepthTest = false;
    gpu_shader->PixelShaderTable[0] = new GRAPHIC_PIXEL_SHADER();
    // Passes the vertex colour through like the effect, so both cases can expect the same pixels.
    gpu_shader->PixelShaderTable[0]->ProgramCode = "in vec4 Color;\nvoid main() { FragmentColor = Color; }\n";
    gpu_shader->CreateDeviceResources();
    ASSERT_NE(gpu_shader->PixelShaderTable[0]->GetDeviceProgram(), 0u);
    const struct
    {
        const char *Name;
        GRAPHIC_SHADER *Shader;
    } cases[] = {{"effect", Shader.Get()}, {"GPU skinning", gpu_shader.Get()}};
    for (const auto &test_case : cases)
    {
        // Each case needs a new skin, as the case before it has moved its bone.
        COUNTED_REF_TO_<GRAPHIC_SKIN> skin = MakeSkinnedQuad();
        skin->Shader = test_case.Shader;
        std::vector<UINT8> pixels = DrawFrame(*skin);
        EXPECT_EQ(GetPixel(pixels, 4, HEIGHT / 2), ORANGE) << test_case.Name;
        EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), BLACK) << test_case.Name;

        // Row 3 holds the move: x from -1 to 0 becomes 0 to 1, so the quad leaves the left half
        // and fills the right one.
        skin->SkinningMatrixTable->MatrixTable[0].Element[3][0] = 1.0f;
        pixels = DrawFrame(*skin);
        EXPECT_EQ(GetPixel(pixels, 4, HEIGHT / 2), BLACK) << test_case.Name;
        EXPECT_EQ(GetPixel(pixels, WIDTH - 4, HEIGHT / 2), ORANGE) << test_case.Name;
        // Just inside the quad's new left edge and four rows from the border, so a corner is seen
        // to have moved too, not only the middle.
        EXPECT_EQ(GetPixel(pixels, WIDTH / 2 + 2, 4), ORANGE) << test_case.Name;
    }
}
