/*
 * Checks the message loop of GRAPHIC_SCREEN and its handling of single host events. For the loop,
 * three scripted functions replace the peek, the wait and the drawable query, and ScreenTrace
 * collects their calls together with the frames and resizes of the tracing screen, so that one
 * list shows the whole order. The loop peeks until the queue is empty, then either draws a frame
 * or waits, and it ends on a quit or a failed wait. The last test hands events straight to
 * DispatchHostEvent and looks for the posted quit in the real host queue.
 */
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"

#include <deque>

namespace
{
// The scripted events: Peek takes from PeekScript (NONE stands for an empty queue), Wait from
// WaitScript, IsDrawable from DrawableScript (true once it is used up).
std::deque<HOST_WINDOW_EVENT> PeekScript;
std::deque<HOST_WINDOW_EVENT> WaitScript;
std::deque<bool> DrawableScript;

const char *GetKindName(HOST_WINDOW_EVENT_KIND kind)
{
    switch (kind)
    {
    case HOST_WINDOW_EVENT_NONE:
        return "none";
    case HOST_WINDOW_EVENT_QUIT:
        return "quit";
    case HOST_WINDOW_EVENT_FOCUS_LOST:
        return "focus-lost";
    case HOST_WINDOW_EVENT_FOCUS_GAINED:
        return "focus-gained";
    case HOST_WINDOW_EVENT_SIZE_CHANGED:
        return "size";
    case HOST_WINDOW_EVENT_PRIVATE:
        return "private";
    default:
        return "other";
    }
}

// Taking a NONE event returns false, as an empty queue does, but still uses up one script entry
// and leaves a trace. A script can thus place an empty queue between two events.
bool PeekScripted(HOST_WINDOW_EVENT &event)
{
    if (PeekScript.empty())
    {
        // A script that runs out ends the loop, so that a fault cannot hang the test.
        ScreenTrace.push_back("peek past the script");
        event.Kind = HOST_WINDOW_EVENT_QUIT;
        return true;
    }
    event = PeekScript.front();
    PeekScript.pop_front();
    ScreenTrace.push_back(std::string("peek ") + GetKindName(event.Kind));
    return event.Kind != HOST_WINDOW_EVENT_NONE;
}

bool WaitScripted(HOST_WINDOW_EVENT &event)
{
    if (WaitScript.empty())
    {
        ScreenTrace.push_back("wait past the script");
        // A failed wait ends the loop, so a script that is too short cannot hang the test here
        // either.
        return false;
    }
    event = WaitScript.front();
    WaitScript.pop_front();
    ScreenTrace.push_back(std::string("wait ") + GetKindName(event.Kind));
    return true;
}

bool IsScriptedDrawable(const HOST_WINDOW *)
{
    if (DrawableScript.empty())
        return true;
    // Each query uses up one answer, so the script also depends on when the loop asks; see the
    // first test.
    const bool it_is_drawable = DrawableScript.front();
    DrawableScript.pop_front();
    return it_is_drawable;
}

// Runs the loop of a tracing screen that owns the window on the scripts.
class GRAPHIC_SCREEN_MESSAGE_LOOP : public GRAPHIC_SCREEN_TEST
{
protected:
    // The base set-up comes first, since it puts the process-wide state aside before this one
    // changes it.
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        PeekScript.clear();
        WaitScript.clear();
        DrawableScript.clear();
        SavedSource = GRAPHIC_SCREEN::SetMessageSource({&PeekScripted, &WaitScripted, &IsScriptedDrawable});
        Screen = new TEST_TRACING_SCREEN;
        // Without an owner DispatchHostEvent handles nothing, and without a ready device the
        // tracing screen would not keep a new size.
        GRAPHIC_SCREEN::SetWindowOwner(Screen.Get());
        GRAPHIC_SCREEN::SetDeviceReady(true);
    }
    void TearDown() override
    {
        GRAPHIC_SCREEN::SetMessageSource(SavedSource);
        // The owner is a plain pointer, so it is cleared before the reference to the screen is
        // given up. The base restores the saved state last.
        GRAPHIC_SCREEN::SetWindowOwner(nullptr);
        Screen.Reset();
        GRAPHIC_SCREEN_TEST::TearDown();
    }

    static HOST_WINDOW_EVENT MakeSizeEvent(INT32 width, INT32 height)
    {
        HOST_WINDOW_EVENT event = MakeEvent(HOST_WINDOW_EVENT_SIZE_CHANGED);
        event.Width = width;
        event.Height = height;
        return event;
    }

    COUNTED_REF_TO_<TEST_TRACING_SCREEN> Screen;
    GRAPHIC_SCREEN_MESSAGE_SOURCE SavedSource = {};
};
} // namespace

TEST_F(GRAPHIC_SCREEN_MESSAGE_LOOP, HandlesOneEventPerPassAndDrawsOnlyWithAnEmptyQueue)
{
    HOST_WINDOW_EVENT network = MakeEvent(HOST_WINDOW_EVENT_PRIVATE);
    network.First = 5;
    network.Second = 7;
    COUNTED_REF_TO_<TEST_TRACING_CONNECTION> listener(new TEST_TRACING_CONNECTION("network"));
    Screen->NetworkEventTable.AddConnection(listener.Get());
    // The five NONE entries before the quit give, in order: a frame, a wait while paused, a frame,
    // a wait while not drawable, a frame. The NONE after the quit has to stay in the script.
    PeekScript = {MakeSizeEvent(640, 480),
                  MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_FOCUS_LOST),
                  MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_QUIT),
                  MakeEvent(HOST_WINDOW_EVENT_NONE)};
    WaitScript = {MakeEvent(HOST_WINDOW_EVENT_FOCUS_GAINED), network};
    // Four answers serve five empty queues, because a paused loop waits without asking whether the
    // window is drawable. The false therefore falls on the fourth empty queue, not the third.
    DrawableScript = {true, true, false, true};
    TEST_DIAGNOSTICS diagnostics;
    Screen->PumpMessages();

    const std::vector<std::string> expected = {
        "peek size", "resize 640x480", "peek none", "frame lost=0 regained=0",
        // A lost focus pauses: the loop waits, and what the wait takes is handled.
        "peek focus-lost", "peek none", "wait focus-gained", "peek none", "frame lost=0 regained=1",
        // Both focus flags are cleared after each frame; a window that cannot be drawn waits too.
        "peek none", "wait private", "network", "peek none", "frame lost=0 regained=0", "peek quit"};
    EXPECT_EQ(ScreenTrace, expected);
    EXPECT_EQ(PeekScript.size(), 1u) << "nothing is taken after the quit";
    // The two numbers are First and Second of the private event, logged when it reaches the
    // network listener.
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "Net Event 5, 7\n");
    EXPECT_FALSE(IsApplicationFocusLost());
    EXPECT_FALSE(IsApplicationFocusRegained());
}

TEST_F(GRAPHIC_SCREEN_MESSAGE_LOOP, EndsWhenTheWaitTakesTheQuitOrCannotWait)
{
    // The loss of focus still sets its flag, which the frame shows as lost=1, but it no longer
    // pauses the loop.
    GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused = false;
    PeekScript = {MakeEvent(HOST_WINDOW_EVENT_FOCUS_LOST), MakeEvent(HOST_WINDOW_EVENT_NONE),
                  MakeEvent(HOST_WINDOW_EVENT_NONE)};
    WaitScript = {MakeEvent(HOST_WINDOW_EVENT_QUIT)};
    // The first empty queue draws; the second finds the window not drawable and waits, which
    // brings the quit.
    DrawableScript = {true, false};
    Screen->PumpMessages();
    // Without the pause setting the lost focus keeps the frames going.
    const std::vector<std::string> expected = {"peek focus-lost", "peek none", "frame lost=1 regained=0",
                                               "peek none", "wait quit"};
    EXPECT_EQ(ScreenTrace, expected);
    EXPECT_FALSE(GRAPHIC_SCREEN::IsPaused());

    ScreenTrace.clear();
    PeekScript = {MakeEvent(HOST_WINDOW_EVENT_NONE)};
    // WaitScript is empty by now, so the wait fails and the loop returns without any quit event.
    DrawableScript = {false};
    Screen->PumpMessages();
    EXPECT_EQ(ScreenTrace, (std::vector<std::string>{"peek none", "wait past the script"}));
}

TEST_F(GRAPHIC_SCREEN_MESSAGE_LOOP, HostEventsReachTheWindowProcedure)
{
    COUNTED_REF_TO_<TEST_TRACING_TEXT_CONNECTION> files(new TEST_TRACING_TEXT_CONNECTION);
    Screen->DroppedFilesTable.AddConnection(files.Get());
    for (const char *path : {"/home/judoka/a.rec", "/tmp/b c.txt", "/x"})
    {
        HOST_WINDOW_EVENT event = MakeEvent(HOST_WINDOW_EVENT_FILE_DROPPED);
        event.FilePath = path;
        Screen->DispatchHostEvent(event);
    }
    // Leaves no entry in the trace expected below.
    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_MINIMIZED));
    Screen->DispatchHostEvent(MakeSizeEvent(1024, 768));
    GRAPHIC_SCREEN::SetDeviceReady(false);
    // Resize is still called and traced as 800x600; the tracing screen itself refuses the new
    // size, as the two checks show.
    Screen->DispatchHostEvent(MakeSizeEvent(800, 600));
    EXPECT_EQ(Screen->GetWidth(), 1024) << "no resize before the device is ready";
    EXPECT_EQ(Screen->GetHeight(), 768);

    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_FOCUS_LOST));
    // Pausing on a lost focus needs the pause setting, which is on by default.
    EXPECT_TRUE(GRAPHIC_SCREEN::IsPaused());
    EXPECT_TRUE(IsApplicationFocusLost());
    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_FOCUS_GAINED));
    EXPECT_FALSE(GRAPHIC_SCREEN::IsPaused());
    EXPECT_FALSE(IsApplicationFocusLost());
    EXPECT_TRUE(IsApplicationFocusRegained());

    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_CLOSE));
    const std::vector<std::string> expected = {"file /home/judoka/a.rec", "file /tmp/b c.txt", "file /x",
                                               "resize 1024x768",         "resize 800x600",    "destroyed"};
    EXPECT_EQ(ScreenTrace, expected);
    HOST_WINDOW_EVENT quit;
    // Taking this quit also empties the queue, which the last check of the test relies on.
    ASSERT_TRUE(PeekHostWindowEvent(quit)) << "closing the window posts the quit";
    EXPECT_EQ(quit.Kind, HOST_WINDOW_EVENT_QUIT);

    // Without an owner nothing is handled.
    GRAPHIC_SCREEN::SetWindowOwner(nullptr);
    ScreenTrace.clear();
    // With an owner this event would trace "destroyed" and post a quit, and the next one would
    // pause; none of that may happen now.
    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_CLOSE));
    Screen->DispatchHostEvent(MakeEvent(HOST_WINDOW_EVENT_FOCUS_LOST));
    EXPECT_TRUE(ScreenTrace.empty());
    EXPECT_FALSE(GRAPHIC_SCREEN::IsPaused());
    EXPECT_FALSE(PeekHostWindowEvent(quit));
}
