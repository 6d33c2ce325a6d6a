/*
 * Feeds arbitrary bytes to the effect reader as source text and, when they are accepted, drives
 * the effect through its setters, techniques, passes and a device loss. Setter results are
 * ignored. The names tried are fixed and match those in the seed texts, so inputs grown from the
 * seeds reach the later steps.
 */
#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>
#include <string>

namespace
{
// The included files: a shared header, and "main.fx", the input itself.
struct INCLUDED_FILES
{
    std::string MainText;
};

// Answers the effect's include requests; context must point to the INCLUDED_FILES of the run. A
// request for "main.fx" returns the input again, so an input can include itself. Other names fail.
bool ReadIncludedFile(const char *name, std::string &text, void *context)
{
    if (std::strcmp(name, "common.fxh") == 0)
    {
        text = "uniform float Scale;\nuniform sampler2D Shadow;\n";
        return true;
    }
    if (std::strcmp(name, "main.fx") == 0)
    {
        text = static_cast<const INCLUDED_FILES *>(context)->MainText;
        return true;
    }
    return false;
}

// Reads the input as the effect file "main.fx" on a recording device, then runs every pass of
// every technique with a value set for every parameter.
void ReadEffect(const UINT8 *bytes, size_t byte_count)
{
    HOST_PRESENTATION presentation;
    presentation.BackBufferWidth = 8;
    presentation.BackBufferHeight = 8;
    HOST_RECORDING_DEVICE device(presentation);
    // The string keeps zero bytes, but c_str() is read up to the first one: for the bytes 'a', 0,
    // 'b' Create is given "a", while an include of "main.fx" gets all three.
    INCLUDED_FILES files = {std::string(reinterpret_cast<const char *>(bytes), byte_count)};
    HOST_EFFECT effect;
    std::string error_text;
    if (!effect.Create(device, "main.fx", files.MainText.c_str(), ReadIncludedFile, &files, error_text))
        return;
    // The twelve values not listed are zero; the array is 16 long to match the count passed below.
    const float values[16] = {0.5f, 1.0f, 2.0f, 3.0f};
    const HOST_MATRIX matrix = {};
    // Each name goes through every setter whatever type the input declared, so mismatched and
    // undeclared parameters are tried too.
    for (const char *name : {"Scale", "Tint", "Transforms", "Mode", "Image", "Shadow", "Flag"})
    {
        effect.SetFloat(name, 1.5f);
        effect.SetFloatArray(name, values, 16);
        effect.SetInt(name, 2);
        effect.SetVector(name, {1.0f, 0.0f, 0.0f, 1.0f});
        effect.SetMatrix(name, matrix);
        effect.SetMatrixArray(name, &matrix, 1);
        effect.SetValue(name, values, 16);
        effect.SetTexture(name, 7);
    }
    for (const char *technique : {"Shaded", "Plain", "Other"})
    {
        if (!effect.SetTechnique(technique))
            continue;
        const std::int32_t pass_count = effect.Begin();
        for (std::int32_t pass = 0; pass < pass_count; ++pass)
        {
            std::vector<HOST_EFFECT_STATE> states;
            // EndPass is called only for a pass that began, while End below follows Begin even
            // when there are no passes.
            if (effect.BeginPass(pass, states))
            {
                effect.CommitChanges();
                effect.EndPass();
            }
        }
        effect.End();
    }
    effect.OnLostDevice();
    effect.OnResetDevice();
}

// The first seed takes Scale from the included header as a single float; the second declares it as
// an array of three and needs no include.
void WriteEffectSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "// shared by every stage\n#include \"common.fxh\"\nuniform vec4 Tint;\n"
                   "uniform mat4 Transforms[2];\nuniform int Mode;\nuniform sampler2D Image;\n"
                   "technique Shaded\n{\n    pass Base\n    {\n"
                   "        ZWriteEnable = false; srcblend = InvSrcAlpha; StencilFail = Zero;\n"
                   "        AlphaRef = 0x80; DepthBias = 0.5; CullMode = CCW;\n"
                   "        vertex { void main() { gl_Position = vec4(0.0); } }\n"
                   "        fragment { void main() { if (Mode > 0) { FragmentColor = Tint; } } }\n"
                   "    }\n"
                   "    pass Glow { fragment { void main() { FragmentColor = Scale * Tint; } } }\n}\n"
                   "technique Plain { pass Only { fragment { void main() { FragmentColor = Tint; } } } }\n");
    AppendSeedText(seed_array, "uniform bool Flag;\nuniform float Scale[3];\n/* block\n comment */\n"
                               "technique Other { pass A { AlphaBlendEnable = true; DestBlend = One;\n"
                               "fragment { void main() { FragmentColor = vec4(Scale[1]); } } } }\n");
}
} // namespace

FUZZ_TARGET(effect, ReadEffect, WriteEffectSeeds);
