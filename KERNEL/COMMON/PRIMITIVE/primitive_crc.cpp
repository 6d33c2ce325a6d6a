/*
 * Computes CRC-32 values through a 256-entry table that the first constructed object fills and
 * later ones share; a caller runs Begin, one or more Update calls over consecutive pieces, then
 * End.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_crc.h"

namespace
{
UINT32 CrcTable[256];
bool ItIsCrcTableBuilt;

void BuildCrcTable()
{
    for (UINT32 byte = 0; byte < 256; ++byte)
    {
        UINT32 value = byte;
        // Each step shifts out the lowest bit and folds in the polynomial when that bit was 1:
        // byte 0x80 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
        for (INT32 bit = 0; bit < 8; ++bit)
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        CrcTable[byte] = value;
    }
    ItIsCrcTableBuilt = true;
}
} // namespace

PRIMITIVE_CRC::PRIMITIVE_CRC() : Value(0), ItIsComputing(0)
{
    if (!ItIsCrcTableBuilt)
        BuildCrcTable();
}

void PRIMITIVE_CRC::Begin()
{
    Value = 0xFFFFFFFFu;
    ItIsComputing = 1;
}

void PRIMITIVE_CRC::Update(const void *bytes, size_t byte_count)
{
    const UINT8 *byte = static_cast<const UINT8 *>(bytes);
    for (size_t index = 0; index < byte_count; ++index)
        Value = (Value >> 8) ^ CrcTable[(Value ^ byte[index]) & 0xFF];
}

void PRIMITIVE_CRC::End()
{
    Value = ~Value;
    ItIsComputing = 0;
}

UINT32 PRIMITIVE_CRC::Compute(const void *bytes, size_t byte_count)
{
    PRIMITIVE_CRC crc;
    crc.Begin();
    crc.Update(bytes, byte_count);
    crc.End();
    return crc.GetValue();
}
