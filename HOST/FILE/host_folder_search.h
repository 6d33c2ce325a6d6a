#pragma once

#include "HOST/FILE/host_file_system.h"

#include <string>
#include <vector>

// One entry of a folder listing.
struct HOST_FOLDER_ENTRY
{
    std::string Name; // the entry's name as the file system holds it
    HOST_FILE_INFORMATION Information;
};

// A search of the entries of one folder that match a pattern, in a fixed order: names sorted
// without regard to letter case, and names that differ only in case in byte order, so that
// which of two such entries comes first never depends on the file system. "." and ".." are
// never listed.
class HOST_FOLDER_SEARCH
{
public:
    HOST_FOLDER_SEARCH();

    // Starts the search for a physical path whose last component is the pattern
    // ("DATA\*.*", "PC\*.pak"); false when the folder cannot be read or nothing matches.
    bool FindFirst(const char *pattern_path);
    // Moves to the next entry; false when there is none.
    bool FindNext();
    // The current entry; only after FindFirst answered true.
    const HOST_FOLDER_ENTRY &GetEntry() const;
    // Ends the search and frees the listing.
    void Close();

    // True when the name matches the pattern without regard to letter case: '*' stands for
    // any run of characters, '?' for one character, and a pattern ending in ".*" also
    // matches names without that extension ("*.*" matches every name).
    static bool ItMatches(const char *name, const char *pattern);

private:
    std::vector<HOST_FOLDER_ENTRY> EntryTable;
    size_t EntryIndex;
};
