// The screen's frame of an empty scene against a bare clear and swap on the same GL context,
// on a 1024 x 768 window of the offscreen driver.

#include "HOST/BENCH/host_bench_bare_frame.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>

namespace
{
// The one screen of both sides, the program's one graphic bench scene while they run: released
// with its window, device and main target before the next scene is made.
class BENCH_SCREEN_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static GRAPHIC_SCREEN &GetScreen() { return *GRAPHIC_BENCH_SCENE::Get<BENCH_SCREEN_SCENE>().Screen; }

    ~BENCH_SCREEN_SCENE() override
    {
        // The device goes with the screen's window: the lock taken on it for the release is
        // given back first.
        if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
            GRAPHIC_SYSTEM::LeaveDeviceLock();
        GRAPHIC_SCREEN::SetInstance(nullptr);
        Screen.Reset();
        if (ItStartedTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
    }

private:
    BENCH_SCREEN_SCENE() : ItStartedTheMainTarget(!GRAPHIC_SYSTEM::HasMainTarget())
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Screen = new GRAPHIC_SCREEN(1024, 768, 50, false, "DizaFrameBench");
        if (Screen->GetWindow() == nullptr || GRAPHIC_SYSTEM::GetDevice() == nullptr)
            std::abort();
    }

    COUNTED_REF_TO_<GRAPHIC_SCREEN> Screen;
    bool ItStartedTheMainTarget;
};

void RunScreenFrame(benchmark::State &state)
{
    GRAPHIC_SCREEN &screen = BENCH_SCREEN_SCENE::GetScreen();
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
    GRAPHIC_SCREEN &screen = BENCH_SCREEN_SCENE::GetScreen();
    GRAPHIC_SYSTEM::EnterDeviceLock();
    for (auto _ : state)
        ClearAndSwapBareHostWindow(screen.GetWindow(), 0x00FF7F00u);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}
} // namespace

BENCH_COMPARISON(ScreenFrame, "screen Frame, empty scene 1024x768", "glClear+swap", 1.1, RunScreenFrame,
                 RunBareClearAndSwap);
