/*
 * Exercises the host window layer against real SDL, mostly by pushing raw SDL events and checking
 * which host events come out. The fixture gives each of its tests a new window and an emptied
 * event queue, so what a test reads is what it caused itself. Display modes, cursor and screen
 * saver are compared with SDL's own state or with the setting just made. The last two tests use no
 * fixture and need SDL's video to be down, so they rely on earlier windows having been destroyed.
 */
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_display_mode.h"
#include "HOST/WINDOW/host_message_box.h"
#include "HOST/WINDOW/host_sdl_window.h"
#include "HOST/WINDOW/host_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class HostWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UseOffscreenVideoForTests();
        Window = CreateHostWindow("diza test", "DizaTest", 320, 240);
        ASSERT_NE(Window, nullptr) << GetHostWindowErrorText();
        // Creating a window queues events of its own, such as shown or focus gained; they would
        // come ahead of the ones a test pushes.
        DrainEvents();
    }

    void TearDown() override
    {
        // SDL's queue is shared by the whole process, so leftovers are taken out while their
        // window still exists.
        DrainEvents();
        DestroyHostWindow(Window);
    }

    static void DrainEvents()
    {
        HOST_WINDOW_EVENT event;
        while (PeekHostWindowEvent(event))
        {
        }
    }

    // The window ID ties the event to the window under test. SDL copies the event into its queue,
    // so a local variable is enough.
    void PushWindowEvent(Uint8 kind, Sint32 first = 0, Sint32 second = 0) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(GetHostSdlWindow(Window));
        event.window.event = kind;
        event.window.data1 = first;
        event.window.data2 = second;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void PushDroppedFile(Uint32 type, const char *path) const
    {
        SDL_Event event{};
        event.type = type;
        event.drop.windowID = SDL_GetWindowID(GetHostSdlWindow(Window));
        // SDL2 leaves freeing the dropped path to the receiver through SDL_free, so it has to come
        // from SDL's allocator. The begin and complete events carry no path.
        event.drop.file = path ? SDL_strdup(path) : nullptr;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // A key press has no counterpart among the host window events; the tests push one to see it
    // passed over.
    static void PushKey()
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_a;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    HOST_WINDOW *Window = nullptr;
};

TEST_F(HostWindowTest, WindowReadsBackWhatItWasMadeWith)
{
    static_assert(sizeof(Window) == sizeof(void *));
    std::int32_t width = 0, height = 0;
    GetHostWindowClientSize(Window, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(IsHostWindowVisible(Window));
    EXPECT_FALSE(IsHostWindowMinimized(Window));
    EXPECT_TRUE(IsHostWindowDrawable(Window));
    EXPECT_STREQ(SDL_GetWindowTitle(GetHostSdlWindow(Window)), "diza test");
    EXPECT_NE(SDL_GetWindowFlags(GetHostSdlWindow(Window)) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_NE(SDL_GetWindowFlags(GetHostSdlWindow(Window)) & SDL_WINDOW_RESIZABLE, 0u);

    SetHostWindowClientSize(Window, 200, 100);
    GetHostWindowClientSize(Window, width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    HOST_WINDOW_EVENT event;
    // The size set by the program itself is reported too, and it is the first event after the
    // drained queue.
    ASSERT_TRUE(PeekHostWindowEvent(event));
    EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_SIZE_CHANGED);
    EXPECT_EQ(event.Width, 200);
    EXPECT_EQ(event.Height, 100);
}

// Pushes 18 events and expects 13. The key, the RESIZED twin of SIZE_CHANGED, the begin and
// complete of the drop and the dropped text produce nothing of their own, while the three dropped
// files come out as three separate events.
TEST_F(HostWindowTest, PeekHandsOverOneEventAtATimeInOrder)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 640, 480);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    PushDroppedFile(SDL_DROPBEGIN, nullptr);
    PushDroppedFile(SDL_DROPFILE, "/data/first one.dds");
    PushDroppedFile(SDL_DROPTEXT, "some text");
    PushDroppedFile(SDL_DROPFILE, "/data/second.dds");
    PushDroppedFile(SDL_DROPFILE, "/data/third.dds");
    PushDroppedFile(SDL_DROPCOMPLETE, nullptr);
    ASSERT_TRUE(PostHostPrivateEvent(7, -3));
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);

    struct EXPECTED
    {
        HOST_WINDOW_EVENT_KIND Kind;
        std::int32_t First, Second;
        const char *FilePath;
    };
    // First and Second hold the size for a size change and the two posted values for a private
    // event; other rows leave them 0 and unchecked.
    const EXPECTED expected_table[] = {
        {HOST_WINDOW_EVENT_FOCUS_LOST, 0, 0, ""},
        {HOST_WINDOW_EVENT_MINIMIZED, 0, 0, ""},
        {HOST_WINDOW_EVENT_RESTORED, 0, 0, ""},
        {HOST_WINDOW_EVENT_SIZE_CHANGED, 640, 480, ""},
        {HOST_WINDOW_EVENT_FILE_DROPPED, 0, 0, "/data/first one.dds"},
        {HOST_WINDOW_EVENT_FILE_DROPPED, 0, 0, "/data/second.dds"},
        {HOST_WINDOW_EVENT_FILE_DROPPED, 0, 0, "/data/third.dds"},
        {HOST_WINDOW_EVENT_PRIVATE, 7, -3, ""},
        {HOST_WINDOW_EVENT_HIDDEN, 0, 0, ""},
        {HOST_WINDOW_EVENT_SHOWN, 0, 0, ""},
        {HOST_WINDOW_EVENT_MAXIMIZED, 0, 0, ""},
        {HOST_WINDOW_EVENT_FOCUS_GAINED, 0, 0, ""},
        {HOST_WINDOW_EVENT_CLOSE, 0, 0, ""},
    };
    for (const EXPECTED &expected : expected_table)
    {
        HOST_WINDOW_EVENT event;
        // The pointer difference is the row's index, which tells which event was missing.
        ASSERT_TRUE(PeekHostWindowEvent(event)) << "event " << (&expected - expected_table);
        EXPECT_EQ(event.Kind, expected.Kind);
        // A private event is posted without a window, so its Window must be null, while the others
        // must name the fixture's window.
        if (expected.Kind == HOST_WINDOW_EVENT_PRIVATE)
        {
            EXPECT_EQ(event.First, expected.First);
            EXPECT_EQ(event.Second, expected.Second);
            EXPECT_EQ(event.Window, nullptr);
        }
        else
        {
            EXPECT_EQ(event.Window, Window);
        }
        if (expected.Kind == HOST_WINDOW_EVENT_SIZE_CHANGED)
        {
            EXPECT_EQ(event.Width, expected.First);
            EXPECT_EQ(event.Height, expected.Second);
        }
        EXPECT_EQ(event.FilePath, expected.FilePath);
    }
    HOST_WINDOW_EVENT event;
    // Nothing may be left, so an event that should have been passed over would show up here.
    EXPECT_FALSE(PeekHostWindowEvent(event));
}

TEST_F(HostWindowTest, WaitHandsOverTheEventItTook)
{
    // The key comes first in the queue, so the wait has to skip it and go on to the private event.
    PushKey();
    ASSERT_TRUE(PostHostPrivateEvent(1, 2));
    HOST_WINDOW_EVENT event;
    ASSERT_TRUE(WaitHostWindowEvent(event));
    EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_PRIVATE);
    EXPECT_EQ(event.First, 1);
    EXPECT_EQ(event.Second, 2);
    // The wait must have removed the event, not just looked at it.
    EXPECT_FALSE(PeekHostWindowEvent(event));
}

TEST_F(HostWindowTest, PostedQuitIsAnsweredOnceByTheNextPeekOrWait)
{
    // Queued before the quit, yet expected after it: a posted quit overtakes waiting events.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PostHostQuit();
    HOST_WINDOW_EVENT event;
    ASSERT_TRUE(PeekHostWindowEvent(event));
    EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_QUIT);
    ASSERT_TRUE(PeekHostWindowEvent(event));
    EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_FOCUS_LOST);

    PostHostQuit();
    ASSERT_TRUE(WaitHostWindowEvent(event));
    EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_QUIT);
    // The quit is used up by the wait that returned it, so it does not come back.
    EXPECT_FALSE(PeekHostWindowEvent(event));
}

TEST_F(HostWindowTest, InterruptAndTerminateSignalsArriveAsQuit)
{
    for (const int signal_number : {SIGINT, SIGTERM})
    {
        // raise returns after the handler has run, so the quit is already there for the peek.
        // Without a handler the signal would end the test program.
        std::raise(signal_number);
        HOST_WINDOW_EVENT event;
        ASSERT_TRUE(PeekHostWindowEvent(event)) << signal_number;
        EXPECT_EQ(event.Kind, HOST_WINDOW_EVENT_QUIT);
        // One signal makes one quit, which also leaves the queue empty for the second signal.
        EXPECT_FALSE(PeekHostWindowEvent(event));
    }
}

TEST_F(HostWindowTest, CursorAndScreenSaverFollowTheirSettings)
{
    ShowHostCursor(false);
    EXPECT_FALSE(IsHostCursorShown());
    ShowHostCursor(true);
    EXPECT_TRUE(IsHostCursorShown());

    // The screen saver setting belongs to the SDL video system rather than to the window, so the
    // starting state is kept and put back at the end.
    const bool it_was_enabled = IsHostScreenSaverEnabled();
    DisableHostScreenSaver();
    EXPECT_FALSE(IsHostScreenSaverEnabled());
    EnableHostScreenSaver();
    EXPECT_TRUE(IsHostScreenSaverEnabled());
    if (!it_was_enabled)
    {
        DisableHostScreenSaver();
    }
}

TEST_F(HostWindowTest, DisplayModesCountFourByteFormatsAs32Bits)
{
    HOST_DISPLAY_MODE desktop_mode;
    ASSERT_TRUE(GetHostDesktopDisplayMode(desktop_mode));
    SDL_DisplayMode sdl_mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &sdl_mode), 0);
    EXPECT_EQ(desktop_mode.Width, sdl_mode.w);
    EXPECT_EQ(desktop_mode.Height, sdl_mode.h);
    // A format such as RGB888 has 24 colour bits stored in four bytes and counts as 32, while
    // RGB565, in two bytes, stays at 16.
    EXPECT_EQ(desktop_mode.BitsPerPixel,
              SDL_BYTESPERPIXEL(sdl_mode.format) == 4 ? 32 : int(SDL_BITSPERPIXEL(sdl_mode.format)));

    const std::int32_t mode_count = GetHostDisplayModeCount();
    ASSERT_GE(mode_count, 1);
    HOST_DISPLAY_MODE mode;
    // Valid indexes run from 0 to mode_count - 1; the index just past the end and a negative one
    // are both refused.
    EXPECT_TRUE(GetHostDisplayMode(mode_count - 1, mode));
    EXPECT_FALSE(GetHostDisplayMode(mode_count, mode));
    EXPECT_FALSE(GetHostDisplayMode(-1, mode));

    // A mode the display is not expected to list must be turned down without touching the window,
    // hence the check of the fullscreen flag.
    const HOST_DISPLAY_MODE missing_mode{12345, 17, 32, 60};
    EXPECT_EQ(ApplyHostDisplayMode(Window, missing_mode), HOST_DISPLAY_CHANGE_BAD_MODE);
    EXPECT_EQ(SDL_GetWindowFlags(GetHostSdlWindow(Window)) & SDL_WINDOW_FULLSCREEN, 0u);
    ASSERT_TRUE(GetHostDisplayMode(0, mode));
    const std::int32_t result = ApplyHostDisplayMode(Window, mode);
    // Whether a listed mode can really be set depends on the video driver, so both outcomes pass.
    // Restoring has to succeed after either and leave the window out of fullscreen.
    EXPECT_TRUE(result == HOST_DISPLAY_CHANGE_DONE || result == HOST_DISPLAY_CHANGE_FAILED);
    EXPECT_TRUE(RestoreHostDesktopMode(Window));
    EXPECT_EQ(SDL_GetWindowFlags(GetHostSdlWindow(Window)) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST(HostMessageBoxTest, WithoutDisplayTheMessageGoesToStandardError)
{
    UseOffscreenVideoForTests();
    // Capturing has to begin before the call, or the text would go to the real standard error.
    testing::internal::CaptureStderr();
    ShowHostMessageBox(nullptr, "ERROR", "Card selected in configuration file is not present.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: Card selected in configuration file is not present.\n");
    // Showing the message must not leave SDL's video initialized; the next test asserts the same
    // state first.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(HostWindowEventTest, WithoutWindowNothingIsWaitedFor)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    HOST_WINDOW_EVENT event;
    EXPECT_FALSE(PeekHostWindowEvent(event));
    // A wait with no window to produce events has to return false at once; if it blocked, the test
    // would hang here.
    EXPECT_FALSE(WaitHostWindowEvent(event));
    // Posting is refused as well, so nothing is kept for a window opened later.
    EXPECT_FALSE(PostHostPrivateEvent(1, 2));
}
} // namespace
