#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class SPATIAL_CAMERA;
class SPATIAL_DYNAMIC_HIERARCHY_NODE;
class SPATIAL_DYNAMIC_OBJECT;
class SPATIAL_PERSPECTIVE_CAMERA;
class SPATIAL_STATIC_CLUSTER;
class SPATIAL_STATIC_CLUSTER_BOX_TREE;
class SPATIAL_STATIC_PORTAL;
class SPATIAL_STATIC_WORLD;
class SPATIAL_STATIC_ZONE;

// The references of the spatial library. Each registered type is named after its class: a
// reference or link is streamed as one object reference (of the target's type, checked on
// reading) and written as text as "0" or "@obj_" and the target's address; an array is streamed
// as a 4-byte count and one object reference per item, and written as text one "    += " line per
// item. A link reads as null once its target is destroyed.

// An owning reference to a hierarchy node.
class SPATIAL_DYNAMIC_HIERARCHY_NODE_REF : public COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>
{
public:
    using COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A weak link to a hierarchy node.
class SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK : public COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>
{
public:
    using COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of hierarchy node references.
class SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<SPATIAL_DYNAMIC_HIERARCHY_NODE_REF>
{
public:
    META_DECLARE_CLASS()
};

// An owning reference to a dynamic object.
class SPATIAL_DYNAMIC_OBJECT_REF : public COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT>
{
public:
    using COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of dynamic object references.
class SPATIAL_DYNAMIC_OBJECT_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<SPATIAL_DYNAMIC_OBJECT_REF>
{
public:
    META_DECLARE_CLASS()
};

// An owning reference to a perspective camera.
class SPATIAL_PERSPECTIVE_CAMERA_REF : public COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA>
{
public:
    using COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a camera.
class SPATIAL_CAMERA_REF : public COUNTED_REF_TO_<SPATIAL_CAMERA>
{
public:
    using COUNTED_REF_TO_<SPATIAL_CAMERA>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_CAMERA>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a cluster box tree.
class SPATIAL_STATIC_CLUSTER_BOX_TREE_REF : public COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE>
{
public:
    using COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_BOX_TREE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a static cluster.
class SPATIAL_STATIC_CLUSTER_REF : public COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER>
{
public:
    using COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of static cluster references.
class SPATIAL_STATIC_CLUSTER_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<SPATIAL_STATIC_CLUSTER_REF>
{
public:
    META_DECLARE_CLASS()
};

// An owning reference to a portal.
class SPATIAL_STATIC_PORTAL_REF : public COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL>
{
public:
    using COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of portal references.
class SPATIAL_STATIC_PORTAL_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<SPATIAL_STATIC_PORTAL_REF>
{
public:
    META_DECLARE_CLASS()
};

// An owning reference to a zone.
class SPATIAL_STATIC_ZONE_REF : public COUNTED_REF_TO_<SPATIAL_STATIC_ZONE>
{
public:
    using COUNTED_REF_TO_<SPATIAL_STATIC_ZONE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_STATIC_ZONE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A weak link to a zone.
class SPATIAL_STATIC_ZONE_LINK : public COUNTED_LINK_TO_<SPATIAL_STATIC_ZONE>
{
public:
    using COUNTED_LINK_TO_<SPATIAL_STATIC_ZONE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<SPATIAL_STATIC_ZONE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of zone references.
class SPATIAL_STATIC_ZONE_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<SPATIAL_STATIC_ZONE_REF>
{
public:
    META_DECLARE_CLASS()
};

// An owning reference to a static world; its type is declared by name where it is used.
class SPATIAL_STATIC_WORLD_REF : public COUNTED_REF_TO_<SPATIAL_STATIC_WORLD>
{
public:
    using COUNTED_REF_TO_<SPATIAL_STATIC_WORLD>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SPATIAL_STATIC_WORLD>::operator=;
};
