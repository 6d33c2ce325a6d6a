#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class SOLID_CONTROLLABLE_OBJECT;
class SOLID_DYNAMIC_OBJECT;
class SOLID_REGION;
class SOLID_STATIC_OBJECT;

// The references of the physics library. The four reference types are named after their
// classes: streamed as one object reference of the target's kind, written as text as "0" or
// "@obj_" and the target's address. The arrays are declared by name and byte count only.

// An owning reference to a controllable body.
class SOLID_CONTROLLABLE_OBJECT_REF : public COUNTED_REF_TO_<SOLID_CONTROLLABLE_OBJECT>
{
public:
    using COUNTED_REF_TO_<SOLID_CONTROLLABLE_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SOLID_CONTROLLABLE_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a dynamic body.
class SOLID_DYNAMIC_OBJECT_REF : public COUNTED_REF_TO_<SOLID_DYNAMIC_OBJECT>
{
public:
    using COUNTED_REF_TO_<SOLID_DYNAMIC_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SOLID_DYNAMIC_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a solid region.
class SOLID_REGION_REF : public COUNTED_REF_TO_<SOLID_REGION>
{
public:
    using COUNTED_REF_TO_<SOLID_REGION>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SOLID_REGION>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a static body.
class SOLID_STATIC_OBJECT_REF : public COUNTED_REF_TO_<SOLID_STATIC_OBJECT>
{
public:
    using COUNTED_REF_TO_<SOLID_STATIC_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SOLID_STATIC_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An array of dynamic body references, held by value.
class SOLID_DYNAMIC_OBJECT_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<SOLID_DYNAMIC_OBJECT_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};

// An array of static body references, held by value.
class SOLID_STATIC_OBJECT_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<SOLID_STATIC_OBJECT_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};
