#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// An empty record every GPU shader carries and streams with itself.
class GRAPHIC_STATE_BLOCK : public META_OBJECT
{
public:
    // Counts 0.
    GRAPHIC_STATE_BLOCK();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
