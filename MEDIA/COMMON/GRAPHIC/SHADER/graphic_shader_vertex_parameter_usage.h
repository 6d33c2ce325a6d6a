#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// Which vertex parameters a shader's programs read, one flag per vertex-format slot (0 the
// position, 1 the normal, 2 and 3 the colours, 7 the tangent, 10 the blend indices, the others
// texture coordinates). Drawing binds the full vertex declaration whatever the flags say.
class GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE : public META_OBJECT
{
public:
    // The number of vertex parameter slots.
    static constexpr INT32 PARAMETER_COUNT = 28;

    PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT> VertexParameterUsedTable;

    // Every flag true.
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE();
    // A copy of the other's flags.
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &other);
    // Copies the other's flags.
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &operator=(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE &other);
    ~GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Registers VertexParameterUsedTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
