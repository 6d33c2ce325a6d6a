#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
constexpr UINT32 BLACK = 0xFF000000;
constexpr UINT32 RED = 0xFFFF0000;
constexpr UINT32 GREEN = 0xFF00FF00;
constexpr UINT32 BLUE = 0xFF0000FF;

// The GL device as the graphic system's, identity view and projection, no culling, and a
// two-material quad over the left half of the screen read from an ".obj" file: material "a"
// holds its lower right triangle, "b" its upper left one.
class GraphicWavefrontDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        GRAPHIC_SYSTEM::SetDevice(Device);
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
        Device->SetTransform(HOST_TRANSFORM_PROJECTION, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        std::ofstream(Folder.Get("quad.obj"), std::ios::binary)
            << "mtllib quad.mtl\nv -1 -1 0.5\nv 0 -1 0.5\nv 0 1 0.5\nv -1 1 0.5\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
               "usemtl a\nf 1/1/1 2/2/1 3/2/1\nusemtl b\nf 1/1/1 3/2/1 4/1/1\n";
        std::ofstream(Folder.Get("quad.mtl"), std::ios::binary) << "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n";
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath(), false, true, false,
                                                             true, false);
        GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
        Model = importer.ReadWavefrontObject(PRIMITIVE_TEXT("quad"));
        ASSERT_EQ(TakePendingErrorMessage(), "");
        ASSERT_TRUE(Model.Get() != nullptr);
    }
    void TearDown() override
    {
        Model = nullptr;
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        if (Device != nullptr)
        {
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // Clears black, draws each material's mesh through its shader in the plain program's colour
    // (red, then green), the target's world matrix moving by x as a pass sets it for each mesh,
    // and reads the pixels back.
    std::vector<UINT8> DrawFrame(REAL32 x)
    {
        GRAPHIC_SYSTEM::CountFrame();
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        auto &hierarchy = static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL &>(*Model->RootNode);
        EXPECT_EQ(hierarchy.RenderNodeTable.GetItemCount(), 2);
        const UINT32 colors[] = {RED, GREEN};
        for (INT32 index = 0; index < hierarchy.RenderNodeTable.GetItemCount() && index < 2; ++index)
        {
            Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, colors[index]);
            GRAPHIC_MESH &mesh = *hierarchy.RenderNodeTable[index]->Mesh;
            Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
            Target.WorldMatrix.Element[3][0] = x;
            mesh.Shader->Render(mesh);
        }
        return ReadBack();
    }

    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &GetHierarchy()
    {
        return static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL &>(*Model->RootNode);
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    GRAPHIC_DYNAMIC_OBJECT_REF Model;
};
} // namespace

TEST_F(GraphicWavefrontDrawTest, EachMaterialDrawsItsTrianglesWhereThePositionsSay)
{
    std::vector<UINT8> pixels = DrawFrame(0.0f);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 - 3, HEIGHT - 3), RED);
    EXPECT_EQ(GetPixel(pixels, 3, 3), GREEN);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 3, HEIGHT / 2), BLACK);

    // The positions are carried by the target's world matrix on the processor, then drawn at
    // the identity: the quad moves to the right half.
    pixels = DrawFrame(1.0f);
    EXPECT_EQ(GetPixel(pixels, 3, 3), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 3, HEIGHT - 3), RED);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 + 3, 3), GREEN);
    // The shader leaves the identity in the target for what follows.
    EXPECT_FLOAT_EQ(Target.WorldMatrix.Element[3][0], 0.0f);
}

TEST_F(GraphicWavefrontDrawTest, AnEffectDrawnAfterAMaterialBeginsItsPassAgain)
{
    std::ofstream(Folder.Get("blue.fx"), std::ios::binary)
        << "technique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = vec4(0, 0, 1, 1); } "
           "} } "
           "}\n";
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> blue(new GRAPHIC_FX_SHADER());
    blue->Effect->SetEffectFilePath(Folder.GetPhysicalPath("blue.fx"));
    blue->FaceCulling = false;
    blue->DepthTest = false;
    blue->CreateDeviceResources();
    ASSERT_TRUE(blue->Effect->IsCompiled());
    GRAPHIC_MESH &lower = *GetHierarchy().RenderNodeTable[0]->Mesh;
    GRAPHIC_MESH &upper = *GetHierarchy().RenderNodeTable[1]->Mesh;

    // The effect, a material between two of its draws in the plain program's green, the
    // effect again: its second draw is blue, not the plain program's colour.
    GRAPHIC_SYSTEM::CountFrame();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, GREEN);
    upper.Shader->Render(upper);
    blue->Render(upper);
    upper.Shader->Render(upper);
    blue->Render(lower);
    const std::vector<UINT8> pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 3, 3), GREEN);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 - 3, HEIGHT - 3), BLUE);
}

TEST_F(GraphicWavefrontDrawTest, AGpuShaderDrawnAfterAMaterialBindsItsPixelShaderAgain)
{
    GRAPHIC_GPU_SHADER_REF blue(new GRAPHIC_GPU_SHADER());
    blue->FaceCulling = false;
    blue->DepthTest = false;
    blue->PixelShaderTable[0] = new GRAPHIC_PIXEL_SHADER();
    blue->PixelShaderTable[0]->ProgramCode = "void main() { FragmentColor = vec4(0, 0, 1, 1); }\n";
    blue->CreateDeviceResources();
    ASSERT_NE(blue->PixelShaderTable[0]->GetDeviceProgram(), 0u);
    GRAPHIC_MESH &lower = *GetHierarchy().RenderNodeTable[0]->Mesh;
    GRAPHIC_MESH &upper = *GetHierarchy().RenderNodeTable[1]->Mesh;

    // The GPU shader, a material in the plain program's green, the GPU shader again: its second
    // draw is blue.
    GRAPHIC_SYSTEM::CountFrame();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, GREEN);
    blue->Render(lower);
    upper.Shader->Render(upper);
    blue->Render(lower);
    const std::vector<UINT8> pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 3, 3), GREEN);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2 - 3, HEIGHT - 3), BLUE);
}
