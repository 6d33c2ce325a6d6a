/*
 * Opens a file named by a remote path by turning its drive name into one drive letter and handing
 * the result to the disk file's open. The mapping builds a new text, so the stored path keeps its
 * remote form.
 */
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
constexpr const char *REMOTE_FILE_SOURCE = "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file";
constexpr INT32 FORBIDDEN_LINE = 120;
constexpr INT32 OPEN_OUTPUT_LINE = 127;
constexpr INT32 OPEN_INPUT_LINE = 147;
} // namespace

PERSISTENT_REMOTE_FILE::PERSISTENT_REMOTE_FILE(const PRIMITIVE_TEXT &path) : PERSISTENT_PHYSICAL_FILE(path)
{
}

PRIMITIVE_TEXT PERSISTENT_REMOTE_FILE::GetDrivePath(const PRIMITIVE_TEXT &remote_path)
{
    INT32 colon_index = 0;
    // Without a colon the index becomes the text's length, so "<E>" alone still gives "E".
    if (!remote_path.FindCharacter(colon_index, ':'))
        colon_index = remote_path.GetCharacterCount();
    PRIMITIVE_TEXT drive_path;
    // Only the colon's position counts: "<E>:\a" has it at 3 and gives "E:\a", "<AB>:c" has it at
    // 4 and gives "Z:c". The brackets are not checked.
    drive_path.AppendCharacter(colon_index == 3 ? remote_path.GetCharacters()[1] : 'Z');
    drive_path.Append(remote_path.GetTextFromIndex(colon_index));
    return drive_path;
}

void PERSISTENT_REMOTE_FILE::PhysicalOpen()
{
    const PRIMITIVE_TEXT drive_path = GetDrivePath(PhysicalFilePath);
    PRIMITIVE_AbortInFile(REMOTE_FILE_SOURCE, FORBIDDEN_LINE, ":FORBIDDEN:");
    OpenDiskFile(drive_path, REMOTE_FILE_SOURCE, OPEN_OUTPUT_LINE, OPEN_INPUT_LINE);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_REMOTE_FILE)

void PERSISTENT_REMOTE_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_REMOTE_FILE", sizeof(PERSISTENT_REMOTE_FILE),
                        PERSISTENT_PHYSICAL_FILE::GetStaticMetaType());
}
