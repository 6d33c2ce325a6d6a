/*
 * Draws a mesh with lighting computed for the place where the drawn object stands. Render takes
 * that position from the current render target, has the lighting calculator compute there if its
 * last result does not fit, and then draws. The mode it asks for rests on a flag that
 * FindLightProbeEvaluator sets; reading a shader calls it, while code that changes the vertex
 * program's constants by hand has to call it itself.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_dynamic_gpu_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"

namespace
{
// Reading a dynamic GPU shader finds its light-probe evaluator.
class DYNAMIC_GPU_SHADER_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_DYNAMIC_GPU_SHADER *>(address)->FindLightProbeEvaluator();
    }
};
} // namespace

GRAPHIC_DYNAMIC_GPU_SHADER::GRAPHIC_DYNAMIC_GPU_SHADER() : ItHasLightProbeEvaluator(false)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_DYNAMIC_GPU_SHADER::Render(GRAPHIC_MESH &mesh)
{
    mesh.UpdateCpuWriteVertices();
    const MATH_VECTOR_3 position = GetDrawnPosition();
    GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    // Without a calculator the mesh is still drawn. Meshes drawn one after another at the same
    // position and in the same mode share one computation.
    if (calculator != nullptr && !calculator->HasComputedAt(position, GetLightingMode()))
        calculator->ComputeLighting(position, GetLightingMode());
    DrawMesh(mesh);
}

void GRAPHIC_DYNAMIC_GPU_SHADER::FindLightProbeEvaluator()
{
    // Cleared first, so that a shader read again without a program or without such an evaluator
    // does not keep a former true.
    ItHasLightProbeEvaluator = false;
    if (VertexProgram.IsNull() || VertexProgram->Constants.IsNull())
        return;
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY &table = VertexProgram->Constants->ConstantTable;
    const META_TYPE *light_probe_type =
        GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    // Entries can be empty, hence the null test before the type test; a type derived from the
    // light-probe one does not count.
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
        if (table[index].Get() != nullptr && table[index]->IsExactly(light_probe_type))
        {
            ItHasLightProbeEvaluator = true;
            return;
        }
}

MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER::GetDrawnPosition()
{
    return GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix.GetTranslation();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_GPU_SHADER,
                          META_CLASS_TYPE_OF_<GRAPHIC_DYNAMIC_GPU_SHADER, DYNAMIC_GPU_SHADER_TYPE>)

void GRAPHIC_DYNAMIC_GPU_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_GPU_SHADER", sizeof(GRAPHIC_DYNAMIC_GPU_SHADER),
                        GRAPHIC_GPU_SHADER::GetStaticMetaType());
}
