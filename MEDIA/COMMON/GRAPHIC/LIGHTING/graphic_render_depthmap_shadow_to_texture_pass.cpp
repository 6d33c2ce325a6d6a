/*
 * Fills a shadow map's depth by drawing the casters with a single effect. Initialize builds that
 * effect's shader, resolving its file through GetEffectPath, so a development root has to be set
 * before then to matter. Each render method passes its walk to DrawCasters, which opens the effect
 * once around the whole walk, while CasterDrawer only picks the meshes and issues their geometry.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <string>

namespace
{
// Shared by all passes and read only when a path is resolved; a later change leaves shaders
// already built as they are.
PRIMITIVE_TEXT DevelopmentRoot;
} // namespace

REAL32 GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::ShadowBias = 1.0f;

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::CASTER_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    // The mesh's own shader is consulted for its CastShadows flag only. None is applied here,
    // because DrawCasters has already begun the effect for the whole walk.
    if (mesh == nullptr || mesh->Shader.IsNull() || !mesh->Shader->CastShadows)
        return;
    mesh->DrawPrimitives();
}

GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS()
    : OwnerTarget(nullptr)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::Initialize()
{
    BuildShadowShader();
    // True even without a device, when the shader has been made but not compiled.
    return true;
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::SetDevelopmentRoot(const PRIMITIVE_TEXT &root)
{
    DevelopmentRoot = root;
}

PRIMITIVE_TEXT GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetEffectPath(const char *folder,
                                                                             const char *file_name)
{
    if (DevelopmentRoot.GetCharacterCount() != 0)
    {
        // The parts are joined without adding separators, so root and folder must each end with
        // one: "C:\WORK\" + "MEDIA\" + "a.fx" gives "C:\WORK\MEDIA\a.fx".
        const PRIMITIVE_TEXT development_path(
            (std::string(DevelopmentRoot.GetCharacters()) + folder + file_name).c_str());
        if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(development_path))
            return development_path;
    }
    // The folder plays no part here: the name alone has to find the file.
    return PRIMITIVE_TEXT(file_name);
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::BuildShadowShader()
{
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
    shader->Effect->SetEffectFilePath(
        GetEffectPath("MEDIA\\COMMON\\GRAPHIC\\LIGHTING\\DEPTHMAP_SHADOW\\", EFFECT_FILE_NAME));
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage = shader->VertexParameterUsage;
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        usage.VertexParameterUsedTable[index] = index == 0;
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> evaluator(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    evaluator->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    shader->Effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = evaluator.Get();
    // Without a device the shader still gets its path, constant and colour settings, and only the
    // compilation is left out.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shader->Effect->Compile();
    shader->RenderRedColor = false;
    shader->RenderGreenColor = false;
    shader->RenderBlueColor = false;
    shader->RenderAlphaColor = false;
    // Stored last, once fully configured. The pass and its drawer refer to the same shader, so a
    // replacement has to update both.
    ShadowShader = shader.Get();
    CasterDrawer.Shader = shader.Get();
}

template <typename WALK> void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::DrawCasters(const WALK &walk)
{
    // Before Initialize there is no shader; the walk is then not run at all and nothing is drawn.
    if (ShadowShader.IsNull())
        return;
    // The calls nest: technique, pass, walk, end of pass, end of effect. Leaving out one of the
    // closing calls would leave the effect open for the next walk.
    ShadowShader->BeginTechnique(PRIMITIVE_TEXT(TECHNIQUE_NAME));
    ShadowShader->Effect->BeginPass(0);
    walk();
    ShadowShader->Effect->EndPass();
    ShadowShader->Effect->End();
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    DrawCasters([&]() { RenderNodesWithDrawer(table, CasterDrawer); });
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawCasters([&]() { RenderStaticWithDrawer(table, CasterDrawer, true); });
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::RenderStaticTransparent(
    GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    // Transparent casters go through the same effect and technique as opaque ones; only the walk's
    // last argument differs.
    DrawCasters([&]() { RenderStaticWithDrawer(table, CasterDrawer, false); });
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS)

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS",
                        sizeof(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("ShadowBias", &ShadowBias, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}
