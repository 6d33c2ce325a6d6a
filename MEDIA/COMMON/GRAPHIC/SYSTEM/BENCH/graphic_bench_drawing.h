#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <vector>

class GRAPHIC_RENDER_TARGET;

// One side of a graphic benchmark drawing on the GL device: the device entered, a vertex
// declaration set, culling off and a render target current while it lives; the graphic system's
// device is made on an offscreen window by `MakeDevice`. Without a device it does nothing and
// `Device` stays null.
class GRAPHIC_BENCH_DRAWING
{
public:
    // Positions only, three floats.
    static const HOST_VERTEX_ELEMENT POSITION_ELEMENTS[1];

    // Makes the graphic system's device on an offscreen size x size window when there is none.
    static void MakeDevice(const char *title, INT32 size);
    // Mounts the effect sources of DATA by file name, once in the program.
    static void MountDataEffects();

    // Enters the device, sets the declaration of the elements and culling off, makes the target
    // current when one is given.
    explicit GRAPHIC_BENCH_DRAWING(GRAPHIC_RENDER_TARGET *target = nullptr,
                                   const HOST_VERTEX_ELEMENT *element_array = POSITION_ELEMENTS,
                                   INT32 element_count = 1);
    // Puts back the former target, releases the declaration and leaves the device.
    ~GRAPHIC_BENCH_DRAWING();

    GRAPHIC_BENCH_DRAWING(const GRAPHIC_BENCH_DRAWING &) = delete;
    GRAPHIC_BENCH_DRAWING &operator=(const GRAPHIC_BENCH_DRAWING &) = delete;

    // Reads the back buffer, which waits for the frame's draws.
    void WaitForTheDraws();

    HOST_DEVICE *Device;
    HOST_DECLARATION_HANDLE Declaration = 0;

private:
    bool ItSwapsTarget = false;
    GRAPHIC_RENDER_TARGET *PreviousTarget = nullptr;
    std::vector<unsigned char> Pixels;
};
