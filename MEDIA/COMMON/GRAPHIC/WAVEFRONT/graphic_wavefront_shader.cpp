/*
 * Gives a new material its default colours and shininess, draws a mesh with it, and describes the
 * class to the meta type system as a kind of GRAPHIC_SHADER.
 */
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

GRAPHIC_WAVEFRONT_SHADER::GRAPHIC_WAVEFRONT_SHADER()
    : DiffuseColor(0.8f, 0.8f, 0.8f, 1.0f), SpecularColor(0.8f, 0.8f, 0.8f, 1.0f),
      AmbientColor(0.2f, 0.2f, 0.2f, 1.0f), EmissiveColor(0.0f, 0.0f, 0.0f, 1.0f), Shininess(0.5f)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_WAVEFRONT_SHADER::Render(GRAPHIC_MESH &mesh)
{
    // Must come first: a draw issued before the update would use the vertices as they were before
    // it.
    mesh.UpdateCpuWriteVertices();
    BeginSimpleDrawWithInformation(mesh.ShaderInformation);
    mesh.DrawPrimitives();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_WAVEFRONT_SHADER)

void GRAPHIC_WAVEFRONT_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_WAVEFRONT_SHADER", sizeof(GRAPHIC_WAVEFRONT_SHADER),
                        GRAPHIC_SHADER::GetStaticMetaType());
}
