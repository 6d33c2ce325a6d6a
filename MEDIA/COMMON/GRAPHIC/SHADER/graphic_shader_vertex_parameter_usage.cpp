/*
 * Holds one flag per vertex parameter slot and registers the whole table as a single persistent
 * attribute. A new object starts with every slot marked as used, while copying and assigning
 * transfer the flags alone.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vertex_parameter_usage.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE()
{
    for (INT32 index = 0; index < PARAMETER_COUNT; ++index)
        VertexParameterUsedTable[index] = true;
    CheckFirstConstruction(this);
}

// The base is default-constructed instead of copied, so the new object takes over the flags but
// none of the other object's META_OBJECT state.
GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE(
    const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &other)
    : META_OBJECT(), VertexParameterUsedTable(other.VertexParameterUsedTable)
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &
GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::operator=(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &other)
{
    // The base's assignment is not called, so the target keeps its own META_OBJECT state.
    // Assigning an object to itself just rewrites the same flags.
    VertexParameterUsedTable = other.VertexParameterUsedTable;
    return *this;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE)

void GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE",
                        sizeof(GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::RegisterMetaMembers(META_TYPE &type)
{
    // The table's type includes PARAMETER_COUNT, so changing the count also changes the type
    // registered here.
    type.AddAttribute("VertexParameterUsedTable",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE, VertexParameterUsedTable),
                      PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
