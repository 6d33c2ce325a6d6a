/*
 * Checks the static list of shown interfaces and its link to the screen's frame. Interfaces that
 * only trace their name are added in mixed order, and the list is read back to see that it is
 * sorted by layer. The module test then runs the registered init function, which hooks the list's
 * drawing into the frame, draws one frame on a recording device and runs the shutdown. List and
 * hooks are global, so the fixture empties the one and restores the other around each test.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The names of the interfaces drawn, in order, with the device's scene state when each drew.
std::vector<std::string> DrawTrace;

// An interface that leaves its name in the trace when it draws.
class TRACING_USER_INTERFACE : public DISPLAY_USER_INTERFACE
{
public:
    TRACING_USER_INTERFACE(const char *name, INT32 layer_index)
    {
        InterfaceName.AssignCString(name);
        LayerIndex = layer_index;
    }
    // Replaces the drawing entirely, so no root, texture or device is needed; the scene state is
    // read at the moment of the call.
    void Render() override
    {
        DrawTrace.push_back(std::string(InterfaceName.GetCharacters()) +
                            (GRAPHIC_SYSTEM::IsInScene() ? " in scene" : " outside"));
    }
};

// The shown names in list order.
std::vector<std::string> GetShownNames()
{
    // List order runs from the lowest layer to the highest, which is also the order of drawing.
    std::vector<std::string> names;
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
        names.push_back(DISPLAY_USER_INTERFACE::GetShownUserInterface(index)->InterfaceName.GetCharacters());
    return names;
}

// Starts and ends with an empty shown list and the frame's hooks as they were.
class DISPLAY_USER_INTERFACE_TEST : public ::testing::Test
{
protected:
    // The hooks are saved before a test can change them, and the list is emptied in case earlier
    // tests left something shown.
    void SetUp() override
    {
        DrawTrace.clear();
        SavedHooks = GRAPHIC_SCREEN::GetFrameHooks();
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
    }
    // Runs after a failed assertion as well, so a test that stops halfway leaves no interface or
    // hook behind.
    void TearDown() override
    {
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
        GRAPHIC_SCREEN::SetFrameHooks(SavedHooks);
    }
    GRAPHIC_FRAME_HOOKS SavedHooks = {};
};
} // namespace

TEST_F(DISPLAY_USER_INTERFACE_TEST, TheShownListKeepsLayerOrderAndRemovesFirstEntries)
{
    DISPLAY_USER_INTERFACE_REF top(new TRACING_USER_INTERFACE("top", 2));
    DISPLAY_USER_INTERFACE_REF bottom(new TRACING_USER_INTERFACE("bottom", 0));
    DISPLAY_USER_INTERFACE_REF middle(new TRACING_USER_INTERFACE("middle", 1));
    DISPLAY_USER_INTERFACE_REF later_middle(new TRACING_USER_INTERFACE("later middle", 1));
    DISPLAY_USER_INTERFACE::AddUserInterface(top.Get());
    DISPLAY_USER_INTERFACE::AddUserInterface(bottom.Get());
    DISPLAY_USER_INTERFACE::AddUserInterface(middle.Get());
    EXPECT_EQ(GetShownNames(), (std::vector<std::string>{"bottom", "middle", "top"}));
    // An equal layer goes after the shown ones.
    DISPLAY_USER_INTERFACE::AddUserInterface(later_middle.Get());
    EXPECT_EQ(GetShownNames(), (std::vector<std::string>{"bottom", "middle", "later middle", "top"}));
    // A layer changed while shown is sorted at the next addition.
    bottom->LayerIndex = 5;
    // Adds an interface that is already shown, which gives it a second entry. The addition also
    // sorts bottom, now at layer 5, to the end, and the new entry goes behind the two others of
    // layer 1.
    DISPLAY_USER_INTERFACE::AddUserInterface(middle.Get());
    EXPECT_EQ(GetShownNames(),
              (std::vector<std::string>{"middle", "later middle", "middle", "top", "bottom"}));

    DISPLAY_USER_INTERFACE_REF hidden(new TRACING_USER_INTERFACE("hidden", 0));
    // Removing an interface that was never added changes nothing: the five entries stay.
    DISPLAY_USER_INTERFACE::RemoveUserInterface(hidden.Get());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), 5);
    // Of the two entries for middle only the first goes, so one removal does not undo two
    // additions.
    DISPLAY_USER_INTERFACE::RemoveUserInterface(middle.Get());
    EXPECT_EQ(GetShownNames(), (std::vector<std::string>{"later middle", "middle", "top", "bottom"}));

    EXPECT_EQ(DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT("top")), top.Get());
    // The name must match in full and in case: neither a beginning of it nor other capitals will
    // do.
    EXPECT_EQ(DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT("to")), nullptr);
    EXPECT_EQ(DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT("Top")), nullptr);
}

namespace
{
// A device factory that needs no window: it ignores the window and the error text, and hands the
// new device to the caller.
HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    return new HOST_RECORDING_DEVICE(presentation);
}
} // namespace

TEST_F(DISPLAY_USER_INTERFACE_TEST, TheModuleEntryMakesTheFrameDrawTheShownListInsideTheScene)
{
    const MODULE_ENTRY *entry = FindModuleEntry("DISPLAY_USER_INTERFACE");
    // Stops the test here, because the entry is dereferenced below.
    ASSERT_NE(entry, nullptr);
    // Empties the hooks first, so the check after the init function proves that this call set the
    // hook.
    GRAPHIC_SCREEN::SetFrameHooks({});
    entry->RunInitFunction();
    EXPECT_EQ(GRAPHIC_SCREEN::GetFrameHooks().RenderShownUserInterfaces,
              &DISPLAY_USER_INTERFACE::RenderShownUserInterfaces);

    DISPLAY_USER_INTERFACE_REF second(new TRACING_USER_INTERFACE("second", 1));
    DISPLAY_USER_INTERFACE_REF first(new TRACING_USER_INTERFACE("first", 0));
    // Added in reverse of their layers, so the expected drawing order can come only from the
    // sorting.
    DISPLAY_USER_INTERFACE::AddUserInterface(second.Get());
    DISPLAY_USER_INTERFACE::AddUserInterface(first.Get());
    // The factory must be in place before CreateDevice asks for a device; the old one is kept to
    // be put back after the frame.
    const GRAPHIC_DEVICE_FACTORY saved_factory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice);
    {
        COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN);
        screen->CreateDevice();
        screen->Frame();
        // Lets go of the recording device while the screen still exists, so that no later test
        // finds it as the current device.
        GRAPHIC_SYSTEM::SetDevice(nullptr);
    }
    GRAPHIC_SYSTEM::SetDeviceFactory(saved_factory);
    EXPECT_EQ(DrawTrace, (std::vector<std::string>{"first in scene", "second in scene"}));

    // The shutdown lets go of the frame and of the list.
    entry->RunShutdownFunction();
    EXPECT_EQ(GRAPHIC_SCREEN::GetFrameHooks().RenderShownUserInterfaces, nullptr);
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), 0);
}
