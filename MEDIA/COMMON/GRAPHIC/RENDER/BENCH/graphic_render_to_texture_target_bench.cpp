// 100 render-to-texture draws per frame on the GL device (begin, clear, quad, end, then the
// texture sampled on the back buffer), through ten render-to-texture targets, against the same
// framebuffer calls made directly on the device.

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <vector>

namespace
{
// Ten targets times ten draws make the 100 draws that the comparison's text names, so a change to
// either count needs a change to that text.
constexpr INT32 TARGET_COUNT = 10;
constexpr INT32 DRAWS_PER_TARGET = 10;
constexpr INT32 SIZE = 256;
// Sizes both the surfaces the scene creates and the viewport the bare calls set; the two paths
// fill the same pixels only while they share it.
constexpr INT32 SURFACE_SIZE = 64;

// A vertex with texture coordinates.
struct BENCH_VERTEX
{
    float X, Y, Z;
    float U, V;
};

// The offsets follow BENCH_VERTEX: three 4-byte floats put the texture coordinates at byte 12. A
// change to the struct must be made here too.
const HOST_VERTEX_ELEMENT TEXTURED_ELEMENTS[] = {{0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0},
                                                 {0, 12, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0}};
const BENCH_VERTEX DRAWN_QUAD[4] = {{-0.5f, 0.5f, 0.5f, 0, 0},
                                    {0.5f, 0.5f, 0.5f, 1, 0},
                                    {-0.5f, -0.5f, 0.5f, 0, 1},
                                    {0.5f, -0.5f, 0.5f, 1, 1}};
// Every draw samples onto this same small quad, so later draws cover earlier ones.
const BENCH_VERTEX SAMPLING_QUAD[4] = {{-1.0f, 1.0f, 0.5f, 0, 0},
                                       {-0.8f, 1.0f, 0.5f, 1, 0},
                                       {-1.0f, 0.8f, 0.5f, 0, 1},
                                       {-0.8f, 0.8f, 0.5f, 1, 1}};

// The graphic system's device (made on an offscreen window when there is none yet) and the
// targets with their surfaces. Made at first use, the program's one graphic bench scene.
class BENCH_SURFACE_SCENE : public GRAPHIC_BENCH_SCENE
{
    // The constructor is private, and the base's Get makes the one instance.
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_SURFACE_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_SURFACE_SCENE>(); }

    // Stays empty when there is no device.
    std::vector<GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF> TargetArray;

private:
    BENCH_SURFACE_SCENE()
    {
        GRAPHIC_BENCH_DRAWING::MakeDevice("surface bench", SIZE);
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        GRAPHIC_SYSTEM::SetViewportStackEntry(SIZE, SIZE);
        // The surfaces are created between Enter and Leave; a return added in between would leave
        // the device entered.
        GRAPHIC_SYSTEM::GetDevice()->Enter();
        for (INT32 index = 0; index < TARGET_COUNT; ++index)
        {
            TargetArray.emplace_back(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
            TargetArray.back()->CreateSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, SURFACE_SIZE,
                                              SURFACE_SIZE, 2, false);
        }
        GRAPHIC_SYSTEM::GetDevice()->Leave();
    }
};

// The quads' drawing session with a sampling program of its own.
class BENCH_DRAWING : public GRAPHIC_BENCH_DRAWING
{
public:
    // No target is passed, because the benches switch targets themselves; the 2 is the number of
    // entries in TEXTURED_ELEMENTS.
    BENCH_DRAWING() : GRAPHIC_BENCH_DRAWING(nullptr, TEXTURED_ELEMENTS, 2)
    {
        if (Device == nullptr)
            return;
        Device->CreateProgram("bench_sample.fx", nullptr,
                              "uniform sampler2D Image;\nin vec2 TexCoord;\nvoid main() { "
                              "FragmentColor = texture(Image, TexCoord); }\n",
                              SamplingProgram);
        Device->SetVertexDeclaration(Declaration);
        // The sampling quads share one place and one depth, so a depth test could reject all but
        // the first.
        Device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        Device->SetRenderState(HOST_RENDER_STATE_TEXTURE_FACTOR, 0xFFFF8000u);
    }
    // Runs before the base part is destroyed, so Device can still be used to release the program.
    ~BENCH_DRAWING()
    {
        if (Device != nullptr)
            Device->ReleaseProgram(SamplingProgram);
    }

    // The quad drawn into the surface, in the flat colour.
    void DrawQuad()
    {
        // Set for each quad, since SampleTexture leaves its own program selected. The strip's 2
        // triangles use all 4 vertices.
        Device->SetProgram(0);
        Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, DRAWN_QUAD, sizeof(BENCH_VERTEX));
    }
    // The surface's texture sampled on the back buffer.
    void SampleTexture(HOST_TEXTURE_HANDLE texture)
    {
        Device->SetProgram(SamplingProgram);
        Device->SetTexture(0, texture);
        Device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, SAMPLING_QUAD, sizeof(BENCH_VERTEX));
        // Unbinds the texture so that it is not still set for sampling when a later draw renders
        // into its surface.
        Device->SetTexture(0, 0);
    }

    HOST_PROGRAM_HANDLE SamplingProgram = 0;
};

void DrawThroughTheTargets(benchmark::State &state)
{
    // Fetched before the drawing session, because making the scene is what makes the device; this
    // session's constructor does not reach for the scene itself.
    BENCH_SURFACE_SCENE &scene = BENCH_SURFACE_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        // SkipWithError only marks the run, so the function has to return before it uses the null
        // device.
        return;
    }
    for (auto _ : state)
    {
        // The targets are the inner loop, so consecutive draws go to different surfaces and each
        // one pays for a real switch.
        for (INT32 draw_index = 0; draw_index < DRAWS_PER_TARGET; ++draw_index)
        {
            for (const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF &target : scene.TargetArray)
            {
                target->Begin();
                drawing.Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0, 1.0f, 0);
                drawing.DrawQuad();
                // End comes before the sampling, so that the sampled quad lands on the back buffer
                // and not in the surface it reads.
                target->End();
                drawing.SampleTexture(target->Texture->GetDeviceTexture());
            }
        }
        // Waiting inside the timed loop charges each iteration with the drawing it issued, not
        // just with the calls.
        drawing.WaitForTheDraws();
    }
}

// The baseline uses the scene's own surfaces and the same two quads, so the difference between the
// benches is the cost of the target's Begin and End.
void DrawFromBareCalls(benchmark::State &state)
{
    BENCH_SURFACE_SCENE &scene = BENCH_SURFACE_SCENE::GetInstance();
    BENCH_DRAWING drawing;
    if (drawing.Device == nullptr)
    {
        state.SkipWithError("no GL device");
        return;
    }
    HOST_DEVICE &device = *drawing.Device;
    const HOST_VIEWPORT surface_viewport = {0, 0, SURFACE_SIZE, SURFACE_SIZE, 0.0f, 1.0f};
    const HOST_VIEWPORT back_viewport = {0, 0, SIZE, SIZE, 0.0f, 1.0f};
    for (auto _ : state)
    {
        for (INT32 draw_index = 0; draw_index < DRAWS_PER_TARGET; ++draw_index)
        {
            for (const GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF &target : scene.TargetArray)
            {
                const GRAPHIC_RENDER_SURFACE &surface = *target->Surface.Get();
                // Read anew for every draw, before the switch replaces them, so saving and
                // restoring count in the baseline's time as well.
                const HOST_SURFACE_HANDLE saved_color = device.GetRenderTarget();
                const HOST_SURFACE_HANDLE saved_depth = device.GetDepthStencilSurface();
                device.SetRenderTarget(surface.ColorSurface);
                device.SetDepthStencilSurface(surface.DepthSurface);
                device.SetViewport(surface_viewport);
                device.Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0, 1.0f, 0);
                drawing.DrawQuad();
                device.SetRenderTarget(saved_color);
                device.SetDepthStencilSurface(saved_depth);
                // The viewport is not saved like the two surfaces; it is set back from the
                // constant back buffer size.
                device.SetViewport(back_viewport);
                drawing.SampleTexture(surface.ColorTexture);
            }
        }
        drawing.WaitForTheDraws();
    }
}
} // namespace

BENCH_COMPARISON(RenderToTextureFrame,
                 "100 render-to-texture draws per frame (begin, clear, quad, end, sample)",
                 "bare framebuffer calls", 1.2, DrawThroughTheTargets, DrawFromBareCalls);
