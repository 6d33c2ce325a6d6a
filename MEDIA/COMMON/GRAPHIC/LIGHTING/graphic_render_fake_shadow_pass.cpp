/*
 * Multiplies a shadow texture onto the static meshes below a model. SetUp comes first: it makes
 * the camera, a shader that carries the blend states and an effect shader that maps the texture,
 * and shares them with the receiver drawer. SetPosition then moves that camera, which serves both
 * to cull receivers and to project the texture. The two static walks hand their meshes to the
 * drawer, which draws nothing until SetUp has given it a shader.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_fake_shadow_pass.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

namespace
{
// The viewport's pixels along an extent: none for an empty or unbounded one (a model without a
// mesh has an inverted box, whose extent is minus infinity).
INT32 GetPixelCount(REAL32 extent)
{
    constexpr REAL32 LARGEST_PIXEL_COUNT = 16384.0f;
    // Written as a negated test so that a NaN extent, for which every comparison is false, also
    // gives 0.
    if (!(extent > 0.0f))
        return 0;
    // The bound is tested before the cast because converting a float beyond INT32's range is
    // undefined. An extent of 2.7 gives 2, 0.5 gives 0, and 20000 or plus infinity gives 16384.
    return extent < LARGEST_PIXEL_COUNT ? INT32(extent) : INT32(LARGEST_PIXEL_COUNT);
}
} // namespace

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::RECEIVER_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    if (mesh == nullptr || Shader.IsNull())
        return;
    // Without a camera the box test is skipped and the mesh stays a candidate.
    if (!Camera.IsNull() && !Camera->Frustum.GetValue().IntersectsBox(mesh->RootBoundingBox))
        return;
    if (mesh->Shader.IsNull() || !mesh->Shader->ReceiveShadows)
        return;
    // SetUp gives the blend states to this shader and not to the effect shader, so the multiplying
    // blend depends on this call coming before either way of drawing.
    Shader->ApplyStates(mesh->ShaderInformation);
    if (!ProjectionShader.IsNull() && ProjectionShader->Effect->IsCompiled())
    {
        ProjectionShader->BindTextures();
        ProjectionShader->Effect->Apply(*mesh, ProjectionShader->TechniqueName);
    }
    else
        mesh->DrawPrimitives();
}

GRAPHIC_RENDER_FAKE_SHADOW_PASS::GRAPHIC_RENDER_FAKE_SHADOW_PASS()
    : Direction(0.0f, 0.0f, 0.0f), Position(0.0f, 0.0f, 0.0f), FirstExtent(0.0f), SecondExtent(0.0f)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, ReceiverDrawer, true);
}

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, ReceiverDrawer, false);
}

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::SetShaderTexture(GRAPHIC_TEXTURE *texture)
{
    Shader->TextureTable.SetItemCount(1);
    // This reference keeps the former texture alive across the overwrite, so that the pointer
    // handed to the pool below is still valid.
    const GRAPHIC_TEXTURE_REF former(Shader->TextureTable[0]);
    Shader->TextureTable[0] = texture;
    // Setting the same texture again must not offer it for removal, since the slot still uses it.
    if (!former.IsNull() && former.Get() != texture && GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::GetInstance()->Table.RemoveUnsharedValue(former.Get());
}

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::SetUp(REAL32 first_extent, REAL32 second_extent,
                                            const PRIMITIVE_TEXT &texture_name, META_OBJECT *)
{
    FirstExtent = first_extent;
    SecondExtent = second_extent;
    Camera = new SPATIAL_ORTHOGRAPHIC_CAMERA;
    Shader = new GRAPHIC_GPU_SHADER;
    // The second extent is the width and the first the height: extents of 2.5 and 4.0 give a
    // camera 4 pixels wide and 2 high.
    Camera->SetViewportXPixelCount(GetPixelCount(second_extent));
    Camera->SetViewportYPixelCount(GetPixelCount(first_extent));
    Camera->SetNearPlaneDistance(NEAR_PLANE_DISTANCE);
    Camera->SetFarPlaneDistance(FAR_PLANE_DISTANCE);
    Camera->ObserverMatrix.ItHasTargetPosition = true;
    // The drawer holds the same objects, so a later SetPosition moves its camera too. Each SetUp
    // makes new ones, which is why they are handed over again here.
    ReceiverDrawer.Shader = Shader.Get();
    ReceiverDrawer.Camera = Camera.Get();
    Shader->Blend = true;
    // With an empty name or no pool, ShadowTexture stays as it was, which is null on a new pass.
    if (texture_name.GetCharacterCount() != 0 && GRAPHIC_TEXTURE_POOL::GetInstance() != nullptr)
        ShadowTexture = GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(texture_name);
    SetShaderTexture(ShadowTexture.Get());
    // The mask clears the top bit, so the key cannot be negative; no texture gives key 0.
    Shader->SortingHashValue = ShadowTexture.IsNull() ? 0 : ShadowTexture->GetStateIdentifier() & 0x7FFFFFFF;
    // The result is source times zero plus destination times source: a texel of 0.25 turns a pixel
    // of 0.8 into 0.2, and a white texel leaves it unchanged.
    Shader->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;
    Shader->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_SourceColor;

    // The device draws programs only: the texture is mapped from the camera by an effect.
    ProjectionShader = new GRAPHIC_FX_SHADER;
    ProjectionShader->Effect->SetEffectFilePath(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetEffectPath(
        GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::EFFECT_FOLDER, EFFECT_FILE_NAME));
    GRAPHIC_FX::CONSTANT_TABLE &constants = ProjectionShader->Effect->ShaderConstantTable;
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> projection(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    // Two views meet in the effect: this matrix is the observer's, while TextureProjection below
    // is taken from the shadow camera made above.
    constants.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = projection.Get();
    constants.GetOrAddValue(PRIMITIVE_TEXT("TextureProjection")) =
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(Camera.Get(), true);
    ProjectionShader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("ShadowTexture")) = ShadowTexture.Get();
    // Without a device nothing is compiled here, and the drawer falls back to DrawPrimitives for
    // as long as the effect is not compiled.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
    {
        Shader->CreateDeviceResources();
        ProjectionShader->Effect->Compile();
    }
    ReceiverDrawer.ProjectionShader = ProjectionShader.Get();
}

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::SetPosition(const MATH_VECTOR_3 &position)
{
    Position = position;
    // A position given before SetUp is only stored. SetUp does not read it, so the camera is first
    // placed by a call made after SetUp.
    if (Camera.IsNull())
        return;
    Camera->ObserverMatrix.Position.SetValue(position);
    // For a position of (1, 5, 3) the camera looks at (1, 3, 3), straight down.
    Camera->ObserverMatrix.TargetPosition.SetValue(
        MATH_VECTOR_3(position.X, position.Y - CAMERA_HEIGHT, position.Z));
    // The update follows both writes, so that the matrices come from a position and a target that
    // belong together.
    Camera->UpdateMatrices();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_FAKE_SHADOW_PASS)

void GRAPHIC_RENDER_FAKE_SHADOW_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_FAKE_SHADOW_PASS", sizeof(GRAPHIC_RENDER_FAKE_SHADOW_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
