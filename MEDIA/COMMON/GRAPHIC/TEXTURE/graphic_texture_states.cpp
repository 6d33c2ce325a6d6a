/*
 * Gives a texture's sampling states their defaults and describes them to the meta type system. The
 * type's name, size and base are defined separately from its members, which are registered as
 * attributes made of a name, a byte offset, a value type and a persistent flag. Generic code can
 * then reach a state through its offset alone, without knowing this class.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_states.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

// The list follows the declaration order in the header, which is the order in which C++
// initializes members whatever the list says. The enumerations declare their values as plain
// integers, hence the casts.
GRAPHIC_TEXTURE_STATES::GRAPHIC_TEXTURE_STATES()
    : MimificationFilter(GRAPHIC_TEXTURE_FILTER_MODE(1)), MagnificationFilter(GRAPHIC_TEXTURE_FILTER_MODE(1)),
      UTilingMode(GRAPHIC_TEXTURE_TILING_MODE(2)), VTilingMode(GRAPHIC_TEXTURE_TILING_MODE(2)),
      WTilingMode(GRAPHIC_TEXTURE_TILING_MODE(2)), CompareMode(GRAPHIC_TEXTURE_COMPARE_MODE(0)),
      CompareFunction(GRAPHIC_TEXTURE_COMPARE_FUNCTION(0)), Load8BitPerComponent(false), Compress(true),
      MipmapBias(0.0f)
{
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TEXTURE_STATES)

void GRAPHIC_TEXTURE_STATES::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TEXTURE_STATES", sizeof(GRAPHIC_TEXTURE_STATES),
                        META_OBJECT::GetStaticMetaType());
}

// The quoted names are what a state is stored under, so renaming a field in C++ is harmless while
// its string stays the same; changing a string, odd spelling included, changes the stored name. A
// new state needs a field, a default in the constructor and an entry here.
void GRAPHIC_TEXTURE_STATES::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_TEXTURE_STATES STATES;
    // Looked up once, as two filters and three tiling modes share these types.
    META_TYPE *filter_type = GetStaticMetaTypeOf<GRAPHIC_TEXTURE_FILTER_MODE>();
    META_TYPE *tiling_type = GetStaticMetaTypeOf<GRAPHIC_TEXTURE_TILING_MODE>();
    type.AddAttribute("MimificationFilter", META_FIELD_OFFSET(STATES, MimificationFilter), filter_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MagnificationFilter", META_FIELD_OFFSET(STATES, MagnificationFilter), filter_type,
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("UTilingMode", META_FIELD_OFFSET(STATES, UTilingMode), tiling_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VTilingMode", META_FIELD_OFFSET(STATES, VTilingMode), tiling_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("WTilingMode", META_FIELD_OFFSET(STATES, WTilingMode), tiling_type, META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CompareMode", META_FIELD_OFFSET(STATES, CompareMode),
                      GetStaticMetaTypeOf<GRAPHIC_TEXTURE_COMPARE_MODE>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CompareFunction", META_FIELD_OFFSET(STATES, CompareFunction),
                      GetStaticMetaTypeOf<GRAPHIC_TEXTURE_COMPARE_FUNCTION>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Load8BitPerComponent", META_FIELD_OFFSET(STATES, Load8BitPerComponent),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Compress", META_FIELD_OFFSET(STATES, Compress), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MipmapBias", META_FIELD_OFFSET(STATES, MipmapBias), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
