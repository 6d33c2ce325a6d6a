/*
 * Prepares a skinned mesh for each draw and then uses the inherited DrawMesh. Filter, vertices and
 * lighting are all dealt with before that call, since it applies the states and issues the
 * primitives.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_skinning_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

GRAPHIC_GPU_SKINNING_SHADER::GRAPHIC_GPU_SKINNING_SHADER()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_GPU_SKINNING_SHADER::Render(GRAPHIC_MESH &mesh)
{
    // The filter is written into the texture itself and not put back, so other users of the same
    // texture see it too.
    if (TextureTable.GetItemCount() > 0 && !TextureTable[0].IsNull())
        TextureTable[0]->TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    mesh.UpdateCpuWriteVertices();
    // Without a calculator instance the mesh is still drawn, only with no lighting computed here.
    if (GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance())
        calculator->ComputeLighting(GetDrawnPosition(), GetLightingMode());
    DrawMesh(mesh);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GPU_SKINNING_SHADER)

void GRAPHIC_GPU_SKINNING_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GPU_SKINNING_SHADER", sizeof(GRAPHIC_GPU_SKINNING_SHADER),
                        GRAPHIC_DYNAMIC_GPU_SHADER::GetStaticMetaType());
}
