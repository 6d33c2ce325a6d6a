/*
 * Defines the base compressor's Write, which ignores its input and reports zero bytes accepted,
 * and its meta class.
 */
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_compressor.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void COMPRESSED_COMPRESSOR::Write(const void *, INT32, INT32 &accepted_count)
{
    accepted_count = 0;
}

META_DEFINE_NAMED_CLASS(COMPRESSED_COMPRESSOR, "COMPRESSED_COMPRESSOR")
