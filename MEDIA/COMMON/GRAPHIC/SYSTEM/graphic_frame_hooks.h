#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// What the render core, the shaders, the particles, the world and the interface do at their
// places in the frame: each hook is filled by the subsystem that owns the objects, and does
// nothing while null. The view hooks receive the index of the view.
struct GRAPHIC_FRAME_HOOKS
{
    void (*UpdateParticles)();                    // the particle manager's update
    void (*PrepareZones)();                       // the current graphic world's zone preparation
    void (*RenderReflections)();                  // the planar reflections
    void (*UpdateLighting)();                     // the lighting calculator's update
    void (*FindVisibleObjects)(INT32 view_index); // the view's camera and visibility
    void (*BeginHdrScene)();                      // the HDR target begun, with UseHDR
    void (*BeginTarget)(INT32 view_index);        // after the view's target began
    void (*DrawStaticGeometry)(INT32 view_index); // the current world's static geometry
    void (*RenderTarget)(INT32 view_index);       // after the target's passes and interfaces
    void (*EndTarget)(INT32 view_index);          // before the view's target ends
    void (*EndHdrScene)();                        // the HDR post-processing, with UseHDR
    void (*RenderShownUserInterfaces)();          // the shown interfaces, in list order
    void (*RequestBoxTreeDrawing)();              // the zones' box-tree debug drawing
    void (*DrawDebugPrimitives)();                // the debug renderer's primitives
    void (*TakeSnapshot)();                       // the snapshot step of EndFrame
};
