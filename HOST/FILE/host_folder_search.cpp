/*
 * Lists the entries of one folder that match a wildcard pattern. FindFirst splits the path, reads
 * the matching entries with their information into EntryTable and sorts them; FindNext and
 * GetEntry then walk that snapshot through EntryIndex, so later changes in the folder do not show.
 * A new FindFirst drops the old listing.
 */
#include "HOST/FILE/host_folder_search.h"

#include "HOST/FILE/host_path.h"
#include "HOST/FILE/host_posix_information.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <dirent.h>
#include <strings.h>

namespace
{
char FoldCase(char character)
{
    // tolower needs a value in the range of unsigned char; a plain char may be negative.
    return char(std::tolower(static_cast<unsigned char>(character)));
}

bool MatchFrom(const char *name, const char *pattern)
{
    // Greedy matching with one back-track point for the last '*'.
    const char *star = nullptr;
    const char *star_name = nullptr;
    while (*name != 0)
    {
        if (*pattern == '*')
        {
            star = pattern++;
            star_name = name;
        }
        else if (*pattern != 0 && (*pattern == '?' || FoldCase(*pattern) == FoldCase(*name)))
        {
            ++pattern;
            ++name;
        }
        else if (star != nullptr)
        {
            // Lets the last star take one character more and retries: *ab against aab fails at the
            // second a, restarts there and matches.
            pattern = star + 1;
            name = ++star_name;
        }
        else
            return false;
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == 0;
}

bool ComesBefore(const HOST_FOLDER_ENTRY &first, const HOST_FOLDER_ENTRY &second)
{
    const int folded = strcasecmp(first.Name.c_str(), second.Name.c_str());
    if (folded != 0)
        return folded < 0;
    return first.Name < second.Name;
}
} // namespace

HOST_FOLDER_SEARCH::HOST_FOLDER_SEARCH() : EntryIndex(0)
{
}

bool HOST_FOLDER_SEARCH::ItMatches(const char *name, const char *pattern)
{
    if (MatchFrom(name, pattern))
        return true;
    const size_t length = std::strlen(pattern);
    // DATA.* does not match data directly, but without its last two characters it does.
    if (length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' &&
        std::strchr(name, '.') == nullptr)
        return MatchFrom(name, std::string(pattern, length - 2).c_str());
    return false;
}

bool HOST_FOLDER_SEARCH::FindFirst(const char *pattern_path)
{
    Close();
    const char *pattern = pattern_path;
    for (const char *character = pattern_path; *character != 0; ++character)
    {
        if (*character == '\\' || *character == '/')
            pattern = character + 1;
    }
    if (*pattern == 0)
        return false;
    const std::string folder_path(pattern_path, pattern - pattern_path);
    const std::string posix_folder = GetHostPosixPath(folder_path.empty() ? "." : folder_path.c_str());
    DIR *directory = opendir(posix_folder.c_str());
    if (directory == nullptr)
        return false;
    while (const dirent *entry = readdir(directory))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0 ||
            !ItMatches(entry->d_name, pattern))
            continue;
        HOST_FOLDER_ENTRY found;
        found.Name = entry->d_name;
        // A dangling link or an entry that vanished meanwhile is not listed.
        if (GetPosixFileInformation(posix_folder + "/" + found.Name, found.Information))
            EntryTable.push_back(found);
    }
    closedir(directory);
    std::sort(EntryTable.begin(), EntryTable.end(), ComesBefore);
    return !EntryTable.empty();
}

bool HOST_FOLDER_SEARCH::FindNext()
{
    // Adding 1 on the left keeps an empty table right: 1 >= 0 answers false, while size() - 1
    // would wrap around.
    if (EntryIndex + 1 >= EntryTable.size())
        return false;
    ++EntryIndex;
    return true;
}

// The reference lasts until FindFirst or Close clears the table.
const HOST_FOLDER_ENTRY &HOST_FOLDER_SEARCH::GetEntry() const
{
    return EntryTable[EntryIndex];
}

void HOST_FOLDER_SEARCH::Close()
{
    EntryTable.clear();
    EntryIndex = 0;
}
