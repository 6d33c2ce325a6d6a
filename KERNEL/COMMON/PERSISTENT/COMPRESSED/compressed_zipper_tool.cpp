/*
 * Compresses a whole array with one call of zlib's compress, into an output first sized by an
 * estimate and then cut to the real count.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <zlib.h>

INT32 COMPRESSED_ZIPPER_TOOL::Zip(PRIMITIVE_UINT8_ARRAY &output, const PRIMITIVE_UINT8_ARRAY &input)
{
    // An input of 1000 bytes gets room for 1022.
    const INT32 estimated_count = INT32(REAL32(input.GetItemCount()) * 1.01f + 12.0f);
    output.SetItemCount(estimated_count);
    // Goes in as the room available and comes back as the bytes written.
    uLongf compressed_count = uLongf(output.GetItemCount());
    static const Bytef empty_input = 0;
    const Bytef *source = input.GetItemCount() > 0 ? input.GetItemArray() : &empty_input;
    if (compress(output.GetItemArray(), &compressed_count, source, uLong(input.GetItemCount())) != Z_OK)
    {
        output.SetItemCount(estimated_count);
        return NO_INDEX;
    }
    output.SetItemCount(INT32(compressed_count));
    return INT32(compressed_count);
}

META_DEFINE_NAMED_CLASS(COMPRESSED_ZIPPER_TOOL, "COMPRESSED_ZIPPER_TOOL")
