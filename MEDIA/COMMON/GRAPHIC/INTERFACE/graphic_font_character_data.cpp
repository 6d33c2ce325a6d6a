/*
 * Describes a glyph's texture rectangle, offset and advance to the meta type system, so that glyph
 * tables can be stored and read back with them.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_character_data.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_FONT_CHARACTER_DATA)

void GRAPHIC_FONT_CHARACTER_DATA::DefineMetaType(META_TYPE &type)
{
    // The null base says that this is a plain value without a parent type, unlike the font classes
    // that name META_OBJECT.
    DefineClassMetaType(type, "GRAPHIC_FONT_CHARACTER_DATA", sizeof(GRAPHIC_FONT_CHARACTER_DATA), nullptr);
}

void GRAPHIC_FONT_CHARACTER_DATA::RegisterMetaMembers(META_TYPE &type)
{
    // A field added to the class has to be registered here too, or it is not stored with the
    // others.
    type.AddAttribute("TextureCoordinates",
                      META_FIELD_OFFSET(GRAPHIC_FONT_CHARACTER_DATA, TextureCoordinates),
                      GEOMETRIC_RECTANGLE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Offset", META_FIELD_OFFSET(GRAPHIC_FONT_CHARACTER_DATA, Offset),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Advance", META_FIELD_OFFSET(GRAPHIC_FONT_CHARACTER_DATA, Advance),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
