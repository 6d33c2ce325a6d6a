#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The base of the interface sprites and texts drawn over the scene. Its layer and drawing grow
// from this.
class GRAPHIC_INTERFACE_OBJECT : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_INTERFACE_OBJECT();
    ~GRAPHIC_INTERFACE_OBJECT() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
