/*
 * Sets up and takes down the device state that one side of a drawing benchmark needs. MakeDevice
 * has to run first, since the constructor takes the graphic system's device as it finds it; the
 * constructor then enters the device and the destructor undoes its steps before leaving it.
 * WaitForTheDraws ends a measured frame by reading the pixels back.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/FILE/host_path.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

const HOST_VERTEX_ELEMENT GRAPHIC_BENCH_DRAWING::POSITION_ELEMENTS[1] = {
    {0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

void GRAPHIC_BENCH_DRAWING::MakeDevice(const char *title, INT32 size)
{
    // The first device is kept, so the title and size of later calls have no effect.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        return;
    // Set before the window is made, as SDL reads it when its video starts; the 0 keeps a driver
    // already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    HOST_WINDOW *window = CreateHostWindow(title, "DizaBench", size, size);
    std::string error_text;
    if (window != nullptr)
        GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
}

void GRAPHIC_BENCH_DRAWING::MountDataEffects()
{
    // A drive of their own, so that the effects are read from the sources the data tool packs.
    static bool it_is_mounted = false;
    if (it_is_mounted)
        return;
    it_is_mounted = true;
    SetHostDriveRoot('E', (std::string(DIZA_DATA_FOLDER) + "EFFECT").c_str());
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", "E:\\", false, true, false, true, false);
}

GRAPHIC_BENCH_DRAWING::GRAPHIC_BENCH_DRAWING(GRAPHIC_RENDER_TARGET *target,
                                             const HOST_VERTEX_ELEMENT *element_array, INT32 element_count)
    : Device(GRAPHIC_SYSTEM::GetDevice())
{
    if (Device == nullptr)
        return;
    Device->Enter();
    Device->CreateVertexDeclaration(element_array, element_count, Declaration);
    Device->SetVertexDeclaration(Declaration);
    Device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
    std::int32_t width = 0, height = 0;
    Device->GetBackBufferSize(width, height);
    // Four bytes a pixel: a 256 x 256 back buffer takes 262144 bytes.
    Pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    if (target != nullptr)
    {
        // A flag of its own, since a null former target has to be put back too.
        ItSwapsTarget = true;
        PreviousTarget = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(target);
    }
}

GRAPHIC_BENCH_DRAWING::~GRAPHIC_BENCH_DRAWING()
{
    if (Device == nullptr)
        return;
    if (ItSwapsTarget)
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(PreviousTarget);
    Device->ReleaseVertexDeclaration(Declaration);
    Device->Leave();
}

void GRAPHIC_BENCH_DRAWING::WaitForTheDraws()
{
    Device->ReadBackBuffer(Pixels.data(), Pixels.size());
    // Marks the pixels as used, so that the compiler cannot drop the read as having no effect.
    benchmark::DoNotOptimize(Pixels.data());
}
