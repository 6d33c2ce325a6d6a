/*
 * Checks on a GL device that the images of a cube map reach the faces they belong to. The fixture
 * hands its device to GRAPHIC_SYSTEM, because Create takes no device from its caller. MakeCube
 * builds flat-coloured images in memory, Create turns them into a device texture, and Sample draws
 * a quad over the back buffer whose shader looks along one fixed direction, then returns the pixel
 * read back. ENTRY_COLORS and ENTRY_DIRECTIONS are indexed by the same entry number, so their
 * orders must stay in step.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_cube_map_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A vertex of a quad in clip space.
struct POSITION_VERTEX
{
    float X, Y, Z;
};

// The single element covers the three floats of POSITION_VERTEX. SetUp passes its count, 1, by
// hand, so another element needs a change there too.
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// The colour of entry i's image, as 0xAARRGGBB.
const UINT32 ENTRY_COLORS[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

// The direction into the middle of entry i's face: -X, +X, -Z, +Z, -Y, +Y.
const char *const ENTRY_DIRECTIONS[6] = {"vec3(-1.0, 0.0, 0.0)", "vec3(1.0, 0.0, 0.0)",
                                         "vec3(0.0, 0.0, -1.0)", "vec3(0.0, 0.0, 1.0)",
                                         "vec3(0.0, -1.0, 0.0)", "vec3(0.0, 1.0, 0.0)"};

// Cube maps made on the GL device and read back by sampling each face into the back buffer.
class GraphicCubeMapTextureDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it has to be asked for
        // here before Device is used.
        if (HasFatalFailure())
            return;
        // The graphic system owns the device from now on.
        GRAPHIC_SYSTEM::SetDevice(Device);
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, Declaration));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp failed, so there may be no device to clean up.
        if (Device != nullptr)
        {
            // The declaration was made by this device, so it is released before the device is left
            // and given up.
            Device->ReleaseVertexDeclaration(Declaration);
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        HostDeviceTest::TearDown();
    }

    // A cube whose entry i is a loaded edge x edge image of ENTRY_COLORS[i] in the pixel format.
    static COUNTED_REF_TO_<GRAPHIC_CUBE_MAP_TEXTURE> MakeCube(INT32 edge, RASTER_PIXEL_FORMAT format)
    {
        const bool it_is_rgb =
            format == RASTER_PIXEL_FORMAT::RGB_UINT8 || format == RASTER_PIXEL_FORMAT::RGBA_UINT8;
        const bool it_has_alpha =
            format == RASTER_PIXEL_FORMAT::RGBA_UINT8 || format == RASTER_PIXEL_FORMAT::BGRA_UINT8;
        const INT32 bytes_per_pixel = it_has_alpha ? 4 : 3;
        COUNTED_REF_TO_<GRAPHIC_CUBE_MAP_TEXTURE> cube(new GRAPHIC_CUBE_MAP_TEXTURE());
        for (INT32 entry = 0; entry < 6; ++entry)
        {
            const UINT32 color = ENTRY_COLORS[entry];
            // The casts keep the low byte: for 0xFFFFFF00 the shift by 16 gives 0xFFFF, so red is
            // 0xFF, green is 0xFF and blue is 0x00.
            const UINT8 red = UINT8(color >> 16), green = UINT8(color >> 8), blue = UINT8(color);
            std::vector<UINT8> bytes;
            for (INT32 pixel = 0; pixel < edge * edge; ++pixel)
            {
                // Entry 0 is pure red, so its pixels are FF 00 00 in RGB order and 00 00 FF in BGR
                // order. Formats with alpha add FF, which is the alpha byte of ENTRY_COLORS.
                bytes.push_back(it_is_rgb ? red : blue);
                bytes.push_back(green);
                bytes.push_back(it_is_rgb ? blue : red);
                if (it_has_alpha)
                    bytes.push_back(0xFF);
            }
            const std::string name = "sky/face" + std::to_string(entry) + ".tga";
            RASTER_IMAGE_REF image = MakeTestImage(edge, edge, bytes_per_pixel, format, bytes, name.c_str());
            // With the flag set, Create takes these bytes instead of loading the named file.
            image->Format->ItIsLoaded = true;
            cube->ImageTable[entry].SetItemCount(1);
            cube->ImageTable[entry][0] = image;
        }
        return cube;
    }

    // The colour the cube shows in the direction, drawn over the whole back buffer and read
    // back in the middle.
    UINT32 Sample(GRAPHIC_CUBE_MAP_TEXTURE &cube, const char *direction)
    {
        HOST_PROGRAM_HANDLE program = 0;
        // The direction is pasted in as a constant, so the whole quad shows one point of the cube
        // and the pixel that is read does not depend on interpolation.
        const std::string fragment = std::string("uniform samplerCube Cube;\nvoid main() { FragmentColor = "
                                                 "texture(Cube, ") +
                                     direction + "); }\n";
        // EXPECT is used in this method because ASSERT needs a function that returns void.
        EXPECT_TRUE(Device->CreateProgram("cube.fx", nullptr, fragment.c_str(), program))
            << Device->GetErrorText();
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        // Without culling, the winding of the strip does not matter.
        EXPECT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE));
        EXPECT_TRUE(Device->SetVertexDeclaration(Declaration));
        EXPECT_TRUE(Device->SetProgram(program));
        EXPECT_TRUE(Device->SetTexture(0, cube.GetDeviceTexture()));
        // Linear filtering in the middle of a flat-coloured face blends equal texels, so the
        // colour can be compared exactly.
        EXPECT_TRUE(Device->SetSamplerState(0, HOST_SAMPLER_MINIFICATION_FILTER, HOST_FILTER_LINEAR));
        // The corners span -1 to 1 in x and y, which is all of clip space, and the depth 0.5 lies
        // in front of the cleared 1.0.
        const POSITION_VERTEX quad[4] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
        EXPECT_TRUE(
            Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(POSITION_VERTEX)));
        const std::vector<std::uint8_t> pixels = ReadBack();
        // Texture and program are unbound before the program is released, so the next call does
        // not start with a released program bound.
        Device->SetTexture(0, 0);
        Device->SetProgram(0);
        Device->ReleaseProgram(program);
        return GetPixel(pixels, WIDTH / 2, HEIGHT / 2);
    }

    HOST_DECLARATION_HANDLE Declaration = 0;
};

TEST_F(GraphicCubeMapTextureDrawTest, EachFaceShowsTheImageOfItsEntryInEveryPixelFormat)
{
    const RASTER_PIXEL_FORMAT formats[] = {RASTER_PIXEL_FORMAT::BGRA_UINT8, RASTER_PIXEL_FORMAT::BGR_UINT8,
                                           RASTER_PIXEL_FORMAT::RGB_UINT8, RASTER_PIXEL_FORMAT::RGBA_UINT8};
    for (const RASTER_PIXEL_FORMAT format : formats)
    {
        COUNTED_REF_TO_<GRAPHIC_CUBE_MAP_TEXTURE> cube = MakeCube(16, format);
        cube->Create();
        ASSERT_EQ(TakePendingErrorMessage(), "");
        // Sampling handle 0 would say nothing about the faces, so the test stops here and names
        // the format.
        ASSERT_NE(cube->GetDeviceTexture(), 0u) << INT32(format);
        for (INT32 entry = 0; entry < 6; ++entry)
            EXPECT_EQ(Sample(*cube, ENTRY_DIRECTIONS[entry]), ENTRY_COLORS[entry])
                << "format " << INT32(format) << " entry " << entry;
    }
}
} // namespace
