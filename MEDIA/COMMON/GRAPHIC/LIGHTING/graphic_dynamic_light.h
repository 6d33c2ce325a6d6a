#pragma once

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_cone.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_real_pixel_curve.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_1d_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

class GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET;

// A spot light of the scene: its position is its transform-root node, it points at a target
// node, its beam is a cone, and it renders the shadow casters its own camera sees into a depth
// map. Each frame a camera sees its cone it refreshes that map when needed and joins the
// lighting calculator's light list.
class GRAPHIC_DYNAMIC_LIGHT : public GRAPHIC_DYNAMIC_OBJECT
{
public:
    // Width and height of the shadow map in pixels.
    INT32 ShadowMapSize;
    // The node the light points at.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF LightTargetNode;
    // Full beam angle in radians: the intensity falls from the axis to half of it.
    REAL32 ConeAngle;
    // Full angle in radians outside which the light gives nothing: the camera's field of view.
    REAL32 FalloffAngle;
    // Near plane distance of the light's camera.
    REAL32 NearPlaneDistance;
    // Length of the cone; the camera's far plane is twice it.
    REAL32 FarPlaneDistance;
    // Distance where attenuation starts.
    REAL32 AttenuationStart;
    // Distance where the light is fully attenuated.
    REAL32 AttenuationEnd;
    // Texture the light projects.
    GRAPHIC_TEXTURE_REF ProjectorMapTexture;
    // Diffuse colour, red, green, blue, alpha.
    RASTER_RGBA_REAL_PIXEL DiffuseColor;
    // Specular colour.
    RASTER_RGBA_REAL_PIXEL SpecularColor;
    // Animates the translation of the root node.
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>> TranslationCurve;
    // Animates the translation of the target node.
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>> TargetTranslationCurve;
    // Animates the diffuse colour, which the specular colour copies.
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>> ColorCurve;
    // Attenuation ramp.
    GRAPHIC_1D_TEXTURE_REF AttenuationTexture;

    // The base object, zero sizes and angles, attenuation 1e6 to 1e9, black colours, a new odd
    // identifier, shadows on, identity saved matrices.
    GRAPHIC_DYNAMIC_LIGHT();
    ~GRAPHIC_DYNAMIC_LIGHT() override;

    // Makes the light's camera and its depth-map target; nothing before the graphic system
    // has a device.
    void CreateShadowResources();
    // With a camera: empties the bounding sphere, releases the target and the camera.
    void ReleaseShadowResources();

    // Curves (with a camera), the base update, the target node's matrices, then the camera and
    // the cone (with a camera and a target node).
    void Update() override;
    // Calls UpdateBoundingSphere.
    void OnUpdate() override;
    // Gives the dynamic object the sphere around the light's view volume, in the light's space;
    // nothing without a target node.
    virtual void UpdateBoundingSphere();
    // Refreshes the shadow map unless the cone lies behind a plane of the current target's top
    // camera; nothing without a camera and a target.
    void Render() override;

    // Draws the shadow map when needed and joins the lighting calculator's light list.
    void RefreshShadowMap();
    // The light's intensity at the point: the mean of the diffuse colour weighed by the cone
    // and the attenuation; 0 outside half the falloff angle.
    REAL32 ComputeIntensityAt(const MATH_VECTOR_3 &point) const;

    // The odd identifier taken at construction.
    INT32 GetIdentifier() const { return Identifier; }
    // The light's camera; null without shadow resources.
    SPATIAL_PERSPECTIVE_CAMERA *GetCamera() const { return Camera.Get(); }
    // The depth-map target; null without shadow resources.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *GetShadowTarget() const { return ShadowTarget.Get(); }
    // The light cone as last updated.
    const GEOMETRIC_CONE &GetCone() const { return Cone.GetValue(); }
    // The number of shadow-map requests so far.
    INT32 GetRefreshCount() const { return RefreshCount; }
    // World position of the transform-root node; the origin without one.
    MATH_VECTOR_3 GetPosition() const;
    // World position of the target node; the origin without one.
    MATH_VECTOR_3 GetTargetPosition() const;

    // True while some light draws its shadow map.
    static bool IsAnyShadowMapRendering() { return ItRendersShadowMap; }

    GRAPHIC_DECLARE_CLASS()
    // Adds the light's attributes in their stored order.
    static void RegisterMetaMembers(META_TYPE &type);

    // Shadows can be switched off per light.
    bool ItCastsShadows;

private:
    COUNTED_REF_TO_<GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET> ShadowTarget;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    INT32 RefreshCount;
    VARIABLE_CONE Cone;
    INT32 Identifier;
    bool ItIsBusy;
    // True while the light empties its own sphere: the update hook keeps out.
    bool ItEmptiesItsSphere;
    MATH_MATRIX_4X4 SavedWorldMatrix;
    MATH_MATRIX_4X4 SavedTargetWorldMatrix;

    static bool ItRendersShadowMap;
    static bool ItIsAnyLightBusy;

    // Applies the curves at the main clock's time.
    void ApplyCurves();
    // True when the cone lies behind one of the frustum's planes.
    bool IsConeBehindFrustum(const GEOMETRIC_PLANE_FRUSTUM &frustum) const;
    // Notes a changed world matrix of the node in the saved one; true when it changed.
    static bool NoteMove(SPATIAL_DYNAMIC_HIERARCHY_NODE *node, MATH_MATRIX_4X4 &saved);
    // Sets the empty sphere without the update hook recomputing it.
    void EmptyBoundingSphere();
    // Draws the shadow target with the light's camera.
    void DrawShadowMap();
};

typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_LIGHT> GRAPHIC_DYNAMIC_LIGHT_REF;
