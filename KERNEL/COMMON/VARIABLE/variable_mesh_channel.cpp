/*
 * Builds a channel whose influence field takes its identifier from the shared stack table, and
 * leaves file reading to the mesh's own import.
 */
#include "KERNEL/COMMON/VARIABLE/variable_mesh_channel.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

VARIABLE_MESH_CHANNEL::VARIABLE_MESH_CHANNEL()
    : ChannelIndex(0),
      InfluenceField(VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME("influence")),
                     0.0f)
{
}

bool VARIABLE_MESH_CHANNEL::LoadMesh(const PRIMITIVE_TEXT &path)
{
    return Mesh.Import(path, 1.0f, PRIMITIVE_TEXT());
}

META_DEFINE_NAMED_CLASS(VARIABLE_MESH_CHANNEL, "VARIABLE_MESH_CHANNEL")
