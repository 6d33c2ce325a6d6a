#pragma once

#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <string>

// The module entry of the name; null when none.
inline const MODULE_ENTRY *FindGraphicModuleEntry(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == name)
            return &GetModuleEntry(index);
    return nullptr;
}

// Runs the shader library's build entry, the screen's hooks left as they were; answers the
// hooks it filled.
inline GRAPHIC_DEVICE_HOOKS RunGraphicShaderBuildEntry()
{
    const MODULE_ENTRY *entry = FindGraphicModuleEntry("BUILD_GRAPHIC_SHADERS");
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr)
        return GRAPHIC_DEVICE_HOOKS();
    const GRAPHIC_DEVICE_HOOKS saved_hooks = GRAPHIC_SCREEN::SetDeviceHooks(GRAPHIC_DEVICE_HOOKS());
    entry->RunInitFunction();
    return GRAPHIC_SCREEN::SetDeviceHooks(saved_hooks);
}
