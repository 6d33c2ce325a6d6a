#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The store of an interface object's children. Its children grow from this.
class GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE : public META_OBJECT
{
public:
    // As a new META_OBJECT.
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE();
    ~GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
