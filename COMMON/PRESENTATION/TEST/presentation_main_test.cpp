#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
INT32 PositionOf(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == name)
            return index;
    return -1;
}

HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    return new HOST_RECORDING_DEVICE(presentation);
}

// The message loop's source: the quit message at once.
bool PeekQuit(HOST_WINDOW_EVENT &event)
{
    event = HOST_WINDOW_EVENT();
    event.Kind = HOST_WINDOW_EVENT_QUIT;
    return true;
}
bool WaitForNothing(HOST_WINDOW_EVENT &)
{
    return false;
}

// Runs the program and checks what it leaves; exits with 0 when all holds. Its screen draws
// nothing and its message loop ends at once.
void RunProgramAndExit()
{
    GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice);
    GRAPHIC_SCREEN::SetMessageSource({&PeekQuit, &WaitForNothing, &GRAPHIC_SCREEN::IsWindowDrawable});
    const bool it_returns_zero = RunInCopyOfRunFolder(&RunGameProgram) == 0;
    // MEMORY comes from the kernel library, GAME from the game's.
    const bool it_has_both_libraries = PositionOf("MEMORY") >= 0 && PositionOf("GAME") >= 0;
    // The shared empty blocks are made again on use.
    const bool it_remakes_empty_blocks = GetEmptyObjectBlock() == ::operator new(0);
    if (!it_returns_zero || !it_has_both_libraries || !it_remakes_empty_blocks)
        std::fprintf(stderr, "returns zero %d, both libraries %d, empty blocks remade %d\n", it_returns_zero,
                     it_has_both_libraries, it_remakes_empty_blocks);
    std::exit(it_returns_zero && it_has_both_libraries && it_remakes_empty_blocks ? 0 : 1);
}
} // namespace

// The program shuts every module down, the name table among them, so it runs in a child
// process and the other tests of this program keep their tables.
TEST(RunProgram, RunsTheRegistrationsOfEveryLibraryAndReturnsZero)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunProgramAndExit(), testing::ExitedWithCode(0), "");
}

namespace
{
INT32 PresentedFrameCount = 0;
// The pixels of the fourth frame below its top rows (where the frame-rate text may stand) that
// are not the clear colour: the main menu's.
INT32 ScenePixelCount = -1;

// Counts the frames about to be presented, reads the fourth one's pixels and raises the
// terminate signal.
void CountFrameAndTerminate()
{
    if (++PresentedFrameCount == 4)
    {
        ScenePixelCount = CountScenePixels();
        std::raise(SIGTERM);
    }
}

// Runs the program on the GL device and the host's events, in the run folder; exits with 0
// when the terminate signal ended it after three presented frames and the fourth showed the
// main menu.
void RunProgramUntilTerminated()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &CountFrameAndTerminate;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const bool it_returns_zero = RunInCopyOfRunFolder(&RunGameProgram) == 0;
    std::fprintf(stderr, "%d frames, %d scene pixels\n", PresentedFrameCount, ScenePixelCount);
    std::exit(it_returns_zero && PresentedFrameCount >= 4 && ScenePixelCount > 500 ? 0 : 1);
}
} // namespace

// The game opens its window and draws its main menu from the run folder until the terminate
// signal, which ends it as a success.
TEST(RunProgram, DrawsTheMainMenuUntilTheTerminateSignalEndsIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunProgramUntilTerminated(), testing::ExitedWithCode(0), "");
}
