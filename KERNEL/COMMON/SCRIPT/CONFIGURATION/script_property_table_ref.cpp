#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"

#include <charconv>
#include <cstdint>

void SCRIPT_PROPERTY_TABLE_REF::CopyText(PRIMITIVE_TEXT &text) const
{
    if (IsNull())
    {
        text.AssignCString("0");
        return;
    }
    char digits[24];
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof(digits), std::uintptr_t(static_cast<const void *>(Get())));
    text.AssignCString("@obj_");
    text.AppendCharacters(digits, INT32(result.ptr - digits));
}

const META_TYPE_DESCRIPTION &SCRIPT_PROPERTY_TABLE_REF::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"SCRIPT_PROPERTY_TABLE_REF",
                                                          sizeof(SCRIPT_PROPERTY_TABLE_REF),
                                                          META_TYPE_FLAG_Reference,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          "SCRIPT_PROPERTY_TABLE",
                                                          false};
    return description;
}
