#pragma once

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A window with a GL device on it, and the test thread holding the device lock.
class HostDeviceTest : public testing::Test
{
protected:
    static constexpr std::int32_t WIDTH = 64;
    static constexpr std::int32_t HEIGHT = 48;

    void SetUp() override
    {
        UseOffscreenVideoForTests();
        Window = CreateHostWindow("device test", "DizaTest", WIDTH, HEIGHT);
        ASSERT_NE(Window, nullptr) << GetHostWindowErrorText();
        std::string error_text;
        Device = CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text);
        ASSERT_NE(Device, nullptr) << error_text;
        KeepGlDriverLoaded();
        Device->Enter();
    }

    void TearDown() override
    {
        if (Device != nullptr)
        {
            Device->Leave();
        }
        delete Device;
        DestroyHostWindow(Window);
    }

    // The back buffer's pixels, B, G, R, A, bottom row first.
    std::vector<std::uint8_t> ReadBack()
    {
        std::int32_t width = 0, height = 0;
        Device->GetBackBufferSize(width, height);
        std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0x5A);
        EXPECT_TRUE(Device->ReadBackBuffer(pixels.data(), pixels.size())) << Device->GetErrorText();
        return pixels;
    }

    // The pixel at a column and a row counted from the top, as 0xAARRGGBB.
    std::uint32_t GetPixel(const std::vector<std::uint8_t> &pixels, std::int32_t x, std::int32_t row_from_top)
    {
        std::int32_t width = 0, height = 0;
        Device->GetBackBufferSize(width, height);
        const std::uint8_t *pixel =
            &pixels[(std::size_t(height - 1 - row_from_top) * std::size_t(width) + x) * 4];
        return std::uint32_t(pixel[3]) << 24 | std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 |
               pixel[0];
    }

    HOST_WINDOW *Window = nullptr;
    HOST_DEVICE *Device = nullptr;
};
