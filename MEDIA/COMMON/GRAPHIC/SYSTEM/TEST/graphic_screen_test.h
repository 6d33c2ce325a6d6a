#pragma once

#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection_1_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the screen tests saw happen, in order.
extern std::vector<std::string> ScreenTrace;

// A screen whose frame, resize and window loss only leave their trace.
class TEST_TRACING_SCREEN : public GRAPHIC_SCREEN
{
public:
    void Frame() override
    {
        ScreenTrace.push_back(std::string("frame lost=") + (IsApplicationFocusLost() ? "1" : "0") +
                              " regained=" + (IsApplicationFocusRegained() ? "1" : "0"));
    }
    // Keeps the size once the device is ready, as the screen does, without a device to reset.
    void Resize(INT32 width, INT32 height) override
    {
        if (IsDeviceReady())
        {
            Width = width;
            Height = height;
        }
        ScreenTrace.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void OnWindowDestroyed() override { ScreenTrace.push_back("destroyed"); }
    void SetItIsFullScreen(bool it_is_full_screen) { ItIsFullScreen = it_is_full_screen; }
};

// A connection that leaves a trace of its name.
class TEST_TRACING_CONNECTION : public CALLABLE_VOID_METHOD_TABLE_CONNECTION
{
public:
    explicit TEST_TRACING_CONNECTION(const char *name) : Name(name) {}
    void Call() override { ScreenTrace.push_back(Name); }
    std::string Name;
};

// A connection that leaves a trace of each text it receives.
class TEST_TRACING_TEXT_CONNECTION : public CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>
{
public:
    void Call(PRIMITIVE_TEXT &text) override
    {
        ScreenTrace.push_back(std::string("file ") + text.GetCharacters());
    }
};

// Puts the screen's process-wide state aside and back: the singleton, the window owner, the
// device-ready, paused and cursor flags, the focus flags, the pause setting, the debug renderer
// and the trace.
class GRAPHIC_SCREEN_TEST : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A host event of the kind.
    static HOST_WINDOW_EVENT MakeEvent(HOST_WINDOW_EVENT_KIND kind);
    // Clears the pause through a regained focus.
    static void ClearPause();

private:
    COUNTED_REF_TO_<GRAPHIC_SCREEN> SavedInstance;
    COUNTED_REF_TO_<GRAPHIC_PARENT_RENDERER> SavedRenderer;
    bool HadInstance = false;
    GRAPHIC_SCREEN *SavedWindowOwner = nullptr;
    bool SavedDeviceReady = false;
    bool SavedRenderingSetting = true;
    bool SavedFocusLost = false;
    bool SavedFocusRegained = false;
};
