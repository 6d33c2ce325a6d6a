#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

UINT32 GetTextHashCode(const char *characters)
{
    UINT32 hash_code = 0x811C9DC5u;
    for (const unsigned char *byte = reinterpret_cast<const unsigned char *>(characters); *byte != 0; ++byte)
    {
        hash_code *= 16777619u;
        hash_code ^= *byte;
    }
    return hash_code;
}

UINT32 PRIMITIVE_TEXT::GetHashCode() const
{
    return GetTextHashCode(GetCharacters());
}
