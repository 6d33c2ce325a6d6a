#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region_ref.h"

class VIRTUAL_CHARACTER;
class VIRTUAL_ENTITY;
class VIRTUAL_POSITIONABLE;

// The references and links of the entities, and their arrays. The references and links are named
// after their classes: streamed as object references (links as links), written as text as "0"
// or "@obj_" and the target's address. A reference array takes a reference only on a live
// object and releases every element, last first, when emptied.

#define VIRTUAL_DECLARE_HOLDER(CLASS, HOLDER, TARGET)                                                        \
    class CLASS : public HOLDER<TARGET>                                                                      \
    {                                                                                                        \
    public:                                                                                                  \
        using HOLDER<TARGET>::HOLDER;                                                                        \
        using HOLDER<TARGET>::operator=;                                                                     \
                                                                                                             \
        META_DECLARE_VALUE_CLASS()                                                                           \
    };

#define VIRTUAL_DECLARE_HOLDER_ARRAY(CLASS, ITEM)                                                            \
    class CLASS : public PRIMITIVE_COUNTED_ARRAY_OF_<ITEM>                                                   \
    {                                                                                                        \
    public:                                                                                                  \
        /* A block that must grow at least doubles: n appends take about log2(n) blocks. */                  \
        INT32 SetItemCount(INT32 count) override;                                                            \
                                                                                                             \
        META_DECLARE_CLASS()                                                                                 \
    };

// An owning reference to an entity.
VIRTUAL_DECLARE_HOLDER(VIRTUAL_ENTITY_REF, COUNTED_REF_TO_, VIRTUAL_ENTITY)
// A weak link to an entity.
VIRTUAL_DECLARE_HOLDER(VIRTUAL_ENTITY_LINK, COUNTED_LINK_TO_, VIRTUAL_ENTITY)
// An owning reference to a positionable entity.
VIRTUAL_DECLARE_HOLDER(VIRTUAL_POSITIONABLE_REF, COUNTED_REF_TO_, VIRTUAL_POSITIONABLE)
// A weak link to a positionable entity.
VIRTUAL_DECLARE_HOLDER(VIRTUAL_POSITIONABLE_LINK, COUNTED_LINK_TO_, VIRTUAL_POSITIONABLE)
// An owning reference to a character.
VIRTUAL_DECLARE_HOLDER(VIRTUAL_CHARACTER_REF, COUNTED_REF_TO_, VIRTUAL_CHARACTER)

// Arrays of the references and links above, and of region references.
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_ENTITY_REF_ARRAY, VIRTUAL_ENTITY_REF)
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_ENTITY_LINK_ARRAY, VIRTUAL_ENTITY_LINK)
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_POSITIONABLE_REF_ARRAY, VIRTUAL_POSITIONABLE_REF)
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_POSITIONABLE_LINK_ARRAY, VIRTUAL_POSITIONABLE_LINK)
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_CHARACTER_REF_ARRAY, VIRTUAL_CHARACTER_REF)
VIRTUAL_DECLARE_HOLDER_ARRAY(VIRTUAL_REGION_REF_ARRAY, VIRTUAL_REGION_REF)

#undef VIRTUAL_DECLARE_HOLDER
#undef VIRTUAL_DECLARE_HOLDER_ARRAY

// Registers, by name and byte count only, the counted types of the entity representations, which
// have no members of their own.
void DeclareVirtualRepresentationTypes();
