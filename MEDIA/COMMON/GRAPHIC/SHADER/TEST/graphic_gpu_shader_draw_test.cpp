/*
 * Draws a textured quad through GRAPHIC_GPU_SHADER on a real device and reads the pixels back, to
 * check that the world matrix and the top camera place it and that a shader saved with its pool
 * and loaded again draws the same. SetUp replaces the device, both pools and the caches shared by
 * the graphic system, and TearDown puts the former pools and render-state cache back.
 * DrawPlacements moves the quad through three places, and DrawQuarters samples each frame at the
 * centres of three quarters.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

namespace
{
// The bytes from the highest down are alpha, red, green and blue, so GREEN is 255 in alpha and
// green and 0 in the other two.
constexpr UINT32 BLACK = 0xFF000000u;
constexpr UINT32 GREEN = 0xFF00FF00u;

// A one-texel green texture of the device, filed in texture pools as "test/green".
class GREEN_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    explicit GREEN_TEXTURE(HOST_DEVICE &device)
    {
        EXPECT_TRUE(device.CreateTexture(1, 1, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, Handle));
        // The bytes lie as blue, green, red, alpha, which a little-endian 32-bit read gives as
        // 0xFF00FF00. Red and blue are both 0, so an exchange of those two would go unnoticed.
        const UINT8 texel[4] = {0, 255, 0, 255};
        EXPECT_TRUE(device.FillTextureLevel(Handle, 0, 0, texel, sizeof(texel)));
    }
    // A shader is streamed with pool keys for its textures, so the shader loaded in the second
    // test finds its texture through this key.
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override { key.KeyText = "test/green"; }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }

    HOST_TEXTURE_HANDLE Handle = 0;
};

// The GL device as the graphic system's, forgotten caches, fresh texture and shader pools, a
// current target with a top camera, and a GPU shader whose pixel shader shows stage 0.
class GraphicGpuShaderDrawTest : public HostDeviceTest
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
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        // The counted reference keeps the former pool alive while another one is installed.
        // Without a former pool it stays null, and TearDown sets null again.
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            FormerTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_TEXTURE_POOL::SetInstance(new GRAPHIC_TEXTURE_POOL());
        if (GRAPHIC_SHADER_POOL::HasInstance())
            FormerShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
        GRAPHIC_SHADER_POOL::SetInstance(new GRAPHIC_SHADER_POOL());

        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
        Camera = new SPATIAL_CAMERA();
        Camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        Target.PushCamera(Camera.Get());

        Shader = new GRAPHIC_GPU_SHADER();
        Shader->Name = "Green";
        // With culling and depth testing off, neither the winding of the quad nor its depth of 0.5
        // can hide it.
        Shader->FaceCulling = false;
        Shader->DepthTest = false;
        Shader->PixelShaderTable[0] = new GRAPHIC_PIXEL_SHADER();
        Shader->PixelShaderTable[0]->ProgramCode = "uniform sampler2D Image;\nin vec2 TexCoord;\nvoid main() "
                                                   "{ FragmentColor = texture(Image, TexCoord); }\n";
        Shader->TextureTable.AppendItem(GRAPHIC_TEXTURE_REF(new GREEN_TEXTURE(*Device)));
        // Comes after the program code and the texture are in place, since it builds the device
        // objects from them. The nonzero program asserted next shows that the pixel shader
        // compiled.
        Shader->CreateDeviceResources();
        ASSERT_NE(Shader->PixelShaderTable[0]->GetDeviceProgram(), 0u);
        Mesh = MakeQuad();
        Mesh->Shader = Shader.Get();
    }
    void TearDown() override
    {
        ClearPendingError();
        // The mesh refers to the shader, so both references are dropped, and this is done while
        // the device that made their resources is still set.
        Mesh = nullptr;
        Shader = nullptr;
        Target.PopCamera();
        GRAPHIC_SHADER_POOL::SetInstance(FormerShaderPool.Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(FormerTexturePool.Get());
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        // TearDown runs even when SetUp failed, and then there may be no device.
        if (Device != nullptr)
        {
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // An indexed quad over the top left quarter of the screen, with texture coordinates.
    static COUNTED_REF_TO_<GRAPHIC_MESH> MakeQuad()
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        // Parameter 0 is filled with three-component positions below and parameter 4 with
        // two-component texture coordinates.
        buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
        buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
        buffer->SetVertexCount(4);
        // With identity matrices these are clip coordinates: x from -1 to 0 and y from 0 to 1
        // cover the top left quarter. The order is top left, top right, bottom left, bottom right.
        const REAL32 corner_table[4][2] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}};
        for (INT32 vertex = 0; vertex < 4; ++vertex)
        {
            buffer->SetParameterVector3(MATH_VECTOR_3(corner_table[vertex][0], corner_table[vertex][1], 0.5f),
                                        vertex, 0);
            // Every vertex points at the centre of the single texel, so filtering and wrapping
            // have no influence on the colour.
            buffer->SetParameterVector2(MATH_VECTOR_2(0.5f, 0.5f), vertex, 4);
        }
        buffer->CreateGraphicsResources();
        COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH());
        mesh->VertexBuffer = buffer.Get();
        mesh->IndexBuffer = new GRAPHIC_INDEX_BUFFER();
        mesh->IndexBuffer->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
        // Two triangles that share the edge from corner 1 to corner 2.
        const UINT16 index_array[6] = {0, 1, 2, 2, 1, 3};
        mesh->IndexBuffer->SetIndexCount(6);
        for (INT32 index = 0; index < 6; ++index)
            mesh->IndexBuffer->SetIndex(index_array[index], index);
        mesh->IndexBuffer->CreateGraphicsResources();
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return mesh;
    }

    // The colours at the centres of the top left, top right and bottom right quarters.
    std::vector<UINT32> DrawQuarters()
    {
        // Successive frames go to the same target, so without clearing the quad would still show
        // at its former place.
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        Mesh->Render();
        const std::vector<UINT8> pixels = ReadBack();
        return {GetPixel(pixels, WIDTH / 4, HEIGHT / 4), GetPixel(pixels, 3 * WIDTH / 4, HEIGHT / 4),
                GetPixel(pixels, 3 * WIDTH / 4, 3 * HEIGHT / 4)};
    }
    // Draws with the world moved one unit right, then the camera one unit up as well.
    std::vector<std::vector<UINT32>> DrawPlacements()
    {
        std::vector<std::vector<UINT32>> frames;
        // Both matrices are set back first, so the second run within a test starts from the same
        // place as the first.
        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
        Camera->ObserverMatrix.Value = MATH_MATRIX_4X4::Identity;
        frames.push_back(DrawQuarters());
        // Adds 1 to x, which takes the quad from -1..0 to 0..1 and so into the top right quarter.
        Target.WorldMatrix.Element[3][0] = 1.0f;
        frames.push_back(DrawQuarters());
        // The observer matrix takes the world into the camera's view, so raising the camera by one
        // means adding -1 to y. The quad goes from 0..1 to -1..0 while the world shift still
        // holds, and lands in the bottom right quarter.
        Camera->ObserverMatrix.Value.Element[3][1] = -1.0f;
        frames.push_back(DrawQuarters());
        return frames;
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<SPATIAL_CAMERA> Camera;
    GRAPHIC_GPU_SHADER_REF Shader;
    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerTexturePool;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> FormerShaderPool;
};
} // namespace

TEST_F(GraphicGpuShaderDrawTest, TheQuadShowsStageZeroWhereTheWorldMatrixAndTopCameraPlaceIt)
{
    const std::vector<std::vector<UINT32>> frames = DrawPlacements();
    // Each row is one frame, in the order top left, top right, bottom right.
    const std::vector<std::vector<UINT32>> expected = {
        {GREEN, BLACK, BLACK}, {BLACK, GREEN, BLACK}, {BLACK, BLACK, GREEN}};
    EXPECT_EQ(frames, expected);
}

TEST_F(GraphicGpuShaderDrawTest, ASavedPoolLoadedIntoAnEmptyPoolDrawsTheSamePixels)
{
    const std::vector<std::vector<UINT32>> made = DrawPlacements();
    GRAPHIC_SHADER_POOL *pool = GRAPHIC_SHADER_POOL::GetInstance();
    pool->GroupName = Folder.GetPhysicalPath("pool");
    GRAPHIC_SHADER_POOL_KEY key;
    // The key is made from the shader's name and serves twice: to file the shader before saving
    // and to ask the new pool for it.
    key.SetFromName(Shader->Name);
    pool->SetShader(key, GRAPHIC_SHADER_REF(Shader.Get()));
    pool->Save(PRIMITIVE_TEXT(""));
    ASSERT_EQ(TakePendingErrorMessage(), "");

    // The new pool holds no shader yet, so GetShader has to bring it in from what was saved. The
    // raw pointer to the old pool should not be used past this point, as the fixture keeps no
    // reference to that pool.
    GRAPHIC_SHADER_POOL::SetInstance(new GRAPHIC_SHADER_POOL());
    GRAPHIC_SHADER_REF loaded = GRAPHIC_SHADER_POOL::GetInstance()->GetShader(key);
    ASSERT_FALSE(loaded.IsNull());
    // Were it the same object, equal pixels would prove nothing about saving and loading.
    ASSERT_NE(loaded.Get(), Shader.Get());
    Mesh->Shader = loaded;
    EXPECT_EQ(DrawPlacements(), made);
}
