#include "KERNEL/COMMON/GEOMETRIC/geometric_indexed_triangle_array.h"

const META_TYPE_DESCRIPTION &GEOMETRIC_INDEXED_TRIANGLE_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"GEOMETRIC_INDEXED_TRIANGLE_ARRAY",
                                                          sizeof(GEOMETRIC_INDEXED_TRIANGLE_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "GEOMETRIC_INDEXED_TRIANGLE",
                                                          nullptr,
                                                          true};
    return description;
}
