/*
 * Walks a directory tree with a growing work list instead of recursive calls.
 * ScanPhysicalDirectory takes one directory at a time, turns its host entries into result items
 * and, when asked, appends the subdirectories to the same list.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"

#include "HOST/FILE/host_folder_search.h"

void ScanPhysicalDirectory(PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE &result, const PRIMITIVE_TEXT &directory_path,
                           bool it_includes_directories, bool it_recurses)
{
    PRIMITIVE_PLAIN_ROPE_OF_<PRIMITIVE_TEXT> work_list;
    *static_cast<PRIMITIVE_TEXT *>(work_list.AddItem()) = directory_path;
    for (INT32 work_index = 0; work_index < work_list.GetItemCount(); ++work_index)
    {
        // A copy, so it does not depend on the list's storage while items are added.
        const PRIMITIVE_TEXT directory = work_list[work_index];
        PRIMITIVE_TEXT pattern = directory;
        pattern.Append(PRIMITIVE_TEXT("*.*"));
        HOST_FOLDER_SEARCH search;
        for (bool it_has_entry = search.FindFirst(pattern.GetCharacters()); it_has_entry;
             it_has_entry = search.FindNext())
        {
            const HOST_FOLDER_ENTRY &entry = search.GetEntry();
            const bool it_is_directory = entry.Information.ItIsFolder;
            PRIMITIVE_TEXT path = directory;
            path.Append(PRIMITIVE_TEXT(entry.Name.c_str()));
            if (it_is_directory)
                path.AppendCharacter('\\');
            if (!it_is_directory || it_includes_directories)
            {
                PERSISTENT_PHYSICAL_FILE_ENTRY &file_entry =
                    *static_cast<PERSISTENT_PHYSICAL_FILE_ENTRY *>(result.AddItem());
                file_entry.Path = path;
                // A file of 3221225472 bytes (3 GiB) is stored as -1073741824.
                file_entry.ByteCount = INT32(UINT32(entry.Information.ByteCount));
                file_entry.ItIsDirectory = it_is_directory;
                PRIMITIVE_TIME time_of_day;
                SetDateAndTimeOfDay(file_entry.WriteDate, time_of_day, entry.Information.WriteTime);
                file_entry.WriteTimeOfDay = time_of_day.GetSecondCount();
            }
            // Independent of it_includes_directories: an unlisted directory is still scanned.
            if (it_is_directory && it_recurses)
                *static_cast<PRIMITIVE_TEXT *>(work_list.AddItem()) = path;
        }
        search.Close();
    }
}
