/*
 * Supplies the reflection record of the byte array, a compile-time constant that refers to its
 * collection and item types by their names.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_UINT8_ARRAY::GetTypeDescription()
{
    // Static storage keeps the returned reference valid for the whole program; the item name must
    // match the base array's UINT8.
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_UINT8_ARRAY",
                                                          sizeof(PRIMITIVE_UINT8_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "UINT8",
                                                          nullptr,
                                                          false};
    return description;
}
