#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_text_file.h"

#include "HOST/FILE/host_file.h"
#include "HOST/FILE/host_file_system.h"

#include <limits>

bool ReadScriptTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    HOST_FILE file;
    if (path.GetCharacterCount() == 0 || !HasHostFile(path.GetCharacters()) ||
        !file.OpenForInput(path.GetCharacters()))
        return false;
    std::int64_t byte_count = 0;
    if (!file.GetByteCount(byte_count) || byte_count < 0 ||
        byte_count > std::numeric_limits<INT32>::max() - 8)
        return false;
    PRIMITIVE_TEXT content;
    content.SetItemCount(INT32(byte_count));
    std::uint32_t read_count = 0;
    if (byte_count > 0 && (!file.Read(content.GetItemAddress(0), std::uint32_t(byte_count), read_count) ||
                           read_count != std::uint32_t(byte_count)))
        return false;
    content.RemoveCharacter('\r');
    text = content;
    return true;
}
