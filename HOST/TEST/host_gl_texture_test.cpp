/*
 * Drives a GL-backed device through its texture and surface calls, then checks the results by
 * asking the GL directly instead of trusting what the device reports. Bytes go in through a lock,
 * a fill or a clear, and come back through glGetTexImage, a surface read, or a drawn pixel read
 * from the back buffer. The tests share the fixture's Device, which must be entered before
 * textures are made. Most also end by checking that no GL error is pending, so a call that fails
 * silently inside the device still fails the test.
 */
#include "HOST/DEVICE/host_gl_device.h"
#include "HOST/TEST/host_test_device.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Draws a triangle over the whole target through the GL directly, coloured by what stage 0
// samples at the middle of its texture.
void DrawSampledMiddle()
{
    // Positions come from gl_VertexID alone, so no vertex buffer is needed. The corners are (-1,
    // -1), (3, -1) and (-1, 3), which is the smallest such triangle to contain the whole clip
    // square from -1 to 1. A depth of 0.5 puts it in front of a depth buffer cleared to 1.0.
    const char *vertex_source =
        "#version 330 core\n"
        "void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0,\n"
        "                                 gl_VertexID == 2 ? 3.0 : -1.0, 0.5, 1.0); }\n";
    // The sampler uniform is never set. Linking initialises it to 0, so it reads texture unit 0.
    // The fixed coordinate makes every covered pixel the same colour.
    const char *fragment_source = "#version 330 core\n"
                                  "uniform sampler2D image;\n"
                                  "out vec4 result;\n"
                                  "void main() { result = texture(image, vec2(0.5, 0.5)); }\n";
    const GLuint program = glCreateProgram();
    for (const GLenum kind : {GLenum(GL_VERTEX_SHADER), GLenum(GL_FRAGMENT_SHADER)})
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, kind == GL_VERTEX_SHADER ? &vertex_source : &fragment_source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and stays usable for the link. It
        // goes when the program is deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vertex_array = 0;
    // A core profile refuses to draw without a bound vertex array object, even when the shader
    // reads no attributes, so an empty one is made for this one draw.
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertex_array);
    // The program is taken out of use first, because deleting the current program is put off until
    // it is no longer current. The program and vertex array bindings end at zero, not at the
    // values they had on entry.
    glUseProgram(0);
    glDeleteProgram(program);
}

// Expands a 16-bit float: one sign bit, five exponent bits, ten mantissa bits. Normal values
// regain the hidden bit as 1024, so 0x3C00 has exponent 15 and mantissa 0 and gives 1024 * 2^-10 =
// 1. Exponent 0 marks zero and subnormals, which count in steps of 2^-24. Exponent 31 has no case
// of its own, so use this for finite values only.
float DecodeHalf(std::uint16_t half)
{
    const int exponent = (half >> 10) & 0x1F;
    const float mantissa = float(half & 0x3FF);
    const float magnitude =
        exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(mantissa + 1024.0f, exponent - 25);
    return (half & 0x8000) != 0 ? -magnitude : magnitude;
}

// Two DXT1 blocks side by side. The first has four colours (colour 0 red above colour 1 blue):
// red rows over blue rows. The second has three and transparent black (colour 0 blue not above
// colour 1 red): transparent rows over blue rows.
const std::uint8_t DXT1_BLOCKS[16] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x55, 0x55,
                                      0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0x00, 0x00};
// The texels of those blocks, R, G, B, A: by block, upper and lower rows.
const std::uint8_t DXT1_COLORS[2][2][4] = {{{255, 0, 0, 255}, {0, 0, 255, 255}},
                                           {{0, 0, 0, 0}, {0, 0, 255, 255}}};

// Adds helpers that cross from a device handle to the GL's own object, which lets a test compare
// what it wrote with what the GL stores.
class HostTextureTest : public HostDeviceTest
{
protected:
    // The cast is unchecked, so Device must really be a HOST_GL_DEVICE.
    GLuint GetGlName(HOST_TEXTURE_HANDLE texture) const
    {
        return static_cast<HOST_GL_DEVICE *>(Device)->GetGlTextureName(texture);
    }

    // Creates a one-level texture whose every texel is the pixel's bytes.
    HOST_TEXTURE_HANDLE MakeFilledTexture(std::int32_t width, std::int32_t height, std::uint32_t format,
                                          const std::vector<std::uint8_t> &pixel)
    {
        // The checks here are EXPECT and not ASSERT because gtest's ASSERT macros return from the
        // function without a value, which a function returning a handle cannot do. Callers
        // therefore have to test the handle themselves.
        HOST_TEXTURE_HANDLE texture = 0;
        EXPECT_TRUE(Device->CreateTexture(width, height, 1, HOST_USAGE_MANAGED, format, texture))
            << Device->GetErrorText();
        void *bytes = nullptr;
        std::uint32_t byte_count = 0;
        EXPECT_TRUE(Device->LockTextureLevel(texture, 0, 0, bytes, byte_count)) << Device->GetErrorText();
        // Levels are expected to be tightly packed, with no padding after a row: a 3 x 3 texture
        // of three-byte pixels must lock as exactly 27 bytes.
        EXPECT_EQ(byte_count, std::uint32_t(width * height) * pixel.size());
        // Repeats the pixel over the level byte by byte. The pixel must not be empty, since its
        // size is the divisor.
        for (std::uint32_t index = 0; index < byte_count; ++index)
        {
            static_cast<std::uint8_t *>(bytes)[index] = pixel[index % pixel.size()];
        }
        EXPECT_TRUE(Device->UnlockTextureLevel(texture, 0, 0)) << Device->GetErrorText();
        return texture;
    }

    // The R, G, B, A bytes of an 8 x 4 texture's level 0 as the GL holds it.
    std::vector<std::uint8_t> GetTexels(HOST_TEXTURE_HANDLE texture) const
    {
        // The buffer is fixed at 128 bytes and glGetTexImage is told no limit, so a texture larger
        // than 8 x 4 would write past its end.
        std::vector<std::uint8_t> texels(8 * 4 * 4);
        glBindTexture(GL_TEXTURE_2D, GetGlName(texture));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels;
    }

    // Maps each texel to its block by column / 4 and to the upper or lower half by row / 2. Index
    // 13, for example, is column 5, row 1, so it is compared with DXT1_COLORS[1][0], transparent
    // black. A mismatch does not stop the loop, so one run lists every wrong texel.
    void ExpectDxt1BlockTexels(HOST_TEXTURE_HANDLE texture) const
    {
        const std::vector<std::uint8_t> texels = GetTexels(texture);
        for (int index = 0; index < 32; ++index)
        {
            const int column = index % 8, row = index / 8;
            const std::uint8_t *texel = &texels[std::size_t(index) * 4];
            EXPECT_EQ(std::memcmp(texel, DXT1_COLORS[column / 4][row / 2], 4), 0)
                << "texel " << column << ", " << row << ": " << int(texel[0]) << " " << int(texel[1]) << " "
                << int(texel[2]) << " " << int(texel[3]);
        }
    }
};

// Fills a small texture with one pixel value, draws it over the target and compares the middle
// pixel. Because all texels are equal, the result does not depend on filtering or on which texel
// the centre falls in.
TEST_F(HostTextureTest, EachFormatSamplesAsItsBytesSay)
{
    struct CASE
    {
        const char *Name;
        std::uint32_t Format;
        std::int32_t Width;
        std::vector<std::uint8_t> Pixel;
        std::uint32_t Expected; // 0xAARRGGBB as drawn
    };
    // Pixel bytes are in memory order, lowest byte first. For R5G6B5, 0x00 0xF8 is the word
    // 0xF800, whose top five bits are full red. For V16U16, 0x4000 is 16384 / 32767, about 0.5,
    // and draws as 0x80 in red, while 0x7FFF is 1.0 and fills green. The textures of width 3 have
    // rows of 9, 6 or 3 bytes, none of them a multiple of four.
    const CASE case_table[] = {
        {"A8R8G8B8", HOST_FORMAT_A8R8G8B8, 2, {0x10, 0x20, 0x30, 0x40}, 0x40302010},
        {"X8R8G8B8 alpha reads 1", HOST_FORMAT_X8R8G8B8, 2, {0x10, 0x20, 0x30, 0x00}, 0xFF302010},
        {"R8G8B8 odd width", HOST_FORMAT_R8G8B8, 3, {0x10, 0x20, 0x30}, 0xFF302010},
        {"R5G6B5 red", HOST_FORMAT_R5G6B5, 3, {0x00, 0xF8}, 0xFFFF0000},
        {"A1R5G5B5 opaque blue", HOST_FORMAT_A1R5G5B5, 2, {0x1F, 0x80}, 0xFF0000FF},
        {"A1R5G5B5 clear red", HOST_FORMAT_A1R5G5B5, 2, {0x00, 0x7C}, 0x00FF0000},
        {"L8", HOST_FORMAT_L8, 3, {0x80}, 0xFF808080},
        {"V16U16 signed", HOST_FORMAT_V16U16, 2, {0x00, 0x40, 0xFF, 0x7F}, 0xFF80FF00},
        {"P8 index as one channel", HOST_FORMAT_P8, 3, {0x42}, 0xFF420000},
    };
    // With culling off, the winding of the helper's triangle cannot make it vanish.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE));
    for (const CASE &test_case : case_table)
    {
        const HOST_TEXTURE_HANDLE texture =
            MakeFilledTexture(test_case.Width, 3, test_case.Format, test_case.Pixel);
        ASSERT_NE(texture, 0u) << test_case.Name;
        ASSERT_TRUE(Device->SetTexture(0, texture));
        // The clear colour matches no expected value, so a draw that writes nothing cannot pass.
        // Clearing depth to 1.0 keeps the previous case's triangle from hiding this one.
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0x12345678, 1.0f, 0));
        DrawSampledMiddle();
        EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), test_case.Expected) << test_case.Name;
        ASSERT_TRUE(Device->ReleaseTexture(texture));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Writes a different pattern to each level through locks, reads all of them back from the GL, then
// checks the rules for locking and releasing.
TEST_F(HostTextureTest, LevelsUploadTheirBytesUnchangedRowZeroFirst)
{
    HOST_TEXTURE_HANDLE texture = 0;
    // A level count of 0 asks for the full chain, here 4 x 4, 2 x 2 and 1 x 1.
    ASSERT_TRUE(Device->CreateTexture(4, 4, 0, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture));
    ASSERT_EQ(Device->GetTextureLevelCount(texture), 3);
    std::vector<std::uint8_t> level_bytes[3];
    for (std::int32_t level = 0; level < 3; ++level)
    {
        void *bytes = nullptr;
        std::uint32_t byte_count = 0;
        ASSERT_TRUE(Device->LockTextureLevel(texture, 0, level, bytes, byte_count));
        const std::uint32_t size = std::uint32_t(4 >> level);
        ASSERT_EQ(byte_count, size * size * 4);
        for (std::uint32_t index = 0; index < byte_count; ++index)
        {
            // The value wraps at 256, but steps of 7 do not repeat within 64 bytes, so swapped
            // rows, texels or channels show up. Each level starts 50 higher than the last, so
            // mixed-up levels show too.
            level_bytes[level].push_back(std::uint8_t(index * 7 + std::uint32_t(level) * 50));
        }
        std::memcpy(bytes, level_bytes[level].data(), byte_count);
        ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, level));
    }
    glBindTexture(GL_TEXTURE_2D, GetGlName(texture));
    for (std::int32_t level = 0; level < 3; ++level)
    {
        std::vector<std::uint8_t> read(level_bytes[level].size());
        // GL_BGRA with unsigned bytes is the memory order of A8R8G8B8, so the bytes can be
        // compared without any swizzling.
        glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, read.data());
        EXPECT_EQ(read, level_bytes[level]) << "level " << level;
    }
    GLint highest_level = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &highest_level);
    // The GL's default maximum level is 1000. Limiting it to the last level that exists keeps the
    // texture complete for mipmapped sampling.
    EXPECT_EQ(highest_level, 2);
    glBindTexture(GL_TEXTURE_2D, 0);

    void *bytes = nullptr;
    std::uint32_t byte_count = 0;
    ASSERT_TRUE(Device->LockTextureLevel(texture, 0, 1, bytes, byte_count));
    EXPECT_EQ(std::memcmp(bytes, level_bytes[1].data(), byte_count), 0)
        << "a lock holds the level as uploaded";
    EXPECT_FALSE(Device->LockTextureLevel(texture, 0, 1, bytes, byte_count)) << "locked twice";
    ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, 1));
    EXPECT_FALSE(Device->UnlockTextureLevel(texture, 0, 1)) << "not locked";
    EXPECT_TRUE(Device->ReleaseTexture(texture));
    // A released handle is dead: releasing it again is refused, and its level count reads as 0.
    EXPECT_FALSE(Device->ReleaseTexture(texture));
    EXPECT_EQ(Device->GetTextureLevelCount(texture), 0);
}

TEST_F(HostTextureTest, FilledLevelsHoldTheBytesWhetherWholeOrPartial)
{
    HOST_TEXTURE_HANDLE texture = 0;
    ASSERT_TRUE(Device->CreateTexture(4, 4, 2, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture));
    std::vector<std::uint8_t> whole(64), part(8);
    for (std::size_t index = 0; index < whole.size(); ++index)
    {
        whole[index] = std::uint8_t(index * 5 + 1);
    }
    for (std::size_t index = 0; index < part.size(); ++index)
    {
        part[index] = std::uint8_t(200 + index);
    }
    // A whole level goes straight to the GL; fewer bytes go through a lock; more are refused.
    ASSERT_TRUE(Device->FillTextureLevel(texture, 0, 0, whole.data(), 64));
    // Level 1 is 2 x 2 texels, or 16 bytes. It is filled whole first so that the partial fill
    // after it has known bytes to preserve.
    ASSERT_TRUE(Device->FillTextureLevel(texture, 0, 1, whole.data(), 16));
    ASSERT_TRUE(Device->FillTextureLevel(texture, 0, 1, part.data(), 8));
    // One byte over the level's size is refused outright, not cut short. The read of level 1 below
    // would show it if any of these bytes had got in.
    EXPECT_FALSE(Device->FillTextureLevel(texture, 0, 1, whole.data(), 17));
    EXPECT_FALSE(Device->FillTextureLevel(texture, 0, 2, whole.data(), 4)) << "no level 2";
    glBindTexture(GL_TEXTURE_2D, GetGlName(texture));
    std::vector<std::uint8_t> read(64);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, whole);
    read.resize(16);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_BGRA, GL_UNSIGNED_BYTE, read.data());
    // The partial fill replaces only the first 8 bytes, 200 to 207. The rest must still be bytes 8
    // to 15 of the earlier whole fill, 41 to 76, which means the lock path has to see what the
    // direct path stored.
    std::vector<std::uint8_t> expected(part);
    expected.insert(expected.end(), whole.begin() + 8, whole.begin() + 16);
    EXPECT_EQ(read, expected);
    glBindTexture(GL_TEXTURE_2D, 0);

    // A locked level is not filled behind the lock.
    void *bytes = nullptr;
    std::uint32_t byte_count = 0;
    ASSERT_TRUE(Device->LockTextureLevel(texture, 0, 0, bytes, byte_count));
    // The same call succeeded above while the level was unlocked, so the open lock is what refuses
    // it.
    EXPECT_FALSE(Device->FillTextureLevel(texture, 0, 0, whole.data(), 64));
    ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, 0));
}

TEST_F(HostTextureTest, Dxt1BlockReadsBackItsTexelsThroughS3tc)
{
    HOST_TEXTURE_HANDLE texture = 0;
    ASSERT_TRUE(Device->CreateTexture(8, 4, 0, HOST_USAGE_MANAGED, HOST_FORMAT_DXT1, texture));
    // The chain is 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
    ASSERT_EQ(Device->GetTextureLevelCount(texture), 4);
    for (std::int32_t level = 0; level < 4; ++level)
    {
        void *bytes = nullptr;
        std::uint32_t byte_count = 0;
        ASSERT_TRUE(Device->LockTextureLevel(texture, 0, level, bytes, byte_count));
        // A DXT1 block is 8 bytes and covers 4 x 4 texels, so level 0 needs two and each smaller
        // level still takes a whole one.
        ASSERT_EQ(byte_count, level == 0 ? 16u : 8u) << "levels below 4 x 4 hold one block";
        std::memcpy(bytes, DXT1_BLOCKS, byte_count);
        ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, level));
    }
    GLint internal_format = 0;
    glBindTexture(GL_TEXTURE_2D, GetGlName(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal_format);
    // The RGBA variant matters: with the RGB one, the second block's transparent texels would read
    // back as opaque black.
    EXPECT_EQ(internal_format, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
    // This comes after the format query because it leaves no texture bound.
    ExpectDxt1BlockTexels(texture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, Dxt1BlockReadsBackItsTexelsThroughTheProcessorDecoder)
{
    // Replaces the fixture's device with one that decodes DXT itself. The old device is left
    // before it is deleted, and the new one must be entered before it is used.
    Device->Leave();
    delete Device;
    DecodeHostDxtOnProcessor(true);
    std::string error_text;
    Device = CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text);
    // The switch is on only while the device is being created. It is turned off before the ASSERT,
    // so a failed creation cannot leave it on for later tests.
    DecodeHostDxtOnProcessor(false);
    ASSERT_NE(Device, nullptr) << error_text;
    Device->Enter();
    HOST_TEXTURE_HANDLE texture = 0;
    ASSERT_TRUE(Device->CreateTexture(8, 4, 1, HOST_USAGE_MANAGED, HOST_FORMAT_DXT1, texture));
    void *bytes = nullptr;
    std::uint32_t byte_count = 0;
    ASSERT_TRUE(Device->LockTextureLevel(texture, 0, 0, bytes, byte_count));
    std::memcpy(bytes, DXT1_BLOCKS, 16);
    ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, 0));
    GLint internal_format = 0;
    glBindTexture(GL_TEXTURE_2D, GetGlName(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal_format);
    // An uncompressed internal format shows that the blocks were expanded before upload, so the
    // texel check below tests the device's decoder and not the GL's.
    EXPECT_EQ(internal_format, GL_RGBA8);
    ExpectDxt1BlockTexels(texture);
    ASSERT_TRUE(Device->LockTextureLevel(texture, 0, 0, bytes, byte_count));
    EXPECT_EQ(std::memcmp(bytes, DXT1_BLOCKS, 16), 0) << "a decoded level still locks as its blocks";
    ASSERT_TRUE(Device->UnlockTextureLevel(texture, 0, 0));
}

TEST_F(HostTextureTest, CubeFacesTakeTheirImagesInOrder)
{
    HOST_TEXTURE_HANDLE texture = 0;
    ASSERT_TRUE(Device->CreateCubeTexture(2, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture));
    for (std::uint32_t face = 0; face < HOST_CUBE_FACE_COUNT; ++face)
    {
        void *bytes = nullptr;
        std::uint32_t byte_count = 0;
        ASSERT_TRUE(Device->LockTextureLevel(texture, face, 0, bytes, byte_count));
        ASSERT_EQ(byte_count, 16u);
        for (std::uint32_t index = 0; index < 16; ++index)
        {
            // Each face gets its own run of 16 values, face 2 starting at 32 for instance, so an
            // image that lands on the wrong face is caught.
            static_cast<std::uint8_t *>(bytes)[index] = std::uint8_t(face * 16 + index);
        }
        ASSERT_TRUE(Device->UnlockTextureLevel(texture, face, 0));
    }
    void *bytes = nullptr;
    std::uint32_t byte_count = 0;
    EXPECT_FALSE(Device->LockTextureLevel(texture, HOST_CUBE_FACE_COUNT, 0, bytes, byte_count));
    glBindTexture(GL_TEXTURE_CUBE_MAP, GetGlName(texture));
    for (std::uint32_t face = 0; face < HOST_CUBE_FACE_COUNT; ++face)
    {
        std::uint8_t read[16];
        // The GL numbers its cube face targets consecutively from positive X, so adding the face
        // index walks them in order: +X, -X, +Y, -Y, +Z, -Z.
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_BGRA, GL_UNSIGNED_BYTE, read);
        for (std::uint32_t index = 0; index < 16; ++index)
        {
            ASSERT_EQ(read[index], face * 16 + index) << "face " << face;
        }
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, TexturesTheGlCannotTakeAreNotMade)
{
    struct CASE
    {
        const char *Name;
        std::int32_t Width, Height, LevelCount;
        std::uint32_t Usage, Format;
    };
    // Each row breaks one rule. A 4 x 4 chain has three levels, so asking for four is one too
    // many. Zero levels is not listed, because it validly asks for the full chain.
    const CASE case_table[] = {
        {"no width", 0, 4, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8},
        {"huge", 1 << 20, 4, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8},
        {"more levels than the chain", 4, 4, 4, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8},
        {"negative levels", 4, 4, -1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8},
        {"unknown format", 4, 4, 1, HOST_USAGE_MANAGED, 999},
        {"L8 render target", 4, 4, 1, HOST_USAGE_RENDER_TARGET, HOST_FORMAT_L8},
        {"colour as depth", 4, 4, 1, HOST_USAGE_DEPTH_STENCIL, HOST_FORMAT_A8R8G8B8},
        {"render target levels", 4, 4, 2, HOST_USAGE_RENDER_TARGET, HOST_FORMAT_A8R8G8B8},
    };
    for (const CASE &test_case : case_table)
    {
        // Starting from a non-zero handle proves that a refused creation writes 0 into it and does
        // not merely leave it alone.
        HOST_TEXTURE_HANDLE texture = 77;
        EXPECT_FALSE(Device->CreateTexture(test_case.Width, test_case.Height, test_case.LevelCount,
                                           test_case.Usage, test_case.Format, texture))
            << test_case.Name;
        EXPECT_EQ(texture, 0u) << test_case.Name;
        EXPECT_STRNE(Device->GetErrorText(), "") << test_case.Name;
    }
    HOST_TEXTURE_HANDLE texture = 0;
    // These arguments are valid, so the refusal comes only from having left the device. Enter has
    // to follow before the device is used again.
    Device->Leave();
    EXPECT_FALSE(Device->CreateTexture(4, 4, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture));
    EXPECT_NE(std::string(Device->GetErrorText()).find("lock"), std::string::npos);
    Device->Enter();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, ColorFillWritesFloatSurfacesWhateverTheStates)
{
    // A write mask of zero and a one-pixel scissor would suppress nearly all of an ordinary clear.
    // The fill must reach all 32 pixels regardless.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 0));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, 1));
    ASSERT_TRUE(Device->SetScissorRectangle(HOST_RECTANGLE{0, 0, 1, 1}));
    for (const std::uint32_t format : {HOST_FORMAT_R32F, HOST_FORMAT_A16B16G16R16F})
    {
        HOST_TEXTURE_HANDLE texture = 0;
        ASSERT_TRUE(Device->CreateTexture(8, 4, 1, HOST_USAGE_RENDER_TARGET, format, texture)) << format;
        HOST_SURFACE_HANDLE surface = 0;
        ASSERT_TRUE(Device->GetTextureSurface(texture, 0, 0, surface)) << Device->GetErrorText();
        ASSERT_TRUE(Device->ColorFill(surface, 0xFF804020));
        // One 32-bit float per pixel, or four 16-bit floats.
        const std::size_t pixel_byte_count = format == HOST_FORMAT_R32F ? 4 : 8;
        std::vector<std::uint8_t> bytes(8 * 4 * pixel_byte_count);
        ASSERT_TRUE(Device->ReadSurface(surface, bytes.data(), bytes.size()));
        for (std::size_t pixel = 0; pixel < 32; ++pixel)
        {
            if (format == HOST_FORMAT_R32F)
            {
                float red;
                std::memcpy(&red, &bytes[pixel * 4], 4);
                // The fill colour 0xFF804020 has 0x80 in red, so the one channel holds 128 / 255,
                // about 0.502.
                ASSERT_FLOAT_EQ(red, 128.0f / 255.0f) << pixel;
                continue;
            }
            std::uint16_t halves[4];
            std::memcpy(halves, &bytes[pixel * 8], 8);
            // The halves lie in memory as red, green, blue, alpha. Near 0.5 a half steps by about
            // 0.0005, so the tolerance of 0.001 allows for its rounding.
            ASSERT_NEAR(DecodeHalf(halves[0]), 128.0f / 255.0f, 1e-3f) << pixel;
            ASSERT_NEAR(DecodeHalf(halves[1]), 64.0f / 255.0f, 1e-3f) << pixel;
            ASSERT_NEAR(DecodeHalf(halves[2]), 32.0f / 255.0f, 1e-3f) << pixel;
            ASSERT_NEAR(DecodeHalf(halves[3]), 1.0f, 1e-3f) << pixel;
        }
        ASSERT_TRUE(Device->ReleaseTexture(texture));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, ClearsOfASurfaceLeaveTheBackBufferAndCountRowsFromRowZero)
{
    // Blue on the back buffer is the marker: it must survive the clears made while another surface
    // is the target.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
    HOST_TEXTURE_HANDLE texture = 0;
    ASSERT_TRUE(Device->CreateTexture(16, 8, 1, HOST_USAGE_RENDER_TARGET, HOST_FORMAT_A8R8G8B8, texture));
    HOST_SURFACE_HANDLE surface = 0;
    ASSERT_TRUE(Device->GetTextureSurface(texture, 0, 0, surface));
    EXPECT_EQ(Device->GetRenderTarget(), HOST_BACK_BUFFER_SURFACE);
    ASSERT_TRUE(Device->SetRenderTarget(surface));
    EXPECT_EQ(Device->GetRenderTarget(), surface);
    HOST_VIEWPORT viewport;
    // Setting a render target also resets the viewport to the whole of the new surface.
    Device->GetViewport(viewport);
    EXPECT_EQ(viewport.Width, 16u);
    EXPECT_EQ(viewport.Height, 8u);
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    // A clear is confined to the viewport, so this one reddens only four columns by two rows.
    ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, 4, 2, 0.0f, 1.0f}));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
    ASSERT_TRUE(Device->SetRenderTarget(HOST_BACK_BUFFER_SURFACE));

    std::vector<std::uint8_t> surface_bytes(16 * 8 * 4);
    ASSERT_TRUE(Device->ReadSurface(surface, surface_bytes.data(), surface_bytes.size()));
    for (int row = 0; row < 8; ++row)
    {
        for (int column = 0; column < 16; ++column)
        {
            const std::uint8_t *pixel = &surface_bytes[std::size_t(row * 16 + column) * 4];
            // The GL counts window rows from the bottom. Were that not allowed for, the red would
            // turn up in rows 6 and 7 instead of 0 and 1.
            const bool it_is_red = row < 2 && column < 4;
            // Bytes are in B, G, R, A order, so index 2 is red and index 0 is blue.
            ASSERT_EQ(pixel[2], it_is_red ? 255 : 0) << column << ", " << row;
            ASSERT_EQ(pixel[0], 0) << column << ", " << row;
        }
    }
    const std::vector<std::uint8_t> pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 1, HEIGHT - 1), 0xFF0000FFu);
    Device->GetViewport(viewport);
    EXPECT_EQ(viewport.Width, std::uint32_t(WIDTH));

    // Releases the texture while its surface is the current target. The device must fall back to
    // the back buffer, and the surface handle stops working along with its texture.
    ASSERT_TRUE(Device->SetRenderTarget(surface));
    ASSERT_TRUE(Device->ReleaseTexture(texture));
    EXPECT_EQ(Device->GetRenderTarget(), HOST_BACK_BUFFER_SURFACE) << "a released target gives way";
    EXPECT_FALSE(Device->SetRenderTarget(surface));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, DepthSurfacesWithoutColourDrawIntoNoColourBuffer)
{
    for (const std::uint32_t format : {HOST_FORMAT_D24X8, HOST_FORMAT_D24S8, HOST_FORMAT_D16})
    {
        HOST_TEXTURE_HANDLE texture = 0;
        ASSERT_TRUE(Device->CreateTexture(32, 16, 1, HOST_USAGE_DEPTH_STENCIL, format, texture)) << format;
        HOST_SURFACE_HANDLE depth_surface = 0;
        ASSERT_TRUE(Device->GetTextureSurface(texture, 0, 0, depth_surface)) << Device->GetErrorText();
        ASSERT_TRUE(Device->SetDepthStencilSurface(depth_surface));
        EXPECT_EQ(Device->GetDepthStencilSurface(), depth_surface);
        HOST_VIEWPORT viewport;
        Device->GetViewport(viewport);
        // Setting only a depth surface is enough to give the viewport that surface's size,
        // although the render target was not changed.
        EXPECT_EQ(viewport.Width, 32u);
        EXPECT_EQ(viewport.Height, 16u);
        GLint draw_buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
        // The back buffer does not belong with this depth surface, so colour output must be
        // switched off in the GL.
        EXPECT_EQ(draw_buffer, GL_NONE);
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_Z, 0, 0.25f, 0));
        // The back buffer's depth is restored before the texture is put on a stage, so it is not
        // depth target and sampler source at once.
        ASSERT_TRUE(Device->SetDepthStencilSurface(HOST_BACK_BUFFER_DEPTH_SURFACE));
        EXPECT_TRUE(Device->SetSamplerState(0, HOST_SAMPLER_COMPARE_MODE, 1));
        EXPECT_TRUE(Device->SetSamplerState(0, HOST_SAMPLER_COMPARE_FUNCTION, HOST_COMPARE_LESS_EQUAL));
        ASSERT_TRUE(Device->SetTexture(0, texture));
        ASSERT_TRUE(Device->ReleaseTexture(texture));
    }
    HOST_SURFACE_HANDLE surface = 0;
    // This surface belongs to no texture and is released by its own call. Releasing it while it is
    // set must bring back the back buffer's depth.
    ASSERT_TRUE(Device->CreateDepthStencilSurface(64, 64, HOST_FORMAT_D24S8, surface));
    EXPECT_FALSE(Device->SetRenderTarget(surface)) << "a depth surface is no render target";
    ASSERT_TRUE(Device->SetDepthStencilSurface(surface));
    ASSERT_TRUE(Device->ReleaseSurface(surface));
    EXPECT_EQ(Device->GetDepthStencilSurface(), HOST_BACK_BUFFER_DEPTH_SURFACE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostTextureTest, SamplerStatesTakeTheTextureStateValues)
{
    // These are the defaults, read before the test changes anything on stage 1.
    EXPECT_EQ(Device->GetSamplerState(1, HOST_SAMPLER_U_TILING), HOST_TILING_REPEAT);
    EXPECT_EQ(Device->GetSamplerState(1, HOST_SAMPLER_MINIFICATION_FILTER), HOST_FILTER_LINEAR);
    ASSERT_TRUE(Device->SetSamplerState(1, HOST_SAMPLER_U_TILING, HOST_TILING_CLAMP));
    ASSERT_TRUE(
        Device->SetSamplerState(1, HOST_SAMPLER_MINIFICATION_FILTER, HOST_FILTER_LINEAR_LINEAR_MIPMAP));
    const float bias = -0.5f;
    std::uint32_t bias_bits;
    // The state takes the float's bit pattern, not its value. A plain conversion to an integer
    // would lose the fraction.
    std::memcpy(&bias_bits, &bias, 4);
    ASSERT_TRUE(Device->SetSamplerState(1, HOST_SAMPLER_MIPMAP_BIAS, bias_bits));
    GLint sampler = 0;
    // Asks the GL for the sampler object on unit 1. Nothing has been drawn since the states were
    // set, so they must reach the GL at once and not wait for a draw.
    glGetIntegeri_v(GL_SAMPLER_BINDING, 1, &sampler);
    GLint value = 0;
    glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    GLfloat gl_bias = 0.0f;
    glGetSamplerParameterfv(GLuint(sampler), GL_TEXTURE_LOD_BIAS, &gl_bias);
    EXPECT_EQ(gl_bias, -0.5f);
    // Values outside the known tilings and filters are refused, as is a stage index equal to the
    // stage count. The read below shows that a refused value leaves the earlier one in place.
    EXPECT_FALSE(Device->SetSamplerState(1, HOST_SAMPLER_U_TILING, 3));
    EXPECT_FALSE(Device->SetSamplerState(1, HOST_SAMPLER_MINIFICATION_FILTER, 4));
    EXPECT_FALSE(Device->SetSamplerState(HOST_TEXTURE_STAGE_COUNT, HOST_SAMPLER_U_TILING, 1));
    EXPECT_EQ(Device->GetSamplerState(1, HOST_SAMPLER_U_TILING), HOST_TILING_CLAMP);
    // A handle that was never given out is refused, while 0 is accepted.
    EXPECT_FALSE(Device->SetTexture(0, 12345));
    EXPECT_TRUE(Device->SetTexture(0, 0));
}
} // namespace
