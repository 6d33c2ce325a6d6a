/*
 * Feeds arbitrary bytes to the effect file compiler and then tries to run a technique of the
 * result. CompileEffect splits each input into an effect and its include file, writes both to a
 * folder shared by all runs, and compiles them on a recording device that it installs and removes
 * again. WriteEffectSeeds supplies starting inputs in that same two-part form, along with the
 * project's own effects.
 */
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{
// The folder is made at the first call and kept for later inputs.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_fx");
    return folder;
}

// The input is an effect file, then a zero byte and the file it includes, "part.fxh"; compiled
// on a recording device, which makes every program it is given.
void CompileEffect(const UINT8 *bytes, size_t byte_count)
{
    const UINT8 *end = bytes + byte_count;
    const UINT8 *separator = std::find(bytes, end, UINT8(0));
    // For the bytes "ab", zero, "cd", the include gets "cd" and the effect "ab". Without a zero
    // the include is empty and the effect is the whole input; the test keeps the pointer from
    // stepping past the end. Later zeros stay in the include.
    GetFolder().WriteInput("part.fxh", separator == end ? separator : separator + 1,
                           size_t(end - (separator == end ? separator : separator + 1)));
    GetFolder().WriteInput("input.fx", bytes, size_t(separator - bytes));
    HOST_PRESENTATION presentation;
    presentation.BackBufferWidth = 4;
    presentation.BackBufferHeight = 4;
    GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(presentation));
    {
        // The inner block releases this reference to the effect before the device is taken away.
        COUNTED_REF_TO_<GRAPHIC_FX> effect(new GRAPHIC_FX());
        effect->SetEffectFilePath(GetFolder().GetLogicalPath("input.fx"));
        effect->Compile();
        // Runs whether or not the compilation succeeded, so failed effects are exercised too.
        effect->BeginTechnique(PRIMITIVE_TEXT("ShaderModel30"));
        effect->End();
    }
    GRAPHIC_SYSTEM::SetDevice(nullptr);
    // Malformed input may leave an error pending, which must not carry over into the next input.
    ClearPendingError();
    GetFolder().Unmount();
}

// Effects with an include: one technique of two passes with states, and two techniques; then
// the project's effects, without include.
void WriteEffectSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // An array rather than a pointer, so that sizeof counts the text behind the embedded zero as
    // well.
    const char one[] =
        "#include \"part.fxh\"\n"
        "uniform vec4 Tint;\n"
        "uniform sampler2D DiffuseTexture;\n"
        "technique ShaderModel30\n"
        "{\n"
        "    pass P0 { CullMode = None; ZWriteEnable = false;\n"
        "        fragment { void main() { FragmentColor = Tint * Scale; } } }\n"
        "    pass P1 { SrcBlend = One; DestBlend = InvSrcAlpha;\n"
        "        fragment { void main() { FragmentColor = texture(DiffuseTexture, vec2(0.5)); } } }\n"
        "}\n"
        "\0uniform float Scale;\n";
    const char two[] =
        "uniform mat4 Transform;\n"
        "#include \"part.fxh\"\n"
        "technique ShaderModel30 { pass P0 {\n"
        "    vertex { in vec4 Position; void main() { gl_Position = Transform * Position; } }\n"
        "    fragment { void main() { FragmentColor = Color; } } } }\n"
        "technique Other { pass P0 { fragment { void main() { FragmentColor = vec4(1.0); } } } }\n"
        "\0uniform vec4 Color;\n";
    // Drops only the terminator that the compiler appends; the zero between the two parts stays.
    seed_array.emplace_back(one, one + sizeof(one) - 1);
    seed_array.emplace_back(two, two + sizeof(two) - 1);
    std::vector<std::string> paths;
    for (const std::filesystem::directory_entry &entry :
         std::filesystem::directory_iterator(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / "EFFECT"))
        if (entry.path().extension() == ".fx")
            paths.push_back("DATA/EFFECT/" + entry.path().filename().string());
    // Directory iteration has no specified order, so sorting keeps the seeds in the same sequence
    // everywhere.
    std::sort(paths.begin(), paths.end());
    for (const std::string &path : paths)
        AppendSeedFile(seed_array, path.c_str());
}
} // namespace

FUZZ_TARGET(graphic_fx, CompileEffect, WriteEffectSeeds);
