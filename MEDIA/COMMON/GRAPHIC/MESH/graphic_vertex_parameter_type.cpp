/*
 * Gives the size and the device type of a stored vertex parameter and writes four reals in its
 * form. The two lookups index their tables by type once IsKnownType has ruled out other values,
 * and StoreVertexParameter picks the write by the same number. Integer forms go through Truncate,
 * which wraps large values instead of clamping them. A new type needs an entry in both tables and
 * a case in the switch.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_parameter_type.h"

#include "HOST/DEVICE/host_device_codes.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

META_DEFINE_ENUM_BUILDER(GRAPHIC_VERTEX_PARAMETER_TYPE)

namespace
{
constexpr INT32 TYPE_COUNT = 12;

// Each count must equal what StoreVertexParameter writes for the type: type 4 stores three 16-bit
// integers, 6 bytes, and type 8 three reals, 12 bytes.
constexpr INT32 ByteCountTable[TYPE_COUNT] = {4, 4, 4, 4, 6, 8, 4, 8, 12, 16, 4, 4};

// The packed direction keeps the low bits of each product; the device reads its four bytes.
constexpr UINT8 DeclarationTypeTable[TYPE_COUNT] = {HOST_VERTEX_COLOR,
                                                    GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE,
                                                    GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE,
                                                    HOST_VERTEX_SHORT2,
                                                    GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE,
                                                    HOST_VERTEX_SHORT4,
                                                    HOST_VERTEX_FLOAT1,
                                                    HOST_VERTEX_FLOAT2,
                                                    HOST_VERTEX_FLOAT3,
                                                    HOST_VERTEX_FLOAT4,
                                                    HOST_VERTEX_UBYTE4,
                                                    HOST_VERTEX_UBYTE4};

bool IsKnownType(GRAPHIC_VERTEX_PARAMETER_TYPE type)
{
    return INT32(type) >= 0 && INT32(type) < TYPE_COUNT;
}

// Truncates toward zero and keeps the low 32 bits; values out of range wrap as the
// two's-complement result would.
UINT32 Truncate(REAL32 value)
{
    // Only NaN differs from itself, and converting it to an integer would be undefined.
    if (!(value == value))
        return 0;
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return UINT32(INT32(value));
    // The remainder by 2^32 fits INT64 and keeps the low 32 bits: 4294967808 gives 512, and
    // -4294967808 gives -512, which becomes 0xFFFFFE00.
    const double whole = double(value) < 0.0 ? -double(-value) : double(value);
    return UINT32(INT64(std::fmod(whole, 4294967296.0)));
}

void StoreBytes(void *destination, std::initializer_list<REAL32> value_list)
{
    UINT8 *bytes = static_cast<UINT8 *>(destination);
    // Nothing is scaled or clamped: 255.9 is stored as 255, 256 as 0 and -1 as 255.
    for (const REAL32 value : value_list)
        *bytes++ = UINT8(Truncate(value));
}

void StoreShorts(void *destination, std::initializer_list<REAL32> value_list)
{
    UINT8 *bytes = static_cast<UINT8 *>(destination);
    for (const REAL32 value : value_list)
    {
        const UINT16 item = UINT16(Truncate(value));
        // Copied as bytes, so the destination need not be aligned for 16-bit access.
        std::memcpy(bytes, &item, 2);
        bytes += 2;
    }
}
} // namespace

INT32 GetVertexParameterByteCount(GRAPHIC_VERTEX_PARAMETER_TYPE type)
{
    return IsKnownType(type) ? ByteCountTable[type] : 0;
}

UINT8 GetVertexParameterDeclarationType(GRAPHIC_VERTEX_PARAMETER_TYPE type)
{
    return IsKnownType(type) ? DeclarationTypeTable[type] : GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE;
}

void StoreVertexParameter(GRAPHIC_VERTEX_PARAMETER_TYPE type, REAL32 x, REAL32 y, REAL32 z, REAL32 w,
                          void *destination)
{
    const REAL32 real_array[4] = {x, y, z, w};
    switch (INT32(type))
    {
    case 0:
        StoreBytes(destination, {z, y, x, w});
        break;
    case 1:
    case 11:
        StoreBytes(destination, {x, y, z, w});
        break;
    case 2:
    case 3:
        StoreShorts(destination, {x, y});
        break;
    case 4:
        StoreShorts(destination, {x, y, z});
        break;
    case 5:
        StoreShorts(destination, {x, y, z, w});
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        // The type less 5 is the number of reals: 1 for type 6, 4 for type 9.
        std::memcpy(destination, real_array, size_t(INT32(type) - 5) * sizeof(REAL32));
        break;
    case 10:
    {
        const REAL32 packed_x = x * 1023.0f;
        const REAL32 packed_y = y * 1023.0f;
        const REAL32 packed_z = z * 511.0f;
        // x fills bits 0 to 10, y bits 11 to 21 and z bits 22 to 31. The masks keep a negative x
        // or y out of the fields above, while the shift alone drops the high bits of z. For (1, 0,
        // -1) the fields are 1023, 0 and 513, so the word is 0x804003FF.
        const UINT32 word = (Truncate(packed_x) & 0x7FFu) | ((Truncate(packed_y) & 0x7FFu) << 11) |
                            (Truncate(packed_z) << 22);
        std::memcpy(destination, &word, 4);
        break;
    }
    default:
        break;
    }
}
