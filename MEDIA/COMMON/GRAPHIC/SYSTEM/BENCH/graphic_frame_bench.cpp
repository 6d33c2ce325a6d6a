// The screen's frame of an empty scene against a bare clear and swap on the same GL context,
// on a 1024 x 768 window of the offscreen driver.

#include "HOST/BENCH/host_bench_bare_frame.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>

namespace
{
// The one screen of both sides, made at first use.
GRAPHIC_SCREEN &GetBenchScreen()
{
    static GRAPHIC_SCREEN *screen = nullptr;
    if (screen == nullptr)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        screen = new GRAPHIC_SCREEN(1024, 768, 50, false, "DizaFrameBench");
        if (screen->GetWindow() == nullptr || GRAPHIC_SYSTEM::GetDevice() == nullptr)
            std::abort();
    }
    return *screen;
}

void RunScreenFrame(benchmark::State &state)
{
    GRAPHIC_SCREEN &screen = GetBenchScreen();
    for (auto _ : state)
    {
        screen.Frame();
        GRAPHIC_SYSTEM::EnterDeviceLock();
        FinishHostDrawing();
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
}

void RunBareClearAndSwap(benchmark::State &state)
{
    GRAPHIC_SCREEN &screen = GetBenchScreen();
    GRAPHIC_SYSTEM::EnterDeviceLock();
    for (auto _ : state)
        ClearAndSwapBareHostWindow(screen.GetWindow(), 0x00FF7F00u);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}
} // namespace

BENCH_COMPARISON(ScreenFrame, "screen Frame, empty scene 1024x768", "glClear+swap", 1.1, RunScreenFrame,
                 RunBareClearAndSwap);
