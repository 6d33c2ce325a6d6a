#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// One-shot compression of a whole byte array into a zlib stream.
class COMPRESSED_ZIPPER_TOOL : public META_COUNTED_OBJECT
{
public:
    // Compresses the input at zlib's default level into the output, sized to the compressed
    // byte count, and answers that count; on a zlib error answers 0x80000000 and leaves the
    // output at the estimated size (input count x 1.01 + 12).
    static INT32 Zip(PRIMITIVE_UINT8_ARRAY &output, const PRIMITIVE_UINT8_ARRAY &input);

    META_DECLARE_CLASS()
};
