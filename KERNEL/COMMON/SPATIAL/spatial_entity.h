#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

// A hierarchy node without behaviour of its own; its type is declared by name only.
class SPATIAL_ENTITY : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    META_DECLARE_NAMED_CLASS("SPATIAL_ENTITY", INT32(sizeof(SPATIAL_DYNAMIC_HIERARCHY_NODE)))
    // Returns the type declared by name.
    META_TYPE *GetMetaType() const override { return GetStaticMetaType(); }
};
