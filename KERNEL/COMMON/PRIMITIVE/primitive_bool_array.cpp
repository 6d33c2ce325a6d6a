/*
 * Supplies the type description of the bool array, a constant record holding its name, its size
 * and the object flag.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_bool_array.h"

const META_TYPE_DESCRIPTION &PRIMITIVE_BOOL_ARRAY::GetTypeDescription()
{
    // Being static, the record outlives the call, so callers may keep the returned reference.
    static constexpr META_TYPE_DESCRIPTION description = {"PRIMITIVE_BOOL_ARRAY",
                                                          sizeof(PRIMITIVE_BOOL_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          nullptr,
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
