/*
 * Builds and destroys the base part where META_TYPE, only forward-declared in the header, is fully
 * defined.
 */
#include "KERNEL/COMMON/META/TYPE/meta_ancestor.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

META_ANCESTOR::META_ANCESTOR(INT32 offset, META_TYPE *type) : Offset(offset), Type(type)
{
}

META_ANCESTOR::~META_ANCESTOR() = default;
