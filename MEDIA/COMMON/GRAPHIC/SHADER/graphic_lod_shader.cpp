/*
 * Draws a mesh with a near or a far shader, chosen by the eye's distance to its root bounding
 * sphere. Render takes the eye from the top camera of the current render target, lets
 * GetSurfaceDistance measure, and hands the mesh to the chosen table entry. The table is a
 * registered attribute, so it can be filled by reading.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_lod_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <cmath>

GRAPHIC_LOD_SHADER::GRAPHIC_LOD_SHADER()
{
    CheckFirstConstruction(this);
}

// Follows the line from the eye to the centre and returns where it enters the sphere. With the
// centre 20 away and a radius of 5, t is 20 and k is 25, giving 15; with the eye at the centre the
// result is minus the radius.
REAL32 GRAPHIC_LOD_SHADER::GetSurfaceDistance(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &center,
                                              REAL32 radius)
{
    const REAL32 dx = center.X - eye.X, dy = center.Y - eye.Y, dz = center.Z - eye.Z;
    const REAL32 squared_length = dx * dx + dy * dy + dz * dz;
    REAL32 ux = dx, uy = dy, uz = dz;
    // A length already close to 1 is used undivided, and one close to 0 gets a zero direction,
    // which avoids dividing by zero.
    if (squared_length >= 0.999998f && squared_length <= 1.000002f)
    {
    }
    else if (squared_length >= -1e-12f && squared_length <= 1e-12f)
        ux = uy = uz = 0.0f;
    else
    {
        const REAL32 length = std::sqrt(squared_length);
        ux = dx / length;
        uy = dy / length;
        uz = dz / length;
    }
    const REAL32 t = dx * ux + dy * uy + dz * uz;
    const REAL32 k = radius * radius - (squared_length - t * t);
    return k < 0.0f ? k : t - std::sqrt(k);
}

void GRAPHIC_LOD_SHADER::Render(GRAPHIC_MESH &mesh)
{
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    // Without a camera the distance is measured from the origin.
    const MATH_VECTOR_3 eye =
        camera != nullptr ? camera->ObserverMatrix.Position.Value : MATH_VECTOR_3(0, 0, 0);
    const REAL32 distance =
        GetSurfaceDistance(eye, mesh.RootBoundingSphere.Center, mesh.RootBoundingSphere.Radius);
    const INT32 entry = distance < NEAR_DISTANCE ? 0 : 1;
    if (entry < ShaderTable.GetItemCount() && !ShaderTable[entry].IsNull())
        ShaderTable[entry]->Render(mesh);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_LOD_SHADER)

void GRAPHIC_LOD_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_LOD_SHADER", sizeof(GRAPHIC_LOD_SHADER),
                        GRAPHIC_SHADER::GetStaticMetaType());
}

void GRAPHIC_LOD_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ShaderTable", META_FIELD_OFFSET(GRAPHIC_LOD_SHADER, ShaderTable),
                      GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
