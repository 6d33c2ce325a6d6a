/*
 * Checks drawing through the device by reading pixels back: transforms, depth, culling, alpha
 * test, fog, render targets, buffers, user memory, skipped draws and effects. The fixture adds a
 * position-and-colour declaration and a program that passes the vertex colour through; tests
 * replace either when they need to. The usual path is to clear the target, set states, draw a
 * triangle and compare a few pixels, mostly the middle one, with a packed alpha, red, green, blue
 * value. Refused calls are tried beside the valid ones, and many tests end by checking that GL
 * holds no error.
 */
#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/TEST/host_test_device.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A vertex of the tests: a position in Direct3D's clip space and a colour.
struct COLORED_VERTEX
{
    float X, Y, Z;
    // Packed as 0xAARRGGBB. It sits 12 bytes in, straight after the three floats, which is the
    // offset COLORED_ELEMENTS gives; the two must change together.
    std::uint32_t Color;
};

// A vertex with texture coordinates.
struct TEXTURED_VERTEX
{
    float X, Y, Z;
    // At byte 12, as TEXTURED_ELEMENTS says.
    float U, V;
};

// Each element is stream, byte offset, type, usage and usage index.
const HOST_VERTEX_ELEMENT COLORED_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                                {0, 12, HOST_VERTEX_COLOR, HOST_VERTEX_USAGE_COLOR, 0}};
const HOST_VERTEX_ELEMENT TEXTURED_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                                 {0, 12, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0}};

// A triangle in the middle of the target, clockwise on the screen.
void MakeTriangle(COLORED_VERTEX (&vertices)[3], float z, std::uint32_t color, bool it_is_clockwise = true)
{
    // With y pointing up, lower left, top, lower right runs clockwise. Swapping the last two
    // corners turns the winding round and leaves the covered area as it is.
    vertices[0] = {-0.5f, -0.5f, z, color};
    vertices[1] = {0.0f, 0.5f, z, color};
    vertices[2] = {0.5f, -0.5f, z, color};
    if (!it_is_clockwise)
    {
        std::swap(vertices[1], vertices[2]);
    }
}

// A triangle over the whole target, clockwise on the screen.
void MakeCover(COLORED_VERTEX (&vertices)[3], float z, std::uint32_t color)
{
    // Two corners lie at 3, outside the clip square, so that one triangle holds the whole square
    // and no inner edge crosses the target.
    vertices[0] = {-1.0f, -1.0f, z, color};
    vertices[1] = {-1.0f, 3.0f, z, color};
    vertices[2] = {3.0f, -1.0f, z, color};
}

// Gives each test the coloured declaration and program already set on the device, plus helpers to
// draw one triangle and to measure a colour along a row.
class HostDrawTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        ASSERT_TRUE(Device->CreateVertexDeclaration(COLORED_ELEMENTS, 2, ColoredDeclaration));
        // The null vertex stage asks the device for its own, which applies the transforms and
        // hands the vertex colour on as Color. The fragment text writes FragmentColor without
        // declaring it, since the device supplies that name.
        ASSERT_TRUE(Device->CreateProgram(
            "colour.fx", nullptr, "in vec4 Color;\nvoid main() { FragmentColor = Color; }\n", ColorProgram))
            << Device->GetErrorText();
        ASSERT_TRUE(Device->SetVertexDeclaration(ColoredDeclaration));
        ASSERT_TRUE(Device->SetProgram(ColorProgram));
    }

    void Draw(const COLORED_VERTEX (&vertices)[3])
    {
        // The stride must be the size of the vertex that the current declaration describes. A
        // fatal assertion here leaves only this helper: the test is marked failed but goes on
        // after the call.
        ASSERT_TRUE(
            Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 1, vertices, sizeof(COLORED_VERTEX)))
            << Device->GetErrorText();
    }

    // The columns of the first and last pixels of the colour in a row counted from the top.
    void FindColorSpan(const std::vector<std::uint8_t> &pixels, std::int32_t row, std::uint32_t color,
                       std::int32_t &first, std::int32_t &last)
    {
        // Both stay -1 when the colour is not in the row, so callers check first before they
        // compare. Gaps are not noticed: a span from 10 to 20 only says that columns 10 and 20
        // hold the colour and none outside them does.
        first = last = -1;
        for (std::int32_t column = 0; column < WIDTH; ++column)
        {
            if (GetPixel(pixels, column, row) == color)
            {
                first = first == -1 ? column : first;
                last = column;
            }
        }
    }

    HOST_DECLARATION_HANDLE ColoredDeclaration = 0;
    HOST_PROGRAM_HANDLE ColorProgram = 0;
};

TEST_F(HostDrawTest, ATriangleColoursItsInsideAndATranslationMovesIt)
{
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    COLORED_VERTEX triangle[3];
    MakeTriangle(triangle, 0.5f, 0xFFFF0000);
    Draw(triangle);
    std::vector<std::uint8_t> pixels = ReadBack();
    // The middle lies inside the triangle, and the two pixels near opposite corners lie outside
    // it.
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2, HEIGHT / 2), 0xFFFF0000u);
    EXPECT_EQ(GetPixel(pixels, 1, 1), 0xFF000000u);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 2, HEIGHT - 2), 0xFF000000u);
    std::int32_t first = 0, last = 0;
    FindColorSpan(pixels, HEIGHT / 2, 0xFFFF0000u, first, last);
    // Without this check, a triangle missing from both pictures could only be told from a moved
    // one by a confusing difference below.
    ASSERT_NE(first, -1);

    // The translation sits in the last row, elements 12 to 14, as in Direct3D's row-vector layout.
    // Clip space is 2 wide, so 0.5 is a quarter of the width: 16 columns of 64.
    HOST_MATRIX translation = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}};
    ASSERT_TRUE(Device->SetTransform(HOST_TRANSFORM_WORLD, translation));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    Draw(triangle);
    pixels = ReadBack();
    std::int32_t moved_first = 0, moved_last = 0;
    FindColorSpan(pixels, HEIGHT / 2, 0xFFFF0000u, moved_first, moved_last);
    EXPECT_EQ(moved_first, first + WIDTH / 4) << "0.5 of clip space is a quarter of the width";
    EXPECT_EQ(moved_last, last + WIDTH / 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Draws the same two covers in both orders. Near first shows that the far one fails the depth
// test; far first shows that the near one replaces it.
TEST_F(HostDrawTest, TheNearerDepthWinsInEitherOrder)
{
    COLORED_VERTEX near_cover[3], far_cover[3];
    MakeCover(near_cover, 0.2f, 0xFF00FF00);
    MakeCover(far_cover, 0.8f, 0xFF0000FF);
    for (const bool it_draws_near_first : {true, false})
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        Draw(it_draws_near_first ? near_cover : far_cover);
        Draw(it_draws_near_first ? far_cover : near_cover);
        EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF00FF00u) << it_draws_near_first;
    }
}

TEST_F(HostDrawTest, DepthFromTheNearPlaneAtMinusOneIsDrawnAndOrdered)
{
    // The engine's projections put the near plane at depth -w: geometry just beyond it shows,
    // nearer than what lies deeper, and geometry in front of it is clipped.
    COLORED_VERTEX just_beyond_near[3], deeper[3], before_near[3];
    // With w equal to 1 the near plane is at -1. Depths -0.9 and -0.1 lie behind it and -1.1 in
    // front. A device that clipped at 0, as Direct3D does, would lose both visible covers.
    MakeCover(just_beyond_near, -0.9f, 0xFF00FF00);
    MakeCover(deeper, -0.1f, 0xFF0000FF);
    MakeCover(before_near, -1.1f, 0xFFFF0000);
    for (const bool it_draws_near_first : {true, false})
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        Draw(before_near);
        Draw(it_draws_near_first ? just_beyond_near : deeper);
        Draw(it_draws_near_first ? deeper : just_beyond_near);
        EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF00FF00u) << it_draws_near_first;
    }
    // The red cover is drawn alone here, so the black pixel can only come from clipping and not
    // from a later draw over it.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    Draw(before_near);
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF000000u);
}

// Runs the same two windings on the back buffer and on a texture's surface. Clockwise must mean
// the same on both, however each target is laid out.
TEST_F(HostDrawTest, CullModeDropsClockwiseTrianglesOnTheBackBufferAndOnSurfaces)
{
    HOST_TEXTURE_HANDLE texture = 0;
    HOST_SURFACE_HANDLE surface = 0;
    // The surface has the size of the back buffer so that the middle pixel is at the same place in
    // both.
    ASSERT_TRUE(
        Device->CreateTexture(WIDTH, HEIGHT, 1, HOST_USAGE_RENDER_TARGET, HOST_FORMAT_A8R8G8B8, texture));
    ASSERT_TRUE(Device->GetTextureSurface(texture, 0, 0, surface));
    for (const HOST_SURFACE_HANDLE target : {HOST_BACK_BUFFER_SURFACE, surface})
    {
        ASSERT_TRUE(Device->SetRenderTarget(target));
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_CLOCKWISE));
        for (const bool it_is_clockwise : {true, false})
        {
            ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
            COLORED_VERTEX triangle[3];
            MakeTriangle(triangle, 0.5f, 0xFFFFFFFF, it_is_clockwise);
            Draw(triangle);
            std::uint32_t middle = 0;
            if (target == HOST_BACK_BUFFER_SURFACE)
            {
                middle = GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2);
            }
            else
            {
                std::vector<std::uint8_t> bytes(WIDTH * HEIGHT * 4);
                ASSERT_TRUE(Device->ReadSurface(surface, bytes.data(), bytes.size()));
                // Rows follow each other without padding, four bytes to a pixel. For 64 by 48 the
                // middle is pixel 24 * 64 + 32 = 1568, at byte 6272. The copy into an integer
                // gives 0xAARRGGBB on a little-endian machine.
                std::memcpy(&middle, &bytes[std::size_t((HEIGHT / 2) * WIDTH + WIDTH / 2) * 4], 4);
            }
            EXPECT_EQ(middle, it_is_clockwise ? 0xFF000000u : 0xFFFFFFFFu)
                << (target == surface ? "surface " : "back buffer ") << it_is_clockwise;
        }
    }
    // The back buffer becomes the target again before the texture whose surface was being drawn to
    // is released, and the fixture gets its usual target back.
    ASSERT_TRUE(Device->SetRenderTarget(HOST_BACK_BUFFER_SURFACE));
    ASSERT_TRUE(Device->ReleaseTexture(texture));
}

TEST_F(HostDrawTest, AlphaTestDropsFragmentsThatFailTheReference)
{
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 1));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_ALPHA_FUNCTION, HOST_COMPARE_GREATER));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_ALPHA_REFERENCE, 128));
    // 100 is below the reference, 128 equals it and 200 is above. The middle value matters most:
    // greater must reject an equal alpha, which greater-or-equal would let through.
    for (const std::uint32_t alpha : {100u, 128u, 200u})
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        COLORED_VERTEX cover[3];
        MakeCover(cover, 0.5f, alpha << 24 | 0x00FFFFFF);
        Draw(cover);
        // Blending is not turned on, so a fragment that passes is written unchanged, alpha
        // included: 200 gives 0xC8FFFFFF. A dropped one leaves the black of the clear.
        const std::uint32_t expected = alpha > 128 ? (alpha << 24 | 0x00FFFFFF) : 0xFF000000u;
        EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), expected) << alpha;
    }
}

TEST_F(HostDrawTest, FogBlendsTheFogColourByTheVertexStageFactor)
{
    HOST_PROGRAM_HANDLE program = 0;
    // The vertex stage writes the position itself, so no transform takes part, and sets FogFactor,
    // which the device supplies. The factor is the share of the fragment's own colour that is
    // kept.
    ASSERT_TRUE(Device->CreateProgram(
        "fog.fx", "in vec4 Position;\nvoid main() { gl_Position = Position; FogFactor = 0.25; }\n",
        "void main() { FragmentColor = vec4(1.0, 1.0, 1.0, 1.0); }\n", program))
        << Device->GetErrorText();
    ASSERT_TRUE(Device->SetProgram(program));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_FOG_COLOR, 0x00000000));
    COLORED_VERTEX cover[3];
    // The vertex colour is zero because neither stage reads it.
    MakeCover(cover, 0.5f, 0);
    for (const std::uint32_t fog : {0u, 1u})
    {
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_FOG_ENABLE, fog));
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
        Draw(cover);
        const std::uint32_t pixel = GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2);
        // White kept at 0.25 over black fog gives 0.25 * 255 = 63.75, hence 64 within 1. With fog
        // off the factor is ignored and white stays 255.
        EXPECT_NEAR(double(pixel & 0xFF), fog ? 64.0 : 255.0, 1.0) << fog;
    }
}

TEST_F(HostDrawTest, AVertexStageWithoutTheWorldStillGetsTheViewAndProjection)
{
    // Positions already in world space: the stage leaves the world matrix out.
    HOST_PROGRAM_HANDLE program = 0;
    // A stage that declares HostView and HostProjection gets them from the device by name, even
    // though it never mentions the world matrix. The vertex colour arrives as Color0 here, because
    // Color is the stage's own output.
    ASSERT_TRUE(Device->CreateProgram("world_space.fx",
                                      "in vec4 Position;\nin vec4 Color0;\nout vec4 Color;\n"
                                      "uniform mat4 HostView;\nuniform mat4 HostProjection;\n"
                                      "void main() { gl_Position = HostProjection * HostView * Position; "
                                      "Color = Color0; }\n",
                                      "in vec4 Color;\nvoid main() { FragmentColor = Color; }\n", program))
        << Device->GetErrorText();
    ASSERT_TRUE(Device->SetProgram(program));
    // The same layout as a world matrix: a shift of 0.5 to the right. The projection is the
    // identity, so the view alone moves the triangle.
    const HOST_MATRIX view = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1}};
    const HOST_MATRIX projection = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    ASSERT_TRUE(Device->SetTransform(HOST_TRANSFORM_VIEW, view));
    ASSERT_TRUE(Device->SetTransform(HOST_TRANSFORM_PROJECTION, projection));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    COLORED_VERTEX triangle[3];
    MakeTriangle(triangle, 0.5f, 0xFFFF0000);
    Draw(triangle);
    std::int32_t first = 0, last = 0;
    FindColorSpan(ReadBack(), HEIGHT / 2, 0xFFFF0000u, first, last);
    EXPECT_NE(first, -1) << "drawn where the view puts it";
    // On a target 64 wide, the unmoved triangle would start at column 24 in the middle row, which
    // is exactly the bound and fails the strict comparison. Moved by 16 columns it starts at 40.
    EXPECT_GT(first, WIDTH / 2 - WIDTH / 8) << "moved right by the view's translation";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// GL counts texture rows from the bottom and Direct3D from the top. Drawing into a surface and
// then sampling it shows whether the two steps agree on which way is up.
TEST_F(HostDrawTest, ASurfaceSampledWithVZeroAtTheTopShowsItsTopHalfOnTop)
{
    HOST_TEXTURE_HANDLE texture = 0;
    HOST_SURFACE_HANDLE surface = 0;
    ASSERT_TRUE(Device->CreateTexture(32, 32, 1, HOST_USAGE_RENDER_TARGET, HOST_FORMAT_A8R8G8B8, texture));
    ASSERT_TRUE(Device->GetTextureSurface(texture, 0, 0, surface));
    ASSERT_TRUE(Device->SetRenderTarget(surface));
    // This clears the surface, not the back buffer: blue everywhere, before the red strip covers
    // its top half.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF0000FF, 1.0f, 0));
    // With culling off, the winding of the strips below plays no part.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE));
    // The strip runs from y 1 down to y 0 in clip space, the upper half of the surface.
    const COLORED_VERTEX top_half[4] = {{-1, 1, 0.5f, 0xFFFF0000},
                                        {1, 1, 0.5f, 0xFFFF0000},
                                        {-1, 0, 0.5f, 0xFFFF0000},
                                        {1, 0, 0.5f, 0xFFFF0000}};
    ASSERT_TRUE(
        Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, top_half, sizeof(COLORED_VERTEX)));
    // The surface must stop being the target before its texture is sampled, since GL leaves
    // reading a texture that is being drawn to undefined.
    ASSERT_TRUE(Device->SetRenderTarget(HOST_BACK_BUFFER_SURFACE));

    HOST_DECLARATION_HANDLE declaration = 0;
    HOST_PROGRAM_HANDLE program = 0;
    ASSERT_TRUE(Device->CreateVertexDeclaration(TEXTURED_ELEMENTS, 2, declaration));
    ASSERT_TRUE(Device->CreateProgram("sample.fx", nullptr,
                                      "uniform sampler2D Image;\nin vec2 TexCoord;\nvoid main() { "
                                      "FragmentColor = texture(Image, TexCoord); }\n",
                                      program))
        << Device->GetErrorText();
    ASSERT_TRUE(Device->SetVertexDeclaration(declaration));
    ASSERT_TRUE(Device->SetProgram(program));
    ASSERT_TRUE(Device->SetTexture(0, texture));
    // Clamping keeps samples at the edges from wrapping round to the opposite side, where the
    // other colour lies.
    ASSERT_TRUE(Device->SetSamplerState(0, HOST_SAMPLER_U_TILING, HOST_TILING_CLAMP));
    ASSERT_TRUE(Device->SetSamplerState(0, HOST_SAMPLER_V_TILING, HOST_TILING_CLAMP));
    // The top corners carry v 0 and the bottom ones v 1, so the upper part of the screen reads the
    // upper part of the surface.
    const TEXTURED_VERTEX screen[4] = {
        {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, screen, sizeof(TEXTURED_VERTEX)));
    const std::vector<std::uint8_t> pixels = ReadBack();
    // One quarter and three quarters of the way down are the middles of the two halves, well away
    // from the seam between the colours.
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2, HEIGHT / 4), 0xFFFF0000u) << "top half";
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2, HEIGHT * 3 / 4), 0xFF0000FFu) << "bottom half";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDrawTest, UserMemoryLinesTakeThirtyTwoBitIndicesFromTheMinimumIndex)
{
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    // Row 24 from the bottom has its centres at clip y = 24.5 / 24 - 1.
    const float y = 24.5f / 24.0f - 1.0f;
    // The first vertex is never indexed. It is there so that the lowest index is 1, and a draw
    // that took its vertices from the start of the array without allowing for that would go wrong.
    const COLORED_VERTEX vertices[3] = {
        {0, 0, 0, 0}, {-1.0f, y, 0.5f, 0xFF00FF00}, {1.0f, y, 0.5f, 0xFF00FF00}};
    const std::uint32_t indices[2] = {1, 2};
    // The numbers are the lowest index 1, two vertices from there, and one line.
    ASSERT_TRUE(Device->DrawIndexedPrimitiveUser(HOST_PRIMITIVE_LINE_LIST, 1, 2, 1, indices,
                                                 HOST_FORMAT_INDEX32, vertices, sizeof(COLORED_VERTEX)))
        << Device->GetErrorText();
    const std::vector<std::uint8_t> pixels = ReadBack();
    std::int32_t first = 0, last = 0;
    // Rows read from the top, so row 24 from the bottom is row 23 of a target 48 high. The line
    // must fill it from the first column to the last.
    FindColorSpan(pixels, HEIGHT - 1 - 24, 0xFF00FF00u, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, WIDTH - 1);
    FindColorSpan(pixels, HEIGHT - 1 - 20, 0xFF00FF00u, first, last);
    EXPECT_EQ(first, -1) << "only the line's row";
    // 7 is not an index format the device knows, so the otherwise valid call is refused.
    EXPECT_FALSE(Device->DrawIndexedPrimitiveUser(HOST_PRIMITIVE_LINE_LIST, 1, 2, 1, indices, 7, vertices,
                                                  sizeof(COLORED_VERTEX)));
}

// Takes a vertex buffer and an index buffer through their life: filled by lock, drawn from,
// refused out of range, read back, kept over Reset, and released.
TEST_F(HostDrawTest, BuffersDrawWithABaseVertexAndKeepTheirBytes)
{
    HOST_BUFFER_HANDLE vertex_buffer = 0, index_buffer = 0;
    // There is room for two triangles. The flag marks a dynamic buffer, so the vertex buffer is
    // static and the index buffer dynamic.
    ASSERT_TRUE(Device->CreateVertexBuffer(6 * sizeof(COLORED_VERTEX), false, vertex_buffer));
    ASSERT_TRUE(Device->CreateIndexBuffer(3 * 2, true, index_buffer));
    void *bytes = nullptr;
    // Offset 0 with size 0 locks the whole buffer; all six vertices are written through the
    // pointer.
    ASSERT_TRUE(Device->LockBuffer(vertex_buffer, 0, 0, 0, bytes));
    COLORED_VERTEX triangle[3];
    MakeTriangle(triangle, 0.5f, 0xFF0000FF);
    // The first three vertices are zero, a triangle with no area. A draw that ignored the base
    // vertex would leave the target black.
    std::memset(bytes, 0, 3 * sizeof(COLORED_VERTEX));
    std::memcpy(static_cast<COLORED_VERTEX *>(bytes) + 3, triangle, sizeof(triangle));
    ASSERT_TRUE(Device->UnlockBuffer(vertex_buffer));
    const std::uint16_t indices[3] = {0, 1, 2};
    ASSERT_TRUE(Device->LockBuffer(index_buffer, 0, sizeof(indices), 0, bytes));
    std::memcpy(bytes, indices, sizeof(indices));
    ASSERT_TRUE(Device->UnlockBuffer(index_buffer));
    ASSERT_TRUE(Device->SetStreamSource(0, vertex_buffer, 0, sizeof(COLORED_VERTEX)));
    ASSERT_TRUE(Device->SetIndices(index_buffer));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    // The numbers are base vertex 3, lowest index 0, three vertices, first index 0 and one
    // triangle. Indices 0, 1, 2 therefore read vertices 3, 4, 5.
    ASSERT_TRUE(Device->DrawIndexedPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 3, 0, 3, 0, 1))
        << Device->GetErrorText();
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF0000FFu);
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(Device->DrawPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 3, 1));
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF0000FFu);

    // Vertices 4, 5 and 6 are needed, and the last one in the buffer is 5.
    EXPECT_FALSE(Device->DrawPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 4, 1)) << "past the last vertex";
    // Three indices from index 1 would end at index 3, one past the last.
    EXPECT_FALSE(Device->DrawIndexedPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 3, 0, 3, 1, 1))
        << "past the last index";
    // Base 4 plus index 2 reaches vertex 6, again one too far.
    EXPECT_FALSE(Device->DrawIndexedPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 4, 0, 3, 0, 1))
        << "base vertex too far";
    // Offset and size are in bytes: with 16 bytes to a vertex, the second triangle starts at 48
    // and is 48 long.
    ASSERT_TRUE(Device->LockBuffer(vertex_buffer, 3 * sizeof(COLORED_VERTEX), sizeof(triangle),
                                   HOST_LOCK_READ_ONLY, bytes));
    EXPECT_EQ(std::memcmp(bytes, triangle, sizeof(triangle)), 0) << "a static buffer reads back";
    ASSERT_TRUE(Device->UnlockBuffer(vertex_buffer));
    ASSERT_TRUE(Device->Reset(HOST_PRESENTATION()));
    ASSERT_TRUE(Device->LockBuffer(index_buffer, 0, 0, HOST_LOCK_READ_ONLY, bytes));
    EXPECT_EQ(std::memcmp(bytes, indices, sizeof(indices)), 0) << "a dynamic buffer's copy survives Reset";
    ASSERT_TRUE(Device->UnlockBuffer(index_buffer));
    // The buffer holds 6 bytes and the range ends at 8. A refused lock is not a lock, so no
    // UnlockBuffer follows.
    EXPECT_FALSE(Device->LockBuffer(index_buffer, 4, 4, 0, bytes)) << "past the end";
    EXPECT_FALSE(Device->SetIndices(vertex_buffer)) << "vertices are no indices";
    ASSERT_TRUE(Device->ReleaseBuffer(vertex_buffer));
    ASSERT_TRUE(Device->ReleaseBuffer(index_buffer));
    // The index buffer was still set when it was released, so the release must also take it out of
    // use; otherwise the draw would read a buffer that no longer exists.
    EXPECT_FALSE(Device->DrawIndexedPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 3, 0, 3, 0, 1))
        << "indices released";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace
{
// The frames presented, for the skipping thread's test.
int SkippingTestPresentCount = 0;
// The observer has no argument for a context, so it counts in a variable that the test sets back
// to 0 before each present.
void CountSkippingTestPresent(HOST_DEVICE &)
{
    ++SkippingTestPresentCount;
}
} // namespace

// Draws dropped on the skipping thread leave the cleared frame, by every kind of draw, while the
// calls still answer and refuse as before; its clears are dropped too; another thread's draws, and
// the thread's once it stops, are drawn.
TEST_F(HostDrawTest, ASkippingThreadsDrawsLeaveTheFrameAsCleared)
{
    HOST_BUFFER_HANDLE vertex_buffer = 0, index_buffer = 0;
    // Both buffers hold exactly one triangle, so a draw that starts at vertex 1 is out of range;
    // the refusal near the end of the test uses that.
    ASSERT_TRUE(Device->CreateVertexBuffer(3 * sizeof(COLORED_VERTEX), false, vertex_buffer));
    ASSERT_TRUE(Device->CreateIndexBuffer(3 * 2, false, index_buffer));
    COLORED_VERTEX cover[3];
    MakeCover(cover, 0.5f, 0xFF00FF00);
    void *bytes = nullptr;
    ASSERT_TRUE(Device->LockBuffer(vertex_buffer, 0, 0, 0, bytes));
    std::memcpy(bytes, cover, sizeof(cover));
    ASSERT_TRUE(Device->UnlockBuffer(vertex_buffer));
    const std::uint16_t indices[3] = {0, 1, 2};
    ASSERT_TRUE(Device->LockBuffer(index_buffer, 0, sizeof(indices), 0, bytes));
    std::memcpy(bytes, indices, sizeof(indices));
    ASSERT_TRUE(Device->UnlockBuffer(index_buffer));
    ASSERT_TRUE(Device->SetStreamSource(0, vertex_buffer, 0, sizeof(COLORED_VERTEX)));
    ASSERT_TRUE(Device->SetIndices(index_buffer));
    struct CASE
    {
        const char *Name;
        // A plain function pointer, to which lambdas without captures convert. The two buffer
        // cases ignore the vertices and draw what is set on the device.
        bool (*Draw)(HOST_DEVICE &device, const COLORED_VERTEX (&vertices)[3]);
    };
    const CASE case_table[] = {
        {"buffer", [](HOST_DEVICE &device, const COLORED_VERTEX(&)[3])
         { return device.DrawPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 0, 1); }},
        {"indexed buffer", [](HOST_DEVICE &device, const COLORED_VERTEX(&)[3])
         { return device.DrawIndexedPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 0, 0, 3, 0, 1); }},
        {"user memory",
         [](HOST_DEVICE &device, const COLORED_VERTEX(&vertices)[3]) {
             return device.DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 1, vertices,
                                             sizeof(COLORED_VERTEX));
         }},
        {"indexed user memory",
         [](HOST_DEVICE &device, const COLORED_VERTEX(&vertices)[3])
         {
             const std::uint16_t user_indices[3] = {0, 1, 2};
             return device.DrawIndexedPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 0, 3, 1, user_indices,
                                                    HOST_FORMAT_INDEX16, vertices, sizeof(COLORED_VERTEX));
         }},
    };
    for (const CASE &test_case : case_table)
    {
        for (const bool it_skips : {true, false})
        {
            // The clear comes before skipping starts, because a clear made by the skipping thread
            // is dropped as well and the old picture would stay.
            ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
            const std::thread::id former =
                SkipHostDrawsOnThread(it_skips ? std::this_thread::get_id() : std::thread::id());
            // The call returns the thread that was skipping before. An empty id means none, so
            // this also proves that the previous round ended its skipping.
            EXPECT_EQ(former, std::thread::id()) << test_case.Name;
            EXPECT_EQ(AreHostDrawsSkipped(), it_skips) << test_case.Name;
            // A skipped draw still answers true, so the answer alone does not tell whether
            // anything was drawn; the pixel does.
            EXPECT_TRUE(test_case.Draw(*Device, cover)) << test_case.Name << " " << Device->GetErrorText();
            SkipHostDrawsOnThread(std::thread::id());
            EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), it_skips ? 0xFF000000u : 0xFF00FF00u)
                << test_case.Name << (it_skips ? ", skipped" : ", drawn");
        }
    }
    // Another thread skipping leaves this one's draws.
    std::thread other([] {});
    // The id is taken before the join, after which get_id returns the empty id, and that would
    // turn skipping off instead of naming another thread.
    const std::thread::id other_id = other.get_id();
    other.join();
    SkipHostDrawsOnThread(other_id);
    EXPECT_FALSE(AreHostDrawsSkipped()) << "another thread skips";
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    EXPECT_TRUE(case_table[2].Draw(*Device, cover));
    SkipHostDrawsOnThread(std::thread::id());
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF00FF00u) << "another thread skips";
    // A clear is dropped too, and still answers; a present still calls the observer.
    for (const bool it_skips : {true, false})
    {
        // Blue is laid down with skipping off. The red clear that follows either replaces it or,
        // when skipped, leaves it.
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
        SkipHostDrawsOnThread(it_skips ? std::this_thread::get_id() : std::thread::id());
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
        SkippingTestPresentCount = 0;
        const HOST_PRESENT_OBSERVER former_observer = ObserveHostPresents(&CountSkippingTestPresent);
        EXPECT_TRUE(Device->Present());
        ObserveHostPresents(former_observer);
        SkipHostDrawsOnThread(std::thread::id());
        // The observer is called once per present whether or not the thread skips, so code that
        // counts frames there keeps working.
        EXPECT_EQ(SkippingTestPresentCount, 1) << (it_skips ? "skipped" : "made");
        EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), it_skips ? 0xFF0000FFu : 0xFFFF0000u)
            << (it_skips ? "the clear skipped" : "the clear made");
    }
    // A refused draw is still refused while skipping.
    SkipHostDrawsOnThread(std::this_thread::get_id());
    // Vertices 1, 2 and 3 are asked for and the buffer ends at 2. Skipping leaves out the drawing
    // but not the checks.
    EXPECT_FALSE(Device->DrawPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 1, 1)) << "past the last vertex";
    SkipHostDrawsOnThread(std::thread::id());
    ASSERT_TRUE(Device->ReleaseBuffer(vertex_buffer));
    ASSERT_TRUE(Device->ReleaseBuffer(index_buffer));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDrawTest, WrongDeclarationsProgramsAndDrawsAreRefused)
{
    struct CASE
    {
        const char *Name;
        HOST_VERTEX_ELEMENT Element;
    };
    // Each row holds one element that is wrong in a single field: the usage index, the stream, the
    // type or the usage.
    const CASE case_table[] = {
        {"a seventeenth attribute", {0, 0, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 9}},
        {"a third stream", {2, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}},
        {"an unknown type", {0, 0, 8, HOST_VERTEX_POSITION, 0}},
        {"an unknown usage", {0, 0, HOST_VERTEX_FLOAT1, 12, 0}},
    };
    for (const CASE &test_case : case_table)
    {
        // Starts at a value other than 0, so the check shows that a refused creation sets the
        // handle to 0 and does not leave the old number in it.
        HOST_DECLARATION_HANDLE declaration = 5;
        EXPECT_FALSE(Device->CreateVertexDeclaration(&test_case.Element, 1, declaration)) << test_case.Name;
        EXPECT_EQ(declaration, 0u) << test_case.Name;
    }
    std::vector<HOST_VERTEX_ELEMENT> too_many(
        29, HOST_VERTEX_ELEMENT{0, 0, HOST_VERTEX_FLOAT1, HOST_VERTEX_POSITION, 0});
    HOST_DECLARATION_HANDLE declaration = 0;
    EXPECT_FALSE(Device->CreateVertexDeclaration(too_many.data(), 29, declaration));
    // Two elements with the same usage and index would feed one attribute twice.
    const HOST_VERTEX_ELEMENT twice[2] = {COLORED_ELEMENTS[0], COLORED_ELEMENTS[0]};
    EXPECT_FALSE(Device->CreateVertexDeclaration(twice, 2, declaration));

    HOST_PROGRAM_HANDLE program = 0;
    // The name given at creation comes back in the message, followed by the stage that failed, so
    // an error can be traced to its pass.
    EXPECT_FALSE(Device->CreateProgram("broken.fx Plain/First", nullptr,
                                       "void main() { FragmentColor = nothing; }\n", program));
    EXPECT_NE(std::string(Device->GetErrorText()).find("broken.fx Plain/First: fragment stage"),
              std::string::npos)
        << Device->GetErrorText();

    COLORED_VERTEX triangle[3];
    MakeTriangle(triangle, 0.5f, 0xFFFFFFFF);
    // With no primitives the call succeeds before it looks at the vertices, so a null pointer is
    // accepted here.
    EXPECT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 0, nullptr, 16)) << "no primitives";
    EXPECT_FALSE(Device->DrawPrimitiveUser(7, 1, triangle, sizeof(COLORED_VERTEX)));
    // Handle 0 takes the declaration away. A draw with primitives is then refused, while one
    // without any still succeeds.
    ASSERT_TRUE(Device->SetVertexDeclaration(0));
    EXPECT_FALSE(
        Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, 1, triangle, sizeof(COLORED_VERTEX)));
    EXPECT_TRUE(Device->DrawPrimitive(HOST_PRIMITIVE_TRIANGLE_LIST, 0, 0)) << "no primitives, nothing asked";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDrawTest, TheFlatColourProgramDrawsTheTextureFactor)
{
    // Program 0 selects the device's own flat colour program, which takes its colour from the
    // texture factor state. The triangle is white so that a vertex colour leaking through would
    // show.
    ASSERT_TRUE(Device->SetProgram(0));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, 0xFF20C040));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    COLORED_VERTEX triangle[3];
    MakeTriangle(triangle, 0.5f, 0xFFFFFFFF);
    Draw(triangle);
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF20C040u);
}

// Runs an effect's passes in the order a caller must keep: SetTechnique, values, Begin, then for
// each pass BeginPass, states, draw and EndPass, and End last.
TEST_F(HostDrawTest, ATwoPassAdditiveEffectReadsTheSum)
{
    // Only the first pass sets states. The second adds to the picture because additive blending is
    // still on from the first, as nothing in the loop takes the states back.
    const char *text = "uniform vec4 Tint;\n"
                       "uniform float Unused[2];\n"
                       "technique Add\n"
                       "{\n"
                       "    pass First\n"
                       "    {\n"
                       "        AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; CullMode = None;\n"
                       "        fragment { void main() { FragmentColor = vec4(Tint.rgb, 1.0); } }\n"
                       "    }\n"
                       "    pass Second\n"
                       "    {\n"
                       "        fragment { void main() { FragmentColor = vec4(Tint.b, 0.25, 0.0, 1.0); } }\n"
                       "    }\n"
                       "}\n";
    HOST_EFFECT effect;
    std::string error_text;
    ASSERT_TRUE(effect.Create(*Device, "add.fx", text, nullptr, nullptr, error_text)) << error_text;
    ASSERT_TRUE(effect.SetTechnique("Add"));
    const float tint[4] = {0.25f, 0.0f, 0.5f, 1.0f};
    ASSERT_TRUE(effect.SetVector("Tint", tint));
    // A parameter the effect does not declare is refused with false, and the effect stays usable.
    EXPECT_FALSE(effect.SetFloat("Missing", 1.0f));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    // Both passes draw at the same depth, and always lets each through whatever the depth buffer
    // holds.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_ALWAYS));
    const std::int32_t pass_count = effect.Begin();
    ASSERT_EQ(pass_count, 2);
    COLORED_VERTEX cover[3];
    MakeCover(cover, 0.5f, 0);
    for (std::int32_t pass = 0; pass < pass_count; ++pass)
    {
        std::vector<HOST_EFFECT_STATE> states;
        ASSERT_TRUE(effect.BeginPass(pass, states));
        for (const HOST_EFFECT_STATE &state : states)
        {
            // BeginPass only lists the states; the caller has to set them on the device before
            // drawing.
            ASSERT_TRUE(Device->SetRenderState(state.State, state.Value));
        }
        // The first pass lists blend enable, source blend, destination blend and cull mode.
        EXPECT_EQ(states.size(), pass == 0 ? 4u : 0u);
        Draw(cover);
        EXPECT_TRUE(effect.EndPass());
    }
    EXPECT_TRUE(effect.End());
    const std::uint32_t pixel = GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2);
    // Over black, the first pass adds (0.25, 0, 0.5) and the second (0.5, 0.25, 0), its red being
    // Tint's blue. The sum is (0.75, 0.25, 0.5), about 191, 64 and 128 in bytes, with 1 allowed
    // for rounding.
    EXPECT_NEAR(double((pixel >> 16) & 0xFF), 0.75 * 255, 1.0);
    EXPECT_NEAR(double((pixel >> 8) & 0xFF), 0.25 * 255, 1.0);
    EXPECT_NEAR(double(pixel & 0xFF), 0.5 * 255, 1.0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
TEST_F(HostDrawTest, AnArrayThePassReadsOnlyInPartTakesTheWholeTable)
{
    // The GL sizes the array to the elements read; the table still sets them.
    const char *text = "uniform vec4 Colors[8];\n"
                       "technique Pick\n"
                       "{\n"
                       "    pass P0 { fragment { void main() { FragmentColor = Colors[1]; } } }\n"
                       "}\n";
    HOST_EFFECT effect;
    std::string error_text;
    ASSERT_TRUE(effect.Create(*Device, "pick.fx", text, nullptr, nullptr, error_text)) << error_text;
    ASSERT_TRUE(effect.SetTechnique("Pick"));
    // All entries are zero except entry 1, which becomes opaque green. A table shifted by one
    // entry would give a pixel with no colour.
    float colors[8][4] = {};
    colors[1][1] = 1.0f;
    colors[1][3] = 1.0f;
    // The size is that of the whole table, 8 * 4 * 4 = 128 bytes, although the pass reads only one
    // entry.
    ASSERT_TRUE(effect.SetValue("Colors", colors, sizeof(colors)));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_ALWAYS));
    ASSERT_EQ(effect.Begin(), 1);
    std::vector<HOST_EFFECT_STATE> states;
    ASSERT_TRUE(effect.BeginPass(0, states));
    COLORED_VERTEX cover[3];
    MakeCover(cover, 0.5f, 0);
    Draw(cover);
    EXPECT_TRUE(effect.EndPass());
    EXPECT_TRUE(effect.End());
    // Green shows that entry 1 arrived in its own place, even where GL keeps fewer elements than
    // the table has.
    EXPECT_EQ(GetPixel(ReadBack(), WIDTH / 2, HEIGHT / 2), 0xFF00FF00u) << Device->GetErrorText();
}
} // namespace
