#include "KERNEL/COMMON/FOREIGN/foreign_file.h"

#include "HOST/FILE/host_file.h"
#include "HOST/FILE/host_file_system.h"

#include <limits>

namespace
{
void RaiseFileError(const char *message, const PRIMITIVE_TEXT &path)
{
    const PRIMITIVE_TEXT text =
        PRIMITIVE_TEXT::AddCharactersAfter(PRIMITIVE_TEXT(message), path.GetCharacters());
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, text.GetCharacters());
}
} // namespace

bool ReadForeignFile(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path)
{
    HOST_FILE file;
    if (path.GetCharacterCount() == 0 || !file.OpenForInput(path.GetCharacters()))
    {
        RaiseFileError("input file not found : ", path);
        return false;
    }
    std::int64_t byte_count = 0;
    if (!file.GetByteCount(byte_count) || byte_count < 0 ||
        byte_count > std::numeric_limits<INT32>::max() - 8)
    {
        RaiseFileError("could not read file : ", path);
        return false;
    }
    PRIMITIVE_UINT8_ARRAY content;
    content.SetItemCount(INT32(byte_count));
    std::uint32_t read_count = 0;
    if (byte_count > 0 && (!file.Read(content.GetItemArray(), std::uint32_t(byte_count), read_count) ||
                           read_count != std::uint32_t(byte_count)))
    {
        RaiseFileError("could not read file : ", path);
        return false;
    }
    bytes.CopyFrom(content);
    return true;
}

bool HasForeignFile(const PRIMITIVE_TEXT &path)
{
    return path.GetCharacterCount() != 0 && HasHostFile(path.GetCharacters());
}
