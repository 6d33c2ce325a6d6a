#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"

const UINT16 *FOREIGN_CHAR_ARRAY::GetEmptyCharacters()
{
    static const UINT16 empty_characters[2] = {0, 0};
    return empty_characters;
}

const META_TYPE_DESCRIPTION &FOREIGN_CHAR_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"FOREIGN_CHAR_ARRAY",
                                                          sizeof(FOREIGN_CHAR_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "UINT16",
                                                          "UINT16",
                                                          false};
    return description;
}
