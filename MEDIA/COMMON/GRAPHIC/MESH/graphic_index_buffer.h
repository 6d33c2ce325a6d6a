#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The indices of a mesh's triangles on the device. Its indices grow from this.
class GRAPHIC_INDEX_BUFFER : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_INDEX_BUFFER();
    ~GRAPHIC_INDEX_BUFFER() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
