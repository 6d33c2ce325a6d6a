#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type_flag.h"

// What a class hands to the type table when its meta type is built: the registered name, the
// byte count of one instance, the flags, the ancestor with its offset, and for collections and
// generic instances the names of the item type and of the template argument.
struct META_TYPE_DESCRIPTION
{
    const char *Name;
    INT32 ByteCount;
    UINT16 Flags;
    // Name of the base part's type, null when the type has none.
    const char *AncestorName;
    INT32 AncestorOffset;
    // Name of the type of the items of a collection, null otherwise.
    const char *ItemTypeName;
    // Name of the template argument of a generic instance, null otherwise.
    const char *TemplateArgumentName;
    // True when the class registers nothing but its name and byte count.
    bool ItIsNamedOnly;
    // Name of the second template argument of a generic instance, null when it has fewer.
    const char *SecondTemplateArgumentName = nullptr;
};
