#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

PRIMITIVE_TEXT_IDENTIFIER::PRIMITIVE_TEXT_IDENTIFIER(const char *characters)
    : Hash(GetTextHashCode(characters != nullptr ? characters : ""))
{
}

const META_TYPE_DESCRIPTION &PRIMITIVE_TEXT_IDENTIFIER::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_TEXT_IDENTIFIER",
                                                          sizeof(PRIMITIVE_TEXT_IDENTIFIER),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
