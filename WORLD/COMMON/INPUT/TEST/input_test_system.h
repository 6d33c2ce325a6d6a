#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

// An input system over a scripted device layer, initialised for a window; the application
// window handle and the focus flags are put back as the test found them.
class InputSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FormerWindowHandle = GetApplicationWindowHandle();
        FocusWasLost = IsApplicationFocusLost();
        FocusWasRegained = IsApplicationFocusRegained();
        SetApplicationFocusRegained(false);
        AttachControllers();
        System = new INPUT_SYSTEM;
        ASSERT_EQ(System->Initialize(GetTestWindow()), HOST_INPUT_OK);
    }
    void TearDown() override
    {
        System.Reset();
        SetApplicationWindowHandle(FormerWindowHandle);
        SetApplicationFocusRegained(FocusWasRegained);
        SetApplicationFocusLost(FocusWasLost);
    }

    // Attaches the controllers the system binds; none by default.
    virtual void AttachControllers() {}

    // A window handle the scripted layer never reaches through.
    static void *GetTestWindow() { return reinterpret_cast<void *>(std::uintptr_t(0x1000)); }

    // Runs one input update of a 1/50 s step.
    void Update() { System->Update(PRIMITIVE_TIME(0.02f)); }
    // The key's button value after reading it.
    REAL32 ReadKey(INT32 key_code) { return System->GetKeyboardButton(key_code)->Value; }

    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<INPUT_SYSTEM> System;
    void *FormerWindowHandle = nullptr;
    bool FocusWasLost = false;
    bool FocusWasRegained = false;
};
