#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The type operations of a reference or link of the render core: those of every counted holder
// (text "@obj_" and the address or "0", a copy assigns the source's target, the stream carries
// one object reference checked against the target type), and a visit that does nothing while
// an error is pending.
template <typename HOLDER> class GRAPHIC_HOLDER_TYPE_OF_ : public META_COUNTED_HOLDER_TYPE_OF_<HOLDER>
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        if (!IsErrorPending())
            META_COUNTED_HOLDER_TYPE_OF_<HOLDER>::Visit(address, visited_array);
    }
};

// The Define of a reference or link of the render core: its name, the byte count of one
// pointer, neither simple nor an object, no ancestor, the reference or the link flag, and the
// target type as the template argument that reading checks objects against.
void DefineGraphicHolderType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *target_type,
                             bool it_is_link);

// The Define of a counted array of the render core: its name, the byte count of the array
// object, neither simple nor an object, META_COLLECTION as its ancestor and the item type as
// its item type and template argument.
void DefineGraphicArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type);

// The lazy getter and Define of a named reference class of the render core.
#define GRAPHIC_DEFINE_REFERENCE_CLASS(CLASS, TARGET)                                                        \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, GRAPHIC_HOLDER_TYPE_OF_<CLASS>>)             \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineGraphicHolderType(type, #CLASS, INT32(sizeof(CLASS)), TARGET::GetStaticMetaType(), false);     \
    }

// The lazy getter and Define of a named link class of the render core.
#define GRAPHIC_DEFINE_LINK_CLASS(CLASS, TARGET)                                                             \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, GRAPHIC_HOLDER_TYPE_OF_<CLASS>>)             \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineGraphicHolderType(type, #CLASS, INT32(sizeof(CLASS)), TARGET::GetStaticMetaType(), true);      \
    }

// The lazy getter and Define of a counted array class of the render core, given the type of
// its items.
#define GRAPHIC_DEFINE_ARRAY_CLASS(CLASS, ITEM_META_TYPE)                                                    \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_ARRAY_TYPE_OF_<CLASS>>)                 \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineGraphicArrayType(type, #CLASS, INT32(sizeof(CLASS)), ITEM_META_TYPE);                          \
    }
