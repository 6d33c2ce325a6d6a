/*
 * Ties a render target to a surface that the pool, or failing that the target itself, keeps alive,
 * and lets shaders sample the result through a texture object. CreateSurface records the request
 * and acquires a surface. BeginSurface acquires one again from the recorded values if the link has
 * died, begins it and stamps it with owner and frame, which IsRenderedThisFrame later reads. The
 * texture stores no size or device handle of its own: it asks its target through a link, so it
 * answers 0 once the target is gone.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Tells whether the stage is one of the four cached ones, reporting the check when not.
bool IsCachedStage(INT32 stage)
{
    // The same test is also the result, so that callers skip the cache write for a bad stage:
    // stage 4 would land one entry past the four texture entries.
    VALIDATE(stage >= 0 && stage < 4);
    return stage >= 0 && stage < 4;
}
} // namespace

GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::TEXTURE(GRAPHIC_RENDER_TO_TEXTURE_TARGET *target) : Target(target)
{
}

UINT32 GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::GetWidth() const
{
    return Target.IsValid() ? UINT32(Target->ViewportXPixelCount.GetValue()) : 0;
}

UINT32 GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::GetHeight() const
{
    return Target.IsValid() ? UINT32(Target->ViewportYPixelCount.GetValue()) : 0;
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::Select(INT32 stage)
{
    if (Target.IsValid())
        Target->NoteTextureSet(stage);
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::Update()
{
    // The call is virtual, so a subclass's rendering runs here. No frame check is made on this
    // path; an override can ask IsRenderedThisFrame to avoid drawing twice.
    if (Target.IsValid())
        Target->RenderToTexture();
}

HOST_TEXTURE_HANDLE GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::GetDeviceTexture() const
{
    if (!Target.IsValid() || !Target->Surface.IsValid())
        return 0;
    return Target->Surface->GetTexture();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE)

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEXTURE", sizeof(TEXTURE), GRAPHIC_TEXTURE::GetStaticMetaType());
}

GRAPHIC_RENDER_TO_TEXTURE_TARGET::GRAPHIC_RENDER_TO_TEXTURE_TARGET()
    : ColorFormat(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8), DepthKind(0), ItHasDepthResult(false)
{
    Texture = new TEXTURE(this);
}

GRAPHIC_RENDER_TO_TEXTURE_TARGET::~GRAPHIC_RENDER_TO_TEXTURE_TARGET()
{
    // A surface left owned by a gone target could never be handed out again.
    ReleaseSurface();
    // Other holders may keep the counted texture alive after this. With its link reset it reports
    // size 0 and handle 0, and ignores Select and Update.
    if (!Texture.IsNull())
        Texture->Target.Reset();
    Texture.Reset();
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::Begin()
{
    BeginSurface();
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::End()
{
    // Unlike Begin, this does not recover a lost surface: a fresh one was not begun, so there
    // would be nothing to end.
    if (Surface.IsValid())
        Surface->End();
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::CreateSurface(INT32 color_format, INT32 width, INT32 height,
                                                     INT32 depth_kind, bool it_has_depth_result)
{
    // The size is kept in the viewport counts, not in separate fields: RecoverSurface reads it
    // from there, so changing the counts also changes the size of a recovered surface.
    ViewportXPixelCount.SetValue(width);
    ViewportYPixelCount.SetValue(height);
    ColorFormat = color_format;
    DepthKind = depth_kind;
    ItHasDepthResult = it_has_depth_result;
    AcquireSurface(width, height);
    // The states belong to the texture made in the constructor, so they stay in force when the
    // surface behind it is replaced.
    GRAPHIC_TEXTURE_STATES &states = Texture->TextureStates;
    states.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.MagnificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    states.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    states.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    states.WTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    states.CompareMode = GRAPHIC_TEXTURE_COMPARE_MODE(0);
    states.CompareFunction = GRAPHIC_TEXTURE_COMPARE_FUNCTION(0);
    states.Load8BitPerComponent = false;
    states.Compress = true;
    states.MipmapBias = 0.0f;
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::AcquireSurface(INT32 width, INT32 height)
{
    GRAPHIC_RENDER_SURFACE_POOL *pool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
    GRAPHIC_RENDER_SURFACE_REF surface;
    if (pool != nullptr)
        surface = pool->GetSurface(ColorFormat, width, height, DepthKind, ItHasDepthResult, this);
    else
    {
        surface = new GRAPHIC_RENDER_SURFACE;
        surface->Create(ColorFormat, width, height, DepthKind, ItHasDepthResult);
    }
    // Surface is a link that does not keep its object alive, and the local reference ends with
    // this method. A surface that the pool does not hold must therefore be stored in
    // UnpooledSurface, or it would die on return.
    UnpooledSurface.Reset();
    if (pool == nullptr || !pool->HoldsSurface(surface.Get()))
        UnpooledSurface = surface;
    Surface = surface.Get();
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::RecoverSurface()
{
    if (!Surface.IsValid())
        AcquireSurface(ViewportXPixelCount.GetValue(), ViewportYPixelCount.GetValue());
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::NoteTextureSet(INT32 stage)
{
    // The stage is an offset from the first texture entry: stage 2 writes entry
    // GRAPHIC_CACHED_TEXTURE_STATE_INDEX + 2.
    if (IsCachedStage(stage))
        SetCachedDeviceState(GRAPHIC_CACHED_TEXTURE_STATE_INDEX + stage,
                             UINT32(Texture->GetStateIdentifier()));
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::ForgetTextureSet(INT32 stage)
{
    // Identifiers count up from 1, so this value matches no texture's and the next comparison sees
    // a change.
    if (IsCachedStage(stage))
        SetCachedDeviceState(GRAPHIC_CACHED_TEXTURE_STATE_INDEX + stage, 0xFFFFFFFFu);
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::RenderToTexture()
{
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::PrepareSurface()
{
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::BeginSurface()
{
    RecoverSurface();
    GRAPHIC_RENDER_SURFACE *surface = Surface.Get();
    if (surface == nullptr)
        return;
    // The stamp follows at once, so IsRenderedThisFrame is already true between Begin and End.
    surface->Begin();
    surface->Owner = this;
    surface->OwnerFrame = GRAPHIC_SYSTEM::GetFrameCounter();
}

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::ReleaseSurface()
{
    if (GRAPHIC_RENDER_SURFACE *surface = Surface.Get())
    {
        // A stamp set by another target that has since begun this surface is left alone.
        if (surface->Owner == this)
        {
            surface->Owner = nullptr;
            surface->OwnerFrame = GRAPHIC_RENDER_SURFACE::NO_OWNER_FRAME;
        }
        surface->ReleaseDeviceObjects();
        // The raw pointer must not be used after this: the pool may have held the last reference.
        if (GRAPHIC_RENDER_SURFACE_POOL *pool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance())
            pool->RemoveSurface(surface);
    }
    UnpooledSurface.Reset();
    Surface.Reset();
}

INT32 GRAPHIC_RENDER_TO_TEXTURE_TARGET::GetSurfaceFrame() const
{
    return Surface.IsValid() ? Surface->OwnerFrame : GRAPHIC_RENDER_SURFACE::NO_OWNER_FRAME;
}

bool GRAPHIC_RENDER_TO_TEXTURE_TARGET::IsRenderedThisFrame() const
{
    const GRAPHIC_RENDER_SURFACE *surface = Surface.Get();
    // The frame alone is not enough: another target beginning the same surface overwrites Owner,
    // and this target's picture is then gone.
    return surface != nullptr && surface->Owner == this &&
           surface->OwnerFrame == GRAPHIC_SYSTEM::GetFrameCounter();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_TO_TEXTURE_TARGET)

void GRAPHIC_RENDER_TO_TEXTURE_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_TO_TEXTURE_TARGET", sizeof(GRAPHIC_RENDER_TO_TEXTURE_TARGET),
                        GRAPHIC_RENDER_TARGET::GetStaticMetaType());
}
