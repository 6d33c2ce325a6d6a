/*
 * Turns a vertex or index count into a primitive count: ten indices of format 5 give 8, one gives
 * 0, so -1 marks only unknown formats.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_primitive_format.h"

#include <algorithm>

META_DEFINE_ENUM_BUILDER(GRAPHIC_PRIMITIVE_FORMAT)

INT32 GetPrimitiveCount(GRAPHIC_PRIMITIVE_FORMAT format, INT32 count)
{
    switch (INT32(format))
    {
    case 1:
        return std::max(count, 0);
    case 2:
        return std::max(count / 2, 0);
    case 3:
        return std::max(count - 1, 0);
    case 4:
        return std::max(count / 3, 0);
    case 5:
    case 6:
        return std::max(count - 2, 0);
    default:
        return -1;
    }
}
