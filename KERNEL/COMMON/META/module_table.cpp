/*
 * Keeps the process-wide list of init and shutdown functions and works out the order in which they
 * run. Registrations fill a fixed array, where the two functions of one name share an entry.
 * Before either run, library lists are copied into the entries, the ordering relation is searched
 * for a cycle, and the array is sorted in place. The count, not the array's contents, says which
 * entries are live. The array, count and search buffers are shared without locking, so calls must
 * not overlap between threads.
 */
#include "KERNEL/COMMON/META/module_table.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
constexpr INT32 MODULE_CAPACITY = 512;
const char EmptyText[] = "";

// Zero-initialised: usable before any constructor runs.
MODULE_ENTRY ModuleTable[MODULE_CAPACITY];
INT32 ModuleCount;

// There is room for one saved table: a second save before a restore replaces the first.
MODULE_ENTRY SavedModuleTable[MODULE_CAPACITY];
INT32 SavedModuleCount;

const char *TextOrEmpty(const char *text)
{
    return text != nullptr ? text : EmptyText;
}

bool IsEmpty(const char *text)
{
    return text == nullptr || text[0] == 0;
}

// Null and empty texts compare equal, so strcmp is never handed a null.
bool IsSameText(const char *first, const char *second)
{
    return std::strcmp(TextOrEmpty(first), TextOrEmpty(second)) == 0;
}

// Entry j must come before entry i: i names j, i is j's library, or i's library names j.
bool MustComeBefore(const MODULE_ENTRY &j, const MODULE_ENTRY &i)
{
    // With i as BUILD_META, whose list is "MEMORY META", the first test holds for j named META.
    // With i as QOR_KERNEL, the second holds for j as BUILD_META.
    return i.DependsOn(j) || j.BelongsTo(i) || i.LibraryDependsOn(j);
}

// Depth-first search for a cycle of the must-come-before relation; on one, reports and
// raises an error naming the entries on it.
enum VISIT_STATE : UINT8
{
    NOT_VISITED,
    ON_PATH,
    DONE
};

VISIT_STATE VisitState[MODULE_CAPACITY];
// The path is an explicit stack: PathEntry holds the entry at each depth and PathNext the
// candidate to try when the search returns there. An entry joins the path at most once per search,
// so MODULE_CAPACITY slots suffice.
INT32 PathEntry[MODULE_CAPACITY];
INT32 PathNext[MODULE_CAPACITY];

// Each name printed requires the one after it, and the last requires the first. If A and B name
// each other and A was visited first, the text ends in "A B".
void ReportCycle(INT32 path_length, INT32 first_on_cycle)
{
    char message[PRIMITIVE_ERROR::MESSAGE_CHARACTER_COUNT + 1] = "module dependency cycle:";
    size_t used = std::strlen(message);
    for (INT32 index = first_on_cycle; index < path_length; ++index)
    {
        const char *name = ModuleTable[PathEntry[index]].Name;
        const size_t name_length = std::strlen(name);
        // Room is needed for a blank, the name and the terminator; the list is cut at the first
        // name that does not fit.
        if (used + 1 + name_length >= sizeof(message))
            break;
        message[used++] = ' ';
        std::memcpy(message + used, name, name_length + 1);
        used += name_length;
    }
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, message);
    RAISE_ERROR(PRIMITIVE_ERROR, message);
}

bool FindCycle()
{
    for (INT32 index = 0; index < ModuleCount; ++index)
        VisitState[index] = NOT_VISITED;

    for (INT32 root = 0; root < ModuleCount; ++root)
    {
        if (VisitState[root] != NOT_VISITED)
            continue;
        INT32 path_length = 0;
        PathEntry[path_length] = root;
        PathNext[path_length] = 0;
        ++path_length;
        VisitState[root] = ON_PATH;
        while (path_length > 0)
        {
            const INT32 current = PathEntry[path_length - 1];
            INT32 &next = PathNext[path_length - 1];
            if (next >= ModuleCount)
            {
                // Every candidate has been tried, so no cycle passes through this entry and later
                // roots can skip it.
                VisitState[current] = DONE;
                --path_length;
                continue;
            }
            const INT32 candidate = next++;
            // An entry that names itself does not count as a cycle; the sort compares only
            // distinct slots, so it is unaffected.
            if (candidate == current || !MustComeBefore(ModuleTable[candidate], ModuleTable[current]))
                continue;
            if (VisitState[candidate] == ON_PATH)
            {
                INT32 first_on_cycle = 0;
                while (PathEntry[first_on_cycle] != candidate)
                    ++first_on_cycle;
                ReportCycle(path_length, first_on_cycle);
                return true;
            }
            if (VisitState[candidate] == NOT_VISITED)
            {
                VisitState[candidate] = ON_PATH;
                PathEntry[path_length] = candidate;
                PathNext[path_length] = 0;
                ++path_length;
            }
        }
    }
    return false;
}
} // namespace

// Compares length before bytes, so a prefix does not match. For "META" in "MEMORY META", the first
// word has six characters and is passed over, then the second matches.
bool IsWordInList(const char *word, const char *list)
{
    if (IsEmpty(list))
        return false;
    const size_t word_length = std::strlen(TextOrEmpty(word));
    const char *start = list;
    for (;;)
    {
        const char *end = start;
        while (*end != 0 && *end != ' ')
            ++end;
        if (size_t(end - start) == word_length && std::memcmp(start, word, word_length) == 0)
            return true;
        if (*end == 0)
            return false;
        start = end + 1;
    }
}

bool MODULE_ENTRY::DependsOn(const MODULE_ENTRY &other) const
{
    return IsWordInList(other.Name, DependencyList);
}

bool MODULE_ENTRY::BelongsTo(const MODULE_ENTRY &other) const
{
    return IsWordInList(other.Name, LibraryName);
}

bool MODULE_ENTRY::LibraryDependsOn(const MODULE_ENTRY &other) const
{
    return IsWordInList(other.Name, LibraryDependencyList);
}

void MODULE_ENTRY::RunInitFunction() const
{
    if (InitFunction != nullptr)
        InitFunction();
}

void MODULE_ENTRY::RunShutdownFunction() const
{
    if (ShutdownFunction != nullptr)
        ShutdownFunction();
}

void MODULE_ENTRY::LogModuleEntry(const char *prefix) const
{
    LogFormat("%s%s [ %s%s%s | %s ]\n", TextOrEmpty(prefix), TextOrEmpty(Name), TextOrEmpty(DependencyList),
              IsEmpty(LibraryDependencyList) ? "" : " + ", TextOrEmpty(LibraryDependencyList),
              TextOrEmpty(LibraryName));
}

MODULE_REGISTRATION::MODULE_REGISTRATION(MODULE_FUNCTION function, const char *name,
                                         const char *dependency_list, const char *library_name,
                                         INT32 it_is_shutdown)
{
    ItIsRegistered = 1;
    AddModuleEntry(function, name, dependency_list, library_name, it_is_shutdown);
}

// Merging by name lets init and shutdown be registered separately and in either order. A second
// registration with empty lists leaves the stored ones alone and sets just its own function.
void AddModuleEntry(MODULE_FUNCTION function, const char *name, const char *dependency_list,
                    const char *library_name, INT32 it_is_shutdown)
{
    for (INT32 index = 0; index < ModuleCount; ++index)
    {
        MODULE_ENTRY &entry = ModuleTable[index];
        if (!IsSameText(entry.Name, name))
            continue;
        if (it_is_shutdown == 0)
            entry.InitFunction = function;
        else
            entry.ShutdownFunction = function;
        if (!IsEmpty(dependency_list))
            entry.DependencyList = dependency_list;
        if (!IsEmpty(library_name))
            entry.LibraryName = library_name;
        return;
    }

    if (ModuleCount >= MODULE_CAPACITY)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate ModuleCount < MODULE_CAPACITY");
        return;
    }
    // All six fields are written because, after a reset, the slot may still hold an earlier entry.
    MODULE_ENTRY &entry = ModuleTable[ModuleCount++];
    entry.InitFunction = it_is_shutdown == 0 ? function : nullptr;
    entry.ShutdownFunction = it_is_shutdown == 0 ? nullptr : function;
    entry.Name = TextOrEmpty(name);
    entry.DependencyList = TextOrEmpty(dependency_list);
    entry.LibraryName = TextOrEmpty(library_name);
    entry.LibraryDependencyList = EmptyText;
}

void InheritLibraryDependencies()
{
    for (INT32 index = 0; index < ModuleCount; ++index)
    {
        MODULE_ENTRY &entry = ModuleTable[index];
        entry.LibraryDependencyList = EmptyText;
        // A module listing several libraries inherits nothing, although BelongsTo still places it
        // before each of them.
        if (IsEmpty(entry.LibraryName) || std::strchr(entry.LibraryName, ' ') != nullptr)
            continue;
        for (INT32 library = 0; library < ModuleCount; ++library)
        {
            if (IsSameText(ModuleTable[library].Name, entry.LibraryName))
            {
                entry.LibraryDependencyList = ModuleTable[library].DependencyList;
                break;
            }
        }
    }
}

bool SortModules()
{
    InheritLibraryDependencies();
    // This must come before the swapping: in a cycle some pair is out of order whatever the
    // arrangement, so the loop below would not end.
    if (FindCycle())
        return false;

    bool it_has_swapped = true;
    while (it_has_swapped)
    {
        it_has_swapped = false;
        for (INT32 i = 0; i + 1 < ModuleCount; ++i)
        {
            for (INT32 j = i + 1; j < ModuleCount; ++j)
            {
                // For C needing B and B needing A, the order C B A becomes B C A, then A C B, then
                // A B C. A further pass without swaps confirms the result, since an entry swapped
                // into slot i was not compared with the slots already passed.
                if (MustComeBefore(ModuleTable[j], ModuleTable[i]))
                {
                    const MODULE_ENTRY moved = ModuleTable[i];
                    ModuleTable[i] = ModuleTable[j];
                    ModuleTable[j] = moved;
                    it_has_swapped = true;
                }
            }
        }
    }
    return true;
}

void InitializeModules()
{
    SortModules();
    for (INT32 index = 0; index < ModuleCount; ++index)
        ModuleTable[index].RunInitFunction();
}

void ShutdownModules()
{
    // Sorting again takes in entries added since the init run. The backward walk then stops a
    // module before the ones it depends on.
    SortModules();
    for (INT32 index = ModuleCount - 1; index >= 0; --index)
        ModuleTable[index].RunShutdownFunction();
}

void DumpModuleTable()
{
    for (INT32 index = 0; index < ModuleCount; ++index)
    {
        LogFormat("%d : ", index);
        ModuleTable[index].LogModuleEntry("");
    }
}

INT32 GetModuleCount()
{
    return ModuleCount;
}

// The index must lie between 0 and the count minus one; it is not checked. The reference is to a
// slot, so a later sort may put another entry behind it.
const MODULE_ENTRY &GetModuleEntry(INT32 index)
{
    return ModuleTable[index];
}

INT32 GetModuleCapacity()
{
    return MODULE_CAPACITY;
}

void ResetModuleTable()
{
    ModuleCount = 0;
}

void SaveModuleTable()
{
    std::memcpy(SavedModuleTable, ModuleTable, sizeof(ModuleTable));
    SavedModuleCount = ModuleCount;
    ModuleCount = 0;
}

void RestoreModuleTable()
{
    std::memcpy(ModuleTable, SavedModuleTable, sizeof(ModuleTable));
    ModuleCount = SavedModuleCount;
}
