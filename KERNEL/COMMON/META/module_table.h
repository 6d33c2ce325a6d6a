#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The module table: every module, library and singleton registers an init or a shutdown
// function during static initialisation; the table sorts itself so that each entry follows
// the entries it names, runs init functions in that order and shutdown functions in reverse.
// It lives in zero-initialised storage and allocates nothing, so registration works before
// any other static object is constructed.

typedef void (*MODULE_FUNCTION)();

// One entry of the table. The texts are the registrant's static texts, never copied.
struct MODULE_ENTRY
{
    MODULE_FUNCTION InitFunction;
    MODULE_FUNCTION ShutdownFunction;
    const char *Name;
    // Names of entries that must come earlier, separated by single blanks.
    const char *DependencyList;
    // Name of the library entry the module belongs to.
    const char *LibraryName;
    // The library entry's own dependency list, copied in before every sort.
    const char *LibraryDependencyList;

    // Tells whether this entry's dependency list names the other entry.
    bool DependsOn(const MODULE_ENTRY &other) const;
    // Tells whether the other entry is this entry's library.
    bool BelongsTo(const MODULE_ENTRY &other) const;
    // Tells whether this entry's library names the other entry.
    bool LibraryDependsOn(const MODULE_ENTRY &other) const;
    // Calls the init function when it is set.
    void RunInitFunction() const;
    // Calls the shutdown function when it is set.
    void RunShutdownFunction() const;
    // Writes the entry's debug line with the given prefix.
    void LogModuleEntry(const char *prefix) const;
};

// A static object per registration: its construction adds the function to the table.
struct MODULE_REGISTRATION
{
    // Registers an init function (flag 0) or a shutdown function (flag 1).
    MODULE_REGISTRATION(MODULE_FUNCTION function, const char *name, const char *dependency_list,
                        const char *library_name, INT32 it_is_shutdown);

    UINT8 ItIsRegistered;
};

// Finds the entry of the name or appends one; non-empty lists replace the stored ones.
void AddModuleEntry(MODULE_FUNCTION function, const char *name, const char *dependency_list,
                    const char *library_name, INT32 it_is_shutdown);
// Tells whether the word is one of the blank-separated words of the list, whole.
bool IsWordInList(const char *word, const char *list);
// Copies each entry's library's dependency list into the entry, one level deep.
void InheritLibraryDependencies();
// Sorts the table so that every entry follows the entries it must follow. Returns false,
// reporting the entries involved and leaving the order as it stands, on a dependency cycle.
bool SortModules();
// Sorts the table, then runs every init function in table order.
void InitializeModules();
// Sorts the table, then runs every shutdown function in reverse table order.
void ShutdownModules();
// Writes every entry to the debug log.
void DumpModuleTable();

// Returns the number of entries.
INT32 GetModuleCount();
// Returns the entry at the index.
const MODULE_ENTRY &GetModuleEntry(INT32 index);
// Returns the number of entries the table can hold.
INT32 GetModuleCapacity();

// Empties the table; for tests that build tables of their own.
void ResetModuleTable();
// Saves the whole table aside and empties it; RestoreModuleTable puts it back. For tests.
void SaveModuleTable();
void RestoreModuleTable();

// Registers a function of the module under a static object name unique in the translation unit,
// even in a unity unit where several sources register on the same line.
#define MODULE_REGISTRATION_NAME_JOIN(a, b) a##b
#define MODULE_REGISTRATION_NAME(count) MODULE_REGISTRATION_NAME_JOIN(ModuleRegistration, count)
#define REGISTER_MODULE_INIT(function, name, dependency_list, library_name)                                  \
    static MODULE_REGISTRATION MODULE_REGISTRATION_NAME(__COUNTER__)(function, name, dependency_list,        \
                                                                     library_name, 0)
#define REGISTER_MODULE_SHUTDOWN(function, name, dependency_list, library_name)                              \
    static MODULE_REGISTRATION MODULE_REGISTRATION_NAME(__COUNTER__)(function, name, dependency_list,        \
                                                                     library_name, 1)
