/*
 * Keeps the window handle and the two focus flags in file-local variables, reached only through
 * these setters and getters.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"

namespace
{
void *ApplicationWindowHandle = nullptr;
bool ApplicationFocusIsLost = false;
bool ApplicationFocusIsRegained = false;
} // namespace

void SetApplicationWindowHandle(void *window_handle)
{
    ApplicationWindowHandle = window_handle;
}

void *GetApplicationWindowHandle()
{
    return ApplicationWindowHandle;
}

void SetApplicationFocusLost(bool it_is_lost)
{
    ApplicationFocusIsLost = it_is_lost;
}

bool IsApplicationFocusLost()
{
    return ApplicationFocusIsLost;
}

void SetApplicationFocusRegained(bool it_is_regained)
{
    // Cleared whatever the argument is, so a call with false leaves both flags false.
    ApplicationFocusIsLost = false;
    ApplicationFocusIsRegained = it_is_regained;
}

bool IsApplicationFocusRegained()
{
    return ApplicationFocusIsRegained;
}
