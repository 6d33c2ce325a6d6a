/*
 * Compiles effect files written to a test folder and applies them to a mesh that logs instead of
 * drawing, then compares the text lines kept by a recording device with what each draw should
 * send. The fixture puts its device into GRAPHIC_SYSTEM and forgets the render-state cache and the
 * cached device states, which outlive a single test, so that every send a draw needs is really
 * made and recorded. Tests drop the lines left by compiling, call Apply, and read the new lines.
 * Other tests follow an effect through sharing, a meta stream, and the loss and reset of the
 * device.
 */
#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_matrix_4x4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The CRLF line ends give the compile test carriage returns to look for in EffectCode. Scale is
// declared only in common.fxh, so ShaderModel30 depends on the include being read. ShaderModel30
// sets one render state and Other sets none, which is why beginning the first records two calls
// and beginning the second records one.
const char EFFECT_TEXT[] =
    "// two techniques\r\n"
    "#include \"common.fxh\"\r\n"
    "uniform vec4 Tint;\r\n"
    "uniform mat4 Transform;\r\n"
    "technique ShaderModel30\r\n"
    "{\r\n"
    "    pass P0 { ZWriteEnable = false; fragment { void main() { FragmentColor = Tint * Scale; } } }\r\n"
    "}\r\n"
    "technique Other { pass P0 { fragment { void main() { FragmentColor = Tint; } } } }\r\n";

// A mesh that logs its vertex update and its draw.
class LOGGING_MESH : public GRAPHIC_MESH
{
public:
    void UpdateCpuWriteVertices() override { Log.push_back("update"); }
    void DrawPrimitives() override { Log.push_back("draw"); }
    // Both overrides append to this one vector, so it keeps the order of updates and draws as well
    // as their number.
    std::vector<std::string> Log;
};

// A recording device over a render-state cache that knows nothing, and a folder of effect files.
class GRAPHIC_FX_TEST : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to be taken before the cache is forgotten on the next line; otherwise
        // TearDown would put back the forgotten state instead of the former one.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 8;
        presentation.BackBufferHeight = 8;
        Device = new HOST_RECORDING_DEVICE(presentation);
        GRAPHIC_SYSTEM::SetDevice(Device);
        // shaded.fx includes common.fxh by its bare name, so both files have to lie in the same
        // folder before a test compiles the effect.
        WriteFile("shaded.fx", EFFECT_TEXT);
        WriteFile("common.fxh", "uniform float Scale;\r\n");
    }
    void TearDown() override
    {
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        // The cached values describe the device that has just been taken away. They are dropped so
        // that they are not taken for the state of a later device.
        InvalidateCachedDeviceStates();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
    }

    void WriteFile(const std::string &name, const std::string &text)
    {
        // Binary mode writes the line ends as given. Text mode on Windows would turn each line
        // feed into a CRLF pair and spoil the CRLF text of shaded.fx. The stream closes when the
        // function returns, so the text is on disk before an effect is compiled from it.
        std::ofstream file(Folder.Get(name), std::ios::binary);
        file << text;
    }
    PRIMITIVE_TEXT GetPath(const char *name) const { return Folder.GetPhysicalPath(name); }
    GRAPHIC_FX_REF MakeEffect(const char *name)
    {
        // The effect is handed back whether or not it compiled, so callers ask IsCompiled. The
        // path is set before Compile, which reads the file from it.
        GRAPHIC_FX_REF effect(new GRAPHIC_FX());
        effect->SetEffectFilePath(GetPath(name));
        effect->Compile();
        return effect;
    }
    // The effect calls and draws since the last call: program binds, uniform sends, draws.
    std::vector<std::string> TakeCalls()
    {
        // Program binds and render states 14 and 22 are kept; uniform sends and other states are
        // dropped. The sizes the tests expect rest on this filter. The space after the number
        // keeps 14 from also matching a state such as 140.
        std::vector<std::string> calls;
        for (const std::string &line : Device->GetLineArray())
            if (line.rfind("SetProgram", 0) == 0 || line.rfind("SetRenderState 14 ", 0) == 0 ||
                line.rfind("SetRenderState 22 ", 0) == 0)
                calls.push_back(line);
        // Clearing makes each call cover only what was recorded since the one before. A call whose
        // result is ignored therefore serves to throw away the lines of compiling.
        Device->ClearLines();
        return calls;
    }

    PERSISTENT_TEST_FOLDER Folder;
    HOST_RECORDING_DEVICE *Device = nullptr;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
};
} // namespace

TEST_F(GRAPHIC_FX_TEST, CompilingReadsTheFileAndItsIncludesAndReportsEachFailureWithItsPlace)
{
    // The include stands on the second line, which is the place the expected error names.
    WriteFile("missing_include.fx", "uniform vec4 Tint;\n#include \"absent.fxh\"\n");
    // common.fxh exists, so what fails here is the second level of including. The error is placed
    // in outer.fxh, where the inner include stands, and not in nested.fx.
    WriteFile("nested.fx", "#include \"outer.fxh\"\n");
    WriteFile("outer.fxh", "#include \"common.fxh\"\n");
    // Four braces are opened and two closed, so neither the pass nor the technique ends. This file
    // is tried apart from the table below because its error text is compared only in part.
    WriteFile("broken.fx", "uniform vec4 Tint;\ntechnique T { pass P { fragment { void main() { } }\n");
    // An empty name gives the folder with its closing separator, so a file name can be appended
    // directly to form the expected messages.
    const std::string folder = GetPath("").GetCharacters();
    struct CASE
    {
        const char *File;
        bool ItCompiles;
        std::string Error;
    };
    const CASE cases[] = {
        {"shaded.fx", true, ""},
        {"absent.fx", false, folder + "absent.fx:1: cannot read the effect file\n"},
        {"missing_include.fx", false, folder + "missing_include.fx:2: cannot read \"absent.fxh\"\n"},
        {"nested.fx", false, folder + "outer.fxh:1: an included file includes another\n"},
    };
    for (const CASE &test_case : cases)
    {
        // Made anew for each case and before the compile, so that the joined text holds the errors
        // of this case alone.
        TEST_DIAGNOSTICS diagnostics;
        GRAPHIC_FX_REF effect = MakeEffect(test_case.File);
        EXPECT_EQ(effect->IsCompiled(), test_case.ItCompiles) << test_case.File;
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error), test_case.Error) << test_case.File;
        // An error left pending by one failed compile must not be carried into the next case.
        ClearPendingError();
    }

    GRAPHIC_FX_REF shaded = MakeEffect("shaded.fx");
    EXPECT_EQ(std::string(shaded->EffectCode.GetCharacters()).find('\r'), std::string::npos);
    // A folder that has the file gives the joined path; one that has not, the bare name.
    shaded->SetEffectFileInFolder(GetPath(""), PRIMITIVE_TEXT("shaded.fx"));
    EXPECT_EQ(std::string(shaded->EffectFilePath.GetCharacters()), folder + "shaded.fx");
    shaded->SetEffectFileInFolder(PRIMITIVE_TEXT(".\\no_such_folder\\"), PRIMITIVE_TEXT("shaded.fx"));
    EXPECT_STREQ(shaded->EffectFilePath.GetCharacters(), "shaded.fx");
    // Neither technique of shaded.fx sets CullMode; culled.fx in a later test is the opposite
    // case.
    EXPECT_FALSE(shaded->SetsCullMode());

    // A wrong text is tried twice, then reported at its place.
    TEST_DIAGNOSTICS diagnostics;
    GRAPHIC_FX_REF broken = MakeEffect("broken.fx");
    EXPECT_FALSE(broken->IsCompiled());
    const std::string texts = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_NE(texts.find("Shader compile error with optimization, trying without"), std::string::npos)
        << texts;
    const std::string error = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error);
    // Only the path and its colon are compared, at the very start of the text. The line number and
    // the compiler's wording after them are left open.
    EXPECT_EQ(error.rfind(folder + "broken.fx:", 0), 0u) << error;
    // It draws nothing.
    COUNTED_REF_TO_<LOGGING_MESH> mesh(new LOGGING_MESH());
    // An effect that did not compile leaves the mesh alone altogether: the log would show a vertex
    // update as well as a draw.
    broken->Apply(*mesh, PRIMITIVE_TEXT("T"));
    EXPECT_TRUE(mesh->Log.empty());
}

TEST_F(GRAPHIC_FX_TEST, AnEffectStaysBegunAcrossDrawsUntilAnotherEffectOrTechniqueIsDrawn)
{
    GRAPHIC_FX_REF first = MakeEffect("shaded.fx");
    // Both effects come from the same file, so the switches below depend on which effect object is
    // drawn and not on its text.
    GRAPHIC_FX_REF second = MakeEffect("shaded.fx");
    ASSERT_TRUE(first->IsCompiled());
    COUNTED_REF_TO_<LOGGING_MESH> mesh(new LOGGING_MESH());
    const PRIMITIVE_TEXT model("ShaderModel30");
    TakeCalls();

    first->Apply(*mesh, model);
    const std::vector<std::string> begun = TakeCalls();
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0].rfind("SetProgram ", 0), 0u);
    EXPECT_EQ(begun[1], "SetRenderState 14 0") << "the pass's states are sent";
    EXPECT_EQ(GRAPHIC_RENDER_STATE_CACHE::Get().ZWrite, 0) << "and cached";
    EXPECT_TRUE(GRAPHIC_FX::IsAnyEffectBegun());
    EXPECT_EQ(GRAPHIC_FX::GetPassCount(), 1u);

    // The same effect and technique follow each other, so no bind and no pass state is recorded.
    // Uniform sends are filtered out by TakeCalls, so the empty list says nothing about them.
    first->Apply(*mesh, model);
    EXPECT_TRUE(TakeCalls().empty()) << "the second draw only commits";
    // Two lines are expected again, as for a full begin, although the cache already holds ZWrite
    // as 0 from the first effect.
    second->Apply(*mesh, model);
    EXPECT_EQ(TakeCalls().size(), 2u) << "another effect begins again";
    first->Apply(*mesh, model);
    EXPECT_EQ(TakeCalls().size(), 2u) << "and so does the first after it";
    // Other sets no render state, so the program bind is the one line left.
    first->Apply(*mesh, PRIMITIVE_TEXT("Other"));
    EXPECT_EQ(TakeCalls().size(), 1u) << "another technique of the same effect begins again";
    // Five Apply calls give five pairs. The vertices are updated before every draw, even the one
    // that began nothing.
    EXPECT_EQ(mesh->Log, (std::vector<std::string>{"update", "draw", "update", "draw", "update", "draw",
                                                   "update", "draw", "update", "draw"}));

    // Beginning a technique by hand marks nothing begun; End zeroes the count.
    EXPECT_EQ(first->BeginTechnique(model), 1);
    EXPECT_FALSE(GRAPHIC_FX::IsAnyEffectBegun());
    EXPECT_EQ(GRAPHIC_FX::GetPassCount(), 1u);
    first->BeginPass(0);
    first->EndPass();
    first->End();
    EXPECT_EQ(GRAPHIC_FX::GetPassCount(), 0u);

    // Releasing forgets the bound-object cache.
    first->Apply(*mesh, model);
    first->ReleaseEffect();
    EXPECT_FALSE(first->IsCompiled());
    EXPECT_FALSE(GRAPHIC_FX::IsAnyEffectBegun());
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_FX::CURRENT_EFFECT_STATE_INDEX), 0xFFFFFFFFu);
}

TEST_F(GRAPHIC_FX_TEST, TheCullModeCachedBeforeAPassThatSetsItReturnsAfterTheDraw)
{
    WriteFile("culled.fx", "uniform vec4 Tint;\ntechnique ShaderModel30 { pass P0 { CullMode = None;\n"
                           "fragment { void main() { FragmentColor = Tint; } } } }\n");
    GRAPHIC_FX_REF effect = MakeEffect("culled.fx");
    ASSERT_TRUE(effect->IsCompiled());
    EXPECT_TRUE(effect->SetsCullMode());
    // The cache and the device number cull modes differently: the 0 put here is sent back after
    // the draw as SetRenderState 22 3, while the pass's None is sent as 1. It must be in place
    // before Apply, which brings back the mode cached before the pass.
    GRAPHIC_RENDER_STATE_CACHE::Get().CullMode = 0;
    COUNTED_REF_TO_<LOGGING_MESH> mesh(new LOGGING_MESH());
    TakeCalls();
    effect->Apply(*mesh, PRIMITIVE_TEXT("ShaderModel30"));
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "SetRenderState 22 1") << "the pass's none";
    EXPECT_EQ(calls[2], "SetRenderState 22 3") << "the cached counter-clockwise back";
}

TEST_F(GRAPHIC_FX_TEST, ConstantsGoByKindAndASharedEffectCopiesTheTable)
{
    GRAPHIC_FX_REF effect = MakeEffect("shaded.fx");
    ASSERT_TRUE(effect->IsCompiled());
    effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1, 2, 3, 4));
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    // Row 3, column 0 is element 3 * 4 + 0 = 12 counted from zero, so the 7 must turn up as the
    // thirteenth number of the uniform send.
    matrix.Element[3][0] = 7.0f;
    effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Transform")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(matrix);
    // A name with no evaluator must be passed over by SetConstants, yet it still counts as an
    // entry: the table sizes of 3 below include it.
    effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Scale")) = nullptr;
    effect->SetConstants();
    // The values reach the effect: read back through a draw's uniform sends.
    COUNTED_REF_TO_<LOGGING_MESH> mesh(new LOGGING_MESH());
    Device->ClearLines();
    effect->Apply(*mesh, PRIMITIVE_TEXT("ShaderModel30"));
    std::string uniforms;
    // The call name is 16 characters long with a space after it, so the search from 17 finds the
    // space behind the first argument. What is kept begins with that space, and the newline added
    // marks the end of the values, so a match has to reach the last value sent.
    for (const std::string &line : Device->GetLineArray())
        if (line.rfind("SetUniformFloats", 0) == 0)
            uniforms += line.substr(line.find(' ', 17)) + "\n";
    EXPECT_NE(uniforms.find(" 1 2 3 4\n"), std::string::npos) << uniforms;
    EXPECT_NE(uniforms.find(" 1 0 0 0 0 1 0 0 0 0 1 0 7 0 0 1\n"), std::string::npos) << uniforms;

    GRAPHIC_FX_REF shared(new GRAPHIC_FX());
    GRAPHIC_FX_REF uncompiled(new GRAPHIC_FX());
    // Sharing an effect that has not compiled leaves the sharer uncompiled, and the same object
    // can still share a compiled one afterwards.
    shared->ShareEffect(*uncompiled);
    EXPECT_FALSE(shared->IsCompiled());
    shared->ShareEffect(*effect);
    EXPECT_EQ(shared->GetHostEffect(), effect->GetHostEffect());
    EXPECT_EQ(shared->ShaderConstantTable.GetItemCount(), 3);
    // No fixed answer is asked for: IsEqual has to agree with a comparison of the two code texts,
    // whichever way that comes out.
    EXPECT_TRUE(shared->IsEqual(*effect) ==
                (std::string(shared->EffectCode.GetCharacters()) == effect->EffectCode.GetCharacters()));

    // A stream holds the path and the table, not the code.
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_FX_REF::GetStaticMetaType()->Serialize(&effect, output);
    output.Close();
    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    GRAPHIC_FX_REF read;
    // The same Serialize call writes or reads according to how the stream was opened; here it
    // fills the empty reference.
    GRAPHIC_FX_REF::GetStaticMetaType()->Serialize(&read, input);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    input.CloseBase();
    ASSERT_FALSE(read.IsNull());
    EXPECT_STREQ(read->EffectFilePath.GetCharacters(), effect->EffectFilePath.GetCharacters());
    // With the path but no code, a read effect has to be compiled before it can draw anything.
    EXPECT_EQ(read->EffectCode.GetCharacterCount(), 0);
    EXPECT_EQ(read->ShaderConstantTable.GetItemCount(), 3);
    EXPECT_FALSE(read->IsCompiled());
}

TEST_F(GRAPHIC_FX_TEST, TheLiveEffectsHearOfALostDeviceInOrder)
{
    // The hooks belong to GRAPHIC_SCREEN and outlive the test, so they are put back as soon as
    // they have been compared. The notifications below are called directly and do not need them.
    const GRAPHIC_DEVICE_HOOKS saved_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    GRAPHIC_FX::ConnectToScreen();
    EXPECT_EQ(GRAPHIC_SCREEN::GetDeviceHooks().NotifyEffectsLost, &GRAPHIC_FX::NotifyEffectsLost);
    EXPECT_EQ(GRAPHIC_SCREEN::GetDeviceHooks().NotifyEffectsReset, &GRAPHIC_FX::NotifyEffectsReset);
    GRAPHIC_SCREEN::SetDeviceHooks(saved_hooks);

    GRAPHIC_FX_REF effect = MakeEffect("shaded.fx");
    // A live effect that was never compiled, so that both notifications also have to get past one
    // without a host effect.
    GRAPHIC_FX_REF bare(new GRAPHIC_FX());
    ASSERT_TRUE(effect->IsCompiled());
    GRAPHIC_FX::NotifyEffectsLost();
    GRAPHIC_FX::NotifyEffectsReset();
    // After the reset every parameter is sent again at the next pass.
    effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1, 2, 3, 4));
    COUNTED_REF_TO_<LOGGING_MESH> mesh(new LOGGING_MESH());
    Device->ClearLines();
    effect->Apply(*mesh, PRIMITIVE_TEXT("ShaderModel30"));
    // The pass reads Tint and Scale, and only Tint has an evaluator. One send for Tint alone would
    // not reach the two asked for, so a parameter left untouched has to go out as well.
    INT32 sends = 0;
    for (const std::string &line : Device->GetLineArray())
        sends += line.rfind("SetUniform", 0) == 0 ? 1 : 0;
    EXPECT_GE(sends, 2);
}
