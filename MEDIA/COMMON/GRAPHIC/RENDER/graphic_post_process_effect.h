#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

// The base of the full-screen image stages: an input render-to-texture target whose texture the
// effect reads. Apply sets up the device states, programs and samplers of the effect's stages;
// it draws nothing, the caller draws each stage's quad.
class GRAPHIC_POST_PROCESS_EFFECT : public META_OBJECT
{
public:
    // 0 while the constructors run; the most-derived constructor sets it to 1.
    UINT8 ItIsReady;
    // The target whose texture the effect reads.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF Input;

    // Not ready, no input.
    GRAPHIC_POST_PROCESS_EFFECT();

    // Sets up the effect's stages; nothing here.
    virtual void Apply() {}
    // Makes a new render-to-texture target the input and sets its viewport counts.
    void CreateTarget(INT32 width, INT32 height);

    // Switches depth test and depth writes off through the render-state cache.
    static void TurnDepthOff();
    // Switches depth test and depth writes on through the render-state cache.
    static void TurnDepthOn();
    // Switches alpha blending on with the blend functions one and one (additive).
    static void TurnAdditiveBlendingOn();
    // Switches alpha blending off through the render-state cache.
    static void TurnBlendingOff();
    // Notes the target's texture on the stages from first to last.
    static void NoteTextureSets(GRAPHIC_RENDER_TO_TEXTURE_TARGET &target, INT32 first_stage,
                                INT32 last_stage);
    // Forgets the stages from first to last.
    static void ForgetTextureSets(GRAPHIC_RENDER_TO_TEXTURE_TARGET &target, INT32 first_stage,
                                  INT32 last_stage);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the base has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_POST_PROCESS_EFFECT> GRAPHIC_POST_PROCESS_EFFECT_REF;
