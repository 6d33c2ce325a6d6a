#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A render target that draws into a render surface of the surface pool instead of the back
// buffer, and hands what it drew to shaders as its TEXTURE. The target keeps a link to its
// surface (the pool holds it) and the parameters it asked for, so that it gets its surface back
// after the link was lost. Subclasses render their texture on demand, at most once per frame.
class GRAPHIC_RENDER_TO_TEXTURE_TARGET : public GRAPHIC_RENDER_TARGET
{
public:
    // The texture shaders sample: it answers from its target.
    class TEXTURE : public GRAPHIC_TEXTURE
    {
    public:
        // Linked to the target.
        explicit TEXTURE(GRAPHIC_RENDER_TO_TEXTURE_TARGET *target = nullptr);

        // The target's viewport width; 0 without a target.
        UINT32 GetWidth() const override;
        // The target's viewport height; 0 without a target.
        UINT32 GetHeight() const override;
        // Notes the texture on the stage's cache through the target; no device call.
        void Select(INT32 stage) override;
        // Lets the target render its texture.
        void Update() override;
        // The target surface's result; 0 without a target or a surface.
        HOST_TEXTURE_HANDLE GetDeviceTexture() const override;

        // The target the texture answers from.
        COUNTED_LINK_TO_<GRAPHIC_RENDER_TO_TEXTURE_TARGET> Target;

        META_DECLARE_CLASS()
    };

    // The surface drawn into; the pool holds it.
    COUNTED_LINK_TO_<GRAPHIC_RENDER_SURFACE> Surface;
    // What shaders sample.
    COUNTED_REF_TO_<TEXTURE> Texture;
    // The colour format, depth kind and depth-result flag of the last surface request.
    INT32 ColorFormat;
    INT32 DepthKind;
    bool ItHasDepthResult;

    // A render target with no surface and a new TEXTURE linked to it.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET();
    // Gives its surface back to the pool, then lets go of the texture.
    ~GRAPHIC_RENDER_TO_TEXTURE_TARGET() override;

    // Draws into the surface (BeginSurface).
    void Begin() override;
    // Ends the surface: the device's own render target and viewport are back.
    void End() override;

    // Sizes the viewport counts, gets the pool's surface for the target with the parameters,
    // links it, sets the texture's states and keeps the parameters.
    virtual void CreateSurface(INT32 color_format, INT32 width, INT32 height, INT32 depth_kind,
                               bool it_has_depth_result);
    // Puts the texture's state identifier in the stage's texture cache; no device call.
    virtual void NoteTextureSet(INT32 stage);
    // Sets the stage's texture cache to -1.
    virtual void ForgetTextureSet(INT32 stage);
    // Renders the texture for this frame; nothing here.
    virtual void RenderToTexture();
    // Asks for the subclass's surface again; nothing here.
    virtual void PrepareSurface();

    // Gets the surface again when the link is empty or dead, begins it, and stamps it with
    // the target and the frame counter.
    void BeginSurface();
    // Lets go of the surface: no owner, no frame, device objects released, pool entry emptied
    // and the link dropped.
    void ReleaseSurface();
    // The linked surface's owner frame; NO_OWNER_FRAME without a surface.
    INT32 GetSurfaceFrame() const;
    // True when the linked surface was begun by this target in the current frame.
    bool IsRenderedThisFrame() const;

    META_DECLARE_CLASS()

protected:
    // Gets the surface again, with the kept parameters and the viewport counts, when the link
    // is empty or dead.
    void RecoverSurface();

private:
    // A surface the full pool could not keep: the target holds it.
    GRAPHIC_RENDER_SURFACE_REF UnpooledSurface;

    // Links the pool's surface for the target and the parameters.
    void AcquireSurface(INT32 width, INT32 height);
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_TO_TEXTURE_TARGET> GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF;
