#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What was drawn, in order, with the target's size and vertical index at that moment.
std::vector<std::string> DrawTrace;

// The current target's viewport counts and vertical index as text.
std::string GetTargetState()
{
    // Gives the counts and the vertical index in the form "800x600@0", read at the moment of the
    // call, so a draw shows the state it ran under.
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    return std::to_string(target.ViewportXPixelCount.GetValue()) + "x" +
           std::to_string(target.ViewportYPixelCount.GetValue()) + "@" +
           std::to_string(target.ViewportYPixelIndex.GetValue());
}

// Only leaves a line and does not go on to its children. That children are drawn all the same
// shows that the walk down the tree lies outside Render.
class DRAWN_CONTROL : public DISPLAY_CONTROL
{
public:
    void Render() override
    {
        DrawTrace.push_back(std::string(Name.GetCharacters()) + " " + GetTargetState());
    }
};

class DRAWN_POINTER : public DISPLAY_POINTER
{
public:
    void Render() override { DrawTrace.push_back("pointer " + GetTargetState()); }
};

// A screen of a given size: the window's client size.
class SIZED_SCREEN : public GRAPHIC_SCREEN
{
public:
    // Sets the size fields directly; no device is created for it.
    SIZED_SCREEN(INT32 width, INT32 height)
    {
        Width = width;
        Height = height;
    }
};

// A target of 400 x 300 made current and a screen of 800 x 600 made the singleton, both put
// back after; the viewport stack emptied.
class DisplayUserInterfaceRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DrawTrace.clear();
        // Without an instance SavedScreen stays null, and TearDown then sets null again. The
        // counted reference keeps a replaced screen alive until it is put back.
        if (GRAPHIC_SCREEN::HasInstance())
            SavedScreen = &GRAPHIC_SCREEN::GetInstance();
        GRAPHIC_SCREEN::SetInstance(new SIZED_SCREEN(800, 600));
        Target = new GRAPHIC_RENDER_TARGET;
        Target->SetViewport(0, 0, 400, 300);
        SavedTarget = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Target.Get());
        GRAPHIC_SYSTEM::ResetViewportStack();
    }
    void TearDown() override
    {
        // Must happen before the fixture's members go, since the current target is still Target,
        // which the fixture holds.
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(SavedTarget);
        GRAPHIC_SCREEN::SetInstance(SavedScreen.Get());
        GRAPHIC_SYSTEM::ResetViewportStack();
    }

    // Gives the controls no rectangle, as the drawing tests look only at order, visibility and
    // viewport.
    DISPLAY_CONTROL *Add(DISPLAY_USER_INTERFACE &user_interface, const char *name, DISPLAY_CONTROL *parent)
    {
        DRAWN_CONTROL *control = new DRAWN_CONTROL;
        control->Name = name;
        user_interface.ControlTable.AppendItem(DISPLAY_CONTROL_REF(control));
        if (parent != nullptr)
            control->SetParentControl(parent);
        return control;
    }

    // The viewport-stack entry at the current depth.
    static std::vector<INT32> GetStackTop()
    {
        // The four numbers are the x and y offsets followed by the x and y pixel counts.
        std::vector<INT32> entry(4);
        GRAPHIC_SYSTEM::GetViewportStackEntry(GRAPHIC_SYSTEM::GetViewportStackDepth(), entry[0], entry[1],
                                              entry[2], entry[3]);
        return entry;
    }

    COUNTED_REF_TO_<GRAPHIC_SCREEN> SavedScreen;
    COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> Target;
    GRAPHIC_RENDER_TARGET *SavedTarget = nullptr;
};
} // namespace

TEST_F(DisplayUserInterfaceRenderTest, TheTreeDrawsOverAWindowSizedViewportThePointerLast)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
    // There is neither a root nor a pointer yet, so the device must not have recorded a single
    // call.
    user_interface->Render();
    EXPECT_TRUE(device->GetLineArray().empty()) << "nothing without a root";

    DISPLAY_CONTROL *root = Add(*user_interface, "root", nullptr);
    user_interface->RootControl = root;
    DISPLAY_CONTROL *first = Add(*user_interface, "first", root);
    Add(*user_interface, "first's child", first);
    DISPLAY_CONTROL *hidden = Add(*user_interface, "hidden", root);
    Add(*user_interface, "hidden's child", hidden);
    Add(*user_interface, "last", root);
    // The flag is set on the parent alone, and its child is expected to be missing from the trace
    // too.
    hidden->ItIsVisible = false;
    user_interface->Pointer = new DRAWN_POINTER;
    Target->ViewportYPixelIndex.SetValue(0);

    // The window is 800 x 600 and the target 400 x 300 at (0, 0), so the expected offsets are 400
    // - 800 = -400 and 300 - 600 = -300, with the window's size as the viewport's.
    user_interface->Render();
    EXPECT_EQ(DrawTrace,
              (std::vector<std::string>{"root 800x600@0", "first 800x600@0", "first's child 800x600@0",
                                        "last 800x600@0", "pointer 800x600@0"}));
    // A window wider and taller than the first view's target: the viewport moves back by the
    // difference.
    EXPECT_EQ(GetStackTop(), (std::vector<INT32>{-400, -300, 800, 600}));
    // Five draws share one viewport call: it is set once for the whole pass and not per control.
    EXPECT_EQ(GetLinesStartingWith(*device, "SetViewport").size(), 1u);
    EXPECT_EQ(GetTargetState(), "400x300@0") << "the target's counts come back";

    // A target further in does not move the viewport; its vertical index comes back too.
    DrawTrace.clear();
    // The target now starts at (400, 300) and ends where the window ends: 400 + 400 - 800 = 0 and
    // 300 + 300 - 600 = 0, hence offsets of zero.
    Target->SetViewport(400, 300, 400, 300);
    user_interface->Render();
    EXPECT_EQ(GetStackTop(), (std::vector<INT32>{0, 0, 800, 600}));
    // During the draw the vertical index reads 0 although the target's own is 300; the check below
    // sees the 300 restored.
    EXPECT_EQ(DrawTrace.front(), "root 800x600@0");
    EXPECT_EQ(GetTargetState(), "400x300@300");

    // An invisible root hides the tree, not the pointer.
    DrawTrace.clear();
    root->ItIsVisible = false;
    user_interface->Render();
    EXPECT_EQ(DrawTrace, (std::vector<std::string>{"pointer 800x600@0"}));
}

TEST_F(DisplayUserInterfaceRenderTest, ThePointerImageHangsFromItsHotPoint)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    PERSISTENT_TEST_FOLDER folder;
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    // Size, pixel format and mipmap count are set before AllocateData, because the amount of data
    // depends on them. Unequal width and height would reveal a mix-up of the two.
    file->Header.Width = 32;
    file->Header.Height = 48;
    file->SetPixelFormat(32, true, false, 0);
    file->SetMipmapCount(1);
    file->AllocateData();
    file->SaveTo(folder.GetPhysicalPath("display_test_pointer.dds"));
    // The pointer's texture is looked up through the persistent system, so the folder has to be
    // mounted before the interface objects are created.
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", folder.GetPhysicalPath(), false, true, false,
                                                         true, false);

    DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
    // Enabling creates the pointer object and disabling, further down, sets it to null, so the
    // reference taken next is good only in between.
    user_interface->EnablePointer(true);
    DISPLAY_POINTER &pointer = *user_interface->Pointer;
    // Given without the extension, although the file was saved as .dds.
    pointer.TextureFilePath = "display_test_pointer";
    // The hot point lies 4 pixels right of the image's left edge and 6 below its top, as fractions
    // of a 640 x 480 screen.
    pointer.NormalizedHotspot = MATH_VECTOR_2(4.0f / 640.0f, 6.0f / 480.0f);
    const bool it_was_hidden = GRAPHIC_SCREEN::IsSystemCursorHidden();
    user_interface->CreateInterfaceObjects();
    ClearPendingError();
    // The factors are 1 / 640 and 1 / 480, so the image measures 32 / 640 = 0.05 by 48 / 480 = 0.1
    // of the screen.
    EXPECT_FLOAT_EQ(pointer.NormalizedScreenXPixelCount, 32.0f * 0.0015625f);
    EXPECT_FLOAT_EQ(pointer.NormalizedScreenYPixelCount, 48.0f * 0.0020833334f);
    EXPECT_FALSE(pointer.InterfaceSprite.IsNull());
    EXPECT_EQ(pointer.InterfaceSprite->SourceBlendFunction, 2);
    EXPECT_EQ(pointer.InterfaceSprite->DestinationBlendFunction, 3);
    EXPECT_TRUE(GRAPHIC_SCREEN::IsSystemCursorHidden()) << "the interface draws its own pointer";
    // The cursor state is global; it is shown again only if it was visible before the test.
    if (!it_was_hidden)
        GRAPHIC_SCREEN::ShowSystemCursor();

    // The interface moves the pointer even without controls.
    DISPLAY_INPUT_DATA input;
    // Only the position is set, so the record counts as empty, and still the pointer has to follow
    // it.
    input.PointerPosition = MATH_VECTOR_2(0.5f, 0.5f);
    user_interface->ProcessInput(input);
    const GEOMETRIC_RECTANGLE &rectangle = pointer.LocalToWorldBoundingRectangle.Value;
    // Y grows upwards, so the top edge is Maximum.Y. The rectangle runs from 0.5 - 0.00625 =
    // 0.49375 to 0.54375 in x, and from 0.5 + 0.0125 = 0.5125 down to 0.4125 in y.
    EXPECT_FLOAT_EQ(rectangle.Minimum.X, 0.5f - 4.0f / 640.0f);
    EXPECT_FLOAT_EQ(rectangle.Maximum.Y, 0.5f + 6.0f / 480.0f);
    EXPECT_FLOAT_EQ(rectangle.Maximum.X, rectangle.Minimum.X + 32.0f * 0.0015625f);
    EXPECT_FLOAT_EQ(rectangle.Minimum.Y, rectangle.Maximum.Y - 48.0f * 0.0020833334f);

    PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
    user_interface->GetTextureNameTable(names);
    // With no controls in the interface, the pointer's texture is the only name to report.
    ASSERT_EQ(names.GetItemCount(), 1);
    EXPECT_TRUE(names[0] == PRIMITIVE_TEXT("display_test_pointer"));
    user_interface->EnablePointer(false);
    EXPECT_TRUE(user_interface->Pointer.IsNull());
    PERSISTENT_SYSTEM::GetInstance().UnmountAll();
}
