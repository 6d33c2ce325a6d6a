#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_states.h"

class GRAPHIC_RENDER_TARGET;

// A place the device draws into instead of the back buffer: a colour render-target texture and
// a depth buffer (a depth texture when the depth is the result, else a depth-stencil surface).
// The device objects are lost at a device reset; the surface keeps its parameters and makes them
// again at its next Begin.
class GRAPHIC_RENDER_SURFACE : public META_OBJECT
{
public:
    // The colour formats: 8-bit B, G, R, A; four half floats; one float; no colour buffer.
    static constexpr INT32 COLOR_FORMAT_BGRA_UINT8 = 3;
    static constexpr INT32 COLOR_FORMAT_RGBA_REAL16 = 12;
    static constexpr INT32 COLOR_FORMAT_REAL32 = 14;
    static constexpr INT32 COLOR_FORMAT_NONE = 18;
    // The owner frame of a surface no target owns.
    static constexpr INT32 NO_OWNER_FRAME = INT32(0x80000000u);

    // The colour render-target texture; 0 for none.
    HOST_TEXTURE_HANDLE ColorTexture;
    // The depth texture, made only when the depth is the result; 0 for none.
    HOST_TEXTURE_HANDLE DepthTexture;
    // Level 0 of the colour texture.
    HOST_SURFACE_HANDLE ColorSurface;
    // The device's render target while the surface is begun.
    HOST_SURFACE_HANDLE SavedColorSurface;
    // Level 0 of the depth texture, or the depth-stencil surface.
    HOST_SURFACE_HANDLE DepthSurface;
    // The device's depth-stencil surface while the surface is begun.
    HOST_SURFACE_HANDLE SavedDepthSurface;
    // Filters 1, tiling 2, compare 0, no 8-bit loading, compression on, no mipmap bias.
    GRAPHIC_TEXTURE_STATES TextureStates;
    // The size in pixels.
    INT32 Width;
    INT32 Height;
    // True when the depth texture, not the colour texture, is the result.
    bool ItHasDepthResult;
    // The render-to-texture target that began the surface last; null once it let go.
    GRAPHIC_RENDER_TARGET *Owner;
    // The frame counter at that Begin; NO_OWNER_FRAME once the owner let go.
    INT32 OwnerFrame;
    // One of the colour formats above.
    INT32 ColorFormat;
    // 0 none, 1 D24X8, 2 D24S8, 3 D16.
    INT32 DepthKind;

    // No device object, size 0, no owner, no colour and no depth.
    GRAPHIC_RENDER_SURFACE();
    GRAPHIC_RENDER_SURFACE(const GRAPHIC_RENDER_SURFACE &) = delete;
    GRAPHIC_RENDER_SURFACE &operator=(const GRAPHIC_RENDER_SURFACE &) = delete;
    // Releases the device objects.
    ~GRAPHIC_RENDER_SURFACE() override;

    // Keeps the parameters and, under the device lock, makes the colour texture with its
    // surface and the depth buffer; nothing is made while there is no device. An object the
    // device refuses stays missing; a format or depth kind outside the lists reports the check.
    void Create(INT32 color_format, INT32 width, INT32 height, INT32 depth_kind, bool it_has_depth_result);
    // Under the device lock releases the colour surface, the colour texture, the depth surface
    // and the depth texture, each if present.
    void ReleaseDeviceObjects();
    // Makes the device objects again when both surfaces are missing, then draws into the
    // surface: its colour and depth surfaces set on the device (the device's own kept) and the
    // viewport (0, 0, width, height) pushed.
    void Begin();
    // Puts the device's render target and depth surface back and pops the viewport.
    void End();
    // Fills the whole colour surface with the colour; false without one or when the device
    // refuses.
    bool FillColor(UINT8 red, UINT8 green, UINT8 blue, UINT8 alpha);
    // The result: the depth texture when the depth is the result, else the colour texture.
    virtual HOST_TEXTURE_HANDLE GetTexture() const;

    META_DECLARE_CLASS()

private:
    // Makes the colour texture and its surface.
    void CreateColor(HOST_DEVICE &device);
    // Makes the depth texture and its surface, or the depth-stencil surface.
    void CreateDepth(HOST_DEVICE &device);
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_SURFACE> GRAPHIC_RENDER_SURFACE_REF;
