#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_hierarchy_store_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A node of a tree of interface objects: the object it stores and its child nodes, in order.
class GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE : public META_OBJECT
{
public:
    // The stored object.
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT> Object;
    // The child nodes, in order.
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE_REF_ARRAY ChildArray;

    // No object, no child.
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE();
    ~GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE() override = default;

    // Appends a new node that stores the object and returns it.
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE *AddChild(GRAPHIC_INTERFACE_OBJECT *object);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no reflected attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
