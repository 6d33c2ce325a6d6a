/*
 * Gives the program tests a private place to run in and a few ways to steer and inspect the
 * running game. The run folder is copied or hard linked into a temporary folder named after the
 * process, which becomes the working folder and holds the data home while a test body runs; both
 * settings are put back afterwards. These settings and the service sleep function belong to the
 * whole process, so bodies cannot run side by side in one process. The remaining helpers start the
 * program, start a bout from a frame hook and count drawn pixels in the back buffer.
 */
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"

#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/THREAD/host_thread.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// RunInCopy appends the process number to this prefix, and RemoveLeftCopies reads it back from the
// folder name, so the two must keep the same form.
constexpr const char *RUN_FOLDER_COPY_PREFIX = "diza_program_run_";

// Removes the copies of the run folder that processes now ended left behind: a test process
// killed by a signal, or one that exits in its body, never removes its own.
void RemoveLeftCopies()
{
    std::error_code error;
    for (const std::filesystem::directory_entry &entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(RUN_FOLDER_COPY_PREFIX, 0) != 0)
            continue;
        const std::string pid_text = name.substr(std::char_traits<char>::length(RUN_FOLDER_COPY_PREFIX));
        // Only a name ending purely in digits is taken for a copy: diza_program_run_12x is left
        // alone. It also keeps std::stol from throwing on text that is no number.
        if (pid_text.empty() || pid_text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = pid_t(std::stol(pid_text));
        // Signal 0 delivers nothing and only asks whether the process exists. Any error other than
        // ESRCH, such as a process of another user, leaves the folder in place.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}
} // namespace

namespace
{
// RunInCopyOfRunFolder, the files copied, or linked when it_links_files.
int RunInCopy(const std::function<int()> &body, const std::function<void()> &prepare, bool it_links_files)
{
    RemoveLeftCopies();
    const std::filesystem::path run_folder = std::filesystem::current_path();
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / (RUN_FOLDER_COPY_PREFIX + std::to_string(::getpid()));
    std::error_code error;
    // RemoveLeftCopies spares a folder that bears this process's own number, since that process is
    // alive, so a leftover under a reused number has to go here.
    std::filesystem::remove_all(copy, error);
    std::filesystem::create_directories(copy, error);
    // The data tool's working folders, the other tests' scratch folders and the tests' logs come
    // and go while the tests run beside this one: an entry gone before it is copied is not needed.
    // A folder whose files change meanwhile is copied again, a few times at most.
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(run_folder))
    {
        const std::string name = entry.path().filename().string();
        // Once the folder could not be made or an entry has failed for good, the error stays set
        // and the remaining entries are skipped.
        if (error || name.rfind("datatool_", 0) == 0 || name.rfind("persistent_test_", 0) == 0)
            continue;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            error.clear();
            std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing |
                                      (it_links_files ? std::filesystem::copy_options::create_hard_links
                                                      : std::filesystem::copy_options::none),
                                  error);
            // An entry that has vanished counts as done. Its error must be cleared, or the test
            // after the loop would give up the whole run.
            if (!error || !std::filesystem::exists(entry.path()))
            {
                error.clear();
                break;
            }
        }
        if (error)
            std::fprintf(stderr, "cannot copy %s: %s\n", entry.path().c_str(), error.message().c_str());
    }
    // Neither the working folder nor the environment has been changed yet, so there is nothing to
    // put back.
    if (error)
        return 2;
    std::filesystem::current_path(copy);
    // The player's data folder lies in the copy too, so no play shares its saves.
    const char *former_data_home = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may not outlive the setenv below;
    // afterwards the pointer serves only to tell unset from set.
    const std::string kept_data_home = former_data_home != nullptr ? former_data_home : "";
    setenv("XDG_DATA_HOME", (copy / PROGRAM_DATA_HOME_FOLDER).c_str(), 1);
    // The working folder and XDG_DATA_HOME are already those of the copy, so relative paths in the
    // prepare step land there.
    if (prepare)
        prepare();
    const int result = body();
    if (former_data_home != nullptr)
        setenv("XDG_DATA_HOME", kept_data_home.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The process has to step out of the copy before the copy is deleted.
    std::filesystem::current_path(run_folder);
    // A test may have taken the right to write away from the copy.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    std::filesystem::remove_all(copy, error);
    return result;
}
} // namespace

int RunInCopyOfRunFolder(const std::function<int()> &body, const std::function<void()> &prepare)
{
    return RunInCopy(body, prepare, false);
}

int RunInLinkedCopyOfRunFolder(const std::function<int()> &body, const std::function<void()> &prepare)
{
    return RunInCopy(body, prepare, true);
}

// A hard link shares its bytes with the run folder's file, so writing in place would change both.
// The bytes go to a new file beside it, and the rename then puts that file under the old name,
// leaving the run folder's file untouched. A failure throws.
void UnlinkCopiedFile(const std::filesystem::path &path)
{
    const std::filesystem::path own_path = path.string() + ".own";
    std::filesystem::copy_file(path, own_path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(own_path, path);
}

namespace
{
// The requested duration is ignored: whatever the caller asks for, it sleeps one millisecond.
void SleepBriefly(UINT32)
{
    SleepHostThread(1);
}
} // namespace

void ShortenSplashPictures()
{
    SetServiceSleepFunction(&SleepBriefly);
}

int RunGameProgram()
{
    ShortenSplashPictures();
    // The arguments are writable characters, and the table ends with a null pointer as main's
    // does.
    char program_name[] = "main.exe";
    char *argument_table[] = {program_name, nullptr};
    return int(RunProgram(1, argument_table));
}

INT32 CountScenePixels()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return -1;
    std::int32_t width = 0, height = 0;
    device->GetBackBufferSize(width, height);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!device->ReadBackBuffer(pixels.data(), pixels.size()))
        return -1;
    const RASTER_RGBA_REAL_PIXEL &clear_color = GRAPHIC_SYSTEM::ClearColor;
    // Rounds to the nearest byte, so 0.5 becomes 128.
    const auto to_byte = [](REAL32 value) { return std::uint8_t(std::lround(value * 255.0f)); };
    // Back-buffer bytes are blue, green, red, alpha.
    const std::uint8_t clear[3] = {to_byte(clear_color.Blue), to_byte(clear_color.Green),
                                   to_byte(clear_color.Red)};
    INT32 count = 0;
    // Starts 40 whole rows down, at byte 102400 for a width of 640. A buffer of 40 rows or fewer
    // counts 0, and alpha is not compared.
    for (std::size_t index = std::size_t(width) * 40 * 4; index + 3 < pixels.size(); index += 4)
        count += pixels[index] != clear[0] || pixels[index + 1] != clear[1] || pixels[index + 2] != clear[2]
                     ? 1
                     : 0;
    return count;
}

void StartBoutFromFrameHook(const char *dojo_name, INT32 ai_level)
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr || application->GetMenuSequence() == nullptr)
        return;
    COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence(new GAME_QUICKPLAY_COMBAT_SEQUENCE);
    sequence->Configure(1, 0, PRIMITIVE_TEXT(dojo_name), 1, 2, PRIMITIVE_TIME(60.0f), ai_level);
    // The caller must hold the lock. The early return above comes before this line, so the lock is
    // held again on every normal way out.
    GRAPHIC_SYSTEM::LeaveDeviceLock();
    application->GetMenuSequence()->StartCombatSequence(sequence.Get());
    GRAPHIC_SYSTEM::EnterDeviceLock();
}
