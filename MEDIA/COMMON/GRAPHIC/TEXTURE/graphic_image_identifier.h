#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"

// The name of an image, with its hash cached.
class GRAPHIC_IMAGE_IDENTIFIER : public META_OBJECT
{
public:
    PRIMITIVE_HASH_TEXT ImageName;

    META_DECLARE_CLASS()
    // Registers ImageName.
    static void RegisterMetaMembers(META_TYPE &type);
};
