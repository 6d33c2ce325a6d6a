#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_fake_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_projective_shadow_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_object_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

class GRAPHIC_TEXTURE;

// The animated model of the game (a judoka body, a head, the referee, a prop): it draws the
// hierarchy models of its transform hierarchy that DynamicModelTable lists, can draw chosen ones
// a second time with another shader for a while, and lets game code swap its meshes' shaders
// and textures by name. The hierarchy itself is owned through RootNode.
class GRAPHIC_DYNAMIC_MODEL : public GRAPHIC_DYNAMIC_OBJECT
{
public:
    // The members lie in the order they are released in, last first.

    // Weak links to the hierarchy models, in drawing order.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY DynamicModelTable;
    // The target the model's own shadow map is drawn into; null without one.
    COUNTED_REF_TO_<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET> ShadowMapTarget;
    // The passes that draw the projected and the fake shadow; null without them.
    COUNTED_REF_TO_<GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS> ProjectiveShadowPass;
    COUNTED_REF_TO_<GRAPHIC_RENDER_FAKE_SHADOW_PASS> FakeShadowPass;
    // The camera the shadow map is seen from, and the camera of the environment map.
    SPATIAL_PERSPECTIVE_CAMERA_REF LightCamera;
    SPATIAL_PERSPECTIVE_CAMERA_REF EnvironmentCamera;
    // The texture of the fake shadow.
    PRIMITIVE_TEXT FakeShadowMapTextureFilename;
    // The timed extra drawings, each with its remaining time.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF> DynamicObjectPassArray;
    // The model draws itself into a shadow map of its own.
    bool CastShadows;
    // The model draws a textured shadow quad under itself.
    bool CastsFakeShadow;

    // The factors of the fake shadow on the model's extent along x and z, one value for every
    // model: the last model read sets them.
    static REAL32 FakeShadowWidth;
    static REAL32 FakeShadowDepth;

    // As a new dynamic object; no hierarchy model, casts shadows, no fake shadow.
    GRAPHIC_DYNAMIC_MODEL();
    // Unbinds the meshes bound to the transform root's world matrix, releases the shadow passes,
    // then the other members last first.
    ~GRAPHIC_DYNAMIC_MODEL() override;

    // The dynamic object's update, then Update of every hierarchy model.
    void Update() override;
    // When visible: files the hierarchy models' render nodes, appends the timed passes with time
    // left to the current target and drops the others, then the shadow steps.
    void Render() override;
    // When visible: draws every hierarchy model now, in table order.
    void RenderImmediate() override;

    // Appends and returns a pass that draws, with the shader and for the duration, the
    // hierarchy models whose node name is listed (all of them for an empty list).
    GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF
    AddDynamicObjectPass(GRAPHIC_SHADER *shader, const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &names,
                         const PRIMITIVE_TIME &duration);
    // Gives every mesh whose Shader has exactly the name the shader and the dynamic-lighting
    // shader.
    void ReplaceShaderByName(const PRIMITIVE_TEXT &name, GRAPHIC_SHADER *shader,
                             GRAPHIC_SHADER *dynamic_shadow_light_shader);
    // Returns the first mesh shader of the name: a DynamicShadowLightShader when asked for one,
    // else a Shader; null when none has it.
    GRAPHIC_SHADER *FindShaderByName(const PRIMITIVE_TEXT &name, bool it_is_dynamic_shadow_light) const;
    // Returns the first bone index of the name that a hierarchy model gives; 0x80000000 when
    // none does.
    INT32 FindBoneIndex(const PRIMITIVE_NAME &name) const;
    // SetTextureByName of every hierarchy model, in order.
    void SetTextureByName(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &parameter_name);

    // After reading: with CastShadows the light camera (near 14.2, far 1000, field of view
    // 0.78), a 512 x 512 shadow map target linked to the model with its surface, and the
    // projective shadow pass; with CastsFakeShadow the fake shadow pass sized from the model's
    // box. Former resources are replaced.
    void CreateShadowResources();

    // Makes the shadow map show the proxy (or nothing when null) and the proxy's skins follow
    // this model's bones, hierarchy model i with hierarchy model i; false, with the skins
    // handled so far rebound, at the first skin whose bone count or names differ.
    bool SetShadowProxy(GRAPHIC_DYNAMIC_MODEL *proxy);
    // Makes the skins of an attached model of exactly one hierarchy model follow this model's
    // bones where the bone counts match and a name is shared; false, changing nothing, for any
    // other attached model.
    bool BindToSkeleton(GRAPHIC_DYNAMIC_MODEL &attached);

    GRAPHIC_DECLARE_CLASS()
    // Registers DynamicModelTable, CastShadows, CastsFakeShadow, FakeShadowMapTextureFilename
    // (persistent) and FakeShadowWidth, FakeShadowDepth (persistent, one value for the class).
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The per-frame steps of the projected shadow; false when the lighting switch is off, which
    // ends the frame's steps.
    bool RenderProjectiveShadow();
    // The per-frame steps of the fake shadow.
    void RenderFakeShadow();
    // Makes the fake shadow pass from the union of the meshes' root boxes.
    void CreateFakeShadowPass();
};

typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_MODEL> GRAPHIC_DYNAMIC_MODEL_REF;
