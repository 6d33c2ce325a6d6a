/*
 * Destroys the held benchmark scene under the device lock, then reports render node link slots
 * that are still taken.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdio>

GRAPHIC_BENCH_SCENE *GRAPHIC_BENCH_SCENE::HeldScene = nullptr;

void GRAPHIC_BENCH_SCENE::Release()
{
    if (HeldScene == nullptr)
        return;
    // Noted before the delete because a scene's destructor can take the device with it; the lock
    // is given back below only when a device is still there.
    const bool it_has_device = GRAPHIC_SYSTEM::GetDevice() != nullptr;
    if (it_has_device)
        GRAPHIC_SYSTEM::EnterDeviceLock();
    delete HeldScene;
    HeldScene = nullptr;
    // A benchmark that leaves link slots held changes the next one's result: say so.
    const INT32 held_count =
        GRAPHIC_RENDER_NODE::LINK_SLOT_COUNT - GRAPHIC_RENDER_NODE_TABLE::GetFreeLinkSlotCount();
    if (held_count != 0)
        std::fprintf(stderr, "a graphic benchmark leaves %d render node table link slots held\n",
                     int(held_count));
    if (it_has_device && GRAPHIC_SYSTEM::GetDevice() != nullptr)
        GRAPHIC_SYSTEM::LeaveDeviceLock();
}
