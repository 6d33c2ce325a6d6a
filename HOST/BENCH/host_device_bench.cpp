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
    // The read-back target, 1024 x 768 x 4 = 3,145,728 bytes, allocated once so that the timed
    // loops do not pay for it.
    std::vector<unsigned char> Pixels = std::vector<unsigned char>(std::size_t(WIDTH) * HEIGHT * 4);

    BENCH_DEVICE()
    {
        // The final 0 keeps a driver already named in the environment. The variable is set before
        // the window is made so that SDL can still take it into account.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window = CreateHostWindow("bench", "DizaBench", WIDTH, HEIGHT);
        std::string error_text;
        Device = Window ? CreateHostGlDevice(Window, HOST_PRESENTATION(), error_text) : nullptr;
        // A missing window also ends here, since Device is then null. Aborting spares the callers
        // of GetDevice a null test.
        if (Device == nullptr)
        {
            std::abort();
        }
        // Entered once and kept, because the bare GL calls below need this context current on the
        // benchmark thread.
        Device->Enter();
    }
};

// Makes the window and device on the first call and returns the same ones afterwards. The
// benchmarks call it ahead of their loops, which keeps the start-up out of the timing.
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
        // Both sides wait inside the loop, so each is charged for the finished frame and not just
        // for queuing it.
        glFinish();
    }
}

// The bare side of the clear and present pair. It swaps the same window as the device does, so the
// two differ in the calls made and not in the surface.
void RunBareClearAndSwap(benchmark::State &state)
{
    SDL_Window *window = GetHostSdlWindow(GetDevice().Window);
    std::uint32_t color = 0;
    for (auto _ : state)
    {
        // The low byte of the counter becomes red, so the shade repeats after 256 frames: 300
        // gives 44 / 255.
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
        // Makes the compiler treat the pixels as used, so the work cannot be dropped as having no
        // effect.
        benchmark::DoNotOptimize(device.Pixels.data());
    }
}

void RunBareReadPixels(benchmark::State &state)
{
    BENCH_DEVICE &device = GetDevice();
    for (auto _ : state)
    {
        // No glFinish is needed: reading into client memory returns after the pixels have arrived.
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_BGRA, GL_UNSIGNED_BYTE, device.Pixels.data());
        benchmark::DoNotOptimize(device.Pixels.data());
    }
}
} // namespace

// The two functions of a pair have to do the same work per iteration; a step added to one side
// belongs in the other too.
BENCH_COMPARISON(DeviceClearPresent, "device Clear + Present 1024x768", "glClear+swap", 1.1,
                 RunDeviceClearAndPresent, RunBareClearAndSwap);
BENCH_COMPARISON(DeviceReadBack, "device read-back 1024x768", "glReadPixels", 1.1, RunDeviceReadBack,
                 RunBareReadPixels);

namespace
{
// Halving from 1024 down to 1 gives 11 levels, numbered 0 to 10.
constexpr int TEXTURE_SIZE = 1024;

// The bytes of every level of a full chain of 1024 x 1024 in the format, level 0 first.
const std::vector<std::vector<unsigned char>> &GetLevels(std::uint32_t format)
{
    // Slot 1 holds the DXT1 chain and slot 0 the one for other formats. Each is filled on its
    // first request and then kept, so both sides of a pair upload the same bytes.
    static std::vector<std::vector<unsigned char>> level_tables[2];
    std::vector<std::vector<unsigned char>> &levels = level_tables[format == HOST_FORMAT_DXT1 ? 1 : 0];
    if (levels.empty())
    {
        for (int size = TEXTURE_SIZE; size >= 1; size /= 2)
        {
            // DXT1 rounds up to whole 4 x 4 blocks of 8 bytes: level 0 takes 256 x 256 x 8 =
            // 524,288 bytes and the 1 x 1 level still takes 8. At 4 bytes a texel they take
            // 4,194,304 and 4.
            const std::size_t byte_count = format == HOST_FORMAT_DXT1
                                               ? std::size_t((size + 3) / 4) * ((size + 3) / 4) * 8
                                               : std::size_t(size) * size * 4;
            std::vector<unsigned char> bytes(byte_count);
            for (std::size_t index = 0; index < byte_count; ++index)
            {
                // A repeatable pattern, cut to a byte; a level of 8 bytes starts 8, 21, 34.
                bytes[index] = static_cast<unsigned char>(index * 13 + byte_count);
            }
            levels.push_back(std::move(bytes));
        }
    }
    return levels;
}

// Times a texture's whole life: creation, a lock, copy and unlock per level, the wait and the
// release. The format selects both the device's texture and the source chain.
void RunDeviceTexture(benchmark::State &state, std::uint32_t format)
{
    HOST_DEVICE *device = GetDevice().Device;
    const std::vector<std::vector<unsigned char>> &levels = GetLevels(format);
    for (auto _ : state)
    {
        HOST_TEXTURE_HANDLE texture = 0;
        // The loop below locks all 11 levels, so the level argument 0 has to give the full chain.
        device->CreateTexture(TEXTURE_SIZE, TEXTURE_SIZE, 0, HOST_USAGE_MANAGED, format, texture);
        for (std::int32_t level = 0; level < std::int32_t(levels.size()); ++level)
        {
            void *bytes = nullptr;
            std::uint32_t byte_count = 0;
            device->LockTextureLevel(texture, 0, level, bytes, byte_count);
            // The length comes from the lock, so GetLevels must build its levels to the sizes the
            // device reports.
            std::memcpy(bytes, levels[std::size_t(level)].data(), byte_count);
            device->UnlockTextureLevel(texture, 0, level);
        }
        glFinish();
        device->ReleaseTexture(texture);
    }
}

// The bare loader fills the memory it uploads from, level by level, as the device's caller fills
// each lock buffer: both sides write every level once and hand it to the GL once.
void RunBareTexture(benchmark::State &state, std::uint32_t format)
{
    // Called for its effect alone: it makes the GL context if this benchmark is the first to run.
    GetDevice();
    const std::vector<std::vector<unsigned char>> &levels = GetLevels(format);
    // Sized for level 0, the largest, so the smaller levels fit without another allocation.
    std::vector<unsigned char> upload_bytes(levels.front().size());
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
            std::memcpy(upload_bytes.data(), levels[level].data(), levels[level].size());
            if (format == HOST_FORMAT_DXT1)
            {
                glCompressedTexImage2D(GL_TEXTURE_2D, GLint(level), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, size,
                                       size, 0, GLsizei(levels[level].size()), upload_bytes.data());
            }
            else
            {
                // A little-endian A8R8G8B8 texel lies in memory as blue, green, red, alpha, the
                // order GL_BGRA names for bytes.
                glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, size, size, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             upload_bytes.data());
            }
        }
        glFinish();
        glDeleteTextures(1, &texture);
    }
}

// This and the next three functions fix the format, as the comparison takes functions of the state
// alone.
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

namespace
{
// A grid of 100 x 100. GetQuadVertices splits the quad number by 100, so a larger count would run
// past the top of clip space.
constexpr int QUAD_COUNT = 10000;

// A vertex of the quads: a position in clip space and a colour.
struct QUAD_VERTEX
{
    float X, Y, Z;
    // Stands at byte 12, after three floats, in a vertex of 16 bytes. Both vertex layouts below
    // write that 12 out by hand and must follow a change here.
    std::uint32_t Color;
};

// 10,000 small quads over the back buffer, as a triangle list.
const std::vector<QUAD_VERTEX> &GetQuadVertices()
{
    static std::vector<QUAD_VERTEX> vertices;
    if (vertices.empty())
    {
        for (int quad = 0; quad < QUAD_COUNT; ++quad)
        {
            // Quad 250 is column 50 of row 2, so x = 50 / 50 - 1 = 0 and y = 2 / 50 - 1 = -0.96.
            // The size 0.02 equals the grid step, so neighbours meet without overlapping and the
            // grid spans -1 to 1.
            const float x = float(quad % 100) / 50.0f - 1.0f, y = float(quad / 100) / 50.0f - 1.0f;
            const float size = 0.02f;
            // The quad number, at most 9999, fits in the low 16 bits and so varies the green and
            // blue of the first corner.
            const QUAD_VERTEX corners[4] = {{x, y, 0.5f, 0xFFFF0000u | std::uint32_t(quad)},
                                            {x, y + size, 0.5f, 0xFF00FF00u},
                                            {x + size, y, 0.5f, 0xFF0000FFu},
                                            {x + size, y + size, 0.5f, 0xFFFFFFFFu}};
            // Two triangles share the edge between corners 1 and 2 and wind the same way. Six
            // vertices a quad make 60,000 in all.
            for (const int corner : {0, 1, 2, 2, 1, 3})
            {
                vertices.push_back(corners[corner]);
            }
        }
    }
    return vertices;
}

// The text has no #version line, and the fragment text below writes FragmentColor without
// declaring it; CreateProgram is relied on to supply both.
const char QUAD_VERTEX_BODY[] = "in vec4 Position;\nin vec4 Color0;\nout vec4 Color;\n"
                                "void main() { gl_Position = Position; Color = Color0; }\n";

// Times the drawing alone: the declaration, program and state are set up before the loop and
// released after it.
void RunDeviceQuads(benchmark::State &state)
{
    HOST_DEVICE *device = GetDevice().Device;
    static const HOST_VERTEX_ELEMENT elements[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                                   {0, 12, HOST_VERTEX_COLOR, HOST_VERTEX_USAGE_COLOR, 0}};
    HOST_DECLARATION_HANDLE declaration = 0;
    HOST_PROGRAM_HANDLE program = 0;
    device->CreateVertexDeclaration(elements, 2, declaration);
    device->CreateProgram("quads", QUAD_VERTEX_BODY,
                          "in vec4 Color;\nvoid main() { FragmentColor = Color; }\n", program);
    device->SetVertexDeclaration(declaration);
    device->SetProgram(program);
    device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
    const std::vector<QUAD_VERTEX> &vertices = GetQuadVertices();
    for (auto _ : state)
    {
        // The count is in triangles, two a quad, so 20,000.
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_LIST, QUAD_COUNT * 2, vertices.data(),
                                  sizeof(QUAD_VERTEX));
        glFinish();
    }
    device->ReleaseProgram(program);
    device->ReleaseVertexDeclaration(declaration);
}

GLuint CompileBareStage(GLenum kind, const char *source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void RunBareQuads(benchmark::State &state)
{
    GetDevice();
    const GLuint program = glCreateProgram();
    const GLuint vertex_shader = CompileBareStage(
        GL_VERTEX_SHADER, "#version 330 core\nin vec4 Position;\nin vec4 Color0;\nout vec4 Color;\n"
                          "void main() { gl_Position = Position; Color = Color0; }\n");
    const GLuint fragment_shader = CompileBareStage(
        GL_FRAGMENT_SHADER,
        "#version 330 core\nin vec4 Color;\nout vec4 Result;\nvoid main() { Result = Color; }\n");
    glAttachShader(program, vertex_shader);
    glAttachShader(program, fragment_shader);
    glBindAttribLocation(program, 0, "Position");
    // Both locations must match the attribute indices enabled below, and they have to be bound
    // before the link to count.
    glBindAttribLocation(program, 2, "Color0");
    glLinkProgram(program);
    GLuint vertex_array = 0, buffer = 0;
    glGenVertexArrays(1, &vertex_array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QUAD_VERTEX), nullptr);
    glEnableVertexAttribArray(2);
    // GL_BGRA as the size makes GL read the bytes as blue, green, red, alpha, so 0xFFFF0000
    // arrives as opaque red. GL accepts it with normalized values, which also map 255 to 1.0.
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QUAD_VERTEX),
                          reinterpret_cast<const void *>(std::uintptr_t(12)));
    glUseProgram(program);
    const std::vector<QUAD_VERTEX> &vertices = GetQuadVertices();
    const GLsizeiptr byte_count = GLsizeiptr(vertices.size() * sizeof(QUAD_VERTEX));
    for (auto _ : state)
    {
        // The null data gives the buffer a new store of 60,000 x 16 = 960,000 bytes, so filling it
        // need not wait for a draw that reads the old one.
        glBufferData(GL_ARRAY_BUFFER, byte_count, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, byte_count, vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        glFinish();
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertex_array);
    glDeleteBuffers(1, &buffer);
    // A program in use would just be marked for deletion, so it is taken out of use first.
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vertex_shader);
    glDeleteShader(fragment_shader);
}
} // namespace

BENCH_COMPARISON(DeviceUserQuads, "device 10,000 user-memory quads", "orphan+glDrawArrays", 1.2,
                 RunDeviceQuads, RunBareQuads);
