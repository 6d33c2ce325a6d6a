/*
 * Runs GRAPHIC_CUBE_MAP_TEXTURE against a recording device and checks both the calls it makes and
 * the bytes that end up in the faces. The fixture seeds the shared randomizer and a private twin
 * alike, so the noise that replaces a missing file can be predicted with DrawNoise. MakeCube keeps
 * the source bytes in FaceBytes, and GetFaceBytes reads the device's copy for comparison. Reading
 * a face back locks it and so adds to the record; recorded lines that are to be counted must be
 * fetched first.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_cube_map_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_CUBE_MAP_TEXTURE> CUBE_REF;

// Bytes of a square image whose pixels tell the entry, the pixel and the channel apart.
std::vector<UINT8> MakeFaceBytes(INT32 entry, INT32 edge, INT32 bytes_per_pixel)
{
    std::vector<UINT8> bytes(size_t(edge) * size_t(edge) * size_t(bytes_per_pixel));
    // The byte is entry * 40 + pixel * 3 + channel, cut to 8 bits. In entry 2 with four bytes a
    // pixel, index 5 is pixel 1, channel 1: 80 + 3 + 1 = 84. At any one index the six entries
    // differ, because their offsets 0 to 200 stay below 256.
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] =
            UINT8(entry * 40 + index / size_t(bytes_per_pixel) * 3 + index % size_t(bytes_per_pixel));
    return bytes;
}

// A loaded image of the bytes, named after the entry.
RASTER_IMAGE_REF MakeFaceImage(INT32 entry, INT32 edge, INT32 bytes_per_pixel, RASTER_PIXEL_FORMAT format,
                               const std::vector<UINT8> &bytes, const std::string &suffix = "")
{
    // The suffix tells a special image from the regular one of its entry: entry 2 with "extra" is
    // named cube/face2extra.tga.
    const std::string name = "cube/face" + std::to_string(entry) + suffix + ".tga";
    RASTER_IMAGE_REF image = MakeTestImage(edge, edge, bytes_per_pixel, format, bytes, name.c_str());
    // A loaded image is used as it is; tests that want Create to go to the file clear this flag
    // again.
    image->Format->ItIsLoaded = true;
    return image;
}

// A recording device, a file system with nothing mounted and a seeded generator of its own
// for the noise pictures of missing files, with a twin that draws the same numbers.
class GraphicCubeMapTextureTest : public RASTER_FILE_TEST
{
protected:
    void SetUp() override
    {
        RASTER_FILE_TEST::SetUp();
        // The counted reference keeps the old generator alive while another one is installed, so
        // that TearDown can put it back.
        PreviousRandomizer = MATH_RANDOMIZER::GetInstance();
        COUNTED_REF_TO_<MATH_RANDOMIZER> randomizer(new MATH_RANDOMIZER());
        randomizer->SetSeed(117);
        MATH_RANDOMIZER::SetInstance(randomizer.Get());
        // The twin must have the same seed as the installed generator and must not be drawn from
        // before the first DrawNoise, or the two sequences part.
        Twin.SetSeed(117);
    }
    void TearDown() override
    {
        MATH_RANDOMIZER::SetInstance(PreviousRandomizer.Get());
        RASTER_FILE_TEST::TearDown();
    }

    // The noise picture the twin draws next.
    std::vector<UINT8> DrawNoise()
    {
        // One number is drawn for each channel byte of a 64 x 64 picture with three bytes a pixel,
        // 12288 in all, and the fraction is cut off: 0.5 gives 127. Each call moves the twin on by
        // one picture, so calls have to follow the order in which the files are loaded.
        std::vector<UINT8> bytes;
        for (INT32 index = 0; index < 64 * 64 * 3; ++index)
            bytes.push_back(UINT8(Twin.GetRandomReal() * 255.0f));
        return bytes;
    }

    // A cube of six loaded images of the edge and format; the bytes of each entry's image go to
    // FaceBytes.
    CUBE_REF MakeCube(INT32 edge, INT32 bytes_per_pixel, RASTER_PIXEL_FORMAT format)
    {
        CUBE_REF cube(new GRAPHIC_CUBE_MAP_TEXTURE());
        // Some tests build several cubes in a loop; without this the bytes of an earlier cube
        // would stay at indexes 0 to 5.
        FaceBytes.clear();
        for (INT32 entry = 0; entry < 6; ++entry)
        {
            FaceBytes.push_back(MakeFaceBytes(entry, edge, bytes_per_pixel));
            cube->ImageTable[entry].SetItemCount(1);
            cube->ImageTable[entry][0] =
                MakeFaceImage(entry, edge, bytes_per_pixel, format, FaceBytes.back());
        }
        return cube;
    }

    // The bytes the device holds for a face of the texture.
    std::vector<UINT8> GetFaceBytes(HOST_TEXTURE_HANDLE texture, UINT32 face)
    {
        void *bytes = nullptr;
        UINT32 byte_count = 0;
        // A failed lock gives an empty vector, which differs from the non-empty bytes the tests
        // expect.
        if (!Device->LockTextureLevel(texture, face, 0, bytes, byte_count))
            return {};
        // The bytes are copied out before the unlock, since the pointer is meant for use while the
        // level is locked.
        std::vector<UINT8> copy(static_cast<UINT8 *>(bytes), static_cast<UINT8 *>(bytes) + byte_count);
        Device->UnlockTextureLevel(texture, face, 0);
        return copy;
    }

    // The recorded lines that start with the word.
    std::vector<std::string> GetLines(const std::string &word) const
    {
        std::vector<std::string> lines;
        for (const std::string &line : Device->GetLineArray())
        {
            // Searching backwards from position 0 can match at the start of the line alone, so
            // this is a prefix test.
            if (line.rfind(word, 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    // Tells whether every image of the cube has its pixels freed and its loaded flag cleared.
    static bool AreAllUnloaded(const GRAPHIC_CUBE_MAP_TEXTURE &cube)
    {
        for (INT32 entry = 0; entry < 6; ++entry)
        {
            // The whole array is walked, not just its first image, because surplus images have to
            // be freed too. An entry without images passes.
            const RASTER_IMAGE_REF_ARRAY &images = cube.ImageTable[entry];
            for (INT32 index = 0; index < images.GetItemCount(); ++index)
            {
                if (images[index]->PixelArray.GetItemCount() != 0 || images[index]->Format->ItIsLoaded)
                    return false;
            }
        }
        return true;
    }

    std::vector<std::vector<UINT8>> FaceBytes;
    COUNTED_REF_TO_<MATH_RANDOMIZER> PreviousRandomizer;
    MATH_RANDOMIZER Twin;
    GRAPHIC_TEST_RECORDING_DEVICE Device;
};

TEST_F(GraphicCubeMapTextureTest, SixFourByteImagesFillTheirFacesOnceAndAreFreedAgain)
{
    CUBE_REF cube = MakeCube(256, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8);
    // An extra image in entry 2 is loaded and freed, but never reaches the device.
    RASTER_IMAGE_REF extra =
        MakeFaceImage(2, 8, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8, std::vector<UINT8>(256, 0xEE), "extra");
    // With the flag cleared Create has to look for the file. Nothing is mounted, so the image
    // becomes a noise picture and the 0xEE bytes play no part.
    extra->Format->ItIsLoaded = false;
    cube->ImageTable[2].SetItemCount(2);
    cube->ImageTable[2][1] = extra;
    EXPECT_EQ(cube->GetDeviceTexture(), 0u);
    // Before Create there is no texture to measure, and one sum covers the three sizes.
    EXPECT_EQ(cube->GetWidth() + cube->GetHeight() + cube->GetDepth(), 0u);

    TEST_DIAGNOSTICS diagnostics;
    cube->Create();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    const HOST_TEXTURE_HANDLE texture = cube->GetDeviceTexture();
    ASSERT_NE(texture, 0u);
    // The line is compared whole, so the edge, the format number before the arrow and the returned
    // handle must all fit, and a second cube texture would add a line and fail.
    EXPECT_EQ(GetLines("CreateCubeTexture"),
              std::vector<std::string>{"CreateCubeTexture 256 1 0 21 -> " + std::to_string(texture)});
    // The missing extra file was loaded (as the noise picture) and freed like the faces.
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("cube/face2extra.tga"),
              std::string::npos);
    EXPECT_TRUE(AreAllUnloaded(*cube));

    // Entry i lands on its face: -X, +X, -Z, +Z, -Y, +Y.
    const UINT32 faces[6] = {HOST_CUBE_FACE_NEGATIVE_X, HOST_CUBE_FACE_POSITIVE_X, HOST_CUBE_FACE_NEGATIVE_Z,
                             HOST_CUBE_FACE_POSITIVE_Z, HOST_CUBE_FACE_NEGATIVE_Y, HOST_CUBE_FACE_POSITIVE_Y};
    // The locks are fetched before GetFaceBytes adds its own. Six of them for seven images show
    // that the surplus image was not uploaded.
    const std::vector<std::string> locks = GetLines("LockTextureLevel");
    ASSERT_EQ(locks.size(), 6u);
    for (INT32 entry = 0; entry < 6; ++entry)
    {
        EXPECT_EQ(GRAPHIC_CUBE_MAP_TEXTURE::GetFace(entry), faces[entry]) << entry;
        EXPECT_EQ(locks[size_t(entry)],
                  "LockTextureLevel " + std::to_string(texture) + " " + std::to_string(faces[entry]) + " 0");
        EXPECT_EQ(GetFaceBytes(texture, faces[entry]), FaceBytes[size_t(entry)]) << entry;
    }

    // A second Create does nothing at all.
    Device->ClearLines();
    cube->Create();
    EXPECT_TRUE(Device->GetLineArray().empty());
    EXPECT_EQ(cube->GetDeviceTexture(), texture);

    // The key names the first image of entry 0; the destructor releases the cube.
    GRAPHIC_TEXTURE_POOL_KEY key;
    cube->SetPoolKey(key);
    EXPECT_NE(std::string(key.KeyText.GetCharacters()).find("key cube/face0.tga"), std::string::npos)
        << key.KeyText.GetCharacters();
    // This drops the reference held here, and the release that follows must name the same handle
    // that Create got.
    cube = nullptr;
    EXPECT_EQ(GetLines("ReleaseTexture"),
              std::vector<std::string>{"ReleaseTexture " + std::to_string(texture)});
}

TEST_F(GraphicCubeMapTextureTest, ThreeByteFacesMakeAnR8G8B8CubeInTheDeviceOrder)
{
    // Swapped tells whether the source has red first, so that bytes 0 and 2 of a pixel must change
    // places on the way to the device.
    struct CASE
    {
        RASTER_PIXEL_FORMAT PixelFormat;
        INT32 BytesPerPixel;
        UINT32 DeviceFormat;
        bool Swapped;
    };
    const CASE cases[] = {{RASTER_PIXEL_FORMAT::BGR_UINT8, 3, HOST_FORMAT_R8G8B8, false},
                          {RASTER_PIXEL_FORMAT::RGB_UINT8, 3, HOST_FORMAT_R8G8B8, true},
                          {RASTER_PIXEL_FORMAT::RGBA_UINT8, 4, HOST_FORMAT_A8R8G8B8, true}};
    for (const CASE &test_case : cases)
    {
        CUBE_REF cube = MakeCube(4, test_case.BytesPerPixel, test_case.PixelFormat);
        Device->ClearLines();
        cube->Create();
        const HOST_TEXTURE_HANDLE texture = cube->GetDeviceTexture();
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(GetLines("CreateCubeTexture")[0], "CreateCubeTexture 4 1 0 " +
                                                        std::to_string(test_case.DeviceFormat) + " -> " +
                                                        std::to_string(texture));
        for (INT32 entry = 0; entry < 6; ++entry)
        {
            std::vector<UINT8> expected = FaceBytes[size_t(entry)];
            // Nothing is swapped when the flag is false, because it is part of the loop condition.
            // Entry 1 in RGB order starts with 40 41 42 and is expected as 42 41 40; a fourth byte
            // keeps its place.
            for (size_t pixel = 0; test_case.Swapped && pixel < expected.size();
                 pixel += size_t(test_case.BytesPerPixel))
                std::swap(expected[pixel], expected[pixel + 2]);
            EXPECT_EQ(GetFaceBytes(texture, GRAPHIC_CUBE_MAP_TEXTURE::GetFace(entry)), expected) << entry;
        }
    }
}

TEST_F(GraphicCubeMapTextureTest, AFaceUnlikeEntryZeroOrAFormatTheCubeCannotTakeMakesNoCube)
{
    // ByteCount stands apart from the sides so that an image can hold fewer bytes than they call
    // for: "short pixels" has 60 where 4 x 4 x 4 needs 64.
    struct CASE
    {
        const char *What;
        INT32 Entry;
        INT32 Width, Height, BytesPerPixel;
        RASTER_PIXEL_FORMAT PixelFormat;
        INT32 ByteCount;
    };
    // Other rows hold as many bytes as their sides need, for example 4 x 8 x 4 = 128, so that they
    // fail for the named reason. The last two rows change entry 0, the one the others are measured
    // against, so it is the format itself that is refused there.
    const CASE cases[] = {
        {"larger edge", 3, 8, 8, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8, 256},
        {"smaller edge", 5, 2, 2, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8, 16},
        {"taller face", 1, 4, 8, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8, 128},
        {"other format", 4, 4, 4, 4, RASTER_PIXEL_FORMAT::RGBA_UINT8, 64},
        {"three bytes", 2, 4, 4, 3, RASTER_PIXEL_FORMAT::BGR_UINT8, 48},
        {"short pixels", 5, 4, 4, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8, 60},
        {"unknown format", 0, 4, 4, 1, RASTER_PIXEL_FORMAT::LUMINANCE_UINT8, 16},
        {"sixteen bits", 0, 4, 4, 8, RASTER_PIXEL_FORMAT::BGRA_UINT16, 128},
    };
    for (const CASE &test_case : cases)
    {
        CUBE_REF cube = MakeCube(4, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8);
        // MakeFaceImage builds square images, so the edge 4 is a placeholder and the real sides
        // are written into the format below.
        RASTER_IMAGE_REF odd =
            MakeFaceImage(test_case.Entry, 4, test_case.BytesPerPixel, test_case.PixelFormat,
                          std::vector<UINT8>(size_t(test_case.ByteCount), 7), "odd");
        odd->Format->Width = test_case.Width;
        odd->Format->Height = test_case.Height;
        cube->ImageTable[test_case.Entry][0] = odd;
        Device->ClearLines();
        TEST_DIAGNOSTICS diagnostics;
        cube->Create();
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.What;
        EXPECT_EQ(cube->GetDeviceTexture(), 0u) << test_case.What;
        EXPECT_TRUE(GetLines("CreateCubeTexture").empty()) << test_case.What;
        // One report is expected, naming the image at fault, even though five of the six images
        // are fine.
        const std::vector<std::string> reports = diagnostics.GetTexts(DIAGNOSTIC_KIND::Error);
        ASSERT_EQ(reports.size(), 1u) << test_case.What;
        EXPECT_NE(reports[0].find("face" + std::to_string(test_case.Entry) + "odd.tga"), std::string::npos)
            << reports[0];
        // Images are freed on failure as well, including those that matched.
        EXPECT_TRUE(AreAllUnloaded(*cube)) << test_case.What;
    }

    // An empty entry makes no cube either.
    CUBE_REF cube = MakeCube(4, 4, RASTER_PIXEL_FORMAT::BGRA_UINT8);
    // This entry has no image that could be compared or named, so just the number of reports is
    // checked.
    cube->ImageTable[3].SetItemCount(0);
    TEST_DIAGNOSTICS diagnostics;
    cube->Create();
    EXPECT_EQ(cube->GetDeviceTexture(), 0u);
    EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Error).size(), 1u);
}

TEST_F(GraphicCubeMapTextureTest, ACubeReadFromAStreamIsCreatedWithNoiseForItsMissingFiles)
{
    GRAPHIC_CUBE_MAP_TEXTURE written;
    for (INT32 entry = 0; entry < 6; ++entry)
    {
        // These images have no sides, no bytes and a folder that is not mounted, so whatever
        // reaches the device must come from the replacement noise.
        const std::string name = "gone/face" + std::to_string(entry) + ".tga";
        written.ImageTable[entry].SetItemCount(1);
        written.ImageTable[entry][0] =
            MakeTestImage(0, 0, 0, RASTER_PIXEL_FORMAT::RGB_UINT8, {}, name.c_str());
    }

    TEST_DIAGNOSTICS diagnostics;
    TEST_MEMORY_STREAM stream;
    GRAPHIC_CUBE_MAP_TEXTURE read;
    WriteAndRead(*GRAPHIC_CUBE_MAP_TEXTURE::GetStaticMetaType(), &written, &read, stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // No Create is called here: reading from the stream made the texture of the cube that was
    // read, while writing left the other cube without one.
    EXPECT_EQ(written.GetDeviceTexture(), 0u);
    ASSERT_NE(read.GetDeviceTexture(), 0u);
    // The edge 64 is that of the noise picture and matches the size DrawNoise assumes.
    EXPECT_EQ(GetLines("CreateCubeTexture"),
              std::vector<std::string>{"CreateCubeTexture 64 1 0 20 -> " +
                                       std::to_string(read.GetDeviceTexture())});
    // The files were loaded entry by entry: each face holds the noise drawn for its entry.
    for (INT32 entry = 0; entry < 6; ++entry)
        EXPECT_EQ(GetFaceBytes(read.GetDeviceTexture(), GRAPHIC_CUBE_MAP_TEXTURE::GetFace(entry)),
                  DrawNoise())
            << entry;
    EXPECT_TRUE(AreAllUnloaded(read));
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("gone/face5.tga"), std::string::npos);
}
} // namespace
