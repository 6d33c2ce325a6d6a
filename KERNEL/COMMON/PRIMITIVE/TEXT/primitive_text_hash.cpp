#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <cstring>

namespace
{
constexpr UINT32 FNV_OFFSET_BASIS = 0x811C9DC5u;

// One FNV-1 step: multiply by the prime, then exclusive-or the byte.
inline UINT32 HashByte(UINT32 hash_code, unsigned char byte)
{
    return hash_code * 16777619u ^ byte;
}
} // namespace

UINT32 GetTextHashCode(const char *characters)
{
    UINT32 hash_code = FNV_OFFSET_BASIS;
    for (const unsigned char *byte = reinterpret_cast<const unsigned char *>(characters); *byte != 0; ++byte)
        hash_code = HashByte(hash_code, *byte);
    return hash_code;
}

UINT32 PRIMITIVE_TEXT::GetHashCode() const
{
    // The count bounds the loops, so that their ends do not wait for the characters; eight
    // characters without a NUL are hashed without a test between them. An embedded NUL ends
    // the hash as it ends the characters.
    UINT32 hash_code = FNV_OFFSET_BASIS;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(ItemArray);
    INT32 remaining_count = ItemCount;
    for (; remaining_count >= 8; remaining_count -= 8, bytes += 8)
    {
        UINT64 word;
        std::memcpy(&word, bytes, 8);
        if (((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0)
            break;
#pragma GCC unroll 8
        for (INT32 index = 0; index < 8; ++index)
            hash_code = HashByte(hash_code, bytes[index]);
    }
    for (; remaining_count > 0 && *bytes != 0; --remaining_count, ++bytes)
        hash_code = HashByte(hash_code, *bytes);
    return hash_code;
}
