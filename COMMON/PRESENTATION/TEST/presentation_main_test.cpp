#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Runs the program in a copy of the run folder, removed afterwards: loading a plain archive
// writes its flattened copy beside it, and the shared run folder must stay as the data tool made it.
int RunProgramInCopyOfRunFolder()
{
    const std::filesystem::path run_folder = std::filesystem::current_path();
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("diza_program_run_" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::remove_all(copy, error);
    std::filesystem::create_directories(copy, error);
    // The data tool's working folders and the tests' logs come and go while the tests run beside
    // this one: an entry gone before it is copied is not needed.
    // A folder whose files change meanwhile is copied again, a few times at most.
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(run_folder))
    {
        if (error || entry.path().filename().string().rfind("datatool_", 0) == 0)
            continue;
        for (INT32 attempt = 0; attempt < 3; ++attempt)
        {
            error.clear();
            std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  error);
            if (!error || !std::filesystem::exists(entry.path()))
            {
                error.clear();
                break;
            }
        }
        if (error)
            std::fprintf(stderr, "cannot copy %s: %s\n", entry.path().c_str(), error.message().c_str());
    }
    if (error)
        return 2;
    std::filesystem::current_path(copy);
    char program_name[] = "main.exe";
    char *argument_table[] = {program_name, nullptr};
    const int result = RunProgram(1, argument_table);
    std::filesystem::current_path(run_folder);
    std::filesystem::remove_all(copy, error);
    return result;
}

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
    const bool it_returns_zero = RunProgramInCopyOfRunFolder() == 0;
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
// are not the clear colour.
INT32 ScenePixelCount = -1;

// Counts the pixels of the back buffer below the top rows that differ from the clear colour.
INT32 CountScenePixels()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    std::int32_t width = 0, height = 0;
    device->GetBackBufferSize(width, height);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!device->ReadBackBuffer(pixels.data(), pixels.size()))
        return -1;
    const RASTER_RGBA_REAL_PIXEL &clear_color = GRAPHIC_SYSTEM::ClearColor;
    const auto to_byte = [](REAL32 value) { return std::uint8_t(std::lround(value * 255.0f)); };
    // Back-buffer bytes are blue, green, red, alpha.
    const std::uint8_t clear[3] = {to_byte(clear_color.Blue), to_byte(clear_color.Green),
                                   to_byte(clear_color.Red)};
    INT32 count = 0;
    for (std::size_t index = std::size_t(width) * 40 * 4; index + 3 < pixels.size(); index += 4)
        count += pixels[index] != clear[0] || pixels[index + 1] != clear[1] || pixels[index + 2] != clear[2]
                     ? 1
                     : 0;
    return count;
}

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
// scene's models.
void RunProgramUntilTerminated()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &CountFrameAndTerminate;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const bool it_returns_zero = RunProgramInCopyOfRunFolder() == 0;
    std::fprintf(stderr, "%d frames, %d scene pixels\n", PresentedFrameCount, ScenePixelCount);
    std::exit(it_returns_zero && PresentedFrameCount >= 4 && ScenePixelCount > 500 ? 0 : 1);
}
} // namespace

// The game opens its window and draws the mat scene from the run folder until the terminate
// signal, which ends it as a success.
TEST(RunProgram, DrawsTheMatSceneUntilTheTerminateSignalEndsIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunProgramUntilTerminated(), testing::ExitedWithCode(0), "");
}
