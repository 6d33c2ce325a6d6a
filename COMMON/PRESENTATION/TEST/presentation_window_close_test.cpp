// Closing the window as a player does, with its close button, ends both programs as a success:
// the device goes with the window while the scene, the models and the bout still hold its
// effects, shaders and textures, and everything they release afterwards is let go quietly.

#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_watch_bout.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The frame at which the window is closed: the scene and the models are drawn by then.
constexpr INT32 CLOSING_FRAME = 4;

INT32 PresentedFrameCount = 0;
std::string WindowTitle;
bool ItHasPushedTheClose = false;

// Notes the window's title and presses its close button at the closing frame.
void CloseWindowAtClosingFrame()
{
    if (++PresentedFrameCount != CLOSING_FRAME)
        return;
    HOST_WINDOW *window = static_cast<HOST_WINDOW *>(GetApplicationWindowHandle());
    WindowTitle = GetHostWindowTitle(window);
    ItHasPushedTheClose = PushHostCloseButtonEvents(window);
}

// Closes the program's window at the closing frame, on the GL device and the host's events.
void CloseTheWindowOnTheClosingFrame()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &CloseWindowAtClosingFrame;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

// Exits with 0 when the program returned 0 after the close, in the game's titled window.
[[noreturn]] void ExitWithTheClose(int result)
{
    std::fprintf(stderr, "result %d, %d frames, close pushed %d, title \"%s\"\n", result, PresentedFrameCount,
                 ItHasPushedTheClose, WindowTitle.c_str());
    std::exit(result == 0 && ItHasPushedTheClose && PresentedFrameCount == CLOSING_FRAME &&
                      WindowTitle == "VarekBrannocDiza"
                  ? 0
                  : 1);
}

void RunGameUntilTheWindowCloses()
{
    CloseTheWindowOnTheClosingFrame();
    ExitWithTheClose(RunInCopyOfRunFolder(&RunGameProgram));
}

void WatchBoutUntilTheWindowCloses()
{
    CloseTheWindowOnTheClosingFrame();
    ExitWithTheClose(RunInCopyOfRunFolder(
        []
        {
            char program_name[] = "diza_watch_bout";
            char *argument_table[] = {program_name, nullptr};
            return RunWatchBoutProgram(1, argument_table);
        }));
}
} // namespace

// The programs shut every module down, so each runs in a child process; a release of a device
// resource after the device went would end it with the address sanitizer's report.
TEST(WindowClose, TheCloseButtonEndsTheGameWithZero)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunGameUntilTheWindowCloses(), testing::ExitedWithCode(0), "");
}

TEST(WindowClose, TheCloseButtonEndsTheWatchedBoutWithZero)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(WatchBoutUntilTheWindowCloses(), testing::ExitedWithCode(0), "");
}
