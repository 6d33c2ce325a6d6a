/*
 * Builds and edits a list of file paths. The add requests ask the physical system whether the file
 * or directory exists, scan directories and end in AppendLine; the remove requests hand
 * RemoveLines a test to run on the lines already held. A missing path, a filter that matches
 * nothing or a removal without a match goes to the warning text and raises no error here.
 * Duplicates are kept, so a path added twice takes two lines until a removal takes out both.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_line_table.h"

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_filter.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// Appends the message, the text and a line feed to the warning text.
void AddWarningLine(const char *message, const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT line(message);
    line.Append(text);
    line.AppendCharacter('\n');
    AddWarningText(line.GetCharacters());
}
} // namespace

void PERSISTENT_LINE_TABLE::AppendLine(const PRIMITIVE_TEXT &path)
{
    *static_cast<PRIMITIVE_TEXT *>(AddItem()) = path;
}

void PERSISTENT_LINE_TABLE::AddFile(const PRIMITIVE_TEXT &path)
{
    // The replay test comes first, so during a replay the physical system is not asked at all.
    if (!PERSISTENT_FILE::ItIsReplayingFlattening() && !PERSISTENT_PHYSICAL_SYSTEM::HasFile(path))
    {
        AddWarningLine("Added file not found : ", path);
        return;
    }
    AppendLine(path);
}

void PERSISTENT_LINE_TABLE::AddDirectory(const PRIMITIVE_TEXT &directory)
{
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(directory))
    {
        AddWarningLine("Added directory not found : ", directory);
        return;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entries;
    // The last argument decides whether subdirectories are scanned too; AddDirectories passes true
    // here.
    ScanPhysicalDirectory(entries, directory, false, false);
    // Going through AddFile tests each path again, so a file that vanished after the scan is
    // reported instead of listed. An empty directory adds nothing and gives no warning.
    for (INT32 index = 0; index < entries.GetItemCount(); ++index)
        AddFile(entries[index].Path);
}

void PERSISTENT_LINE_TABLE::AddDirectories(const PRIMITIVE_TEXT &directory)
{
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(directory))
    {
        AddWarningLine("Added directories not found : ", directory);
        return;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entries;
    ScanPhysicalDirectory(entries, directory, false, true);
    for (INT32 index = 0; index < entries.GetItemCount(); ++index)
        AppendLine(entries[index].Path);
}

void PERSISTENT_LINE_TABLE::AddFiles(const PERSISTENT_FILE_FILTER &filter)
{
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(filter.GetDirectoryText()))
    {
        AddWarningLine("Added directory not found : ", filter.GetDirectoryText());
        return;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entries;
    ScanPhysicalDirectory(entries, filter.GetDirectoryText(), false, filter.HasWildDirectory());
    // The table may already hold lines, so only a comparison with the count before the loop shows
    // whether the filter accepted a path.
    const INT32 old_count = GetItemCount();
    for (INT32 index = 0; index < entries.GetItemCount(); ++index)
    {
        if (filter.IsAccepting(entries[index].Path))
            AppendLine(entries[index].Path);
    }
    if (GetItemCount() == old_count)
        AddWarningLine("Added files not found : ", filter.GetText());
}

template <typename TEST>
void PERSISTENT_LINE_TABLE::RemoveLines(const TEST &test, const char *message, const PRIMITIVE_TEXT &text)
{
    bool it_removed = false;
    // Going backwards, a removal shifts only lines that were already tested. A forward loop over
    // A, A, B would remove index 0, move the second A there and go on to index 1 without testing
    // it.
    for (INT32 index = GetItemCount() - 1; index >= 0; --index)
    {
        if (test((*this)[index]))
        {
            ResizeRange(index, 1, 0);
            it_removed = true;
        }
    }
    if (!it_removed)
        AddWarningLine(message, text);
}

void PERSISTENT_LINE_TABLE::RemoveFile(const PRIMITIVE_TEXT &path)
{
    RemoveLines([&path](const PRIMITIVE_TEXT &line) { return line == path; },
                "Removed file not found : ", path);
}

void PERSISTENT_LINE_TABLE::RemoveFiles(const PERSISTENT_FILE_FILTER &filter)
{
    RemoveLines([&filter](const PRIMITIVE_TEXT &line) { return filter.IsAccepting(line); },
                "Removed files not found : ", filter.GetText());
}

void PERSISTENT_LINE_TABLE::RemoveDirectory(const PRIMITIVE_TEXT &directory)
{
    RemoveLines([&directory](const PRIMITIVE_TEXT &line)
                { return PERSISTENT_FILE_PATH::GetDirectoryPath(line) == directory; },
                "Removed directory not found : ", directory);
}

void PERSISTENT_LINE_TABLE::RemoveDirectories(const PRIMITIVE_TEXT &directory)
{
    // The directory itself has the prefix too, so its own files are removed together with those of
    // its subdirectories.
    RemoveLines([&directory](const PRIMITIVE_TEXT &line)
                { return PERSISTENT_FILE_PATH::GetDirectoryPath(line).HasPrefix(directory); },
                "Removed directories not found : ", directory);
}
