#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER::GRAPHIC_SHADER()
    : CastShadows(true), ReceiveShadows(true), SortingHashValue(0), TransparencyPriority(0)
{
    CheckFirstConstruction(this);
}

COUNTED_REF_TO_<GRAPHIC_SHADER> GRAPHIC_SHADER::GetShaderToDraw()
{
    return COUNTED_REF_TO_<GRAPHIC_SHADER>(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER)

void GRAPHIC_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER", sizeof(GRAPHIC_SHADER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("SortingHashValue", META_FIELD_OFFSET(GRAPHIC_SHADER, SortingHashValue),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CastShadows", META_FIELD_OFFSET(GRAPHIC_SHADER, CastShadows),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ReceiveShadows", META_FIELD_OFFSET(GRAPHIC_SHADER, ReceiveShadows),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VertexParameterUsage", META_FIELD_OFFSET(GRAPHIC_SHADER, VertexParameterUsage),
                      GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TransparencyPriority", META_FIELD_OFFSET(GRAPHIC_SHADER, TransparencyPriority),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Name", META_FIELD_OFFSET(GRAPHIC_SHADER, Name), PRIMITIVE_TEXT::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
