/*
 * Draws into render surfaces on the real GL device and reads the pixels back, to check
 * orientation, colour filling, restored state and re-creation after device objects are lost. The
 * fixture swaps in its own surface pool and sets identity transforms, so vertex positions are
 * clip-space coordinates. Each test brackets its drawing with Begin and End, which redirect the
 * device to the surface and back. Results are then read from the back buffer or straight from the
 * surface's colour object.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// The value of a half float.
float GetHalfValue(std::uint16_t half)
{
    // Splits the bits into 5 of exponent and 10 of mantissa. Exponent 0 is the subnormal range,
    // with no implied leading 1. For example 0x3C00 has exponent 15 and mantissa 0, which gives
    // 1.0.
    const INT32 exponent = (half >> 10) & 0x1F;
    const float mantissa = float(half & 0x3FF);
    const float magnitude =
        exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(1.0f + mantissa / 1024.0f, exponent - 15);
    return (half & 0x8000) != 0 ? -magnitude : magnitude;
}

// Render surfaces on the GL device of the graphic system, with a pool of the test's own.
class GraphicRenderSurfaceDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // looked for here before Device is used.
        if (HasFatalFailure())
            return;
        // The reference keeps the pool that was in place alive while the test's own pool stands in
        // for it; TearDown puts it back.
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        GRAPHIC_SYSTEM::SetViewportStackEntry(WIDTH, HEIGHT);
        ASSERT_TRUE(Device->CreateVertexDeclaration(POSITION_ELEMENTS, 1, PositionDeclaration));
        const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        for (std::uint32_t transform : {HOST_TRANSFORM_WORLD, HOST_TRANSFORM_VIEW, HOST_TRANSFORM_PROJECTION})
            Device->SetTransform(transform, identity);
        Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        // With the depth test off, quads all drawn at z 0.5 depend only on draw order.
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, so Device may still be null.
        if (Device != nullptr)
            Device->ReleaseVertexDeclaration(PositionDeclaration);
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
        GraphicTextureDrawTest::TearDown();
    }

    // Draws a flat quad of the colour (0xAARRGGBB) over the clip-space rectangle.
    void DrawFlatQuad(std::uint32_t color, float left, float top, float right, float bottom)
    {
        // The vertices carry only positions, so the colour reaches the draw through the texture
        // factor, with no program bound.
        Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, color);
        Device->SetProgram(0);
        Device->SetVertexDeclaration(PositionDeclaration);
        const float quad[4][3] = {
            {left, top, 0.5f}, {right, top, 0.5f}, {left, bottom, 0.5f}, {right, bottom, 0.5f}};
        ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(quad[0])));
    }

    // Draws the texture over the whole back buffer, v = 0 at the top.
    void DrawTextureOverBackBuffer(HOST_TEXTURE_HANDLE texture)
    {
        Device->SetVertexDeclaration(Declaration);
        Device->SetProgram(Program);
        Device->SetTexture(0, texture);
        Device->SetSamplerState(0, HOST_SAMPLER_MINIFICATION_FILTER, HOST_FILTER_LINEAR);
        // Texture row v = 0 is paired with y = 1, the top of clip space, so an image stored upside
        // down would show as swapped halves.
        const GRAPHIC_TEST_TEXTURED_VERTEX quad[4] = {
            {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
        ASSERT_TRUE(Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, quad,
                                              sizeof(GRAPHIC_TEST_TEXTURED_VERTEX)));
        Device->SetTexture(0, 0);
    }

    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    HOST_DECLARATION_HANDLE PositionDeclaration = 0;
};
} // namespace

TEST_F(GraphicRenderSurfaceDrawTest, WhatIsDrawnIntoASurfaceTopShowsAtTheTopWhenSampled)
{
    GRAPHIC_RENDER_TO_TEXTURE_TARGET target;
    target.CreateSurface(3, 32, 32, 2, false);
    ASSERT_TRUE(target.Surface.IsValid());
    target.Begin();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF00FF00, 1.0f, 0));
    // From y = 1 down to y = 0 is the top half; the lower half keeps the green of the clear.
    DrawFlatQuad(0xFFFF0000, -1.0f, 1.0f, 1.0f, 0.0f);
    target.End();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF000000, 1.0f, 0));
    DrawTextureOverBackBuffer(target.Texture->GetDeviceTexture());
    const std::vector<std::uint8_t> pixels = ReadBack();
    EXPECT_EQ(GetPixel(pixels, 10, 2), 0xFFFF0000u) << "top half";
    // The rows near the middle stay two pixels off it, because linear filtering mixes red and
    // green at the boundary.
    EXPECT_EQ(GetPixel(pixels, 50, HEIGHT / 2 - 2), 0xFFFF0000u) << "top half";
    EXPECT_EQ(GetPixel(pixels, 10, HEIGHT / 2 + 2), 0xFF00FF00u) << "bottom half";
    EXPECT_EQ(GetPixel(pixels, 50, HEIGHT - 3), 0xFF00FF00u) << "bottom half";
}

TEST_F(GraphicRenderSurfaceDrawTest, FloatSurfacesAreFilledWithTheColour)
{
    GRAPHIC_RENDER_SURFACE_REF single(new GRAPHIC_RENDER_SURFACE);
    single->Create(14, 4, 4, 0, false);
    ASSERT_TRUE(single->FillColor(255, 0, 0, 255)) << Device->GetErrorText();
    // Sixteen values are one float for each of the 4 x 4 pixels. They start at -1 so that a value
    // the read did not write fails the comparison.
    std::vector<float> reals(16, -1.0f);
    ASSERT_TRUE(Device->ReadSurface(single->ColorSurface, reals.data(), reals.size() * sizeof(float)));
    for (float value : reals)
        EXPECT_FLOAT_EQ(value, 1.0f);

    GRAPHIC_RENDER_SURFACE_REF halves(new GRAPHIC_RENDER_SURFACE);
    halves->Create(12, 4, 4, 1, false);
    ASSERT_TRUE(halves->FillColor(255, 51, 0, 102)) << Device->GetErrorText();
    // Four halves for each of 16 pixels make 64. The start value 0xFFFF decodes to about -131008,
    // far from any expected channel.
    std::vector<std::uint16_t> halfs(64, 0xFFFF);
    ASSERT_TRUE(
        Device->ReadSurface(halves->ColorSurface, halfs.data(), halfs.size() * sizeof(std::uint16_t)));
    // Each argument of FillColor divided by 255, in the order given: 51 / 255 is 0.2 and 102 / 255
    // is 0.4.
    const float expected[4] = {1.0f, 0.2f, 0.0f, 0.4f};
    for (size_t index = 0; index < halfs.size(); ++index)
        EXPECT_NEAR(GetHalfValue(halfs[index]), expected[index % 4], 0.001f) << index;
}

TEST_F(GraphicRenderSurfaceDrawTest, ABegunSurfaceLeavesTheBackBufferAndTheViewportAsTheyWere)
{
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF0000FF, 1.0f, 0));
    ASSERT_TRUE(GRAPHIC_SYSTEM::PushViewport(8, 4, 16, 12));
    HOST_VIEWPORT before;
    Device->GetViewport(before);
    GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
    surface->Create(3, 32, 32, 2, false);
    surface->Begin();
    HOST_VIEWPORT inside;
    Device->GetViewport(inside);
    EXPECT_EQ(inside.Width, 32u);
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFFFF0000, 1.0f, 0));
    surface->End();
    HOST_VIEWPORT after;
    // Read before PopViewport, which would replace the viewport that End has just restored.
    Device->GetViewport(after);
    GRAPHIC_SYSTEM::PopViewport();
    EXPECT_EQ((std::vector<std::uint32_t>{after.X, after.Y, after.Width, after.Height}),
              (std::vector<std::uint32_t>{before.X, before.Y, before.Width, before.Height}));
    const std::vector<std::uint8_t> pixels = ReadBack();
    // The point 10, 6 lies inside the pushed 16 x 12 viewport and the two corners outside it, so
    // red leaking from the surface's clear shows in either place.
    for (const std::array<INT32, 2> &point : {std::array<INT32, 2>{0, 0}, {10, 6}, {WIDTH - 1, HEIGHT - 1}})
        EXPECT_EQ(GetPixel(pixels, point[0], point[1]), 0xFF0000FFu) << point[0] << " " << point[1];
}

TEST_F(GraphicRenderSurfaceDrawTest, AfterAResetBeginMakesTheSurfaceAgainAtItsSizeAndFormat)
{
    GRAPHIC_RENDER_TO_TEXTURE_TARGET target;
    target.CreateSurface(3, 16, 8, 2, false);
    GRAPHIC_RENDER_SURFACE *surface = target.Surface.Get();
    // Drops the device objects but not the surface itself: its handle becomes 0, and Begin has to
    // make a new one from the size and format it kept.
    GRAPHIC_RENDER_SURFACE_POOL::GetInstance()->ReleaseDeviceObjects();
    ASSERT_EQ(surface->ColorSurface, 0u);
    target.Begin();
    EXPECT_EQ(target.Surface.Get(), surface);
    ASSERT_NE(surface->ColorSurface, 0u);
    EXPECT_EQ(Device->GetRenderTarget(), surface->ColorSurface);
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF123456, 1.0f, 0));
    target.End();
    std::vector<std::uint8_t> bytes(16 * 8 * 4, 0);
    ASSERT_TRUE(Device->ReadSurface(surface->ColorSurface, bytes.data(), bytes.size()));
    // The last four bytes are the final pixel, so the clear reached the far corner. The colour
    // 0xFF123456 lies in memory as blue, green, red, alpha.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.end() - 4, bytes.end())),
              (std::vector<std::uint8_t>{0x56, 0x34, 0x12, 0xFF}))
        << "a 16 x 8 A8R8G8B8 surface, filled whole";
}
