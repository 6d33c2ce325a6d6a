#pragma once

// What the render core, the shaders, the meshes and the particles do when the device is made,
// lost and reset: each hook is filled by the subsystem that owns the objects, and does nothing
// while null.
struct GRAPHIC_DEVICE_HOOKS
{
    // Before a reset: the live effects hear of the lost device, in list order.
    void (*NotifyEffectsLost)();
    // Before a reset: the render-surface pool releases the device objects of its surfaces.
    void (*ReleaseSurfacePool)();
    // Before a reset: the dynamic vertex buffers keep their contents and release their buffers.
    void (*SaveDynamicBuffers)();
    // After a reset: the dynamic vertex buffers are made again and refilled.
    void (*RestoreDynamicBuffers)();
    // After a reset: the live effects hear of the reset device.
    void (*NotifyEffectsReset)();
    // At the first start: the lighting calculator is made.
    void (*CreateLightingCalculator)();
    // At the first start: the particle manager starts and the render-surface pool is made.
    void (*StartParticlesAndSurfacePool)();
    // At the first start, with the fake-sunlight setting: the pass is made and initialised.
    void (*CreateFakeSunlightPass)();
    // At the first start: the texture pool's table is emptied.
    void (*EmptyTexturePool)();
    // At the first start: the five default shaders are made.
    void (*CreateDefaultShaders)();
};
