/*
 * Makes, binds and frees the device textures and surfaces of an off-screen drawing place. Create
 * stores the parameters and builds what the device allows. Begin rebuilds missing objects from
 * those parameters, saves the device's current surfaces and sets its own, and End puts the saved
 * ones back. A handle of 0 means a missing object, and the creating, binding and releasing code
 * all steer by it. Begin and End must pair up without nesting on one surface, because there is a
 * single saved handle of each kind.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// The device format of a colour format; 0 for none or one outside the list.
UINT32 GetDeviceColorFormat(INT32 color_format)
{
    switch (color_format)
    {
    // The constant names the bytes in memory order, the device format names the bits from the top:
    // B, G, R, A in little-endian memory is the layout A8R8G8B8.
    case GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8:
        return HOST_FORMAT_A8R8G8B8;
    case GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_RGBA_REAL16:
        return HOST_FORMAT_A16B16G16R16F;
    case GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_REAL32:
        return HOST_FORMAT_R32F;
    default:
        return 0;
    }
}

// The device format of a depth kind; 0 for none or one outside the list.
UINT32 GetDeviceDepthFormat(INT32 depth_kind)
{
    switch (depth_kind)
    {
    case 1:
        return HOST_FORMAT_D24X8;
    case 2:
        return HOST_FORMAT_D24S8;
    case 3:
        return HOST_FORMAT_D16;
    default:
        return 0;
    }
}

// Releases the texture and clears its handle, if there is one.
void ReleaseTextureHandle(HOST_DEVICE &device, HOST_TEXTURE_HANDLE &texture)
{
    if (texture != 0)
        device.ReleaseTexture(texture);
    // The reference lets this zero the caller's own handle, so a second release finds 0 and does
    // nothing.
    texture = 0;
}

// Releases the surface and clears its handle, if there is one.
void ReleaseSurfaceHandle(HOST_DEVICE &device, HOST_SURFACE_HANDLE &surface)
{
    if (surface != 0)
        device.ReleaseSurface(surface);
    surface = 0;
}
} // namespace

// With no formats chosen, a Begin before the first Create makes no device object and, given a
// device, pushes a viewport of 0 by 0.
GRAPHIC_RENDER_SURFACE::GRAPHIC_RENDER_SURFACE()
    : ColorTexture(0), DepthTexture(0), ColorSurface(0), SavedColorSurface(0), DepthSurface(0),
      SavedDepthSurface(0), Width(0), Height(0), ItHasDepthResult(false), Owner(nullptr),
      OwnerFrame(NO_OWNER_FRAME), ColorFormat(COLOR_FORMAT_NONE), DepthKind(0)
{
}

GRAPHIC_RENDER_SURFACE::~GRAPHIC_RENDER_SURFACE()
{
    ReleaseDeviceObjects();
}

void GRAPHIC_RENDER_SURFACE::Create(INT32 color_format, INT32 width, INT32 height, INT32 depth_kind,
                                    bool it_has_depth_result)
{
    // The format lookup gives 0 both for no colour and for an unknown value, so no colour has to
    // be let through by name.
    VALIDATE(color_format == COLOR_FORMAT_NONE || GetDeviceColorFormat(color_format) != 0);
    VALIDATE(depth_kind >= 0 && depth_kind <= 3);
    // The parameters are stored before the device is looked up, so a call made without a device
    // still leaves Begin what it needs to build the objects later.
    Width = width;
    Height = height;
    ColorFormat = color_format;
    DepthKind = depth_kind;
    ItHasDepthResult = it_has_depth_result;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    CreateColor(*device);
    CreateDepth(*device);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_RENDER_SURFACE::CreateColor(HOST_DEVICE &device)
{
    const UINT32 format = GetDeviceColorFormat(ColorFormat);
    if (format == 0 || ColorTexture != 0)
        return;
    if (!device.CreateTexture(Width, Height, 1, HOST_USAGE_RENDER_TARGET, format, ColorTexture))
        return;
    // A texture without its surface is given back at once: a handle left in ColorTexture would
    // make the next CreateColor return early and the surface would stay missing.
    if (!device.GetTextureSurface(ColorTexture, 0, 0, ColorSurface))
        ReleaseTextureHandle(device, ColorTexture);
}

void GRAPHIC_RENDER_SURFACE::CreateDepth(HOST_DEVICE &device)
{
    const UINT32 format = GetDeviceDepthFormat(DepthKind);
    // The surface is tested here, not the texture, because a plain depth-stencil surface has no
    // texture behind it and DepthTexture stays 0 for it.
    if (format == 0 || DepthSurface != 0)
        return;
    if (!ItHasDepthResult)
    {
        device.CreateDepthStencilSurface(Width, Height, format, DepthSurface);
        return;
    }
    if (!device.CreateTexture(Width, Height, 1, HOST_USAGE_DEPTH_STENCIL, format, DepthTexture))
        return;
    if (!device.GetTextureSurface(DepthTexture, 0, 0, DepthSurface))
        ReleaseTextureHandle(device, DepthTexture);
}

void GRAPHIC_RENDER_SURFACE::ReleaseDeviceObjects()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // The handles must be zeroed even without a device; otherwise CreateColor and CreateDepth
    // would take them for live objects and make nothing on the next device.
    if (device == nullptr)
    {
        // The device and everything made on it are gone already.
        ColorSurface = ColorTexture = DepthSurface = DepthTexture = 0;
        return;
    }
    GRAPHIC_SYSTEM::EnterDeviceLock();
    // Each surface goes before the texture it was taken from, the reverse of the order of
    // creation.
    ReleaseSurfaceHandle(*device, ColorSurface);
    ReleaseTextureHandle(*device, ColorTexture);
    ReleaseSurfaceHandle(*device, DepthSurface);
    ReleaseTextureHandle(*device, DepthTexture);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_RENDER_SURFACE::Begin()
{
    // One surviving surface is enough to skip this. A surface with neither colour nor depth comes
    // through here at each Begin, and Create then makes nothing.
    if (ColorSurface == 0 && DepthSurface == 0)
        Create(ColorFormat, Width, Height, DepthKind, ItHasDepthResult);
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // The device sizes the viewport to a new render target: the surfaces go first, then the
    // viewport.
    if (ColorSurface != 0)
    {
        SavedColorSurface = device->GetRenderTarget();
        device->SetRenderTarget(ColorSurface);
    }
    // Colour and depth are bound independently: with no colour buffer the device keeps its current
    // render target and just the depth surface changes.
    if (DepthSurface != 0)
    {
        SavedDepthSurface = device->GetDepthStencilSurface();
        device->SetDepthStencilSurface(DepthSurface);
    }
    GRAPHIC_SYSTEM::PushViewport(0, 0, Width, Height);
}

void GRAPHIC_RENDER_SURFACE::End()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // These tests repeat those of Begin, so the surfaces must be neither released nor made between
    // the two calls; what Begin left alone is then left alone here.
    if (ColorSurface != 0)
        device->SetRenderTarget(SavedColorSurface);
    if (DepthSurface != 0)
        device->SetDepthStencilSurface(SavedDepthSurface);
    SavedColorSurface = 0;
    SavedDepthSurface = 0;
    GRAPHIC_SYSTEM::PopViewport();
}

bool GRAPHIC_RENDER_SURFACE::FillColor(UINT8 red, UINT8 green, UINT8 blue, UINT8 alpha)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr || ColorSurface == 0)
        return false;
    // Packs the colour with alpha in the top byte: red 0x11, green 0x22, blue 0x33 and alpha 0xFF
    // give 0xFF112233.
    return device->ColorFill(ColorSurface,
                             UINT32(alpha) << 24 | UINT32(red) << 16 | UINT32(green) << 8 | blue);
}

HOST_TEXTURE_HANDLE GRAPHIC_RENDER_SURFACE::GetTexture() const
{
    // The flag decides, not what exists: a depth result whose texture is missing gives 0 even when
    // there is a colour texture.
    return ItHasDepthResult ? DepthTexture : ColorTexture;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_SURFACE)

void GRAPHIC_RENDER_SURFACE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_SURFACE", sizeof(GRAPHIC_RENDER_SURFACE),
                        META_OBJECT::GetStaticMetaType());
}
