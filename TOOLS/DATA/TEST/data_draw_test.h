#pragma once

#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Generated data drawn on the GL device: the test writes a run folder (`WriteRunFolder`), which
// is mounted under its own logical directory with fresh shader and texture pools while the GL
// device is the graphic system's; everything is put back at the end.
class DataDrawTest : public HostDeviceTest
{
protected:
    static constexpr UINT32 BLACK = 0xFF000000;

    // A pixel's red, green and blue.
    struct RGB
    {
        INT32 Red, Green, Blue;
    };
    static RGB GetChannels(UINT32 pixel)
    {
        return {INT32((pixel >> 16) & 0xFF), INT32((pixel >> 8) & 0xFF), INT32(pixel & 0xFF)};
    }

    explicit DataDrawTest(const char *logical_directory) : LogicalDirectory(logical_directory) {}

    void SetUp() override
    {
        HostDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        GRAPHIC_SYSTEM::SetDevice(Device);
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        WriteRunFolder();
        SavedShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
        SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_SHADER_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_SHADER_POOL>(new GRAPHIC_SHADER_POOL()).Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL>(new GRAPHIC_TEXTURE_POOL()).Get());
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LogicalDirectory, Folder.GetPhysicalPath("run/"),
                                                             false, true, false, true, false);
        ASSERT_FALSE(IsErrorPending());
    }
    void TearDown() override
    {
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LogicalDirectory));
        GRAPHIC_SHADER_POOL::SetInstance(SavedShaderPool.Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        if (Device != nullptr)
        {
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }

    // Writes the files the test draws into the folder's "run/".
    virtual void WriteRunFolder() = 0;

    // Writes the generated files into the run folder.
    void WriteGeneratedFiles(const DATA_GENERATED_FILE_TABLE &files)
    {
        for (const auto &[name, bytes] : files)
            Folder.WriteFile("run/" + name, std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                                        size_t(bytes.GetItemCount())));
    }
    // Copies the project's effect file of the name into the run folder.
    void CopyProjectEffect(const std::string &name)
    {
        std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / "EFFECT" / name,
                             std::ios::binary);
        std::ostringstream text;
        text << source.rdbuf();
        Folder.WriteFile("run/" + name, text.str());
    }

    const char *LogicalDirectory;
    DATA_TEST_FOLDER Folder;
    TEST_DIAGNOSTICS Diagnostics;
    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> SavedShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
};
