/*
 * Gives a node its starting keys and describes three of its fields to the reflection system. The
 * link array takes part in neither, so a link must not be read before a table has written it.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// The links are left as the storage holds them.
GRAPHIC_RENDER_NODE::GRAPHIC_RENDER_NODE() : ShaderIdentifier(0), DepthFromCamera(0.0f), LayerIndex(0)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_NODE)

void GRAPHIC_RENDER_NODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_NODE", sizeof(GRAPHIC_RENDER_NODE),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_RENDER_NODE::RegisterMetaMembers(META_TYPE &type)
{
    // The offset follows the field if the class layout changes, but the name is a plain string and
    // has to be kept in step by hand.
    type.AddAttribute("ShaderIdentifier", META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, ShaderIdentifier),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("DepthFromCamera", META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, DepthFromCamera),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("LayerIndex", META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, LayerIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
