/*
 * Streams one dependency record, its two stamps and then its client and supplier lists, with the
 * same code for reading and writing. The order of the calls is therefore the stored layout, and
 * changing it makes earlier data unreadable. Fields are stored as raw addresses, so a list read
 * back is meaningful only while those fields still live at the same places.
 */
#include "KERNEL/COMMON/VARIABLE/DEPENDENCY/variable_dependency.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include <cstdint>

namespace
{
// One list of field addresses: the count, then each address as a pointer-sized word.
void SerializeFieldArray(PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *> &field_array, META_STREAM &stream)
{
    // A negative count means the count was refused, and the list is left as it was.
    const INT32 count = SerializeItemCount(stream, field_array.GetItemCount(), INT32(sizeof(UINT64)));
    if (count < 0)
        return;
    // The entries must exist before the loop assigns to them by index.
    if (stream.ItIsInput())
        field_array.SetItemCount(count);
    // The error test on each round stops the loop early when the stream ends inside the list.
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
    {
        // Going through a 64-bit word gives each entry eight bytes whatever the pointer size: two
        // clients take 16 bytes after their count. When writing, the assignment below puts the
        // same address back.
        UINT64 address = UINT64(reinterpret_cast<std::uintptr_t>(field_array[index]));
        stream.SerializeBytes(&address, INT32(sizeof(address)));
        field_array[index] = reinterpret_cast<VARIABLE_FIELD *>(std::uintptr_t(address));
    }
}
} // namespace

void VARIABLE_DEPENDENCY::Serialize(META_STREAM &stream)
{
    // After an earlier error the record keeps its values.
    if (IsErrorPending())
        return;
    stream.SerializeUInt32(&Stamp);
    stream.SerializeUInt32(&SupplierStamp);
    SerializeFieldArray(ClientArray, stream);
    SerializeFieldArray(SupplierArray, stream);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_DEPENDENCY)

void VARIABLE_DEPENDENCY::DefineMetaType(META_TYPE &type)
{
    // The null parent marks a plain record with no base type.
    DefineClassMetaType(type, "VARIABLE_DEPENDENCY", sizeof(VARIABLE_DEPENDENCY), nullptr);
}

void VARIABLE_DEPENDENCY::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Stamp", META_FIELD_OFFSET(VARIABLE_DEPENDENCY, Stamp), GetStaticMetaTypeOf<UINT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SupplierStamp", META_FIELD_OFFSET(VARIABLE_DEPENDENCY, SupplierStamp),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ClientArray", META_FIELD_OFFSET(VARIABLE_DEPENDENCY, ClientArray),
                      GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *>>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SupplierArray", META_FIELD_OFFSET(VARIABLE_DEPENDENCY, SupplierArray),
                      GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *>>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
