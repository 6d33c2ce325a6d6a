/*
 * Gives the math value types one shared way to describe themselves to the meta system and to
 * stream their raw bytes. Since the bytes are stored unconverted, changing a type's member order
 * or size also changes its stored form.
 */
#include "KERNEL/COMMON/MATH/math_value_type.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <bit>

// The stored form of the values is their memory image.
static_assert(std::endian::native == std::endian::little);

void DefineMathValueMetaType(META_TYPE &type, const char *name, INT32 byte_count)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsSimple(true);
    type.SetItIsObject(false);
}

void AddMathRealAttributes(META_TYPE &type, std::initializer_list<const char *> name_list)
{
    // Offsets come from the list order alone, so the names must follow the members' order in
    // memory, starting at offset 0 without gaps.
    uintptr_t offset = 0;
    for (const char *name : name_list)
    {
        type.AddAttribute(name, offset, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        offset += sizeof(REAL32);
    }
}

void SerializeMathValue(META_STREAM &stream, void *address, INT32 byte_count)
{
    stream.SerializeBytes(address, byte_count);
}
