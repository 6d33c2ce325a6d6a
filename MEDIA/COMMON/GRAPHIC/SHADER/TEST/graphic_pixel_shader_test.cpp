/*
 * Checks that a pixel shader compiles its text to a device program, binds it without repeating
 * device calls, and keeps its old program when a new text is rejected. The binding test reads the
 * lines of a recording device, while the compile-failure test runs on the GL device. Cached device
 * states outlive a single test, so the first fixture resets them on both sides.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/TEST/host_test_device.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Searching backwards from position 0 can match only at the start of a line, so this is a prefix
// test; a longer call name that begins with start is counted too.
INT32 CountLines(const HOST_RECORDING_DEVICE &device, const std::string &start)
{
    INT32 count = 0;
    for (const std::string &line : device.GetLineArray())
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

class GraphicPixelShaderTest : public ::testing::Test
{
protected:
    void SetUp() override { InvalidateCachedDeviceStates(); }
    void TearDown() override { InvalidateCachedDeviceStates(); }
};

// The GL device as the graphic system's.
class GraphicPixelShaderGlTest : public HostDeviceTest
{
protected:
    void SetUp() override
    {
        HostDeviceTest::SetUp();
        // A fatal failure in the base setup only returns from that function, so it has to be asked
        // about here.
        if (!HasFatalFailure())
            GRAPHIC_SYSTEM::SetDevice(Device);
    }
    void TearDown() override
    {
        if (Device != nullptr)
        {
            Device->Leave();
            GRAPHIC_SYSTEM::SetDevice(nullptr);
            Device = nullptr;
        }
        HostDeviceTest::TearDown();
    }
};
} // namespace

TEST_F(GraphicPixelShaderTest, BindingTwiceMakesOneDeviceCallUntilTheCacheIsReset)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> shader(new GRAPHIC_PIXEL_SHADER());
    shader->ProgramCode = "void main() { FragmentColor = vec4(1.0); }\n";
    shader->CompilePixelShader();
    ASSERT_NE(shader->GetDeviceProgram(), 0u);
    EXPECT_EQ(CountLines(*device, "CreateProgram"), 1);

    device->ClearLines();
    shader->BindPixelShader();
    shader->BindPixelShader();
    // Compiling does not mark the program as bound, so the first bind is sent and only the second
    // is saved.
    EXPECT_EQ(device->GetLineArray(),
              std::vector<std::string>{"SetProgram " + std::to_string(shader->GetDeviceProgram())});
    InvalidateCachedDeviceStates();
    shader->BindPixelShader();
    // The lines were not cleared after the first bind, so 2 means one call before the reset and
    // one after.
    EXPECT_EQ(CountLines(*device, "SetProgram"), 2);
}

TEST_F(GraphicPixelShaderGlTest, AFailedCompileKeepsTheFormerProgramAndSaysWhy)
{
    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> shader(new GRAPHIC_PIXEL_SHADER());
    shader->ProgramCode = "void main() { FragmentColor = vec4(1.0); }\n";
    shader->CompilePixelShader();
    const HOST_PROGRAM_HANDLE program = shader->GetDeviceProgram();
    ASSERT_NE(program, 0u);

    // Created after the good compile, so the error found below belongs to the second text.
    TEST_DIAGNOSTICS diagnostics;
    shader->ProgramCode = "void main() { FragmentColor = undeclared; }\n";
    shader->CompilePixelShader();
    EXPECT_EQ(shader->GetDeviceProgram(), program);
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error).find("pixel shader"), std::string::npos)
        << diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error);

    COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> empty(new GRAPHIC_PIXEL_SHADER());
    empty->CompilePixelShader();
    EXPECT_EQ(empty->GetDeviceProgram(), 0u) << "an empty text makes no program";
}
