/*
 * Gives screen tests a common start and puts the global screen state back afterwards. SetUp stores
 * the current instance, window owner, settings, focus flags and parent renderer, then clears the
 * focus flags and the trace. TearDown restores them, calling ClearPause on the way because the
 * pause is ended by a window message and not by a saved value.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"

#include "HOST/WINDOW/host_window.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"

std::vector<std::string> ScreenTrace;

void GRAPHIC_SCREEN_TEST::SetUp()
{
    HadInstance = GRAPHIC_SCREEN::HasInstance();
    if (HadInstance)
        SavedInstance = &GRAPHIC_SCREEN::GetInstance();
    SavedWindowOwner = GRAPHIC_SCREEN::GetWindowOwner();
    SavedDeviceReady = GRAPHIC_SCREEN::IsDeviceReady();
    SavedRenderingSetting = GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused;
    SavedFocusLost = IsApplicationFocusLost();
    SavedFocusRegained = IsApplicationFocusRegained();
    SetApplicationFocusLost(false);
    SetApplicationFocusRegained(false);
    SavedRenderer = GRAPHIC_PARENT_RENDERER::GetInstance();
    ScreenTrace.clear();
}

void GRAPHIC_SCREEN_TEST::TearDown()
{
    // A device configured by the test made the debug renderer.
    GRAPHIC_PARENT_RENDERER::SetInstance(SavedRenderer.Get());
    SavedRenderer.Reset();
    ClearPause();
    GRAPHIC_SCREEN::SetInstance(HadInstance ? SavedInstance.Get() : nullptr);
    SavedInstance.Reset();
    GRAPHIC_SCREEN::SetWindowOwner(SavedWindowOwner);
    GRAPHIC_SCREEN::SetDeviceReady(SavedDeviceReady);
    GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused = SavedRenderingSetting;
    SetApplicationFocusRegained(SavedFocusRegained);
    SetApplicationFocusLost(SavedFocusLost);
    ScreenTrace.clear();
}

HOST_WINDOW_EVENT GRAPHIC_SCREEN_TEST::MakeEvent(HOST_WINDOW_EVENT_KIND kind)
{
    HOST_WINDOW_EVENT event;
    event.Kind = kind;
    return event;
}

void GRAPHIC_SCREEN_TEST::ClearPause()
{
    // A message without an owner leaves the pause alone, so a temporary screen owns the window
    // while the activation, WParam 1, goes through. The old owner returns before that local screen
    // is destroyed, or the global would point at a dead object.
    GRAPHIC_SCREEN *owner = GRAPHIC_SCREEN::GetWindowOwner();
    TEST_TRACING_SCREEN screen;
    GRAPHIC_SCREEN::SetWindowOwner(&screen);
    GRAPHIC_WINDOW_PROCEDURE::MESSAGE message;
    message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_Activate;
    message.WParam = 1;
    screen.HandleWindowMessage(message);
    GRAPHIC_SCREEN::SetWindowOwner(owner);
}
