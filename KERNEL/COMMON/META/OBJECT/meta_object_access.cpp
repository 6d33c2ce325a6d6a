/*
 * Implements a hold whose kind, counted reference or link, is chosen at run time, and the type
 * that streams it. The assigning methods return early when nothing would change and otherwise go
 * through SwitchTo, which takes the new hold, updates the fields and then releases the old hold.
 * Target and Mode must always describe the hold in place, since the mode decides how it is
 * released.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
void TakeHold(META_OBJECT *object, INT32 mode)
{
    if (mode == META_OBJECT_ACCESS::LINK_MODE)
        object->GetCountedObject()->AddLink();
    else
        object->GetCountedObject()->AddReference();
}

void ReleaseHold(META_OBJECT *object, INT32 mode)
{
    // A link is released even when its target is dead, while a reference is released only on a
    // target that still lives.
    if (mode == META_OBJECT_ACCESS::LINK_MODE)
        META_COUNTED_OBJECT::ReleaseLink(META_COUNTED_OBJECT::GetCountedObjectOf(object));
    else if (!META_COUNTED_OBJECT::IsDead(object))
        object->GetCountedObject()->Release();
}
// The stream carries the mode, then one object reference.
class META_OBJECT_ACCESS_TYPE : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_OBJECT_ACCESS &access = *static_cast<META_OBJECT_ACCESS *>(address);
        if (IsErrorPending())
            return;
        if (stream.ItIsOutput())
        {
            // Written unsigned but read back signed, which is harmless as the modes are only 0 and
            // 1.
            stream.WriteUINT32(UINT32(access.GetMode()));
            WriteReferenceTarget(stream, access.Get());
            return;
        }
        const INT32 mode = stream.ReadInt32();
        if (IsErrorPending())
            return;
        // Checked before the reset, so a bad mode such as 2 raises the error and leaves the access
        // with its old target and mode.
        if (mode != META_OBJECT_ACCESS::REFERENCE_MODE && mode != META_OBJECT_ACCESS::LINK_MODE)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad access mode");
            return;
        }
        // The old target goes before the read, so a failed read leaves the access empty in its old
        // mode.
        access.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, META_OBJECT::GetStaticMetaType());
        if (!IsErrorPending())
            access.Set(static_cast<META_OBJECT *>(object), mode);
    }
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        ReferenceToText(static_cast<META_OBJECT_ACCESS *>(address)->Get(), text, flags);
    }
};
} // namespace

void META_OBJECT_ACCESS::Assign(META_OBJECT *object)
{
    if (object == Target)
        return;
    SwitchTo(object, Mode);
}

void META_OBJECT_ACCESS::Set(META_OBJECT *object, INT32 mode)
{
    // The same object in another mode still goes through: from mode 0 to mode 1 it gains a link,
    // then loses the reference.
    if (object == Target && mode == Mode)
        return;
    SwitchTo(object, mode);
}

void META_OBJECT_ACCESS::SetReference(META_OBJECT *object)
{
    if (object == Target && Mode == REFERENCE_MODE)
        return;
    SwitchTo(object, REFERENCE_MODE);
}

void META_OBJECT_ACCESS::SetLink(META_OBJECT *object)
{
    if (object == Target && Mode == LINK_MODE)
        return;
    SwitchTo(object, LINK_MODE);
}

void META_OBJECT_ACCESS::SwitchTo(META_OBJECT *object, INT32 mode)
{
    // The new hold comes first, so an object held by its last reference survives a switch
    // of mode.
    META_OBJECT *old_target = Target;
    const INT32 old_mode = Mode;
    const bool it_takes_object = !META_COUNTED_OBJECT::IsNullOrDead(object);
    if (it_takes_object)
        TakeHold(object, mode);
    // Both fields are set before the release, so anything the release sets off sees the new state.
    // The mode is stored even without a target: Set(nullptr, 1) leaves an empty access in link
    // mode.
    Target = it_takes_object ? object : nullptr;
    Mode = mode;
    if (old_target != nullptr)
        ReleaseHold(old_target, old_mode);
}

void META_OBJECT_ACCESS::Reset()
{
    if (Target == nullptr)
        return;
    META_OBJECT *old_target = Target;
    // Emptied before the release, so a nested Reset finds nothing and can't release the same hold
    // twice.
    Target = nullptr;
    ReleaseHold(old_target, Mode);
}

META_DEFINE_CLASS_BUILDER(META_OBJECT_ACCESS,
                          META_CLASS_TYPE_OF_<META_OBJECT_ACCESS, META_OBJECT_ACCESS_TYPE>)

void META_OBJECT_ACCESS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_OBJECT_ACCESS", sizeof(META_OBJECT_ACCESS), nullptr);
    type.SetItIsAccess(true);
}
