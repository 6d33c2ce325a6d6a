#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_BENCH_SCENE *GRAPHIC_BENCH_SCENE::HeldScene = nullptr;

void GRAPHIC_BENCH_SCENE::Release()
{
    if (HeldScene == nullptr)
        return;
    const bool it_has_device = GRAPHIC_SYSTEM::GetDevice() != nullptr;
    if (it_has_device)
        GRAPHIC_SYSTEM::EnterDeviceLock();
    delete HeldScene;
    HeldScene = nullptr;
    if (it_has_device && GRAPHIC_SYSTEM::GetDevice() != nullptr)
        GRAPHIC_SYSTEM::LeaveDeviceLock();
}
