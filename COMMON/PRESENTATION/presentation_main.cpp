#include "COMMON/PRESENTATION/presentation_main.h"

#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_mat_scene.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "COMMON/PRESENTATION/presentation_console.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

#include <cstdio>

namespace
{
void InitializeGame()
{
}

// The start-up reports a failure that no caller handled; the player sees it on the console.
void ReportPendingError(const char *stage)
{
    if (!IsErrorPending())
        return;
    const PRIMITIVE_ERROR *error = GetPendingError();
    std::fprintf(stderr, "diza: %s: %s (%s:%d)\n", stage, error->GetMessage(),
                 error->GetSourceFilePath() != nullptr ? error->GetSourceFilePath() : "?",
                 error->GetSourceLine());
    ClearPendingError();
}
} // namespace

REGISTER_MODULE_INIT(InitializeGame, "GAME", "QOR_WORLD", "");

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

INT32 GameMain(INT32, char **)
{
    // The run folder mounted and the window's settings read as the game does, then the game's
    // application with the mat scene in its level, until the window closes or a quit message
    // arrives.
    MountGameArchives();
    // Without its data the game cannot run: the mount's error names the file.
    if (IsErrorPending())
    {
        std::fprintf(stderr, "diza: the game's data cannot be read: %s\n", GetPendingError()->GetMessage());
        ClearPendingError();
        return 1;
    }
    ReportSoundOff("diza");
    const PRIMITIVE_TEXT configuration_path("game_configuration.txt");
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(configuration_path))
        SCRIPT_CONFIGURATION::GetInstance()->ReadFile(configuration_path);
    ReportPendingError("configuration");

    VIRTUAL_APPLICATION *former_application = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    if (former_application != nullptr)
        former_application->Release();
    // The application takes the empty singleton's place, holding its reference there until the
    // world's shutdown lets it go.
    GAME_APPLICATION *application = new GAME_APPLICATION;
    application->Initialize();
    GAME_APPLICATION::SetInstance(application);
    ReportPendingError("application");
    {
        GAME_MAT_SCENE scene;
        scene.Load(application->GetLevel());
        ReportPendingError("scene");
        application->Run();
    }
    GAME_APPLICATION::SetInstance(nullptr);
    return 0;
}
