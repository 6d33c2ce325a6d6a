/*
 * Defines how the runtime type system treats a counted reference to a reflected object. Visiting
 * passes through to the target, while copying and streaming change only which object is held.
 * META_OBJECT_REF_ARRAY uses this type for each of its items, so a change here also changes how
 * arrays are visited, streamed and turned into text.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// A reference visits its target through the target's own type, once.
class META_OBJECT_REF_TYPE : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        META_OBJECT *target = static_cast<META_OBJECT_REF *>(address)->Get();
        // Dead targets are ruled out before their type is asked for, and one already in the array
        // is skipped, which ends cycles between objects that hold each other.
        if (!META_COUNTED_OBJECT::IsNullOrDead(target) && !visited_array.HasItem(target))
            target->GetMetaType()->Visit(target, visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        // The target is shared, not duplicated: the destination ends up holding the same object as
        // the source.
        if (!IsErrorPending())
            static_cast<META_OBJECT_REF *>(destination)
                ->Assign(static_cast<const META_OBJECT_REF *>(source)->Get());
    }
    // One object reference; a read lets go of the old target first.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_OBJECT_REF &reference = *static_cast<META_OBJECT_REF *>(address);
        if (IsErrorPending())
            return;
        if (IsOutputStream(stream))
        {
            WriteReferenceTarget(stream, reference.Get());
            return;
        }
        // After a failed read the reference stays empty, as the old target is already gone.
        reference.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, META_OBJECT::GetStaticMetaType());
        if (!IsErrorPending())
            reference.Assign(static_cast<META_OBJECT *>(object));
    }
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        ReferenceToText(static_cast<META_OBJECT_REF *>(address)->Get(), text, flags);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(META_OBJECT_REF, META_CLASS_TYPE_OF_<META_OBJECT_REF, META_OBJECT_REF_TYPE>)

void META_OBJECT_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_OBJECT_REF", sizeof(META_OBJECT_REF), nullptr);
    // Marks the type as a counted reference, as opposed to the link mark of META_OBJECT_LINK.
    type.SetItIsReference(true);
}
