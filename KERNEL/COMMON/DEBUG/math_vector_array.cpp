#include "KERNEL/COMMON/DEBUG/math_vector_array.h"

const META_TYPE_DESCRIPTION &MATH_VECTOR_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {
        "MATH_VECTOR_ARRAY", sizeof(MATH_VECTOR_ARRAY), 0, nullptr, 0, nullptr, nullptr, true};
    return description;
}
