#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The type of a reference or link to a display object: the operations of every counted holder
// (text "@obj_" and the address or "0", a copy assigns the source's target, the stream carries one
// object reference), a visit that does nothing while an error is pending, and reading that takes
// only objects of the target's type. The type names no template argument: the controls hold their
// own references, and a type holding its target's type would keep both alive.
template <typename HOLDER, typename TARGET>
class DISPLAY_HOLDER_TYPE_OF_ : public META_CLASS_TYPE_OF_<HOLDER, META_COUNTED_HOLDER_TYPE_OF_<HOLDER>>
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        if (!IsErrorPending())
            META_COUNTED_HOLDER_TYPE_OF_<HOLDER>::Visit(address, visited_array);
    }
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending() || IsOutputStream(stream))
        {
            META_COUNTED_HOLDER_TYPE_OF_<HOLDER>::SerializeAttributes(address, stream);
            return;
        }
        HOLDER &holder = *static_cast<HOLDER *>(address);
        holder.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, TARGET::GetStaticMetaType());
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            holder.Assign(static_cast<TARGET *>(object));
    }
};

// The Define of a reference or link to a display object: its name, the byte count of one pointer,
// neither simple nor an object, no ancestor, the reference or the link flag.
void DefineDisplayHolderType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_link);

// The lazy getter and Define of a named reference (or, with IT_IS_LINK, link) class of the display
// objects.
#define DISPLAY_DEFINE_HOLDER_CLASS(CLASS, TARGET, IT_IS_LINK)                                               \
    META_DEFINE_CLASS_BUILDER(CLASS, DISPLAY_HOLDER_TYPE_OF_<CLASS, TARGET>)                                 \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineDisplayHolderType(type, #CLASS, INT32(sizeof(CLASS)), IT_IS_LINK);                             \
    }
