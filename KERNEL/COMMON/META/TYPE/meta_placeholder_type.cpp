/*
 * Records a name and a size through the META_TYPE setters.
 */
#include "KERNEL/COMMON/META/TYPE/meta_placeholder_type.h"

META_PLACEHOLDER_TYPE::META_PLACEHOLDER_TYPE(const char *name, INT32 byte_count)
{
    SetName(META_TEXT(name));
    SetByteCount(byte_count);
}
