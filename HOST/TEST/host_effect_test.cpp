/*
 * Tests how effects are read and how their passes run, against a device that records its calls as
 * lines of text. An effect text, with its includes served from a map, is created on the device,
 * given a technique and values, and driven through Begin, BeginPass, CommitChanges, EndPass and
 * End; the recorded lines show what reached the device. Further cases feed it wrong, cut and
 * garbled text. Taking the lines also empties the record, so a check sees only the calls made
 * since the last one.
 */
#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_recording_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// The included files of the tests, by name.
bool ReadIncluded(const char *name, std::string &text, void *context)
{
    // The context is the address of the fixture's Files, passed through Create as a void pointer,
    // so the cast must name exactly that map type. An unknown name returns false, which Create
    // reports as "cannot read".
    const auto &files = *static_cast<const std::map<std::string, std::string> *>(context);
    const auto found = files.find(name);
    if (found == files.end())
    {
        return false;
    }
    text = found->second;
    return true;
}

// The text mixes what the reader has to cope with: a lower case state name, several states on one
// line, a hexadecimal and a fractional value, and braces nested inside shader code, where only the
// matching '}' may end the stage. Its three passes over two techniques become three programs.
const char EFFECT_TEXT[] =
    "// shared by every stage\n"
    "#include \"common.fxh\"\n"
    "uniform vec4 Tint;\n"
    "uniform mat4 Transforms[2];\n"
    "uniform int Mode;\n"
    "uniform sampler2D Image;\n"
    "technique Shaded\n"
    "{\n"
    "    pass Base\n"
    "    {\n"
    "        ZWriteEnable = false; srcblend = InvSrcAlpha; StencilFail = Zero;\n"
    "        AlphaRef = 0x80; DepthBias = 0.5; CullMode = CCW;\n"
    "        vertex { void main() { gl_Position = vec4(0.0); } }\n"
    "        fragment { void main() { if (Mode > 0) { FragmentColor = Tint; } } }\n"
    "    }\n"
    "    pass Glow { fragment { void main() { FragmentColor = Scale * Tint; } } }\n"
    "}\n"
    "technique Plain { pass Only { fragment { void main() { FragmentColor = Tint; } } } }\n";

class HostEffectTest : public testing::Test
{
protected:
    // The included text must be in the map before a test calls Create, since pass Glow uses Scale
    // and only this file declares it.
    HostEffectTest() : Device(MakePresentation()) { Files["common.fxh"] = "uniform float Scale;\n"; }

    static HOST_PRESENTATION MakePresentation()
    {
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 8;
        presentation.BackBufferHeight = 8;
        return presentation;
    }

    // The lines the device wrote since the last call.
    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines = Device.GetLineArray();
        Device.ClearLines();
        return lines;
    }

    HOST_RECORDING_DEVICE Device;
    std::map<std::string, std::string> Files;
};

TEST_F(HostEffectTest, PassesAnswerTheirStatesAndFlushOnlyChangedParameters)
{
    HOST_EFFECT effect;
    std::string error_text;
    ASSERT_TRUE(effect.Create(Device, "shaded.fx", EFFECT_TEXT, ReadIncluded, &Files, error_text))
        << error_text;
    EXPECT_EQ(effect.GetTechniqueCount(), 2);
    EXPECT_EQ(effect.FindTechnique("Plain"), 1);
    EXPECT_EQ(effect.FindTechnique("None"), -1);
    // Parameters are numbered in reading order with the include expanded in place: Scale 0, Tint
    // 1, Transforms 2, Mode 3, Image 4.
    EXPECT_EQ(effect.FindParameter("Scale"), 0) << "the included parameter comes first";
    EXPECT_EQ(effect.FindParameter("Image"), 4);
    const std::vector<std::string> creation = TakeLines();
    // One line for each pass: Shaded/Base, Shaded/Glow and Plain/Only.
    ASSERT_EQ(creation.size(), 3u);
    EXPECT_EQ(creation[0].rfind("CreateProgram shaded.fx Shaded/Base -> ", 0), 0u) << creation[0];

    // Begin returns the number of passes of the current technique, so 0 means that there is
    // nothing to draw.
    EXPECT_EQ(effect.Begin(), 0) << "no technique set";
    ASSERT_TRUE(effect.SetTechnique("Shaded"));
    ASSERT_TRUE(effect.SetFloat("Scale", 2.0f));
    const float tint[4] = {0.5f, 0.25f, 1.0f, 1.0f};
    ASSERT_TRUE(effect.SetVector("Tint", tint));
    ASSERT_TRUE(effect.SetInt("Mode", 3));
    ASSERT_TRUE(effect.SetTexture("Image", 77));
    EXPECT_FALSE(effect.SetFloat("Unknown", 1.0f));
    EXPECT_FALSE(effect.SetTexture("Tint", 77)) << "no sampler";
    // Tint is a vec4 and takes four floats; the fifth is refused before the array of four could be
    // read past its end.
    EXPECT_FALSE(effect.SetFloatArray("Tint", tint, 5)) << "too many";
    HOST_MATRIX matrices[2] = {};
    matrices[1].Value[15] = 9.0f;
    ASSERT_TRUE(effect.SetMatrixArray("Transforms", matrices, 2));
    // Twelve bytes are three floats, but a vec4 needs all 16.
    EXPECT_FALSE(effect.SetValue("Tint", tint, 12)) << "a value must fill the parameter";
    ASSERT_TRUE(effect.SetValue("Tint", tint, 16));
    ASSERT_EQ(effect.Begin(), 2);

    std::vector<HOST_EFFECT_STATE> states;
    ASSERT_TRUE(effect.BeginPass(0, states));
    // BeginPass hands the states back in the order of the text. State names match without regard
    // to case, and a fractional value travels as the bits of its float, so 0.5 becomes 0x3F000000.
    const std::vector<HOST_EFFECT_STATE> expected_states = {
        {HOST_RENDER_STATE_Z_WRITE_ENABLE, 0},
        {HOST_RENDER_STATE_SOURCE_BLEND, HOST_BLEND_INVERSE_SOURCE_ALPHA},
        {HOST_RENDER_STATE_STENCIL_FAIL, HOST_STENCIL_ZERO},
        {HOST_RENDER_STATE_ALPHA_REFERENCE, 0x80},
        {HOST_RENDER_STATE_DEPTH_BIAS, 0x3F000000},
        {HOST_RENDER_STATE_CULL_MODE, HOST_CULL_COUNTER_CLOCKWISE}};
    ASSERT_EQ(states.size(), expected_states.size());
    for (std::size_t index = 0; index < states.size(); ++index)
    {
        EXPECT_EQ(states[index].State, expected_states[index].State) << index;
        EXPECT_EQ(states[index].Value, expected_states[index].Value) << index;
    }
    std::vector<std::string> lines = TakeLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("SetProgram ", 0), 0u);
    EXPECT_EQ(lines[1], "SetTexture 0 77");
    // "SetProgram " has 11 characters, so substr(11) leaves the program's number. The number after
    // it agrees with the parameter's index, 3 for Mode and 1 for Tint, and the values follow.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetUniformIntegers " + lines[0].substr(11) + " 3 3"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "SetUniformFloats " + lines[0].substr(11) + " 1 0.5 0.25 1 1"),
        lines.end());

    // BeginPass has already sent the values, so a commit without a setter in between must send
    // nothing.
    ASSERT_TRUE(effect.CommitChanges());
    EXPECT_TRUE(TakeLines().empty()) << "nothing changed";
    ASSERT_TRUE(effect.SetFloat("Scale", 3.0f));
    ASSERT_TRUE(effect.CommitChanges());
    EXPECT_EQ(TakeLines().size(), 1u) << "only the changed parameter";
    EXPECT_TRUE(effect.EndPass());
    // Shaded has passes 0 and 1, so 2 is out of range. After End even pass 0 is refused.
    EXPECT_FALSE(effect.BeginPass(2, states));
    EXPECT_TRUE(effect.End());
    EXPECT_FALSE(effect.BeginPass(0, states)) << "not begun";

    effect.OnLostDevice();
    effect.OnResetDevice();
    ASSERT_EQ(effect.Begin(), 2);
    ASSERT_TRUE(effect.BeginPass(0, states));
    // Six lines account for the program and the five parameters, although no value was set since
    // the last flush.
    EXPECT_GE(TakeLines().size(), 6u) << "after a reset every parameter goes again";
}

// The window closing takes the device with it while models still hold their effects.
TEST_F(HostEffectTest, AnEffectThatOutlivesItsDeviceLetsGoOfNothing)
{
    HOST_EFFECT effect;
    std::string error_text;
    {
        // The inner scope destroys the device while the effect is still begun, so End and Release
        // later run without it.
        HOST_RECORDING_DEVICE device(MakePresentation());
        ASSERT_TRUE(effect.Create(device, "shaded.fx", EFFECT_TEXT, ReadIncluded, &Files, error_text))
            << error_text;
        ASSERT_TRUE(effect.SetTechnique("Shaded"));
        ASSERT_EQ(effect.Begin(), 2);
    }
    std::vector<HOST_EFFECT_STATE> states;
    EXPECT_FALSE(effect.BeginPass(0, states)) << "no device to draw with";
    EXPECT_TRUE(effect.End());
    effect.Release();
    EXPECT_EQ(effect.GetTechniqueCount(), 0);
    // A device made afterwards keeps what it makes.
    ASSERT_TRUE(effect.Create(Device, "shaded.fx", EFFECT_TEXT, ReadIncluded, &Files, error_text))
        << error_text;
    // Drops the creation lines, so that the count below covers the releases alone.
    TakeLines();
    effect.Release();
    EXPECT_EQ(TakeLines().size(), 3u) << "its three programs are released";
}

TEST_F(HostEffectTest, WrongTextIsReportedWithItsFileAndLine)
{
    // The file includes itself, so only a limit on the nesting can end the reading.
    Files["loop.fxh"] = "#include \"loop.fxh\"\n";
    Files["bad.fxh"] = "\n\ntechnique T { pass P { Nonsense = 1; fragment { } } }\n";
    struct CASE
    {
        const char *Text;
        const char *Error;
    };
    const CASE case_table[] = {
        {"technique T { pass P { ZWriteEnable = maybe; fragment { } } }",
         "test.fx(1): \"maybe\" is no value of"},
        {"\ntechnique T { pass P { SrcBlend = Keep; fragment { } } }",
         "test.fx(2): \"Keep\" is no value of SrcBlend"},
        {"technique T {\n pass P {\n Colour = 1; fragment { } } }",
         "test.fx(3): render state \"Colour\" is not known"},
        {"technique T { pass P { fragment { void main() { }", "test.fx(1): a '{' has no '}'"},
        {"technique T { pass P { vertex { } } }", "pass \"P\" has no fragment stage"},
        {"technique { }", "a technique needs a name"},
        {"technique T { sample P { } }", "a technique holds passes"},
        {"/* no end", "a comment has no end"},
        {"}", "a '}' closes nothing"},
        {"uniform float3 Wrong;", "parameter type \"float3\" is not known"},
        {"uniform float Huge[100000000];", "wrong array size"},
        {"uniform float A;\nuniform vec4 A;", "test.fx(2): parameter \"A\" is not a new name"},
        {"uniform float A", "a parameter has no ';'"},
        {"\n#include \"missing.fxh\"\n", "test.fx(2): cannot read \"missing.fxh\""},
        {"#include missing.fxh\n", "#include needs a name"},
        {"#include \"loop.fxh\"\n", "includes nest too deep"},
        {"#include \"bad.fxh\"\n", "bad.fxh(3): render state \"Nonsense\" is not known"},
        {"technique T { pass P { StencilRef = -1; fragment { } } }", "\"-1\" is no value of StencilRef"},
    };
    for (const CASE &test_case : case_table)
    {
        HOST_EFFECT effect;
        std::string error_text;
        EXPECT_FALSE(effect.Create(Device, "test.fx", test_case.Text, ReadIncluded, &Files, error_text))
            << test_case.Text;
        EXPECT_NE(error_text.find(test_case.Error), std::string::npos)
            << test_case.Text << " gave " << error_text;
        // A refused text must leave no half-built techniques behind.
        EXPECT_EQ(effect.GetTechniqueCount(), 0);
    }
}

TEST_F(HostEffectTest, EveryCutOfAnEffectIsReadOrRefusedWithoutHarm)
{
    const std::string text = std::string("#include \"common.fxh\"\n") + EFFECT_TEXT;
    // The bound is inclusive, so both the empty text and the whole text are tried. Either outcome
    // will do, but a refusal must come with an error text.
    for (std::size_t length = 0; length <= text.size(); ++length)
    {
        HOST_EFFECT effect;
        std::string error_text;
        const bool it_was_read =
            effect.Create(Device, "cut.fx", text.substr(0, length).c_str(), ReadIncluded, &Files, error_text);
        EXPECT_TRUE(it_was_read || !error_text.empty()) << length;
        Device.ClearLines();
    }
    std::string noise = text;
    for (std::size_t index = 0; index < noise.size(); index += 7)
    {
        // The changes pile up, as noise is never restored. Steps of 7 taken modulo 8 go through
        // all eight characters: index 0 gives '{', 7 gives '#', 14 gives '"', 21 gives '*'.
        noise[index] = "{};=/*\"#"[index % 8];
        HOST_EFFECT effect;
        std::string error_text;
        // The result is ignored on purpose: the call only has to return without a crash.
        effect.Create(Device, "noise.fx", noise.c_str(), ReadIncluded, &Files, error_text);
        Device.ClearLines();
    }
}
} // namespace
