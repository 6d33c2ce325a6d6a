/*
 * Compares text keys by length first, so memcmp runs only over a byte count both texts share.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"

#include <cstring>

bool IsEqualDictionaryKey(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right)
{
    return left.GetCharacterCount() == right.GetCharacterCount() &&
           std::memcmp(left.GetCharacters(), right.GetCharacters(), size_t(left.GetCharacterCount())) == 0;
}
