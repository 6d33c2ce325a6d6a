// The device's clear, present and read-back against the bare GL calls, on a 1024 x 768 back
// buffer of the offscreen driver.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_sdl_window.h"
#include "KERNEL/BENCH/bench_comparison.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// One window and device for every benchmark, the device lock held by the benchmark thread.
struct BENCH_DEVICE
{
    HOST_WINDOW *Window = nullptr;
    HOST_DEVICE *Device = nullptr;
    std::vector<unsigned char> Pixels = std::vector<unsigned char>(std::size_t(WIDTH) * HEIGHT * 4);

    BENCH_DEVICE()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window = CreateHostWindow("bench", "DizaBench", WIDTH, HEIGHT);
        std::string error_text;
        Device = Window ? CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text) : nullptr;
        if (Device == nullptr)
        {
            std::abort();
        }
        Device->Enter();
    }
};

BENCH_DEVICE &GetDevice()
{
    static BENCH_DEVICE device;
    return device;
}

void RunDeviceClearAndPresent(benchmark::State &state)
{
    HOST_DEVICE *device = GetDevice().Device;
    std::uint32_t color = 0;
    for (auto _ : state)
    {
        device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, color++, 1.0f, 0);
        device->Present();
        glFinish();
    }
}

void RunBareClearAndSwap(benchmark::State &state)
{
    SDL_Window *window = GetHostSdlWindow(GetDevice().Window);
    std::uint32_t color = 0;
    for (auto _ : state)
    {
        glClearColor(float(color & 0xFF) / 255.0f, 0.0f, 0.0f, 0.0f);
        ++color;
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    }
}

void RunDeviceReadBack(benchmark::State &state)
{
    BENCH_DEVICE &device = GetDevice();
    for (auto _ : state)
    {
        device.Device->ReadBackBuffer(device.Pixels.data(), device.Pixels.size());
        benchmark::DoNotOptimize(device.Pixels.data());
    }
}

void RunBareReadPixels(benchmark::State &state)
{
    BENCH_DEVICE &device = GetDevice();
    for (auto _ : state)
    {
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_BGRA, GL_UNSIGNED_BYTE, device.Pixels.data());
        benchmark::DoNotOptimize(device.Pixels.data());
    }
}
} // namespace

BENCH_COMPARISON(DeviceClearPresent, "device Clear + Present 1024x768", "glClear+swap", 1.1,
                 RunDeviceClearAndPresent, RunBareClearAndSwap);
BENCH_COMPARISON(DeviceReadBack, "device read-back 1024x768", "glReadPixels", 1.1, RunDeviceReadBack,
                 RunBareReadPixels);
