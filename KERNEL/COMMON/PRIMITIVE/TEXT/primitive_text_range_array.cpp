#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_TEXT_RANGE_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_TEXT_RANGE_ARRAY",
                                                          sizeof(PRIMITIVE_TEXT_RANGE_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "PRIMITIVE_TEXT_RANGE",
                                                          nullptr,
                                                          false};
    return description;
}
