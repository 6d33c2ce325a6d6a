#include "COMMON/PRESENTATION/presentation_main.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"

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
    InitializeModules();
    ReportPendingError("start-up");
    GameMain(argument_count, argument_table);
    ReportPendingError("game");
    ShutdownModules();
    ReportPendingError("shutdown");
    return 0;
}

INT32 GameMain(INT32, char **)
{
    // The world's application opens the screen and runs its message loop until the window
    // closes or a quit message arrives.
    VIRTUAL_APPLICATION *application = VIRTUAL_APPLICATION::GetInstance();
    if (application != nullptr)
        application->Run();
    return 0;
}
