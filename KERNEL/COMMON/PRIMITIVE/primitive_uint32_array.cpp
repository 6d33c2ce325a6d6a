/*
 * Describes the 32-bit array to the reflection system through one constant record, which gives the
 * collection and item types as text, not as type objects.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_UINT32_ARRAY::GetTypeDescription()
{
    // Being constexpr, it needs no run-time set-up, so start-up code of other files can read it
    // too.
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_UINT32_ARRAY",
                                                          sizeof(PRIMITIVE_UINT32_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "UINT32",
                                                          nullptr,
                                                          false};
    return description;
}
