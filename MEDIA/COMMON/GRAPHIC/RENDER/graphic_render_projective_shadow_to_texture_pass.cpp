/*
 * Renders shadow casters with one of two shadow shaders instead of their own. Initialize must run
 * first: it builds both shaders and hands them to the caster drawer, which draws nothing while
 * they are null. The draw methods then pass that drawer to the base class walks, and the drawer
 * picks a shader for each mesh by asking the mesh's own shader whether it casts shadows and tests
 * alpha.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Uses only the listed vertex parameters.
void UseParameters(GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage, std::initializer_list<INT32> parameters)
{
    // All flags are cleared first so that the list is the whole truth: {0, 4} leaves flags 0 and 4
    // true and every other one false.
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        usage.VertexParameterUsedTable[index] = false;
    for (INT32 parameter : parameters)
        usage.VertexParameterUsedTable[parameter] = true;
}

// The texture of the name in an effect-file shader's table; null for other shaders.
GRAPHIC_TEXTURE *FindTexture(GRAPHIC_SHADER &shader, const char *name)
{
    if (!shader.GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
        return nullptr;
    GRAPHIC_FX_SHADER::TEXTURE_TABLE &table = static_cast<GRAPHIC_FX_SHADER &>(shader).TextureTable;
    const PRIMITIVE_TEXT key(name);
    // GetOrAddValue would add an entry for an unknown name, so HasKey is asked first to leave the
    // caster's own shader unchanged by the search.
    return table.HasKey(key) ? table.GetOrAddValue(key).Get() : nullptr;
}
} // namespace

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::CASTER_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    // The mesh's own shader is not drawn with here, but it decides whether and how the shadow is
    // drawn, so a mesh without one is skipped.
    if (mesh == nullptr || mesh->Shader.IsNull() || !mesh->Shader->CastShadows)
        return;
    GRAPHIC_SHADER &own_shader = *mesh->Shader;
    if (own_shader.HasAlphaTest())
    {
        if (AlphaTestShader.IsNull())
            return;
        GRAPHIC_TEXTURE *texture = FindTexture(own_shader, "DiffuseTexture");
        if (texture == nullptr)
            texture = FindTexture(own_shader, "Texture0");
        // The alpha-tested shader is shared by all casters, so its texture is replaced before each
        // draw. A null result is stored too; otherwise the caster would be cut out by the texture
        // of the one before it.
        AlphaTestShader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")) = texture;
        AlphaTestShader->Render(*mesh);
    }
    else
    {
        if (Shader.IsNull())
            return;
        Shader->Render(*mesh);
    }
    // Reached only after a shader was asked to render; the early returns above leave the count
    // alone.
    ++DrawCount;
}

GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS(
    bool it_is_skinned)
    : ItIsSkinned(it_is_skinned)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::Initialize()
{
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
    shader->Effect->SetEffectFilePath(
        GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetEffectPath(EFFECT_FOLDER, EFFECT_FILE_NAME));
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> evaluator(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    evaluator->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    // The projection constant is entered before the copy below, so that the source is complete
    // when the second shader is made from it.
    shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = evaluator.Get();
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> alpha_test_shader(new GRAPHIC_FX_SHADER);
    alpha_test_shader->CopyFrom(*shader);
    // The technique names are set after the copy, so that each shader keeps its own.
    shader->TechniqueName = PRIMITIVE_TEXT("ProjectShadow");
    alpha_test_shader->TechniqueName = PRIMITIVE_TEXT("ProjectShadowAlphaTest");
    // Without a device the shaders are still built and the method still answers true.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shader->CreateDeviceResources();
    UseParameters(shader->VertexParameterUsage, {0});
    UseParameters(alpha_test_shader->VertexParameterUsage, {0, 4});
    shader->FaceCullingMode = GRAPHIC_FACE_CULLING_MODE_None;
    alpha_test_shader->FaceCullingMode = GRAPHIC_FACE_CULLING_MODE_Clockwise;
    ShadowShader = shader.Get();
    AlphaTestShadowShader = alpha_test_shader.Get();
    CasterDrawer.Shader = shader.Get();
    CasterDrawer.AlphaTestShader = alpha_test_shader.Get();
    return true;
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    RenderNodesWithDrawer(table, CasterDrawer);
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    // Each static draw starts its own count: after 5 opaque and then 2 transparent casters,
    // DrawCount is 2, not 7.
    CasterDrawer.DrawCount = 0;
    RenderStaticWithDrawer(table, CasterDrawer, true);
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::RenderStaticTransparent(
    GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    CasterDrawer.DrawCount = 0;
    RenderStaticWithDrawer(table, CasterDrawer, false);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS)

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS",
                        sizeof(GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
