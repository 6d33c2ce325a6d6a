/*
 * Holds the checks on a font's glyph table and its registration for storage. One check asks
 * whether a given text can be shown; the other, which the font pool runs on a font it has read,
 * asks whether the numbers are fit for laying out a line.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <cmath>

GRAPHIC_FONT_DATA::GRAPHIC_FONT_DATA() : Size(0.0f, 0.0f), CharacterPixelHeight(0)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_FONT_DATA::HasCharacters(const FOREIGN_TEXT &text) const
{
    const UINT16 *characters = text.GetCharacters();
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        // Line feeds and tabs pass without a glyph, so an empty text or one made of them alone
        // gives true.
        const UINT16 character = characters[index];
        if (character != '\n' && character != '\t' && !CharacterTable.HasKey(character))
            return false;
    }
    return true;
}

bool GRAPHIC_FONT_DATA::CanLayOutLines()
{
    // Both ends are allowed: 0 and 480 pass, -1 and 481 do not. An infinite or NaN size factor
    // fails as well.
    if (CharacterPixelHeight < 0 || CharacterPixelHeight > MAXIMUM_CHARACTER_PIXEL_HEIGHT ||
        !std::isfinite(Size.X) || !std::isfinite(Size.Y))
        return false;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (CharacterTable.StartIteration(iterator); !iterator.IsEmpty();
         CharacterTable.AdvanceIterator(iterator))
    {
        // One bad advance is enough to refuse the font, since the pen position adds the advances
        // up. An empty table passes.
        if (!std::isfinite(CharacterTable.GetIteratorNode(iterator)->Value.Advance))
            return false;
    }
    return true;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_FONT_DATA)

void GRAPHIC_FONT_DATA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FONT_DATA", sizeof(GRAPHIC_FONT_DATA),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_FONT_DATA::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("CharacterTable", META_FIELD_OFFSET(GRAPHIC_FONT_DATA, CharacterTable),
                      GRAPHIC_FONT_CHARACTER_TABLE::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Size", META_FIELD_OFFSET(GRAPHIC_FONT_DATA, Size),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CharacterPixelHeight", META_FIELD_OFFSET(GRAPHIC_FONT_DATA, CharacterPixelHeight),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
