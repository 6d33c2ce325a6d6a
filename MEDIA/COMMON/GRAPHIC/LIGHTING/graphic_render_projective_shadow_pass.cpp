/*
 * Darkens static receivers with a caster's shadow texture, projected from the light's camera.
 * SetShadowTarget comes first: it has BuildShadowShader make one effect shader for both the node
 * and the static slot, adds the texture and blend states, and passes shader and camera to the
 * drawer. Each static walk then runs inside DrawOncePerPixel, whose stencil setting lets one
 * fragment per pixel take the shadow. The drawer culls each mesh against the light camera and
 * draws nothing while it has no shader.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_projective_shadow_pass.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::RECEIVER_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    if (mesh == nullptr || mesh->Shader.IsNull() || !mesh->Shader->ReceiveShadows)
        return;
    if (!LightCamera.IsNull() && !LightCamera->Frustum.GetValue().IntersectsBox(mesh->RootBoundingBox))
        return;
    // The choice follows the current render target's flag, not the drawer's own static argument,
    // which is ignored. BuildShadowShader puts the same shader in both slots, so both branches
    // then draw alike.
    GRAPHIC_SHADER *shader = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ItDrawsStaticNodes
                                 ? StaticShader.Get()
                                 : NodeShader.Get();
    if (shader != nullptr)
        shader->Render(*mesh);
}

GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS()
{
    CheckFirstConstruction(this);
}

template <typename WALK> void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::DrawOncePerPixel(const WALK &walk)
{
    // Receivers laid one over the other (a mat and the areas on it) all pass the depth test: the
    // stencil lets a pixel's first fragment through and no other. The first is the visible
    // surface's; the others lie on it and take the same shadow.
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
    {
        // Only the stencil is cleared, to 0; the colour and depth arguments have no effect with
        // this flag. The clear is made for each walk, so the opaque and the transparent walk both
        // start with unmarked pixels.
        device->Clear(HOST_CLEAR_STENCIL, 0, 1.0f, 0);
        // With reference value 1 and a not-equal test, a pixel's first fragment finds 0, passes
        // and leaves the mark; the next one finds 1 and is rejected.
        SetStencilMarking(INT32(HOST_COMPARE_NOT_EQUAL), 1);
    }
    walk();
    // The test is switched off through the state cache, so that the cached value and the device
    // agree and later draws are not held back by the marks.
    if (device != nullptr)
        SetCachedRenderState(GRAPHIC_RENDER_STATE_CACHE::Get().Stencil, HOST_RENDER_STATE_STENCIL_ENABLE, 0);
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawOncePerPixel([&]() { RenderStaticWithDrawer(table, ReceiverDrawer, true); });
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawOncePerPixel([&]() { RenderStaticWithDrawer(table, ReceiverDrawer, false); });
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::SetShadowTarget(
    GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET *target)
{
    NodeShader = new GRAPHIC_GPU_SHADER;
    StaticShader = new GRAPHIC_GPU_SHADER;
    // Must be stored before BuildShadowShader runs, since that method takes the light's camera
    // from it.
    ShadowTarget = target;
    BuildShadowShader();
    // The cast holds because BuildShadowShader has just put a GRAPHIC_FX_SHADER in NodeShader.
    // StaticShader refers to the same object, so the texture and states set through this reference
    // serve both.
    GRAPHIC_FX_SHADER &shader = static_cast<GRAPHIC_FX_SHADER &>(*NodeShader);
    shader.TextureTable.GetOrAddValue(PRIMITIVE_TEXT("ProjectiveTexture")) =
        target != nullptr ? target->Texture.Get() : nullptr;
    // The drawer is filled only after the build, which replaces both shader references; copying
    // them earlier would leave it with the former objects.
    ReceiverDrawer.NodeShader = NodeShader.Get();
    ReceiverDrawer.StaticShader = StaticShader.Get();
    ReceiverDrawer.LightCamera = target != nullptr ? target->GetTopCamera() : nullptr;
    // The receivers are drawn a second time over their own surface: less-or-equal lets equal
    // depths through, and the depth already there needs no new write.
    shader.DepthWrite = false;
    shader.DepthFunction = GRAPHIC_COMPARE_LessOrEqual;
    shader.Blend = true;
    shader.SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;
    // The result is destination times one minus source: a shadow value of 0.25 turns a pixel of
    // 0.8 into 0.6, and a value of 0 leaves it unchanged.
    shader.DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_InverseSourceColor;
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::BuildShadowShader()
{
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
    shader->Effect->SetEffectFilePath(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetEffectPath(
        GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::EFFECT_FOLDER, EFFECT_FILE_NAME));
    SPATIAL_CAMERA *camera = ShadowTarget.IsNull() ? nullptr : ShadowTarget->GetTopCamera();
    GRAPHIC_FX::CONSTANT_TABLE &constants = shader->Effect->ShaderConstantTable;
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> projection(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    constants.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = projection.Get();
    // The clip-plane evaluator takes a perspective camera, and static_cast checks nothing, so the
    // meta type is asked first. Another kind of camera gives null here, while the texture
    // projection below still receives the camera itself.
    SPATIAL_PERSPECTIVE_CAMERA *light_camera =
        camera != nullptr && camera->GetMetaType()->IsKindOf(SPATIAL_PERSPECTIVE_CAMERA::GetStaticMetaType())
            ? static_cast<SPATIAL_PERSPECTIVE_CAMERA *>(camera)
            : nullptr;
    COUNTED_REF_TO_<GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR> clip_plane(
        new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(light_camera));
    clip_plane->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4;
    constants.GetOrAddValue(PRIMITIVE_TEXT("ClipPlane")) = clip_plane.Get();
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> texture_projection(
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(camera, true));
    texture_projection->DepthRange = 0.0f;
    texture_projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    constants.GetOrAddValue(PRIMITIVE_TEXT("TextureProjection")) = texture_projection.Get();
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage = shader->VertexParameterUsage;
    // Parameter 0, the position, is flagged as used and each other one as unused, so stale flags
    // cannot ask for more vertex data than the effect reads.
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        usage.VertexParameterUsedTable[index] = index == 0;
    // Without a device the shader is still built and handed out, but its device resources are not
    // created here.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shader->CreateDeviceResources();
    // Both members share the one shader, which lives on through them when the local reference
    // ends.
    NodeShader = shader.Get();
    StaticShader = shader.Get();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS)

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS",
                        sizeof(GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
