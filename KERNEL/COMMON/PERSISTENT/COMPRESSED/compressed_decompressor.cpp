/*
 * Defines the base decompressor's SetInput, which keeps the caller's pointer without copying the
 * bytes, and its meta class.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_decompressor.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

INT32 COMPRESSED_DECOMPRESSOR::SetInput(const void *data, INT32 count)
{
    InputData = data;
    InputByteCount = count;
    return 0;
}

META_DEFINE_NAMED_CLASS(COMPRESSED_DECOMPRESSOR, "COMPRESSED_DECOMPRESSOR")
