/*
 * Checks a device built on OpenGL from the outside: creation, clears, presents, Reset, the
 * lost-device answers, refused calls and turns between threads. Each test works on the fixture's
 * Device, which it receives already entered, and judges the result by reading the back buffer or
 * by asking the device for its state. Raw GL calls stand beside the device's own, both to draw
 * without its programs and to show through glGetError that no GL error is left pending. A test
 * that calls Leave calls Enter again before it ends, so the fixture gets the device back under the
 * lock.
 */
#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/TEST/host_test_device.h"
#include "HOST/THREAD/host_thread.h"
#include "HOST/WINDOW/host_sdl_window.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstring>
#include <string>

namespace
{
// Draws one triangle through the GL directly, in the colour, with the corners in clip space;
// the device's states decide what reaches the pixels.
void DrawRawTriangle(const float (&corners)[6], float red, float green, float blue, float alpha)
{
    // The corners come from a uniform picked by gl_VertexID, so the draw needs no vertex buffer
    // and no declaration of the device. Depth is fixed at 0.5 with w 1, inside the clip volume.
    const char *vertex_source = "#version 330 core\n"
                                "uniform vec2 corners[3];\n"
                                "void main() { gl_Position = vec4(corners[gl_VertexID], 0.5, 1.0); }\n";
    const char *fragment_source = "#version 330 core\n"
                                  "uniform vec4 color;\n"
                                  "out vec4 result;\n"
                                  "void main() { result = color; }\n";
    const GLuint program = glCreateProgram();
    for (const GLenum kind : {GLenum(GL_VERTEX_SHADER), GLenum(GL_FRAGMENT_SHADER)})
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, kind == GL_VERTEX_SHADER ? &vertex_source : &fragment_source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // GL only marks the shader for deletion while it is attached; it goes away with the
        // program at the end of the function.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2fv(glGetUniformLocation(program, "corners"), 3, corners);
    glUniform4f(glGetUniformLocation(program, "color"), red, green, blue, alpha);
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    GLuint vertex_array = 0;
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertex_array);
    glUseProgram(0);
    glDeleteProgram(program);
}

// A triangle over the whole target, counter-clockwise on the screen.
const float COUNTER_CLOCKWISE_COVER[6] = {-1, -1, 3, -1, -1, 3};
// The same triangle, clockwise on the screen.
const float CLOCKWISE_COVER[6] = {-1, -1, -1, 3, 3, -1};

// Compares the device's answers with GL's own: the size with the window's client area, the depth
// and stencil bits with the bound framebuffer, the adapter's description with the renderer string.
TEST_F(HostDeviceTest, CreationGivesTheClientSizedBackBufferOnTheOneAdapter)
{
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    GLint depth_bits = 0, stencil_bits = 0;
    // GL_DEPTH and GL_STENCIL name attachments of the default framebuffer only. With a framebuffer
    // object bound, these queries would raise a GL error that the check at the end of the test
    // picks up.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depth_bits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencil_bits);
    EXPECT_EQ(depth_bits, 24);
    EXPECT_EQ(stencil_bits, 8);

    HOST_ADAPTER_IDENTIFIER identifier;
    Device->GetAdapterIdentifier(identifier);
    EXPECT_EQ(identifier.Description, reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    EXPECT_EQ(GetHostAdapterCount(), 1);
    HOST_ADAPTER_IDENTIFIER adapter;
    ASSERT_TRUE(GetHostAdapterIdentifier(0, adapter));
    EXPECT_EQ(adapter.Description, identifier.Description);
    for (const std::uint32_t word : adapter.DeviceIdentifier)
    {
        EXPECT_EQ(word, 0u);
    }
    // The count is 1, so index 0 is the only valid one and 1 is already past the end.
    EXPECT_FALSE(GetHostAdapterIdentifier(1, adapter));
    // The words alone, as the screen chooses its adapter: the same words, no renderer asked for.
    HOST_ADAPTER_IDENTIFIER words_only{{1, 2, 3, 4}, "stale"};
    // The identifier starts with non-zero words and a description, so the checks show that the
    // call overwrites the words and empties the text instead of leaving either alone.
    ASSERT_TRUE(GetHostAdapterDeviceIdentifier(0, words_only));
    EXPECT_EQ(0, std::memcmp(words_only.DeviceIdentifier, adapter.DeviceIdentifier,
                             sizeof(adapter.DeviceIdentifier)));
    EXPECT_TRUE(words_only.Description.empty());
    EXPECT_FALSE(GetHostAdapterDeviceIdentifier(1, words_only));
    EXPECT_FALSE(GetHostAdapterDeviceIdentifier(-1, words_only));
    EXPECT_EQ(Device->GetRenderState(HOST_RENDER_STATE_Z_FUNCTION), HOST_COMPARE_LESS_EQUAL);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A format the device refuses must fail both ways in, creation and Reset, and a refused Reset must
// leave the existing back buffer at its size.
TEST_F(HostDeviceTest, RefusedFormatsGiveAReasonAndNoDevice)
{
    HOST_PRESENTATION presentation;
    presentation.BackBufferFormat = 22;
    std::string error_text;
    // The second creation is tried with the fixture's device left, and Enter takes it back before
    // Reset, which is a call on that device.
    Device->Leave();
    EXPECT_EQ(CreateHostGlDevice(Window, presentation, error_text), nullptr);
    EXPECT_NE(error_text.find("format 22"), std::string::npos) << error_text;
    Device->Enter();
    EXPECT_FALSE(Device->Reset(presentation));
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);
    EXPECT_EQ(width, WIDTH);
}

TEST_F(HostDeviceTest, ClearColourReadsBackAsBlueGreenRedAlphaBytes)
{
    // The colour is packed as alpha, red, green, blue from the top byte down: 0x00FF7F00 is alpha
    // 0, red 255, green 127, blue 0. Read back in memory order blue, green, red, alpha, that gives
    // 0, 127, 255, 0.
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0x00FF7F00, 1.0f, 0));
    const std::vector<std::uint8_t> pixels = ReadBack();
    const std::uint8_t expected[4] = {0, 127, 255, 0};
    for (std::size_t index = 0; index < pixels.size(); index += 4)
    {
        ASSERT_EQ(std::memcmp(&pixels[index], expected, 4), 0) << "pixel " << index / 4;
    }
}

namespace
{
// The observer is a plain function with no argument for a context, so the frame it reads is handed
// to the test through this variable.
std::vector<std::uint8_t> ObservedPixels;

// Sizes the buffer from the device at each call and empties it when the read fails, so a failed
// read shows up as a wrong size and not as a black frame.
void ObserveFrame(HOST_DEVICE &device)
{
    std::int32_t width = 0, height = 0;
    device.GetBackBufferSize(width, height);
    ObservedPixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!device.ReadBackBuffer(ObservedPixels.data(), ObservedPixels.size()))
        ObservedPixels.clear();
}
} // namespace

// The present observer sees each frame as it is about to be shown, and none once taken away.
TEST_F(HostDeviceTest, ThePresentObserverReadsEachFrameBeforeItIsShown)
{
    ObservedPixels.clear();
    // Installing an observer returns the one before it, which is put back after the first Present.
    // The second Present must then leave ObservedPixels empty.
    const HOST_PRESENT_OBSERVER former = ObserveHostPresents(&ObserveFrame);
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0x00204060, 1.0f, 0));
    ASSERT_TRUE(Device->Present());
    ObserveHostPresents(former);
    ASSERT_EQ(ObservedPixels.size(), std::size_t(WIDTH) * HEIGHT * 4);
    // 0x00204060 holds red 0x20, green 0x40 and blue 0x60, and blue comes first in memory.
    EXPECT_EQ(ObservedPixels[0], 0x60);
    EXPECT_EQ(ObservedPixels[1], 0x40);
    EXPECT_EQ(ObservedPixels[2], 0x20);
    ObservedPixels.clear();
    ASSERT_TRUE(Device->Present());
    EXPECT_TRUE(ObservedPixels.empty());
}

// Three clears leave three zones: the whole target black, a corner red through a small viewport,
// and a block green through the scissor rectangle. GL's own clear ignores the viewport, so the
// second zone shows that the device applies that limit itself.
TEST_F(HostDeviceTest, ClearKeepsToTheViewportCutByTheScissorRectangle)
{
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF000000, 1.0f, 0));
    ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, 10, 10, 0.0f, 1.0f}));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0));
    // The viewport must cover the whole target again first. The 10 by 10 corner and the scissor
    // rectangle do not overlap, so the third clear would otherwise reach no pixel.
    ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, WIDTH, HEIGHT, 0.0f, 1.0f}));
    // The rectangle is left, top, right, bottom with the last two exclusive: columns 30 to 39 and
    // rows 20 to 24, counted from the top.
    ASSERT_TRUE(Device->SetScissorRectangle(HOST_RECTANGLE{30, 20, 40, 25}));
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, 1));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF00FF00, 1.0f, 0));
    const std::vector<std::uint8_t> pixels = ReadBack();
    for (std::int32_t row = 0; row < HEIGHT; ++row)
    {
        for (std::int32_t column = 0; column < WIDTH; ++column)
        {
            std::uint32_t expected = 0xFF000000;
            if (column < 10 && row < 10)
            {
                expected = 0xFFFF0000;
            }
            else if (column >= 30 && column < 40 && row >= 20 && row < 25)
            {
                expected = 0xFF00FF00;
            }
            ASSERT_EQ(GetPixel(pixels, column, row), expected) << column << ", " << row;
        }
    }
}

// Draws the same white cover under different masks and cull modes. Both corner orders cover the
// whole target, so the middle pixel alone tells whether the triangle was drawn.
TEST_F(HostDeviceTest, ColourWriteMaskAndCullModeShapeWhatIsDrawn)
{
    struct CASE
    {
        const char *Name;
        std::uint32_t CullMode;
        std::uint32_t ColorWriteMask;
        const float (*Corners)[6];
        std::uint32_t Expected;
    };
    // The target starts at zero, so a channel outside the mask stays 0: white through the red mask
    // gives 0x00FF0000, with alpha 0 too. For the cull rows, zero means dropped and 0xFFFFFFFF
    // means kept.
    const CASE case_table[] = {
        {"red only", HOST_CULL_NONE, HOST_COLOR_WRITE_RED, &COUNTER_CLOCKWISE_COVER, 0x00FF0000},
        {"green and alpha", HOST_CULL_NONE, HOST_COLOR_WRITE_GREEN | HOST_COLOR_WRITE_ALPHA, &CLOCKWISE_COVER,
         0xFF00FF00},
        {"clockwise culled", HOST_CULL_CLOCKWISE, 0xF, &CLOCKWISE_COVER, 0x00000000},
        {"counter-clockwise kept", HOST_CULL_CLOCKWISE, 0xF, &COUNTER_CLOCKWISE_COVER, 0xFFFFFFFF},
        {"counter-clockwise culled", HOST_CULL_COUNTER_CLOCKWISE, 0xF, &COUNTER_CLOCKWISE_COVER, 0x00000000},
        {"clockwise kept", HOST_CULL_COUNTER_CLOCKWISE, 0xF, &CLOCKWISE_COVER, 0xFFFFFFFF},
    };
    // The loop clears only the colour, so the depth test is turned off to keep depths left by an
    // earlier case from deciding the result.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0));
    for (const CASE &test_case : case_table)
    {
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0x00000000, 1.0f, 0));
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, test_case.CullMode));
        ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, test_case.ColorWriteMask));
        DrawRawTriangle(*test_case.Corners, 1.0f, 1.0f, 1.0f, 1.0f);
        const std::vector<std::uint8_t> pixels = ReadBack();
        EXPECT_EQ(GetPixel(pixels, WIDTH / 2, HEIGHT / 2), test_case.Expected) << test_case.Name;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDeviceTest, ResetSizesTheBackBufferAndRestoresTheDefaults)
{
    // A value other than the default, so that the check after Reset can tell a restored state from
    // an untouched one.
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_GREATER));
    HOST_PRESENTATION presentation;
    presentation.BackBufferWidth = 320;
    presentation.BackBufferHeight = 200;
    ASSERT_TRUE(Device->Reset(presentation)) << Device->GetErrorText();
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(Device->GetRenderState(HOST_RENDER_STATE_Z_FUNCTION), HOST_COMPARE_LESS_EQUAL);
    HOST_VIEWPORT viewport;
    Device->GetViewport(viewport);
    EXPECT_EQ(viewport.Width, 320u);
    EXPECT_EQ(viewport.Height, 200u);

    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFF0000FF, 1.0f, 0));
    // The viewport covers columns 310 to 319 and rows 190 to 199, the far corner of the new size.
    // Pixel (315, 195) lies inside it, while (305, 195) on the same row lies five columns to its
    // left and keeps the blue.
    ASSERT_TRUE(Device->SetViewport(HOST_VIEWPORT{310, 190, 10, 10, 0.0f, 1.0f}));
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0));
    std::vector<std::uint8_t> pixels = ReadBack();
    ASSERT_EQ(pixels.size(), std::size_t(320 * 200 * 4));
    EXPECT_EQ(GetPixel(pixels, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(GetPixel(pixels, 315, 195), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(pixels, 305, 195), 0xFF0000FFu);
    EXPECT_TRUE(Device->Present());

    // A presentation with no size set brings the back buffer back to the fixture's WIDTH and
    // HEIGHT.
    ASSERT_TRUE(Device->Reset(HOST_PRESENTATION())) << Device->GetErrorText();
    Device->GetBackBufferSize(width, height);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDeviceTest, LostDeviceTestAnswersLostThenNotResetUntilReset)
{
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_OK);
    // The argument is the number of times the device answers lost. With 2, the third and later
    // answers are not-reset, and only Reset brings back OK.
    Device->ArmLostDeviceTest(2);
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_LOST);
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_LOST);
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_NOT_RESET);
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_NOT_RESET);
    ASSERT_TRUE(Device->Reset(HOST_PRESENTATION()));
    EXPECT_EQ(Device->TestCooperativeLevel(), HOST_DEVICE_OK);
    // These are the values of Direct3D's D3DERR_DEVICELOST and D3DERR_DEVICENOTRESET, so a caller
    // that compares the raw numbers still gets the right answer.
    EXPECT_EQ(std::uint32_t(HOST_DEVICE_LOST), 0x88760868u);
    EXPECT_EQ(std::uint32_t(HOST_DEVICE_NOT_RESET), 0x88760869u);
}

// Each refused call must return false, and where the test looks afterwards the old state is still
// there: the depth function, the viewport, and a clean GL error flag.
TEST_F(HostDeviceTest, WrongCallsAreRefusedAndChangeNothing)
{
    EXPECT_FALSE(Device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, 9));
    // The message names the state by its number, and 23 is the number of
    // HOST_RENDER_STATE_Z_FUNCTION.
    EXPECT_NE(std::string(Device->GetErrorText()).find("render state 23"), std::string::npos);
    EXPECT_EQ(Device->GetRenderState(HOST_RENDER_STATE_Z_FUNCTION), HOST_COMPARE_LESS_EQUAL);
    EXPECT_FALSE(Device->SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, 11));
    EXPECT_FALSE(Device->SetRenderState(HOST_RENDER_STATE_COUNT, 0));
    // Columns 60 to 69 would run past the right edge of the target, so the viewport is refused
    // whole and not cut to fit.
    EXPECT_FALSE(Device->SetViewport(HOST_VIEWPORT{60, 0, 10, 10, 0.0f, 1.0f}));
    HOST_VIEWPORT viewport;
    Device->GetViewport(viewport);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_FALSE(Device->Clear(8, 0, 1.0f, 0));
    // The first BeginScene opens the scene and the second is refused, which makes the whole
    // condition false. The scene stays open, so the first EndScene below succeeds and the second
    // has nothing to end; that first EndScene also proves the opening call worked.
    EXPECT_FALSE(Device->BeginScene() && Device->BeginScene());
    EXPECT_TRUE(Device->EndScene());
    EXPECT_FALSE(Device->EndScene());
    std::vector<std::uint8_t> too_small(16);
    EXPECT_FALSE(Device->ReadBackBuffer(too_small.data(), too_small.size()));
    HOST_MATRIX matrix{};
    EXPECT_FALSE(Device->SetTransform(17, matrix));
    EXPECT_FALSE(Device->SetTextureStageState(HOST_TEXTURE_STAGE_COUNT, 1, 1));

    // Without the lock, calls that touch the device are refused, while GetErrorText can still be
    // read to learn why.
    Device->Leave();
    EXPECT_FALSE(Device->Clear(HOST_CLEAR_TARGET, 0, 1.0f, 0));
    EXPECT_NE(std::string(Device->GetErrorText()).find("lock"), std::string::npos);
    EXPECT_FALSE(Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0));
    Device->Enter();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDeviceTest, TransformsAndStageStatesAreKept)
{
    HOST_MATRIX matrix;
    // The world transform starts as the identity; elements 0 and 1 are sampled for it.
    ASSERT_TRUE(Device->GetTransform(HOST_TRANSFORM_WORLD, matrix));
    EXPECT_EQ(matrix.Value[0], 1.0f);
    EXPECT_EQ(matrix.Value[1], 0.0f);
    // Sixteen different values, so a transposed or shifted copy would fail the byte comparison
    // below.
    for (int index = 0; index < 16; ++index)
    {
        matrix.Value[index] = float(index);
    }
    ASSERT_TRUE(Device->SetTransform(HOST_TRANSFORM_PROJECTION, matrix));
    HOST_MATRIX kept;
    ASSERT_TRUE(Device->GetTransform(HOST_TRANSFORM_PROJECTION, kept));
    EXPECT_EQ(std::memcmp(&kept, &matrix, sizeof(matrix)), 0);
    EXPECT_EQ(Device->GetTextureStageState(0, 1), 4u) << "stage 0 modulates";
    EXPECT_EQ(Device->GetTextureStageState(1, 1), 1u) << "later stages are off";
    ASSERT_TRUE(Device->SetTextureStageState(2, 11, 5));
    EXPECT_EQ(Device->GetTextureStageState(2, 11), 5u);
    ASSERT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_FOG_COLOR, 0x00123456));
    EXPECT_EQ(Device->GetRenderState(HOST_RENDER_STATE_FOG_COLOR), 0x00123456u);
}

// The thread that clears to green and presents under the lock.
struct PRESENTING_THREAD
{
    // Borrowed from the fixture, which must outlive the thread.
    HOST_DEVICE *Device;
    // Once set it stays set, so a failure in one frame is still seen after the join. ItIsGreen is
    // written anew in each frame and ends up holding the last one.
    std::atomic<bool> ItFailed{false};
    std::atomic<bool> ItIsGreen{false};

    // The thread starts from a plain function with one untyped argument, which carries the object.
    static void Run(void *argument) { static_cast<PRESENTING_THREAD *>(argument)->RunFrames(); }

    void RunFrames()
    {
        for (int frame = 0; frame < 30; ++frame)
        {
            Device->Enter();
            // Entering twice shows that the lock nests: the same thread may take it again, and it
            // must call Leave as many times as Enter.
            Device->Enter();
            const bool it_cleared = Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFF00FF00, 1.0f, 0);
            // The size is written out as 64 by 48 and must agree with the fixture's back buffer,
            // since a buffer that is too small is refused and would count as a failure.
            std::vector<std::uint8_t> pixels(std::size_t(64 * 48 * 4));
            const bool it_read = Device->ReadBackBuffer(pixels.data(), pixels.size());
            ItIsGreen = it_read && pixels[0] == 0 && pixels[1] == 255 && pixels[2] == 0 && pixels[3] == 255;
            // The conditions stop at the first failure, so Present runs only after a good clear
            // and read.
            if (!it_cleared || !it_read || !Device->Present() || glGetError() != GL_NO_ERROR)
            {
                ItFailed = true;
            }
            Device->Leave();
            Device->Leave();
        }
    }
};

TEST_F(HostDeviceTest, ThreadsTakeTurnsWithTheDeviceUnderTheLock)
{
    // The device must be left before the thread starts. If this thread kept its own hold, the
    // presenter would wait in Enter while Join waited for the presenter.
    Device->Leave();
    PRESENTING_THREAD presenting{Device};
    HOST_THREAD thread;
    ASSERT_TRUE(thread.Start(PRESENTING_THREAD::Run, &presenting));
    for (int turn = 0; turn < 30; ++turn)
    {
        Device->Enter();
        EXPECT_TRUE(Device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, turn & 1));
        // The viewport is set to the full target so that the presenter's clear, which keeps to the
        // viewport, still reaches the pixel it checks.
        EXPECT_TRUE(Device->SetViewport(HOST_VIEWPORT{0, 0, WIDTH, HEIGHT, 0.0f, 1.0f}));
        GLuint buffer = 0;
        // Raw GL calls work only on the thread where the context is current, so this shows that
        // Enter moved the context here after the presenter's turn.
        glGenBuffers(1, &buffer);
        glDeleteBuffers(1, &buffer);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        Device->Leave();
    }
    // After the join nothing writes the flags any more and neither thread holds the device, which
    // the check for a null current context relies on.
    thread.Join();
    EXPECT_FALSE(presenting.ItFailed);
    EXPECT_TRUE(presenting.ItIsGreen);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the last Leave releases the context";
    Device->Enter();
}
} // namespace
