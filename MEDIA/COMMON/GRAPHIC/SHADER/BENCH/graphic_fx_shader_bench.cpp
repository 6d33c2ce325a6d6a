// 1,000 quads drawn through one effect-file shader (two constants, a texture), against the same
// quads with the same program drawn by bare GL calls.

#include "HOST/BENCH/host_bench_bare_frame.h"
#include "HOST/BENCH/host_bench_bare_quads.h"
#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr INT32 QUAD_COUNT = 1000;
constexpr INT32 SIZE = 256;

// The three uniform names are the keys under which the scene stores its constants and texture, so
// they have to change together. Positions pass through without a matrix: the quads' coordinates
// are already clip coordinates.
const char EFFECT_TEXT[] =
    "uniform vec4 Tint;\n"
    "uniform vec4 Offset;\n"
    "uniform sampler2D DiffuseTexture;\n"
    "technique ShaderModel30 { pass P0 {\n"
    "    vertex { in vec4 Position; in vec2 TexCoord0; out vec2 TexCoord;\n"
    "        void main() { gl_Position = Position + Offset; TexCoord = TexCoord0; } }\n"
    "    fragment { in vec2 TexCoord;\n"
    "        void main() { FragmentColor = Tint * texture(DiffuseTexture, TexCoord); } } } }\n";

// Three position floats take bytes 0 to 11, so the texture coordinates start at 12 and a vertex
// ends at 20, the stride that the quad's draw call passes.
const HOST_VERTEX_ELEMENT QUAD_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                             {0, 12, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0}};

// A white texel made on the device.
class BENCH_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    explicit BENCH_TEXTURE(HOST_DEVICE &device)
    {
        // A white texel leaves the product with Tint equal to Tint. The row pitch given below is
        // the size of this single texel.
        const UINT32 texel = 0xFFFFFFFFu;
        if (device.CreateTexture(1, 1, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, Handle))
            device.FillTextureLevel(Handle, 0, 0, &texel, sizeof(texel));
    }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }

    HOST_TEXTURE_HANDLE Handle = 0;
};

// A small quad drawn from its own vertices.
class BENCH_QUAD : public GRAPHIC_MESH
{
public:
    // Two strip triangles use four vertices of five floats, which are the 20 floats of Vertices.
    // The device is not tested here, so the callers have to make sure there is one.
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetVertexDeclaration(Declaration);
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Vertices, 20);
    }

    HOST_DECLARATION_HANDLE Declaration = 0;
    float Vertices[20] = {};
};

// The device (on an offscreen window when the graphic system has none), the shader and the
// quads; made at first use, the program's one graphic bench scene.
class BENCH_QUAD_SCENE : public GRAPHIC_BENCH_SCENE
{
    // Lets the base class's Get reach the private constructor.
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_QUAD_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_QUAD_SCENE>(); }

    HOST_DEVICE *Device = nullptr;
    // Current while the quads are drawn, without a camera: the effect keeps the device's
    // transforms, and no standing target keeps two link slots to the end.
    GRAPHIC_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader;
    std::vector<COUNTED_REF_TO_<BENCH_QUAD>> QuadArray;
    std::vector<float> VertexArray;

private:
    BENCH_QUAD_SCENE()
    {
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        {
            // The last argument 0 keeps a video driver that the environment already names. The
            // variable has to be set before the window is created to have an effect on it.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            HOST_WINDOW *window = CreateHostWindow("effect bench", "DizaBench", SIZE, SIZE);
            std::string error_text;
            if (window != nullptr)
                GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
        }
        Device = GRAPHIC_SYSTEM::GetDevice();
        // Leaves Shader null and the arrays empty, which is why the benchmarks test Device before
        // they touch anything else.
        if (Device == nullptr)
            return;
        Device->Enter();
        HOST_DECLARATION_HANDLE declaration = 0;
        Device->CreateVertexDeclaration(QUAD_ELEMENTS, 2, declaration);
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and closed before the effect looks for the file.
        std::ofstream("bench_quads.fx", std::ios::binary) << EFFECT_TEXT;
        Shader = new GRAPHIC_FX_SHADER();
        Shader->Effect->SetEffectFilePath(PRIMITIVE_TEXT(".\\bench_quads.fx"));
        Shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Tint")) =
            new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(
                MATH_VECTOR_4(1.0f, 0.5f, 0.25f, 1.0f));
        Shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("Offset")) =
            new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(
                MATH_VECTOR_4(0.01f, 0.0f, 0.0f, 0.0f));
        Shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture")) = new BENCH_TEXTURE(*Device);
        Shader->FaceCulling = false;
        Shader->CreateDeviceResources();
        // The file has served its purpose once the device resources are made; removing it earlier
        // would leave the effect nothing to read.
        std::remove("bench_quads.fx");
        // The fixed seed keeps the layout of the quads the same from run to run.
        BENCH_RANDOM random(7);
        for (INT32 index = 0; index < QUAD_COUNT; ++index)
        {
            // Drawn values from 0 to 190 give corners from -1.0 to 0.9. With the quad's side of
            // 0.05 and the x offset of 0.01, the right edge reaches at most 0.96, so no quad is
            // cut by the clip limit of 1.
            const float x = float(random.GetNextInRange(0, 190)) / 100.0f - 1.0f;
            const float y = float(random.GetNextInRange(0, 190)) / 100.0f - 1.0f;
            // The corners run lower left, lower right, upper left, upper right, the order in which
            // a strip makes a quad of two triangles.
            const float corners[20] = {x, y,         0.5f, 0, 0, x + 0.05f, y,         0.5f, 1, 0,
                                       x, y + 0.05f, 0.5f, 0, 1, x + 0.05f, y + 0.05f, 0.5f, 1, 1};
            COUNTED_REF_TO_<BENCH_QUAD> quad(new BENCH_QUAD());
            quad->Declaration = declaration;
            std::copy(corners, corners + 20, quad->Vertices);
            // The same corners go to the bare GL side as one run of floats, 20 for each quad, so
            // both sides draw the same geometry in the same order.
            VertexArray.insert(VertexArray.end(), corners, corners + 20);
            QuadArray.push_back(quad);
        }
    }
};

void DrawThroughTheShader(benchmark::State &state)
{
    BENCH_QUAD_SCENE &scene = BENCH_QUAD_SCENE::GetInstance();
    // The order of the tests matters: without a device the shader reference is null and must not
    // be followed.
    if (scene.Device == nullptr || !scene.Shader->Effect->IsCompiled())
    {
        state.SkipWithError("no GL device or no effect");
        return;
    }
    GRAPHIC_RENDER_TARGET *previous = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&scene.Target);
    for (auto _ : state)
    {
        // A frame forgets the bound objects, so the effect begins again.
        InvalidateCachedDeviceStates();
        for (COUNTED_REF_TO_<BENCH_QUAD> &quad : scene.QuadArray)
            scene.Shader->Render(*quad);
        // Called inside the timed loop, once for each pass over all the quads, so its cost counts
        // in the result.
        FinishHostDrawing();
    }
    // The scene's target is put back out of use, so that code run later finds the render target it
    // had before.
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(previous);
}

void DrawWithBareGl(benchmark::State &state)
{
    BENCH_QUAD_SCENE &scene = BENCH_QUAD_SCENE::GetInstance();
    // The scene comes first because it makes the device; the bare program is attempted only when
    // there is one.
    if (scene.Device == nullptr || !CreateBareHostQuads())
    {
        state.SkipWithError("no GL device or no program");
        return;
    }
    // These have to equal the Tint and Offset values stored in the scene's shader, or the two
    // sides would no longer draw the same picture.
    const float tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    const float offset[4] = {0.01f, 0.0f, 0.0f, 0.0f};
    for (auto _ : state)
        DrawBareHostQuads(scene.VertexArray.data(), QUAD_COUNT, tint, offset);
    // Pairs with the successful CreateBareHostQuads above; the skipped path returns without it.
    ReleaseBareHostQuads();
}
} // namespace

BENCH_COMPARISON(EffectFileShaderQuads, "1,000 quads through one effect-file shader", "bare GL", 2.0,
                 DrawThroughTheShader, DrawWithBareGl);
