/*
 * Keeps the packed layout of a vertex: which slots are present, how each is stored and where it
 * starts. EnableParameter and DisableParameter change one slot and then call UpdateByteOffsets,
 * which derives the offsets and the stride from the flags and types. The tables are public, so
 * code that writes them directly must call UpdateByteOffsets itself. HasConsistentLayout tells
 * whether offsets and stride still agree with the flags and types.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <string>

GRAPHIC_VERTEX_FORMAT::GRAPHIC_VERTEX_FORMAT() : VertexByteCount(0)
{
    for (INT32 slot = 0; slot < PARAMETER_COUNT; ++slot)
    {
        ParameterIsEnabledTable[slot] = false;
        ParameterTypeTable[slot] = GRAPHIC_VERTEX_PARAMETER_TYPE(-1);
        ByteOffsetTable[slot] = 0;
        IsCpuMutableTable[slot] = false;
    }
    CheckFirstConstruction(this);
}

// The META_OBJECT base is built afresh and not copied from the other object.
GRAPHIC_VERTEX_FORMAT::GRAPHIC_VERTEX_FORMAT(const GRAPHIC_VERTEX_FORMAT &other)
    : META_OBJECT(), ParameterIsEnabledTable(other.ParameterIsEnabledTable),
      ParameterTypeTable(other.ParameterTypeTable), ByteOffsetTable(other.ByteOffsetTable),
      IsCpuMutableTable(other.IsCpuMutableTable), VertexByteCount(other.VertexByteCount)
{
    CheckFirstConstruction(this);
}

GRAPHIC_VERTEX_FORMAT &GRAPHIC_VERTEX_FORMAT::operator=(const GRAPHIC_VERTEX_FORMAT &other)
{
    ParameterIsEnabledTable = other.ParameterIsEnabledTable;
    ParameterTypeTable = other.ParameterTypeTable;
    ByteOffsetTable = other.ByteOffsetTable;
    IsCpuMutableTable = other.IsCpuMutableTable;
    VertexByteCount = other.VertexByteCount;
    return *this;
}

void GRAPHIC_VERTEX_FORMAT::EnableParameter(INT32 slot, GRAPHIC_VERTEX_PARAMETER_TYPE type,
                                            bool it_is_cpu_mutable)
{
    // The slot must lie in 0 to 27. Enabling a slot that is already enabled replaces its type and
    // flag, and a new size moves the enabled slots above it.
    ParameterIsEnabledTable[slot] = true;
    ParameterTypeTable[slot] = type;
    IsCpuMutableTable[slot] = it_is_cpu_mutable;
    UpdateByteOffsets();
}

void GRAPHIC_VERTEX_FORMAT::DisableParameter(INT32 slot)
{
    ParameterIsEnabledTable[slot] = false;
    UpdateByteOffsets();
}

void GRAPHIC_VERTEX_FORMAT::Clear()
{
    // The offsets left behind do not upset HasConsistentLayout, which skips disabled slots and
    // then compares 0 bytes with a stride of 0.
    for (INT32 slot = 0; slot < PARAMETER_COUNT; ++slot)
        ParameterIsEnabledTable[slot] = false;
    VertexByteCount = 0;
}

void GRAPHIC_VERTEX_FORMAT::UpdateByteOffsets()
{
    VertexByteCount = 0;
    for (INT32 slot = 0; slot < PARAMETER_COUNT; ++slot)
    {
        // A disabled slot gets the offset at which the next enabled one would start. With type 8
        // in slot 0, type 0 in slot 2 and type 7 in slot 5, those slots start at 0, 12 and 16,
        // slot 1 gets 12, and the stride is 12 + 4 + 8 = 24.
        ByteOffsetTable[slot] = VertexByteCount;
        if (ParameterIsEnabledTable[slot])
            VertexByteCount += GetVertexParameterByteCount(ParameterTypeTable[slot]);
    }
}

bool GRAPHIC_VERTEX_FORMAT::HasConsistentLayout() const
{
    INT32 byte_count = 0;
    for (INT32 slot = 0; slot < PARAMETER_COUNT; ++slot)
    {
        if (!ParameterIsEnabledTable[slot])
            continue;
        if (ByteOffsetTable[slot] != byte_count)
            return false;
        byte_count += GetVertexParameterByteCount(ParameterTypeTable[slot]);
    }
    // Catches a stale stride that the offsets cannot show, such as after clearing the flag of the
    // last enabled slot by hand.
    return byte_count == VertexByteCount;
}

void GRAPHIC_VERTEX_FORMAT::AppendDescription(std::string &text) const
{
    text += "{";
    const char *separator = "";
    for (INT32 slot = 0; slot < PARAMETER_COUNT; ++slot)
    {
        if (!ParameterIsEnabledTable[slot])
            continue;
        // The separator is empty until one slot has been written. Slot 0 of type 8 and slot 2 of
        // type 0 give "{0: 8, 2: 0}".
        text += separator + std::to_string(slot) + ": " + std::to_string(INT32(ParameterTypeTable[slot]));
        separator = ", ";
    }
    text += "}";
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_FORMAT)

void GRAPHIC_VERTEX_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_FORMAT", sizeof(GRAPHIC_VERTEX_FORMAT),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_VERTEX_FORMAT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ParameterIsEnabledTable",
                      META_FIELD_OFFSET(GRAPHIC_VERTEX_FORMAT, ParameterIsEnabledTable),
                      PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute(
        "ParameterTypeTable", META_FIELD_OFFSET(GRAPHIC_VERTEX_FORMAT, ParameterTypeTable),
        PRIMITIVE_VECTOR_OF_<GRAPHIC_VERTEX_PARAMETER_TYPE, PARAMETER_COUNT>::GetStaticMetaType(),
        META_TEXT(), META_ATTRIBUTE_PersistentField);
    // Offsets and stride are registered beside the flags and types they derive from, so a change
    // to the size of a type also concerns stored formats.
    type.AddAttribute("ByteOffsetTable", META_FIELD_OFFSET(GRAPHIC_VERTEX_FORMAT, ByteOffsetTable),
                      PRIMITIVE_VECTOR_OF_<INT32, PARAMETER_COUNT>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("IsCpuMutableTable", META_FIELD_OFFSET(GRAPHIC_VERTEX_FORMAT, IsCpuMutableTable),
                      PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT>::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VertexByteCount", META_FIELD_OFFSET(GRAPHIC_VERTEX_FORMAT, VertexByteCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
