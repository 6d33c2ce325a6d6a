// The device's clear, present and read-back against the bare GL calls, on a 1024 x 768 back
// buffer of the offscreen driver.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_sdl_window.h"
#include "KERNEL/BENCH/bench_comparison.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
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

namespace
{
constexpr int TEXTURE_SIZE = 1024;

// The bytes of every level of a full chain of 1024 x 1024 in the format, level 0 first.
const std::vector<std::vector<unsigned char>> &GetLevels(std::uint32_t format)
{
    static std::vector<std::vector<unsigned char>> level_tables[2];
    std::vector<std::vector<unsigned char>> &levels = level_tables[format == HOST_FORMAT_DXT1 ? 1 : 0];
    if (levels.empty())
    {
        for (int size = TEXTURE_SIZE; size >= 1; size /= 2)
        {
            const std::size_t byte_count = format == HOST_FORMAT_DXT1
                                               ? std::size_t((size + 3) / 4) * ((size + 3) / 4) * 8
                                               : std::size_t(size) * size * 4;
            std::vector<unsigned char> bytes(byte_count);
            for (std::size_t index = 0; index < byte_count; ++index)
            {
                bytes[index] = static_cast<unsigned char>(index * 13 + byte_count);
            }
            levels.push_back(std::move(bytes));
        }
    }
    return levels;
}

void RunDeviceTexture(benchmark::State &state, std::uint32_t format)
{
    HOST_DEVICE *device = GetDevice().Device;
    const std::vector<std::vector<unsigned char>> &levels = GetLevels(format);
    for (auto _ : state)
    {
        HOST_TEXTURE_HANDLE texture = 0;
        device->CreateTexture(TEXTURE_SIZE, TEXTURE_SIZE, 0, HOST_USAGE_MANAGED, format, texture);
        for (std::int32_t level = 0; level < std::int32_t(levels.size()); ++level)
        {
            void *bytes = nullptr;
            std::uint32_t byte_count = 0;
            device->LockTextureLevel(texture, 0, level, bytes, byte_count);
            std::memcpy(bytes, levels[std::size_t(level)].data(), byte_count);
            device->UnlockTextureLevel(texture, 0, level);
        }
        glFinish();
        device->ReleaseTexture(texture);
    }
}

void RunBareTexture(benchmark::State &state, std::uint32_t format)
{
    GetDevice();
    const std::vector<std::vector<unsigned char>> &levels = GetLevels(format);
    for (auto _ : state)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
        int size = TEXTURE_SIZE;
        for (std::size_t level = 0; level<levels.size(); ++level, size = size> 1 ? size / 2 : 1)
        {
            if (format == HOST_FORMAT_DXT1)
            {
                glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, size,
                                       size, 0, GLsizei(levels[level].size()), levels[level].data());
            }
            else
            {
                glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, size, size, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             levels[level].data());
            }
        }
        glFinish();
        glDeleteTextures(1, &texture);
    }
}

void RunDeviceColorTexture(benchmark::State &state)
{
    RunDeviceTexture(state, HOST_FORMAT_A8R8G8B8);
}

void RunBareColorTexture(benchmark::State &state)
{
    RunBareTexture(state, HOST_FORMAT_A8R8G8B8);
}

void RunDeviceDxt1Texture(benchmark::State &state)
{
    RunDeviceTexture(state, HOST_FORMAT_DXT1);
}

void RunBareDxt1Texture(benchmark::State &state)
{
    RunBareTexture(state, HOST_FORMAT_DXT1);
}
} // namespace

BENCH_COMPARISON(DeviceColorTexture, "device texture 1024x1024 A8R8G8B8 chain", "glTexImage2D", 1.2,
                 RunDeviceColorTexture, RunBareColorTexture);
BENCH_COMPARISON(DeviceDxt1Texture, "device texture 1024x1024 DXT1 chain", "glCompressedTex", 1.2,
                 RunDeviceDxt1Texture, RunBareDxt1Texture);
