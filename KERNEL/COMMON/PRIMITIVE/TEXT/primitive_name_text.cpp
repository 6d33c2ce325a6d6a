#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_NAME_TEXT::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {
        "PRIMITIVE_NAME_TEXT", sizeof(PRIMITIVE_NAME_TEXT), 0, nullptr, 0, nullptr, nullptr, true};
    return description;
}
