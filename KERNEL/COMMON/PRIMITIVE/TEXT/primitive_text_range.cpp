#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_TEXT_RANGE::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_TEXT_RANGE",
                                                          sizeof(PRIMITIVE_TEXT_RANGE),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
