/*
 * Tests device creation and reset, the render state switches, the reflected settings and the
 * device lock. GRAPHIC_DEVICE_TEST installs a factory whose device records its calls as text
 * lines, and hooks that append to ScreenTrace, so its tests can compare sequences of calls. The
 * lock test takes the plain screen fixture instead and shares a GL device between two threads. The
 * adapter choice and the settings are tested without a device, and the last test runs in a child
 * process because the program is expected to end there.
 */
#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/WINDOW/host_window.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include "HOST/TEST/host_test_video.h"
#include "HOST/THREAD/host_thread.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The device made last by the factory below, kept so that the tests can read its lines. Nothing
// here deletes it through this pointer; TearDown clears it once the graphic system has let go of
// the device.
HOST_RECORDING_DEVICE *RecordingDevice = nullptr;

// Has the signature of a device factory but ignores the window, so the screen's creation code runs
// against a recorder and not a GL context.
HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    RecordingDevice = new HOST_RECORDING_DEVICE(presentation);
    return RecordingDevice;
}

// This and the three hooks after it add one line each to the shared ScreenTrace, so the trace
// shows which hooks ran and in what order.
void TraceEffectsLost()
{
    ScreenTrace.push_back("effects lost");
}
void TraceSurfacePool()
{
    ScreenTrace.push_back("surface pool released");
}
void TraceBuffersSaved()
{
    ScreenTrace.push_back("dynamic buffers saved");
}
void TraceBuffersRestored()
{
    ScreenTrace.push_back("dynamic buffers restored");
}

// The picture the service thread draws, as the loading screen does: its own scene under the
// lock, read back, then presented and unlocked.
struct SERVICE_PICTURE
{
    // The caller fills in the device and sizes Pixels for the whole back buffer before the thread
    // starts; the thread writes Pixels and ItIsRead.
    HOST_DEVICE *Device;
    std::vector<std::uint8_t> Pixels;
    bool ItIsRead;

    // Takes an untyped argument so that it can serve as a thread's entry. The lock entered here is
    // given back by PresentFrameAndUnlock, so there is no LeaveDeviceLock at the end.
    static void Run(void *argument)
    {
        SERVICE_PICTURE &picture = *static_cast<SERVICE_PICTURE *>(argument);
        GRAPHIC_SYSTEM::EnterDeviceLock();
        picture.Device->BeginScene();
        // The clear colour has only its alpha and green bytes set, which gives the opaque green
        // that the lock test counts.
        picture.Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF00FF00u, 1.0f, 0);
        picture.Device->EndScene();
        // Read before presenting, as the contents of a back buffer are not assured after a swap.
        picture.ItIsRead = picture.Device->ReadBackBuffer(picture.Pixels.data(), picture.Pixels.size());
        GRAPHIC_SYSTEM::PresentFrameAndUnlock();
    }
};

// A plain screen whose device is a recording device, with the reset hooks traced.
class GRAPHIC_DEVICE_TEST : public GRAPHIC_SCREEN_TEST
{
protected:
    // The factory and the hooks go in before CreateDevice, which has to find both. What they
    // replace is saved for TearDown.
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        SavedFactory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice);
        // Starts with null members, so a hook that is not set below stays null.
        GRAPHIC_DEVICE_HOOKS hooks = {};
        hooks.NotifyEffectsLost = &TraceEffectsLost;
        hooks.ReleaseSurfacePool = &TraceSurfacePool;
        hooks.SaveDynamicBuffers = &TraceBuffersSaved;
        hooks.RestoreDynamicBuffers = &TraceBuffersRestored;
        SavedHooks = GRAPHIC_SCREEN::SetDeviceHooks(hooks);
        Screen = new TEST_TRACING_SCREEN;
        Screen->CreateDevice();
        // Stops the test at once if the screen did not get its device from the factory, because
        // the tests read their lines through RecordingDevice.
        ASSERT_EQ(GRAPHIC_SYSTEM::GetDevice(), RecordingDevice);
    }
    // The device goes first, while the test's hooks and factory are still installed; then the
    // saved ones return, the screen is released and the base fixture cleans up last.
    void TearDown() override
    {
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        RecordingDevice = nullptr;
        GRAPHIC_SCREEN::SetDeviceHooks(SavedHooks);
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        Screen.Reset();
        GRAPHIC_SCREEN_TEST::TearDown();
    }

    // The lines the device wrote since the last call.
    std::vector<std::string> TakeLines()
    {
        // Copied before the clearing, so each call answers only the lines written since the one
        // before.
        std::vector<std::string> lines = RecordingDevice->GetLineArray();
        RecordingDevice->ClearLines();
        return lines;
    }

    // Holds the screen by a counted reference, which TearDown drops by hand so that it is gone
    // before the base fixture's own TearDown.
    COUNTED_REF_TO_<TEST_TRACING_SCREEN> Screen;
    GRAPHIC_DEVICE_FACTORY SavedFactory = nullptr;
    GRAPHIC_DEVICE_HOOKS SavedHooks = {};
};
} // namespace

TEST(GraphicScreenAdapter, TheLowestAdapterOfTheSameFourWordsIsChosen)
{
    const HOST_ADAPTER_IDENTIFIER adapters[] = {
        {{1, 2, 3, 4}, "a"}, {{0, 0, 0, 0}, "b"}, {{1, 2, 3, 5}, "c"}, {{1, 2, 3, 4}, "d"}};
    struct ADAPTER_CASE
    {
        GRAPHIC_GUID Guid;
        INT32 AdapterCount;
        INT32 Expected;
    };
    // The words 1, 2, 3, 4 fit entries 0 and 3, and 0 is expected. The all-zero words are found at
    // 1 among four adapters but not when the count of 1 limits the search to the first. The same
    // words in another order, or a count of 0, give -1.
    const ADAPTER_CASE cases[] = {{{1, 2, 3, 4}, 4, 0},  {{0, 0, 0, 0}, 4, 1},  {{1, 2, 3, 5}, 4, 2},
                                  {{0, 0, 0, 0}, 1, -1}, {{4, 3, 2, 1}, 4, -1}, {{1, 2, 3, 4}, 0, -1}};
    for (const ADAPTER_CASE &test_case : cases)
        EXPECT_EQ(GRAPHIC_SCREEN::SelectAdapter(test_case.Guid, adapters, test_case.AdapterCount),
                  test_case.Expected);
}

// Follows one device through creation, a reset refused while it is lost, a full reset, and a reset
// after cached values were changed by hand.
TEST_F(GRAPHIC_DEVICE_TEST, CreationConfiguresAndResetsSendTheDefaultsAgain)
{
    EXPECT_TRUE(GRAPHIC_SCREEN::IsDeviceReady());
    EXPECT_TRUE(GRAPHIC_SYSTEM::HasMainTarget());
    EXPECT_FALSE(Screen->GetPresentation().ItIsFullScreen);
    EXPECT_EQ(Screen->GetPresentation().BackBufferWidth, 0);
    EXPECT_EQ(Screen->GetPresentation().BackBufferFormat, HOST_FORMAT_A8R8G8B8);
    EXPECT_EQ(Screen->GetPresentation().DepthStencilFormat, HOST_FORMAT_D24S8);
    // The target and the clock are remembered here to show later that a reset keeps the same
    // objects.
    GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    ASSERT_NE(clock, nullptr);
    const GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    EXPECT_EQ(cache.CullMode, 2);
    EXPECT_EQ(cache.StencilFail, 2);
    EXPECT_EQ(cache.StencilFunction, 8);
    EXPECT_EQ(cache.LastDeclarationIdentifier, -1);
    // With this value in each cached state after creation, a first bind under any other identifier
    // counts as a change.
    for (INT32 index = 0; index < GRAPHIC_CACHED_DEVICE_STATE_COUNT; ++index)
        EXPECT_EQ(GetCachedDeviceState(index), 0xFFFFFFFFu) << index;
    const std::vector<std::string> created = TakeLines();
    // Whatever the first start sent, the configuration ends the same way: its three states, then
    // the debug renderer and its font.
    const std::vector<std::string> ending = {"SetRenderState 137 0", "SetRenderState 9 2",
                                             "SetRenderState 29 1", "Enter"};
    // Looks for the four lines as one unbroken run anywhere in the record, so what the first start
    // sent before them does not matter.
    EXPECT_NE(std::search(created.begin(), created.end(), ending.begin(), ending.end()), created.end());
    ASSERT_GE(created.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(created.end() - 4, created.end()),
        (std::vector<std::string>{"LockTextureLevel 19 0 0", "UnlockTextureLevel 19 0 0", "Leave", "Leave"}));

    // A lost device is left alone; any other answer resets it, around the subsystems' hooks.
    RecordingDevice->ArmLostDeviceTest(1);
    // The armed answer holds for one test: this call records that single line and runs no hook,
    // and the next call gets another answer and goes through with the reset.
    Screen->ResetDevice();
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"TestCooperativeLevel -> 0x88760868"}));
    EXPECT_TRUE(ScreenTrace.empty());
    Screen->ResetDevice();
    // The debug renderer's font goes before the reset and comes back after the configuration.
    const std::vector<std::string> expected = {"TestCooperativeLevel -> 0x88760869",
                                               "Enter",
                                               "ReleaseTexture 19",
                                               "ReleaseProgram 18",
                                               "ReleaseVertexDeclaration 17",
                                               "ReleaseVertexDeclaration 16",
                                               "Leave",
                                               "Reset 0 0 21 75 0 0",
                                               "Enter",
                                               "SetRenderState 7 1",
                                               "SetRenderState 22 2",
                                               "SetRenderState 22 2",
                                               "SetRenderState 137 0",
                                               "SetRenderState 9 2",
                                               "SetRenderState 29 1",
                                               "Enter",
                                               "CreateVertexDeclaration 0:0:2:0:0 -> 20",
                                               "CreateVertexDeclaration 0:0:2:0:0 0:12:1:5:0 -> 21",
                                               "CreateProgram debug font -> 22",
                                               "CreateTexture 192 90 1 0 50 -> 23",
                                               "LockTextureLevel 23 0 0",
                                               "UnlockTextureLevel 23 0 0",
                                               "Leave",
                                               "Leave"};
    // The font's objects 19 down to 16 are released and their successors are numbered 20 to 23, so
    // handles are not used again and the expected lines depend on what was created before.
    EXPECT_EQ(TakeLines(), expected) << "the depth and alpha tests are sent only when their caches differ";
    // The order matters as well as the set: effects and surface pool come before the buffers are
    // saved, and the restoring comes last.
    EXPECT_EQ(ScreenTrace, (std::vector<std::string>{"effects lost", "surface pool released",
                                                     "dynamic buffers saved", "dynamic buffers restored"}));
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(0), main_target) << "no second main target";
    EXPECT_EQ(GRAPHIC_SYSTEM::GetMainFrameClock(), clock) << "no second clock";

    // The cached depth and alpha tests are sent again once they differ.
    GRAPHIC_RENDER_STATE_CACHE::Get().DepthFunction = -1;
    // Neither value is the one a reset leaves, so the states 23, 24 and 25, which the reset above
    // did not send, now appear.
    GRAPHIC_RENDER_STATE_CACHE::Get().AlphaReference = 3;
    Screen->ResetDevice();
    const std::vector<std::string> lines = TakeLines();
    // Each line is searched for by itself, so their order and the lines between them are left
    // open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetRenderState 23 4"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetRenderState 25 5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetRenderState 24 0"), lines.end());
}

TEST_F(GRAPHIC_DEVICE_TEST, SwitchesAndBlendFunctionsSendTheirDeviceValues)
{
    // Drops the lines of the creation, so that the comparison below sees only the calls made here.
    RecordingDevice->ClearLines();
    // The switch is sent at each call without a cache: off, on, off gives the values 3, 2, 3 for
    // state 8.
    GRAPHIC_PROFILER::SetWireframeEnabled(false);
    GRAPHIC_PROFILER::SetWireframeEnabled(true);
    GRAPHIC_PROFILER::SetWireframeEnabled(false);
    SetBlendFunctions(GRAPHIC_BLEND_FUNCTION_SourceAlpha, GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha);
    EXPECT_EQ(TakeLines(),
              (std::vector<std::string>{"SetRenderState 8 3", "SetRenderState 8 2", "SetRenderState 8 3",
                                        "SetRenderState 19 5", "SetRenderState 20 6"}));
    EXPECT_FALSE(GRAPHIC_PROFILER::WireframeEnabled);
    // Indexed by the blend function's number. The factors do not rise with it: function 4 gives 9,
    // function 6 gives 7 and function 9 gives 1.
    const UINT32 factors[] = {3, 4, 5, 6, 9, 10, 7, 8, 2, 1};
    for (INT32 function = 0; function < 10; ++function)
        EXPECT_EQ(GetBlendFactor(GRAPHIC_BLEND_FUNCTION(function)), factors[function]) << function;

    // Alpha blending goes to the device only while its cache is not on already.
    ForgetCachedAlphaBlending();
    // With the cache forgotten, the first call is sent and the second finds blending already on,
    // so two calls leave one line.
    EnableAlphaBlending();
    EnableAlphaBlending();
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"SetRenderState 27 1"}));

    EXPECT_EQ(GRAPHIC_SYSTEM::GetSceneColorFormat(), 3);
    // A static setting that outlives the test, so it is put back below for the tests that run
    // after this one.
    GRAPHIC_SYSTEM::UseHDR = true;
    EXPECT_EQ(GRAPHIC_SYSTEM::GetSceneColorFormat(), 12);
    GRAPHIC_SYSTEM::UseHDR = false;
}

// Attributes are looked up by position, so adding or reordering registrations changes what these
// checks find. The counts are asserted first because the lookups after them rely on those
// positions.
TEST(GraphicSystemSettings, RegisterTheirStaticAttributes)
{
    META_TYPE &system = *GRAPHIC_SYSTEM::GetStaticMetaType();
    EXPECT_EQ(system.GetAncestorCount(), 0);
    ASSERT_EQ(system.GetStaticAttributeCount(), 3);
    EXPECT_STREQ(system.GetStaticAttribute(0)->GetName().GetCharacters(), "ClearColor");
    EXPECT_STREQ(system.GetStaticAttribute(0)->GetType()->GetName().GetCharacters(),
                 "RASTER_RGBA_PIXEL_OF_<REAL32>");
    EXPECT_STREQ(system.GetStaticAttribute(2)->GetName().GetCharacters(), "UseHDR");
    META_TYPE &profiler = *GRAPHIC_PROFILER::GetStaticMetaType();
    ASSERT_EQ(profiler.GetStaticAttributeCount(), 14);
    EXPECT_STREQ(profiler.GetStaticAttribute(4)->GetName().GetCharacters(), "PortalsEnabled");
    EXPECT_STREQ(profiler.GetStaticAttribute(13)->GetName().GetCharacters(), "VertexCount");
    EXPECT_TRUE(GRAPHIC_PROFILER::PortalsEnabled);
    EXPECT_TRUE(GRAPHIC_PROFILER::AllScissorTestsEnabled);
    // The single static method has to take its first parameter by reference.
    ASSERT_EQ(profiler.GetStaticMethodCount(), 1);
    EXPECT_TRUE(profiler.GetStaticMethod(0)->GetParameter(0).ItIsReference());
}

// Runs on the plain screen fixture, without the recording factory, so that real pixels can be read
// back from a GL device while two threads use it.
TEST_F(GRAPHIC_SCREEN_TEST, TheDeviceLockKeepsAPictureOfAnotherThreadWhole)
{
    COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN(64, 48, 50, false, "DizaLockTest"));
    ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
    KeepGlDriverLoaded();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    ASSERT_NE(device, nullptr);
    // The configuration reached the GL device.
    device->Enter();
    // The states are read between Enter and Leave, and the device is left again before the service
    // thread needs it.
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_Z_ENABLE), 1u);
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_Z_FUNCTION), HOST_COMPARE_LESS_EQUAL);
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_CULL_MODE), HOST_CULL_CLOCKWISE);
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_LIGHTING), 0u);
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_SHADE_MODE), 2u);
    EXPECT_EQ(device->GetRenderState(HOST_RENDER_STATE_SPECULAR_ENABLE), 1u);
    device->Leave();
    // The pixel buffer takes 64 x 48 x 4 = 12288 bytes and starts at zero, so an unread picture
    // would not count as green. The object has to outlive the thread, which holds its address
    // until the join.
    SERVICE_PICTURE picture{device, std::vector<std::uint8_t>(64 * 48 * 4, 0), false};
    // The service thread draws its picture under the lock while the main thread makes textures
    // under it, the lock taken twice.
    HOST_THREAD service;
    ASSERT_TRUE(service.Start(&SERVICE_PICTURE::Run, &picture));
    for (INT32 index = 0; index < 20; ++index)
    {
        // The second entry by the same thread must not block, and the lock is free for the service
        // thread only after both matching leaves.
        GRAPHIC_SYSTEM::EnterDeviceLock();
        GRAPHIC_SYSTEM::EnterDeviceLock();
        HOST_TEXTURE_HANDLE texture = 0;
        EXPECT_TRUE(device->CreateTexture(8, 8, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, texture))
            << device->GetErrorText();
        // Released under the same lock it was made under, so no texture is carried from one round
        // to the next.
        device->ReleaseTexture(texture);
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
    // The join comes before any look at the picture, since the service thread writes its members
    // without telling this thread when it is done.
    service.Join();
    ASSERT_TRUE(picture.ItIsRead) << device->GetErrorText();
    INT32 green_count = 0;
    const std::vector<std::uint8_t> &pixels = picture.Pixels;
    // Steps over four bytes a pixel and tests the first three. Red and blue are both 0 in green,
    // so the test holds for either order of those two; the fourth byte is left out.
    for (size_t index = 0; index < pixels.size(); index += 4)
        green_count += pixels[index] == 0 && pixels[index + 1] == 255 && pixels[index + 2] == 0 ? 1 : 0;
    // All 3072 pixels must be green; one spoilt by the other thread's work would lower the count.
    EXPECT_EQ(green_count, 64 * 48);
    // The screen is withdrawn as the instance before its reference is dropped, and the device is
    // expected to go with it.
    GRAPHIC_SCREEN::SetInstance(nullptr);
    screen.Reset();
    EXPECT_EQ(GRAPHIC_SYSTEM::GetDevice(), nullptr) << "the device goes with the window";
}

namespace
{
// Makes a device on an adapter that the configuration names and no adapter has.
void CreateDeviceOnAMissingAdapter()
{
    // Changes a static setting, which stays inside the child process of the death test below.
    GRAPHIC_SCREEN::CardGuid = GRAPHIC_GUID{1, 2, 3, 4};
    TEST_TRACING_SCREEN screen;
    // Expected to end the program and not to return.
    screen.CreateDevice();
}
} // namespace

TEST(GraphicScreenAdapterDeathTest, AMissingAdapterEndsTheProgramWith255)
{
    // In this style the child starts the test program afresh and does not go on from a fork, so
    // threads and video state of earlier tests are not carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both must fit: the exit code 255 and the message, which is matched against the child's
    // standard error output.
    EXPECT_EXIT(CreateDeviceOnAMissingAdapter(), ::testing::ExitedWithCode(255),
                "ERROR: Card selected in configuration file is not present.");
}
