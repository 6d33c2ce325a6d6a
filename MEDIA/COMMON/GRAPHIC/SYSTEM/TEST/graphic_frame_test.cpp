/*
 * Runs whole frames of a screen and checks what reaches the device, in which order, and what state
 * is left behind. Most tests put a recording device under the screen and hang tracing hooks on the
 * frame's steps; both write to one log, so device calls and engine steps can be compared as a
 * single sequence. Device lines wait in the device until a hook or an explicit flush moves them
 * over, so a test flushes before it reads the log. The device factory, hooks, clear color and
 * millisecond counter are static state, saved and put back around their use. Two tests use a real
 * window instead.
 */
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_object_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The screen creates its device through the factory, so a test can reach the recorder only by this
// pointer. It does not own the device, and it is null outside the fixture's tests.
HOST_RECORDING_DEVICE *FrameDevice = nullptr;
// The device's lines and the hooks' names in the order they came.
std::vector<std::string> FrameLog;

// The window and the error text are not used: recording needs neither, and creation here has no
// failing path. The caller gets the same object that the log reads from.
HOST_DEVICE *MakeFrameDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    FrameDevice = new HOST_RECORDING_DEVICE(presentation);
    return FrameDevice;
}

// Moves the device's new lines to the log, then logs the hook.
void Mark(const std::string &name)
{
    // The device's lines go in before the name, because they were recorded before the hook was
    // called; the other way round each hook would seem to run too early. Clearing them afterwards
    // keeps the next call from logging them twice.
    if (FrameDevice != nullptr)
    {
        for (const std::string &line : FrameDevice->GetLineArray())
            FrameLog.push_back(line);
        FrameDevice->ClearLines();
    }
    // An empty name only flushes: tests pass it after a frame to fetch the lines recorded since
    // the last hook.
    if (!name.empty())
        FrameLog.push_back(name);
}

// The name is pasted into the body, so the lambda captures nothing and can convert to a plain
// function pointer.
#define FRAME_HOOK(NAME) [] { Mark(NAME); }
#define FRAME_VIEW_HOOK(NAME)                                                                                \
    [](INT32 view_index) { Mark(std::string(NAME) + " " + std::to_string(view_index)); }

// The entries are matched to the hook members by position alone, so their order must follow the
// structure's declaration. A swapped pair of the same type would still compile and merely log the
// wrong names.
const GRAPHIC_FRAME_HOOKS TracingFrameHooks = {
    FRAME_HOOK("particles"),  FRAME_HOOK("zones"),           FRAME_HOOK("reflections"),
    FRAME_HOOK("lighting"),   FRAME_VIEW_HOOK("visibility"), FRAME_HOOK("hdr begin"),
    FRAME_VIEW_HOOK("begin"), FRAME_VIEW_HOOK("static"),     FRAME_VIEW_HOOK("render"),
    FRAME_VIEW_HOOK("end"),   FRAME_HOOK("hdr end"),         FRAME_HOOK("interfaces"),
    FRAME_HOOK("box trees"),  FRAME_HOOK("debug"),           FRAME_HOOK("snapshot")};

// A listener that logs its call.
class FRAME_LISTENER : public CALLABLE_VOID_METHOD_TABLE_CONNECTION
{
public:
    void Call() override { Mark("listener"); }
};

// A plain screen on a recording device, its frame's hooks logged.
class GRAPHIC_FRAME_TEST : public GRAPHIC_SCREEN_TEST
{
protected:
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        FrameLog.clear();
        // The factory and the hooks are replaced before the screen makes its device; otherwise
        // CreateDevice would not go through MakeFrameDevice and FrameDevice would stay null.
        SavedFactory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeFrameDevice);
        SavedHooks = GRAPHIC_SCREEN::SetFrameHooks(TracingFrameHooks);
        SavedColor = GRAPHIC_SYSTEM::ClearColor;
        Screen = new GRAPHIC_SCREEN;
        Screen->CreateDevice();
        Listener = new FRAME_LISTENER;
        Screen->FrameListenerTable.AddConnection(Listener.Get());
        // Creating the device may already have recorded lines. They are dropped so that each
        // test's log begins with its own first call.
        FrameDevice->ClearLines();
    }
    void TearDown() override
    {
        GRAPHIC_SYSTEM::ClearColor = SavedColor;
        GRAPHIC_SYSTEM::SetRenderingEnabled(true);
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        // The pointer must not outlive the device that was just taken from the system. Nulling it
        // makes a late Mark skip the device instead of reading through a stale pointer.
        FrameDevice = nullptr;
        GRAPHIC_SCREEN::SetFrameHooks(SavedHooks);
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        Screen.Reset();
        GRAPHIC_SCREEN_TEST::TearDown();
    }

    COUNTED_REF_TO_<GRAPHIC_SCREEN> Screen;
    COUNTED_REF_TO_<FRAME_LISTENER> Listener;
    // These hold what the setters returned in SetUp, for TearDown to put back; without that, later
    // tests in the same process would inherit the recording factory and the tracing hooks.
    GRAPHIC_DEVICE_FACTORY SavedFactory = nullptr;
    GRAPHIC_FRAME_HOOKS SavedHooks = {};
    RASTER_RGBA_REAL_PIXEL SavedColor;
};
} // namespace

TEST_F(GRAPHIC_FRAME_TEST, AFrameRunsItsStepsInOrder)
{
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 0.25f);
    // The target's viewport and the stack entry are both set to 400 x 300, so the sizes in the
    // expected lines do not depend on the screen's defaults.
    GRAPHIC_SYSTEM::GetRenderTarget(0)->SetViewport(0, 0, 400, 300);
    GRAPHIC_SYSTEM::SetViewportStackEntry(400, 300);
    // The counter is shared by all screens and keeps running from test to test, so only
    // differences from this value are checked.
    const INT32 frame_count = GRAPHIC_SYSTEM::GetFrameCounter();
    Screen->Frame();
    Mark("");
    // The clear color shows the conversion: 1.0 gives ff, 0.5 * 255 = 127.5 is cut to 127 = 7f,
    // 0.0 gives 00, and the alpha of 0.25 is sent as 00. The second Enter and Leave pair spans
    // everything from the scene to the present, and the listener is called after it. The
    // interfaces have a begin and end pair of their own. As the whole list is compared, it also
    // proves that the hdr and box tree hooks do not run here.
    const std::vector<std::string> expected = {"TestCooperativeLevel -> 0x00000000",
                                               "Enter",
                                               "SetRenderState 14 1",
                                               "Leave",
                                               "Enter",
                                               "BeginScene",
                                               "particles",
                                               "zones",
                                               "reflections",
                                               "lighting",
                                               "visibility 0",
                                               "SetRenderState 168 15",
                                               "Clear 7 0x00ff7f00 1 0",
                                               "SetViewport 0 0 400 300 0 1",
                                               "begin 0",
                                               "static 0",
                                               "render 0",
                                               "end 0",
                                               "SetViewport 0 0 400 300 0 1",
                                               "SetViewport 0 0 400 300 0 1",
                                               "begin 0",
                                               "interfaces",
                                               "end 0",
                                               "SetViewport 0 0 400 300 0 1",
                                               "debug",
                                               "EndScene",
                                               "snapshot",
                                               "Present",
                                               "Leave",
                                               "listener"};
    EXPECT_EQ(FrameLog, expected);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetFrameCounter(), frame_count + 1);

    // The cached states are not sent again; a lost device is reset and nothing else happens.
    FrameLog.clear();
    Screen->Frame();
    Mark("");
    EXPECT_EQ(std::count(FrameLog.begin(), FrameLog.end(), "SetRenderState 14 1"), 0);
    EXPECT_EQ(std::count(FrameLog.begin(), FrameLog.end(), "SetRenderState 168 15"), 0);
    FrameLog.clear();
    // One lost answer is armed: this frame meets it, and the next frame's test succeeds again.
    FrameDevice->ArmLostDeviceTest(1);
    Screen->Frame();
    Mark("");
    // An assertion rather than an expectation, since the next line indexes the log and must not
    // run on an empty one.
    ASSERT_GE(FrameLog.size(), 3u);
    EXPECT_EQ(FrameLog[0], "TestCooperativeLevel -> 0x88760868");
    EXPECT_NE(std::find(FrameLog.begin(), FrameLog.end(), "Reset 0 0 21 75 0 0"), FrameLog.end());
    EXPECT_EQ(std::count(FrameLog.begin(), FrameLog.end(), "listener"), 0);
    EXPECT_EQ(std::count(FrameLog.begin(), FrameLog.end(), "BeginScene"), 0);
    // The two earlier frames account for the 2; the frame that met the lost device is not counted.
    EXPECT_EQ(GRAPHIC_SYSTEM::GetFrameCounter(), frame_count + 2);

    // Rendering disabled: no scene, nothing presented; the reset forgot the z-write state.
    FrameLog.clear();
    GRAPHIC_SYSTEM::SetRenderingEnabled(false);
    Screen->Frame();
    Mark("");
    EXPECT_EQ(FrameLog, (std::vector<std::string>{"TestCooperativeLevel -> 0x00000000", "Enter",
                                                  "SetRenderState 14 1", "Leave", "snapshot", "listener"}));
}

namespace
{
UINT32 CounterValue = 0;
INT32 CounterReadCount = 0;

// A millisecond counter that moves 3 ms each time it is read.
UINT32 ReadSteppingCounter()
{
    ++CounterReadCount;
    CounterValue += 3;
    return CounterValue;
}
} // namespace

TEST_F(GRAPHIC_FRAME_TEST, PacingWaitsForTheFixedFrameIntervalAcrossTheWrap)
{
    // EndFrame is called here without the rest of a frame. With rendering off there is no scene to
    // close and nothing to present, so only the pacing is left to observe.
    GRAPHIC_SYSTEM::SetRenderingEnabled(false);
    UINT32 (*saved_counter)() = GRAPHIC_SCREEN::SetMillisecondCounter(&ReadSteppingCounter);
    // This is 16 ms short of the wrap, so the sixth read passes zero: 0xFFFFFFF0 + 18 becomes 2.
    CounterValue = 0xFFFFFFF0u;
    // Outside a recording, a replay or a snapshot sequence there is no wait.
    const UINT32 last_present = GRAPHIC_SCREEN::GetLastPresentTime();
    CounterReadCount = 0;
    Screen->EndFrame();
    EXPECT_EQ(CounterReadCount, 0);
    EXPECT_EQ(GRAPHIC_SCREEN::GetLastPresentTime(), last_present);

    REPLAYING_SYSTEM::GetInstance()->StartRecording();
    Screen->EndFrame();
    const UINT32 first = GRAPHIC_SCREEN::GetLastPresentTime();
    Screen->EndFrame();
    const UINT32 second = GRAPHIC_SCREEN::GetLastPresentTime();
    REPLAYING_SYSTEM::GetInstance()->StopRecording();
    GRAPHIC_SCREEN::SetMillisecondCounter(saved_counter);
    EXPECT_LT(second, first) << "the counter wrapped";
    // Unsigned subtraction gives the true distance across the wrap: from 0xFFFFFFF3, 14 reads
    // later the counter stands at 0x1D, and the difference is 42. Thirteen reads make only 39,
    // below the 40 ms interval, and a fifteenth would make 45, so with steps of 3 the two bounds
    // admit 42 alone.
    EXPECT_GE(UINT32(second - first), 40u) << "1000 / 25 ms apart";
    EXPECT_LT(UINT32(second - first), 43u);
}

TEST_F(GRAPHIC_FRAME_TEST, ResizeSizesTheViewsAndResetsTheDevice)
{
    // Resize does nothing until the device is marked ready, as the end of this test shows.
    GRAPHIC_SCREEN::SetDeviceReady(true);
    GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    ASSERT_NE(main_target, nullptr);
    Screen->Resize(640, 480);
    Mark("");
    EXPECT_EQ(main_target->ViewportXPixelCount.GetValue(), 640);
    EXPECT_EQ(main_target->ViewportYPixelCount.GetValue(), 480);
    EXPECT_NE(std::find(FrameLog.begin(), FrameLog.end(), "SetViewport 0 0 640 480 0 1"), FrameLog.end());
    INT32 x, y, width, height;
    GRAPHIC_SYSTEM::GetViewportStackEntry(0, x, y, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    FrameLog.clear();
    Screen->Resize(640, 480);
    Mark("");
    EXPECT_NE(std::find(FrameLog.begin(), FrameLog.end(), "Reset 0 0 21 75 0 0"), FrameLog.end())
        << "the same size resets too";

    Screen->SetSplitScreen(2, true);
    GRAPHIC_RENDER_TARGET *second = GRAPHIC_SYSTEM::GetRenderTarget(1);
    ASSERT_NE(second, nullptr);
    // With true the views lie one above the other: 480 rows give 240 each, and the second starts
    // at row 240. With false, further down, they stand side by side.
    EXPECT_EQ(main_target->ViewportYPixelCount.GetValue(), 240);
    EXPECT_EQ(second->ViewportYPixelIndex.GetValue(), 240);
    EXPECT_EQ(second->ViewportYPixelCount.GetValue(), 240);
    // A view made current outside the frame finds its objects and draws with its own target.
    Mark("");
    FrameLog.clear();
    GRAPHIC_SCREEN::SetCurrentView(1);
    EXPECT_EQ(FrameLog, std::vector<std::string>{"visibility 1"});
    EXPECT_EQ(&GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget(), second);
    GRAPHIC_SCREEN::SetCurrentView(0);
    EXPECT_EQ(&GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget(), main_target);
    Screen->EndSplitScreen();
    EXPECT_EQ(main_target->ViewportYPixelCount.GetValue(), 480);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(1), nullptr);

    // A resize halves the views with integer halves.
    Screen->SetSplitScreen(2, true);
    // Ending the split removed the second target, so the pointer from the first split is stale and
    // has to be fetched again after every new split.
    second = GRAPHIC_SYSTEM::GetRenderTarget(1);
    Screen->Resize(801, 601);
    EXPECT_EQ(main_target->ViewportXPixelCount.GetValue(), 801);
    // 601 / 2 = 300 for both views, which cover rows 0 to 299 and 300 to 599; the odd last row
    // belongs to neither. Side by side, 801 columns give 400 and 400 in the same way, while the
    // height stays at the full 601.
    EXPECT_EQ(main_target->ViewportYPixelCount.GetValue(), 300);
    EXPECT_EQ(second->ViewportYPixelIndex.GetValue(), 300);
    EXPECT_EQ(second->ViewportYPixelCount.GetValue(), 300);
    Screen->EndSplitScreen();
    Screen->SetSplitScreen(2, false);
    second = GRAPHIC_SYSTEM::GetRenderTarget(1);
    Screen->Resize(801, 601);
    EXPECT_EQ(main_target->ViewportXPixelCount.GetValue(), 400);
    EXPECT_EQ(second->ViewportXPixelIndex.GetValue(), 400);
    EXPECT_EQ(second->ViewportXPixelCount.GetValue(), 400);
    EXPECT_EQ(second->ViewportYPixelCount.GetValue(), 601);
    Screen->EndSplitScreen();
    Screen->Resize(320, 200);
    EXPECT_EQ(main_target->ViewportXPixelCount.GetValue(), 320);

    // Before the first device nothing happens.
    GRAPHIC_SCREEN::SetDeviceReady(false);
    FrameDevice->ClearLines();
    FrameLog.clear();
    Screen->Resize(100, 100);
    Mark("");
    EXPECT_TRUE(FrameLog.empty());
    EXPECT_EQ(main_target->ViewportXPixelCount.GetValue(), 320);
}

namespace
{
// A mesh that marks its drawing in the frame log.
class FRAME_MESH : public GRAPHIC_MESH
{
public:
    explicit FRAME_MESH(std::string name) : Name(std::move(name)) { Shader = new TEST_RENDER_SHADER(false); }
    void DrawPrimitives() override { Mark(Name); }

    std::string Name;
};

// A render node of a mesh.
class FRAME_NODE : public GRAPHIC_RENDER_NODE
{
public:
    explicit FRAME_NODE(GRAPHIC_MESH *mesh) : Mesh(mesh) {}
    META_OBJECT *GetDrawable() const override { return Mesh.Get(); }

    // The counted reference keeps the mesh alive as long as the node, so a test can pass in a new
    // mesh and forget it.
    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;
};

// An interface that logs its name when it draws.
class FRAME_USER_INTERFACE : public GRAPHIC_USER_INTERFACE
{
public:
    explicit FRAME_USER_INTERFACE(const char *name) { InterfaceName.AssignCString(name); }
    void Render() override { Mark(InterfaceName.GetCharacters()); }
};
} // namespace

TEST_F(GRAPHIC_FRAME_TEST, EachViewDrawsItsTargetsNodesAndInterfacesBetweenItsBeginAndEnd)
{
    GRAPHIC_SYSTEM::GetRenderTarget(0)->SetViewport(0, 0, 400, 300);
    GRAPHIC_SYSTEM::SetViewportStackEntry(400, 300);
    // The split comes after the sizes are set, because it divides them: 400 columns become 200 for
    // each view, the second starting at column 200.
    Screen->SetSplitScreen(2, false);
    GRAPHIC_RENDER_TARGET *targets[2] = {GRAPHIC_SYSTEM::GetRenderTarget(0),
                                         GRAPHIC_SYSTEM::GetRenderTarget(1)};
    ASSERT_NE(targets[1], nullptr);
    FRAME_NODE nodes[2] = {FRAME_NODE(new FRAME_MESH("mesh 0")), FRAME_NODE(new FRAME_MESH("mesh 1"))};
    for (INT32 view_index = 0; view_index < 2; ++view_index)
    {
        targets[view_index]->AddRenderNode(nodes[view_index]);
        targets[view_index]->AddRenderPass(new GRAPHIC_RENDER_PASS);
    }
    targets[1]->AddUserInterface(new FRAME_USER_INTERFACE("panel"));
    Screen->Frame();
    Mark("");
    const auto begin = std::find(FrameLog.begin(), FrameLog.end(), "SetViewport 0 0 200 300 0 1");
    // This must hold before the range is copied: with fewer than 17 entries left, begin + 17 would
    // point past the end. If the viewport line is not found at all, the distance is 0 and the test
    // stops here too.
    ASSERT_GE(FrameLog.end() - begin, 17) << ::testing::PrintToString(FrameLog);
    const std::vector<std::string> views(begin, begin + 17);
    // View 0 takes 8 lines and view 1 takes 9, the extra one being the panel, which only the
    // second target holds. Each mesh is drawn twice, and only in the view whose target has its
    // node. The panel comes after the meshes and before the render hook, and the full viewport
    // returns after each view.
    EXPECT_EQ(views, (std::vector<std::string>{"SetViewport 0 0 200 300 0 1", "begin 0", "static 0", "mesh 0",
                                               "mesh 0", "render 0", "end 0", "SetViewport 0 0 400 300 0 1",
                                               "SetViewport 200 0 200 300 0 1", "begin 1", "static 1",
                                               "mesh 1", "mesh 1", "panel", "render 1", "end 1",
                                               "SetViewport 0 0 400 300 0 1"}));
    for (GRAPHIC_RENDER_TARGET *target : targets)
    {
        // Passes stay on the target from frame to frame, but the nodes are let go once drawn, so
        // they must be added again for each frame.
        EXPECT_EQ(target->GetPassCount(), 1);
        EXPECT_EQ(target->OpaqueNodeTable.GetNodeCount(), 0);
    }
    Screen->EndSplitScreen();
}

TEST_F(GRAPHIC_FRAME_TEST, AFrameWhoseDrawsAreDroppedLeavesOutItsDrawingAndLetsGoOfTheViewsNodes)
{
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 0.25f);
    GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    target->SetViewport(0, 0, 400, 300);
    GRAPHIC_SYSTEM::SetViewportStackEntry(400, 300);
    FRAME_NODE node(new FRAME_MESH("mesh 0"));
    target->AddRenderNode(node);
    target->AddRenderPass(new GRAPHIC_RENDER_PASS);
    const COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS> timed_pass(
        new GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS);
    timed_pass->RemainingTime = PRIMITIVE_TIME(1.0f);
    target->AddRenderPass(timed_pass.Get());
    ASSERT_NE(GRAPHIC_SYSTEM::GetMainFrameClock(), nullptr);
    // The timed pass is measured against this step: 1.0 s remaining less 0.25 s leaves the 0.75 s
    // checked at the end.
    GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(0.25f);
    const COUNTED_REF_TO_<FRAME_USER_INTERFACE> panel(new FRAME_USER_INTERFACE("panel"));
    target->AddUserInterface(panel.Get());
    const INT32 frame_count = GRAPHIC_SYSTEM::GetFrameCounter();
    // The setting names a thread and returns the former one. It is put back right after the frame,
    // before any check, so that later tests draw again.
    const std::thread::id former = SkipHostDrawsOnThread(std::this_thread::get_id());
    Screen->Frame();
    SkipHostDrawsOnThread(former);
    Mark("");
    // What later frames read still moves on: the particles, zones, lights, visibility, the
    // frame count and the listeners.
    const std::vector<std::string> expected = {"TestCooperativeLevel -> 0x00000000",
                                               "Enter",
                                               "SetRenderState 14 1",
                                               "Leave",
                                               "Enter",
                                               "BeginScene",
                                               "particles",
                                               "zones",
                                               "lighting",
                                               "visibility 0",
                                               "SetRenderState 168 15",
                                               "Clear 7 0x00ff7f00 1 0",
                                               "SetViewport 0 0 400 300 0 1",
                                               "begin 0",
                                               "end 0",
                                               "SetViewport 0 0 400 300 0 1",
                                               "debug",
                                               "EndScene",
                                               "snapshot",
                                               "Present",
                                               "Leave",
                                               "listener"};
    EXPECT_EQ(FrameLog, expected);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetFrameCounter(), frame_count + 1);
    EXPECT_EQ(target->GetPassCount(), 1);
    EXPECT_EQ(target->OpaqueNodeTable.GetNodeCount(), 0);
    // The timed pass counts the frame down as its drawing would have.
    EXPECT_NEAR(timed_pass->RemainingTime.GetSecondCount(), 0.75f, 1e-5f);
    target->RemoveUserInterface(panel.Get());
}

namespace
{
std::vector<std::uint8_t> SnapshotPixels;

// Reads the back buffer back before the present, where the snapshot step runs.
void ReadBackBeforePresent()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    std::int32_t width = 0, height = 0;
    device->GetBackBufferSize(width, height);
    SnapshotPixels.assign(size_t(width) * size_t(height) * 4, 0);
    device->ReadBackBuffer(SnapshotPixels.data(), SnapshotPixels.size());
}
} // namespace

TEST_F(GRAPHIC_SCREEN_TEST, AFrameClearsTheBackBufferToTheClearColor)
{
    // Only the snapshot hook is set; the others stay null, and the frame has to run without them.
    GRAPHIC_FRAME_HOOKS hooks = {};
    hooks.TakeSnapshot = &ReadBackBeforePresent;
    const GRAPHIC_FRAME_HOOKS saved_hooks = GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const RASTER_RGBA_REAL_PIXEL saved_color = GRAPHIC_SYSTEM::ClearColor;
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 1.0f);
    {
        COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN(64, 48, 50, false, "DizaFrameTest"));
        ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
        KeepGlDriverLoaded();
        screen->Frame();
        GRAPHIC_SCREEN::SetInstance(nullptr);
    }
    GRAPHIC_SYSTEM::ClearColor = saved_color;
    GRAPHIC_SCREEN::SetFrameHooks(saved_hooks);
    ASSERT_EQ(SnapshotPixels.size(), size_t(64 * 48 * 4));
    INT32 orange_count = 0;
    // The bytes of a pixel lie in the order blue, green, red, alpha, so orange reads 0, 127, 255,
    // with 0.5 again cut to 127. The alpha byte is not compared. All 64 * 48 = 3072 pixels must
    // match.
    for (size_t index = 0; index < SnapshotPixels.size(); index += 4)
        orange_count +=
            SnapshotPixels[index] == 0 && SnapshotPixels[index + 1] == 127 && SnapshotPixels[index + 2] == 255
                ? 1
                : 0;
    EXPECT_EQ(orange_count, 64 * 48);
}

namespace
{
// A listener that counts frames and posts the quit message at the third.
class QUITTING_LISTENER : public CALLABLE_VOID_METHOD_TABLE_CONNECTION
{
public:
    void Call() override
    {
        // Testing for equality posts the quit once, even if more frames were to follow.
        if (++FrameCount == 3)
            PostHostQuit();
    }
    INT32 FrameCount = 0;
};
} // namespace

TEST_F(GRAPHIC_SCREEN_TEST, TheMessageLoopEndsAtAQuitPostedByAFrameListener)
{
    COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN(64, 48, 50, false, "DizaQuitTest"));
    ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
    KeepGlDriverLoaded();
    COUNTED_REF_TO_<QUITTING_LISTENER> listener(new QUITTING_LISTENER);
    screen->FrameListenerTable.AddConnection(listener.Get());
    const INT32 first_frame = GRAPHIC_SYSTEM::GetFrameCounter();
    // The loop runs the frames itself. The listener is called at the end of a frame, so the third
    // is complete when the quit is posted, and both counts of exactly 3 show that no fourth one
    // starts.
    screen->PumpMessages();
    EXPECT_EQ(listener->FrameCount, 3);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetFrameCounter() - first_frame, 3);
    GRAPHIC_SCREEN::SetInstance(nullptr);
}
