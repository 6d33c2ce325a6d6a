#include "COMMON/PRESENTATION/presentation_main.h"

#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/presentation_console.h"
#include "COMMON/PRESENTATION/presentation_installed_file_table.h"
#include "HOST/FILE/host_path.h"
#include "HOST/WINDOW/host_message_box.h"
#include "KERNEL/COMMON/DEBUG/debug_crash_handler.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PLATFORM/platform_probe_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

// Written in the Western code page as three lines of 42 characters; shown here in UTF-8.
const char *const MINIMUM_CONFIGURATION_CAPTION = "Configuration minimale";
const char *const MINIMUM_CONFIGURATION_TEXT = "- Processeur \xC3\xA0 1GHz                       \n"
                                               "- 256Mo de m\xC3\xA9moire vive                   \n"
                                               "- 64Mo de m\xC3\xA9moire vive libre              \n";
const char *const REINSTALL_TEXT = "Please reinstall the game to solve this problem.\n";

namespace
{
// The caption of a box that names none.
constexpr const char *DEFAULT_CAPTION = "Error";
// The game's save folder, which the host maps onto the player's data folder.
constexpr const char *SAVE_FOLDER_PATH = "COMMON\\PROFILES";
// What the game writes besides its saves, beside them.
constexpr const char *RECORDING_FILE_PATH = ".\\COMMON\\PROFILES\\recording.rec";
constexpr const char *SNAPSHOT_FILE_PATH = ".\\COMMON\\PROFILES\\snapshot.jpg";
constexpr const char *SNAPSHOT_FILE_PATH_KEY = "REPLAYING\\snapshot_file_path";
constexpr const char *CRASH_REPORT_FOLDER_PATH = ".\\COMMON\\PROFILES\\";

// Stops the game on a damaged archive as on a missing file: a box naming the archive as the
// player finds it and the entry (or the table), the box that asks for a new install, then the
// end of the process with 1. Nothing is written on the way; a save being written is replaced
// only once whole.
void StopOnDamagedArchive(const char *archive_path, const char *entry_path, const char *)
{
    // A second damage found by another thread meanwhile waits for the end.
    static std::mutex mutex;
    mutex.lock();
    const std::string text = std::string("Error detected: Damaged file: ") + GetHostPosixPath(archive_path) +
                             " (" + (entry_path[0] != 0 ? entry_path : "table") + ").\n";
    ShowHostMessageBox(nullptr, DEFAULT_CAPTION, text.c_str());
    ShowHostMessageBox(nullptr, DEFAULT_CAPTION, REINSTALL_TEXT);
    std::fflush(nullptr);
    std::_Exit(1);
}

// While the game runs: the save folder lies in the player's data folder, with what the game
// writes besides; a damaged archive stops the game. Put back as they were when it ends.
class PLAYER_FOLDERS
{
public:
    PLAYER_FOLDERS()
        : FormerDamageHandler(SetArchiveDamageHandler(&StopOnDamagedArchive)),
          FormerRecordingFilePath(GRAPHIC_SCREEN::RecordingFilePath)
    {
        const std::string data_folder = GetHostUserDataFolder("diza");
        if (data_folder.empty())
            return;
        MapHostFolder(SAVE_FOLDER_PATH, data_folder.c_str());
        GRAPHIC_SCREEN::RecordingFilePath = RECORDING_FILE_PATH;
        SetCrashReportFolder(CRASH_REPORT_FOLDER_PATH);
        // Unless the configuration names another snapshot path.
        SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
        if (configuration != nullptr && !configuration->HasValue(PRIMITIVE_TEXT(SNAPSHOT_FILE_PATH_KEY)))
            configuration->SetValue(PRIMITIVE_TEXT(SNAPSHOT_FILE_PATH_KEY),
                                    SCRIPT_EXPRESSION_VALUE(SNAPSHOT_FILE_PATH));
    }
    ~PLAYER_FOLDERS()
    {
        SetCrashReportFolder(nullptr);
        GRAPHIC_SCREEN::RecordingFilePath = FormerRecordingFilePath;
        MapHostFolder(SAVE_FOLDER_PATH, nullptr);
        SetArchiveDamageHandler(FormerDamageHandler);
    }
    PLAYER_FOLDERS(const PLAYER_FOLDERS &) = delete;
    PLAYER_FOLDERS &operator=(const PLAYER_FOLDERS &) = delete;

private:
    PERSISTENT_ARCHIVE_DAMAGE_HANDLER FormerDamageHandler;
    PRIMITIVE_TEXT FormerRecordingFilePath;
};

void InitializeGame()
{
}

// The game's last screen goes with the modules.
void ShutdownGame()
{
    DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
}

// The start-up reports a failure that no caller handled; the player sees it on the console.
void ReportPendingError(const char *stage)
{
    if (!IsErrorPending())
        return;
    const PRIMITIVE_ERROR *error = GetPendingError();
    std::fprintf(stderr, "diza: %s: %s (%s:%d)\n", stage, GetPlayerText(error->GetMessage()).c_str(),
                 error->GetSourceFilePath() != nullptr ? error->GetSourceFilePath() : "?",
                 error->GetSourceLine());
    ClearPendingError();
}

// Seeds the global generator with the second of the UTC day.
void SeedRandomGenerator()
{
    PRIMITIVE_DATE date;
    PRIMITIVE_TIME time_of_day;
    GetSystemDateAndTime(date, time_of_day);
    SetRandomSeed(GetTimeOfDaySeed(time_of_day));
}

// The arguments after the program's name, when there are any.
void StoreArguments(INT32 argument_count, char **argument_table)
{
    if (argument_count - 1 < 1)
        return;
    SCRIPT_CONFIGURATION::GetInstance()->SetCommandLineVariables(argument_table + 1, argument_count - 1);
}
} // namespace

REGISTER_MODULE_INIT(InitializeGame, "GAME", "QOR_WORLD", "");
REGISTER_MODULE_SHUTDOWN(ShutdownGame, "GAME", "", "");

bool MeetsMinimumConfiguration(UINT32 processor_frequency, UINT32 total_memory_byte_count,
                               UINT32 available_memory_byte_count)
{
    return processor_frequency >= MINIMUM_PROCESSOR_FREQUENCY &&
           total_memory_byte_count >= MINIMUM_TOTAL_MEMORY_BYTE_COUNT &&
           available_memory_byte_count >= MINIMUM_AVAILABLE_MEMORY_BYTE_COUNT;
}

bool CheckMinimumConfiguration()
{
    return MeetsMinimumConfiguration(GetProcessorFrequency(), GetTotalPhysicalMemory(),
                                     GetAvailablePhysicalMemory());
}

bool CheckInstalledFiles()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (const char *path : INSTALLED_FILE_PATH_TABLE)
    {
        if (system.HasInputFile(PRIMITIVE_TEXT(path)))
            continue;
        // Named as the player finds it: "PC/diza.pak".
        const std::string text =
            std::string("Error detected: Missing file: ") + GetHostPosixPath(path) + ".\n";
        ShowHostMessageBox(nullptr, DEFAULT_CAPTION, text.c_str());
        return false;
    }
    return true;
}

INT32 GetTimeOfDaySeed(const PRIMITIVE_TIME &time_of_day)
{
    return INT32(time_of_day.GetSecondCount());
}

INT32 RunProgram(INT32 argument_count, char **argument_table)
{
    const DIAGNOSTIC_HOOK former_hook = ShowReportedErrors("diza");
    InitializeModules();
    ReportPendingError("start-up");
    const INT32 result = GameMain(argument_count, argument_table);
    ReportPendingError("game");
    ShutdownModules();
    ReportPendingError("shutdown");
    SetDiagnosticHook(former_hook);
    return result;
}

INT32 GameMain(INT32 argument_count, char **argument_table)
{
    const PLAYER_FOLDERS player_folders;
    SeedRandomGenerator();
    StoreArguments(argument_count, argument_table);
    if (!CheckMinimumConfiguration())
        ShowHostMessageBox(nullptr, MINIMUM_CONFIGURATION_CAPTION, MINIMUM_CONFIGURATION_TEXT);
    if (!CheckInstalledFiles())
    {
        ShowHostMessageBox(nullptr, DEFAULT_CAPTION, REINSTALL_TEXT);
        // A broken install is a failure, told to whoever started the game.
        std::exit(1);
    }
    ReportPendingError("start-up checks");

    VIRTUAL_APPLICATION *former_application = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    if (former_application != nullptr)
        former_application->Release();
    // The application becomes the singleton as it is made, its reference held there until the
    // world's shutdown lets it go; its construction loads the whole game.
    GAME_APPLICATION *application = new GAME_APPLICATION(true);
    if (!application->HasLoadedTheGame())
    {
        // Without its data the game cannot run: the mount's error names the file.
        std::fprintf(stderr, "diza: the game's data cannot be read: %s\n",
                     GetPlayerText(IsErrorPending() ? GetPendingError()->GetMessage() : "?").c_str());
        ClearPendingError();
        GAME_APPLICATION::SetInstance(nullptr);
        return 1;
    }
    ReportSoundOff("diza");
    application->Run();
    ReportPendingError("game");
    GAME_APPLICATION::SetInstance(nullptr);
    return 0;
}
