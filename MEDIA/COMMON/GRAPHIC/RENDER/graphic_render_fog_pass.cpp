/*
 * Lays fog over static geometry by drawing it a second time with an effect whose alpha decides how
 * much of the old colour stays. Initialize has to come first, as it fills the effect's constants
 * and the render states. RenderStaticFog then opens the technique and its pass, lets the base
 * class's walk hand the meshes to FOG_DRAWER, and closes both. Lit nodes take another path: they
 * go to the lighting calculator's own pass, and the fog effect is not begun for them.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fog_pass.h"

#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fog_parameters_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

void GRAPHIC_RENDER_FOG_PASS::FOG_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    if (mesh == nullptr || Shader == nullptr)
        return;
    // The zone's decompression changes the projection between meshes.
    if (HOST_EFFECT *effect = Shader->Effect->GetHostEffect())
    {
        // The effect's pass is already open here, and values set inside an open pass reach the
        // device only through CommitChanges, so both calls must come before the draw.
        Shader->Effect->SetConstants();
        effect->CommitChanges();
    }
    mesh->UpdateCpuWriteVertices();
    // The buffer is bound with the fog shader's usage first; the mesh's own bind then finds it.
    if (!mesh->VertexBuffer.IsNull())
        mesh->VertexBuffer->Bind(&Shader->VertexParameterUsage);
    mesh->DrawPrimitives();
}

GRAPHIC_RENDER_FOG_PASS::GRAPHIC_RENDER_FOG_PASS()
{
    CheckFirstConstruction(this);
    // A plain pointer to a sibling member, valid only while the pass stays at its address; a
    // member-by-member copy would still point at the first pass's shader.
    FogDrawer.Shader = &FogShader;
}

bool GRAPHIC_RENDER_FOG_PASS::Initialize()
{
    GRAPHIC_FX &effect = *FogShader.Effect;
    effect.SetEffectFilePath(
        GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetEffectPath(EFFECT_FOLDER, EFFECT_FILE_NAME));
    GRAPHIC_FX::CONSTANT_TABLE &constants = effect.ShaderConstantTable;
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> fog_parameters(
        new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PARAMETER_Distance));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> camera_position(
        new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR);
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> camera_projection(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_ObserverProjection));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> fog_color(
        new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PARAMETER_Color));
    fog_parameters->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4;
    camera_position->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4;
    camera_projection->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4;
    fog_color->EvaluationType = GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4;
    // The constants are tied to the effect by name, so a key must change together with the
    // parameter it stands for.
    constants.GetOrAddValue(PRIMITIVE_TEXT("FogParameters")) = fog_parameters.Get();
    constants.GetOrAddValue(PRIMITIVE_TEXT("CameraPosition")) = camera_position.Get();
    constants.GetOrAddValue(PRIMITIVE_TEXT("CameraProjection")) = camera_projection.Get();
    constants.GetOrAddValue(PRIMITIVE_TEXT("FogColor")) = fog_color.Get();
    // With no device the compilation is skipped, and Initialize still answers true.
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        effect.Compile();
    // Under an equal depth test a write could only store the same depth again, so writing is off.
    FogShader.DepthWrite = false;
    FogShader.DepthTest = true;
    // 0: equal, so only surfaces already drawn at this very depth take the fog.
    FogShader.DepthFunction = 0;
    FogShader.Blend = true;
    // The result is the effect's colour plus its alpha times the stored colour. An output of 0.3
    // with alpha 0.6 over a stored 0.5 gives 0.3 + 0.6 x 0.5 = 0.6; black with alpha 1 leaves the
    // pixel as it was.
    FogShader.SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    FogShader.DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_SourceAlpha;
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &usage = FogShader.VertexParameterUsage;
    // Only entry 0 is marked as used. FOG_DRAWER passes this table to the vertex buffer's Bind, so
    // an effect that reads another vertex parameter needs its entry set here too.
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        usage.VertexParameterUsedTable[index] = index == 0;
    return true;
}

void GRAPHIC_RENDER_FOG_PASS::RenderStaticFog(GRAPHIC_STATIC_CLUSTER_TABLE &table, bool it_is_opaque)
{
    // Technique and pass are begun once around the whole walk and not once per mesh, which is why
    // the drawer has to commit changed constants itself. The ends mirror the beginnings: the pass
    // closes before the effect.
    FogShader.BeginTechnique(PRIMITIVE_TEXT(TECHNIQUE_NAME));
    FogShader.Effect->BeginPass(0);
    RenderStaticWithDrawer(table, FogDrawer, it_is_opaque);
    FogShader.Effect->EndPass();
    FogShader.Effect->End();
}

void GRAPHIC_RENDER_FOG_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticFog(table, true);
}

void GRAPHIC_RENDER_FOG_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticFog(table, false);
}

void GRAPHIC_RENDER_FOG_PASS::RenderLitOpaqueNodes(GRAPHIC_RENDER_TARGET &target)
{
    RenderLitNodes(target.OpaqueNodeTable);
}

void GRAPHIC_RENDER_FOG_PASS::RenderLitTransparentNodes(GRAPHIC_RENDER_TARGET &target)
{
    RenderLitNodes(target.TransparentNodeTable);
}

// The calculator and its pass are looked up on each call and not kept, so either may appear or go
// between frames; while one is missing, nothing is drawn.
void GRAPHIC_RENDER_FOG_PASS::RenderLitNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (calculator != nullptr && calculator->GetDynamicLightingPass() != nullptr)
        calculator->GetDynamicLightingPass()->RenderLitNodes(table);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_FOG_PASS)

void GRAPHIC_RENDER_FOG_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_FOG_PASS", sizeof(GRAPHIC_RENDER_FOG_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
