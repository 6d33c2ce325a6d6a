/*
 * Joins directory and file name into full paths, adding no separator since directories bring their
 * own, and splices one descriptor table into another.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_file_descriptor.h"

PRIMITIVE_TEXT PERSISTENT_FILE_DESCRIPTOR::GetPhysicalFilePath() const
{
    PRIMITIVE_TEXT path(PhysicalDirectory.GetNameCharacters());
    path.AppendCharacters(PhysicalFileName.GetNameCharacters());
    return path;
}

PRIMITIVE_TEXT PERSISTENT_FILE_DESCRIPTOR::GetLogicalFilePath() const
{
    PRIMITIVE_TEXT path(LogicalDirectory.GetNameCharacters());
    path.AppendCharacters(LogicalFileName.GetNameCharacters());
    return path;
}

void PERSISTENT_FILE_DESCRIPTOR_TABLE::InsertTable(const PERSISTENT_FILE_DESCRIPTOR_TABLE &table,
                                                   bool it_is_first)
{
    const INT32 first = it_is_first ? 0 : GetItemCount();
    // Opening the gap first keeps the present descriptors: inserting 2 before 3 moves those to
    // places 2 to 4.
    ResizeRange(first, 0, table.GetItemCount());
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
        (*this)[first + index] = table[index];
}
