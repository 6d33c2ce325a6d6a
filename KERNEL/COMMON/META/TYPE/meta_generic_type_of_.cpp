/*
 * Carries the parts of the holder and array operations that do not depend on the template
 * arguments. An array first passes its item count through SerializeItemCount, with a minimum that
 * may come from GetMinimumStreamByteCount, and only then moves its items. Errors travel as the
 * pending error state, which stops further work.
 */
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include <cinttypes>
#include <cstdio>

bool IsOutputStream(const META_STREAM &stream)
{
    return stream.ItIsOutput();
}

void WriteReferenceTarget(META_STREAM &stream, META_COUNTED_OBJECT *target)
{
    // A dead target is written like null, so its type is not asked for.
    if (META_COUNTED_OBJECT::IsNullOrDead(target))
        stream.WriteObject(nullptr, nullptr);
    else
        stream.WriteObject(target->GetMetaType(), target);
}

META_COUNTED_OBJECT *ReadReferenceTarget(META_STREAM &stream, const META_TYPE *expected_type)
{
    return stream.ReadObject(expected_type);
}

void ReferenceToText(const META_COUNTED_OBJECT *target, META_TEXT &text, INT32 flags)
{
    if (IsErrorPending() || (flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    if (META_COUNTED_OBJECT::IsNullOrDead(target))
    {
        text = "0";
        return;
    }
    // The longest text is 5 characters, 20 digits of a 64-bit address and the terminator: 26
    // bytes.
    char characters[32];
    std::snprintf(characters, sizeof(characters), "@obj_%" PRIuPTR, reinterpret_cast<uintptr_t>(target));
    text = characters;
}

INT32 SerializeItemCount(META_STREAM &stream, INT32 count, INT32 minimum_item_byte_count)
{
    if (IsErrorPending())
        return -1;
    if (stream.ItIsOutput())
    {
        stream.WriteUINT32(UINT32(count));
        return IsErrorPending() ? -1 : count;
    }
    const INT32 read_count = stream.ReadInt32();
    if (IsErrorPending())
        return -1;
    const INT64 minimum = minimum_item_byte_count > 0 ? minimum_item_byte_count : 1;
    // Checked before the caller sizes its array, so a corrupt count cannot cause a huge
    // allocation. With a minimum of 4, a count of 5 needs 20 bytes and fails when 19 are left. The
    // INT64 product cannot overflow.
    if (read_count < 0 || INT64(read_count) * minimum > stream.GetRemainingByteCount())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad item count");
        return -1;
    }
    return read_count;
}

void SerializeItemBytes(META_STREAM &stream, void *items, INT32 count, INT32 item_byte_count)
{
    if (!stream.ItIsItemWise())
    {
        stream.SerializeBytes(items, count * item_byte_count);
        return;
    }
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        stream.SerializeBytes(static_cast<char *>(items) + INT64(index) * item_byte_count, item_byte_count);
}

void SerializeBoolItems(META_STREAM &stream, bool *items, INT32 count)
{
    SerializeItemBytes(stream, items, count, 1);
    if (stream.ItIsOutput())
        return;
    // The bytes are read as bytes: a bool of another value than 0 or 1 is no bool.
    UINT8 *bytes = reinterpret_cast<UINT8 *>(items);
    // Runs on reading only, and also after a failed read, so each item ends as 0 or 1.
    for (INT32 index = 0; index < count; ++index)
        bytes[index] = bytes[index] != 0 ? 1 : 0;
}

INT32 GetMinimumStreamByteCount(const META_TYPE *type)
{
    // For 0, SerializeItemCount still demands one byte per item.
    if (type == nullptr || type->IsPlaceholder())
        return 0;
    if (type->ItIsSimple())
        return type->GetByteCount();
    // An object reference, a count of characters or items, or an object's identity.
    if (type->ItIsReference() || type->ItIsLink() || type->GetItemType() != nullptr ||
        (type->GetFlags() & META_TYPE_FLAG_Object) != 0)
        return 4;
    if (type->ItIsAccess())
        return 8;
    return 0;
}
