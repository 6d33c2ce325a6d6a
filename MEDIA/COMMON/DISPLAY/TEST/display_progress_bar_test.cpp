/*
 * Checks how a progress bar cuts its rectangle to the progress it is given, and which viewport a
 * dynamic object view sets up for its model. The bar tests think in pixels of a 640 by 480 virtual
 * screen with rows counted downward, while the controls hold world rectangles from 0 to 1 with Y
 * upward, so edges are converted back before they are compared. Two of the tests replace a global,
 * the texture pool or the current render target, and put the former one back at their end.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/DISPLAY/display_dynamic_object.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A bar over the pixel corners with the range, its full rectangle taken as the build takes it.
COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> MakeBar(const MATH_VECTOR_2 &top_left,
                                              const MATH_VECTOR_2 &bottom_right, REAL32 count,
                                              bool it_is_vertical, bool it_is_mirrored)
{
    COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> bar(new DISPLAY_PROGRESS_BAR);
    bar->ProgressCount = count;
    bar->InterfaceSprite->ItIsVertical = it_is_vertical;
    bar->ItIsMirrored = it_is_mirrored;
    bar->SetScreenRectangle(top_left, bottom_right);
    bar->UpdateLayout();
    // The bar is not built here, so the uncut corners that SetProgress measures from are filled in
    // by hand.
    bar->GetLocalPixelRectangle(bar->TopLeft, bar->BottomRight);
    return bar;
}

// The bar's world rectangle in pixels: left, top, right, bottom.
std::vector<REAL32> GetPixelEdges(const DISPLAY_PROGRESS_BAR &bar)
{
    const GEOMETRIC_RECTANGLE &rectangle = bar.LocalToWorldBoundingRectangle.Value;
    // World Y grows upward, so the top edge comes from Maximum.Y: a top at row 200 is held as 280
    // / 480 and comes back as 480 - 280 = 200.
    return {rectangle.Minimum.X * 640.0f, 480.0f - rectangle.Maximum.Y * 480.0f, rectangle.Maximum.X * 640.0f,
            480.0f - rectangle.Minimum.Y * 480.0f};
}
} // namespace

TEST(DisplayProgressBar, TheProgressCutsTheBarFromTheNearOrTheFarEnd)
{
    // The bar is 200 pixels wide, from 100 to 300. Mirrored, 25 of 50 covers 100 pixels counted
    // from the right end, giving 200 to 300. With -25 the right edge lands at 100 - 100 = 0 and
    // the left stays at 100, so the edges come out in reverse order. A count of 0 leaves the full
    // rectangle.
    const struct
    {
        const char *Name;
        bool Vertical, Mirrored;
        REAL32 Count, Progress;
        std::vector<REAL32> Edges;
    } cases[] = {
        {"a quarter of the range", false, false, 50.0f, 25.0f, {100.0f, 200.0f, 200.0f, 220.0f}},
        {"past the range: full", false, false, 50.0f, 100.0f, {100.0f, 200.0f, 300.0f, 220.0f}},
        {"nothing: zero width at the left", false, false, 50.0f, 0.0f, {100.0f, 200.0f, 100.0f, 220.0f}},
        {"mirrored", false, true, 50.0f, 25.0f, {200.0f, 200.0f, 300.0f, 220.0f}},
        {"negative: reversed", false, false, 50.0f, -25.0f, {100.0f, 200.0f, 0.0f, 220.0f}},
        {"no range: untouched", false, false, 0.0f, 10.0f, {100.0f, 200.0f, 300.0f, 220.0f}},
    };
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> bar = MakeBar(
            {100.0f, 200.0f}, {300.0f, 220.0f}, test_case.Count, test_case.Vertical, test_case.Mirrored);
        bar->SetProgress(test_case.Progress);
        // The value is stored as given, without clamping: 100 of 50 stays 100 although the drawn
        // bar stops at full.
        EXPECT_EQ(bar->Progress, test_case.Progress) << test_case.Name;
        const std::vector<REAL32> edges = GetPixelEdges(*bar);
        for (size_t index = 0; index < 4; ++index)
            EXPECT_NEAR(edges[index], test_case.Edges[index], 1e-3f) << test_case.Name << " edge " << index;
    }

    // Vertical bars grow downward on screen, or upward mirrored.
    for (const bool mirrored : {false, true})
    {
        COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> bar =
            MakeBar({10.0f, 100.0f}, {30.0f, 300.0f}, 2.0f, true, mirrored);
        // Progress 1 of 2 keeps 100 of the 200 rows: 100 to 200, or 200 to 300 when mirrored.
        bar->SetProgress(1.0f);
        const std::vector<REAL32> edges = GetPixelEdges(*bar);
        EXPECT_NEAR(edges[1], mirrored ? 200.0f : 100.0f, 1e-3f) << mirrored;
        EXPECT_NEAR(edges[3], mirrored ? 300.0f : 200.0f, 1e-3f) << mirrored;
        // The lower edge on screen is the smaller world Y, so row 200 gives 280 / 480 and row 300
        // gives 180 / 480.
        EXPECT_NEAR(bar->LocalToWorldBoundingRectangle.Value.Minimum.Y,
                    mirrored ? (480.0f - 300.0f) / 480.0f : (480.0f - 200.0f) / 480.0f, 1e-6f);
    }
}

TEST(DisplayProgressBar, ABuiltBarShowsSixtyWithinTheRectangleItWasGiven)
{
    // Holding a reference keeps the former pool alive while another one is the instance; it is
    // null if there was none.
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> saved_pool(
        GRAPHIC_TEXTURE_POOL::HasInstance() ? GRAPHIC_TEXTURE_POOL::GetInstance() : nullptr);
    GRAPHIC_TEXTURE_POOL::SetInstance(new GRAPHIC_TEXTURE_POOL);
    {
        // The inner block releases the bar before the former pool comes back.
        COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> bar(new DISPLAY_PROGRESS_BAR);
        bar->ProgressCount = 100.0f;
        bar->TextureName = "bar_texture";
        bar->SetScreenRectangle(MATH_VECTOR_2(100.0f, 200.0f), MATH_VECTOR_2(300.0f, 220.0f));
        bar->CreateInterfaceObjects();
        // The new pool was given no texture of this name, so an error left by the build is dropped
        // and does not reach later tests.
        ClearPendingError();
        EXPECT_NEAR(bar->TopLeft.X, 100.0f, 1e-3f);
        EXPECT_NEAR(bar->TopLeft.Y, 200.0f, 1e-3f);
        EXPECT_NEAR(bar->BottomRight.X, 300.0f, 1e-3f);
        EXPECT_NEAR(bar->BottomRight.Y, 220.0f, 1e-3f);
        // No progress was set by the test, so the 60 comes from the build: 100 + 200 * 60 / 100 =
        // 220.
        EXPECT_NEAR(GetPixelEdges(*bar)[2], 220.0f, 1e-3f) << "60 of 100";
        EXPECT_FALSE(bar->InterfaceSprite->Mesh.IsNull()) << "the sprite was built";
        EXPECT_TRUE(bar->UseNonFocusColor);

        // Moving the bar is undone by the next progress.
        bar->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(10.0f, 10.0f));
        // The cut starts from the corners stored by the build, not from the current 10 by 10
        // rectangle: 50 of 100 ends at 100 + 100 = 200.
        bar->SetProgress(50.0f);
        EXPECT_NEAR(GetPixelEdges(*bar)[0], 100.0f, 1e-3f);
        EXPECT_NEAR(GetPixelEdges(*bar)[2], 200.0f, 1e-3f);

        PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
        bar->GetTextureNameTable(names);
        ASSERT_EQ(names.GetItemCount(), 1);
        EXPECT_TRUE(names[0] == PRIMITIVE_TEXT("bar_texture"));
        bar->TextureName.SetEmpty();
        // The same array goes in again, still holding one name: a count of 1 shows that the call
        // appends without clearing and skips the empty name.
        bar->GetTextureNameTable(names);
        EXPECT_EQ(names.GetItemCount(), 1) << "an empty name is not listed";
    }
    GRAPHIC_TEXTURE_POOL::SetInstance(saved_pool.Get());
}

namespace
{
// A model that records the viewport on top of the stack when it draws.
class VIEWPORT_RECORDING_OBJECT : public GRAPHIC_DYNAMIC_OBJECT
{
public:
    void RenderImmediate() override
    {
        // The values are copied during the draw, because the entry is popped again before Render
        // returns.
        Depth = GRAPHIC_SYSTEM::GetViewportStackDepth();
        GRAPHIC_SYSTEM::GetViewportStackEntry(Depth, X, Y, Width, Height);
    }
    // -1 marks a model that was never drawn.
    INT32 Depth = -1, X = -1, Y = -1, Width = -1, Height = -1;
};
} // namespace

TEST(DisplayDynamicObject, TheObjectDrawsInAViewportOverTheControl)
{
    COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> target(new GRAPHIC_RENDER_TARGET);
    target->SetViewport(0, 0, 800, 600);
    GRAPHIC_RENDER_TARGET *const saved_target = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(target.Get());
    const INT32 depth = GRAPHIC_SYSTEM::GetViewportStackDepth();

    COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT> view(new DISPLAY_DYNAMIC_OBJECT);
    // The left half of the target, a quarter from its top and bottom.
    view->LocalToWorldBoundingRectangle.Value =
        GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.25f), MATH_VECTOR_2(0.5f, 0.75f));
    // A view without a model must get through Render too, so this call comes before one is set.
    view->Render();
    COUNTED_REF_TO_<VIEWPORT_RECORDING_OBJECT> model(new VIEWPORT_RECORDING_OBJECT);
    view->DynamicObject = model.Get();
    view->Render();
    EXPECT_EQ(model->Depth, depth + 1);
    EXPECT_EQ(model->X, 0);
    // World Y 0.25 to 0.75 of 600 rows has its top at (1 - 0.75) * 600 = 150 and a height of 300.
    EXPECT_EQ(model->Y, 150) << "device rows count from the top";
    EXPECT_EQ(model->Width, 400);
    EXPECT_EQ(model->Height, 300);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetViewportStackDepth(), depth) << "popped again";

    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(saved_target);
}
