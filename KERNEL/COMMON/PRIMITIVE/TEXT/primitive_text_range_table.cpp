/*
 * Cuts a text at a separator into ranges that index the text rather than copy it, so they fit only
 * that text, as long as it is unchanged.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void PRIMITIVE_TEXT_RANGE_TABLE::SetFromText(const PRIMITIVE_TEXT &text, char separator)
{
    SetEmpty();
    const INT32 character_count = text.GetCharacterCount();
    if (character_count == 0)
        return;
    const char *characters = text.GetCharacters();
    INT32 piece_index = 0;
    for (INT32 index = 0; index < character_count; ++index)
    {
        if (characters[index] != separator)
            continue;
        AppendRange(piece_index, index - piece_index);
        piece_index = index + 1;
    }
    // No separator closes the last piece, so it is added here: "a,,b" cut at ',' gives (0, 1), (2,
    // 0), (3, 1), and "a," ends with the empty (2, 0).
    AppendRange(piece_index, character_count - piece_index);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_TEXT_RANGE_TABLE)

void PRIMITIVE_TEXT_RANGE_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_TEXT_RANGE_TABLE", sizeof(PRIMITIVE_TEXT_RANGE_TABLE),
                        PRIMITIVE_TEXT_RANGE_ARRAY::GetStaticMetaType());
}
