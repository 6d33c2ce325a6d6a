/*
 * Provides the fallback answers of a volume: apart from the block size, the queries and operations
 * report Failure and leave their out-parameters alone. HasFreeSpace is the one shared algorithm,
 * built on the two virtual size queries, so a derived volume gets it by overriding those.
 */
#include "KERNEL/COMMON/SAVED/saved_volume.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

SAVED_VOLUME::SAVED_VOLUME() : Flag(1)
{
}

INT32 SAVED_VOLUME::GetBlockSize(INT32 &byte_count)
{
    byte_count = 8192;
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_VOLUME::GetFreeBlockCount(INT32 &)
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::GetSaveCount(INT32 &)
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::Exists(bool &, const PRIMITIVE_TEXT &)
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::Close()
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::Load(const PRIMITIVE_TEXT &, PERSISTENT_FILE_REF &)
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::Save(const PRIMITIVE_TEXT &, INT32, PERSISTENT_FILE_REF &)
{
    return SAVED_RESULT_CODE_Failure;
}

INT32 SAVED_VOLUME::HasFreeSpace(INT32 byte_count, bool &it_has_space)
{
    INT32 block_byte_count = 0;
    INT32 result = GetBlockSize(block_byte_count);
    if (result != SAVED_RESULT_CODE_Success)
        return result;
    INT32 block_count = 0;
    result = GetFreeBlockCount(block_count);
    if (result != SAVED_RESULT_CODE_Success)
        return result;
    // Multiplied in 64 bits, because 8192 bytes times 262144 blocks is 2147483648, one more than
    // INT32 holds. A volume that limits its free count to 2147483647 one-byte blocks still
    // satisfies the largest possible request.
    it_has_space = INT64(block_byte_count) * block_count >= byte_count;
    return SAVED_RESULT_CODE_Success;
}

META_DEFINE_NAMED_CLASS(SAVED_VOLUME, "SAVED_VOLUME")
