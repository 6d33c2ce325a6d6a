/*
 * Defines how the runtime type system treats a link to a reflected object. Visiting passes through
 * to the target, while copying, streaming and text conversion deal only with which object is
 * linked. The methods that change or stream a link do nothing once an error is pending.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// A link visits its living target through the target's own type, once.
class META_OBJECT_LINK_TYPE : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        META_OBJECT *target = static_cast<META_OBJECT_LINK *>(address)->Get();
        // The link does not enter the target in the array itself; that happens in the META_OBJECT
        // part of the target's own visit.
        if (target != nullptr && !visited_array.HasItem(target))
            target->GetMetaType()->Visit(target, visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        // Only the link is copied, so both links then lead to the same object.
        if (!IsErrorPending())
            static_cast<META_OBJECT_LINK *>(destination)
                ->Assign(static_cast<const META_OBJECT_LINK *>(source)->Get());
    }
    // One object reference; a read lets go of the old target and links only a living object.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_OBJECT_LINK &link = *static_cast<META_OBJECT_LINK *>(address);
        if (IsErrorPending())
            return;
        if (IsOutputStream(stream))
        {
            WriteReferenceTarget(stream, link.Get());
            return;
        }
        // Reset comes first, so a failed read, or one that yields a null or dead object, leaves
        // the link empty instead of on its old target.
        link.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, META_OBJECT::GetStaticMetaType());
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            link.Assign(static_cast<META_OBJECT *>(object));
    }
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        ReferenceToText(static_cast<META_OBJECT_LINK *>(address)->Get(), text, flags);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(META_OBJECT_LINK, META_CLASS_TYPE_OF_<META_OBJECT_LINK, META_OBJECT_LINK_TYPE>)

void META_OBJECT_LINK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_OBJECT_LINK", sizeof(META_OBJECT_LINK), nullptr);
    // Marks the type as a link, where META_OBJECT_REF marks its own as a reference.
    type.SetItIsLink(true);
}
