#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"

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
    AppendRange(piece_index, character_count - piece_index);
}

const META_TYPE_DESCRIPTION &PRIMITIVE_TEXT_RANGE_TABLE::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_TEXT_RANGE_TABLE",
                                                          sizeof(PRIMITIVE_TEXT_RANGE_TABLE),
                                                          META_TYPE_FLAG_Object,
                                                          "PRIMITIVE_TEXT_RANGE_ARRAY",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
