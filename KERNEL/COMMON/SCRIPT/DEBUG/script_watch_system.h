#pragma once

#include "KERNEL/COMMON/DEBUG/debug_text_buffer.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_watch_entry.h"

// Named watches for debugging, each bound to a variable of a reflected object or holding a
// value of its own, printed as lines "name : value".
class SCRIPT_WATCH_SYSTEM : public META_OBJECT
{
public:
    // Returns the watch system, created on first use; null once the module shutdown has
    // released it.
    static SCRIPT_WATCH_SYSTEM *GetInstance();
    // Releases the watch system and marks its slot, so that none is created again.
    static void Shutdown();

    // No watch.
    SCRIPT_WATCH_SYSTEM() = default;
    SCRIPT_WATCH_SYSTEM(const SCRIPT_WATCH_SYSTEM &) = delete;
    SCRIPT_WATCH_SYSTEM &operator=(const SCRIPT_WATCH_SYSTEM &) = delete;

    // Appends an empty entry and returns it; an entry stays where it is until the next one
    // is appended.
    SCRIPT_WATCH_ENTRY &AddEntry();
    // Returns the first entry of the name, appending one with only the name when none has it.
    SCRIPT_WATCH_ENTRY &FindOrAddWatch(const PRIMITIVE_NAME &name);
    // Binds the watch of the name to the variable of the type at the address.
    void WatchVariable(const PRIMITIVE_NAME &name, void *variable_address, META_TYPE *variable_type);
    // Sets the value of the watch of the name.
    void SetWatchValue(const PRIMITIVE_NAME &name, const SCRIPT_EXPRESSION_VALUE &value);
    // Reads the variable into the value of the watch of the name without binding the watch to
    // it; tells whether the variable could be read.
    bool ReadWatchValue(const PRIMITIVE_NAME &name, void *variable_address, META_TYPE *variable_type);
    // Returns the number of entries.
    INT32 GetEntryCount() const { return Entries.GetItemCount(); }
    // Returns the entry at the index.
    SCRIPT_WATCH_ENTRY &GetEntry(INT32 index) { return Entries[index]; }

    // Adds one line per entry, in list order, to the buffer: the name, " : ", the value's
    // text form and a line feed, bound entries being read first.
    void PrintWatches(DEBUG_TEXT_BUFFER &output);
    // Writes the same lines to the debug log.
    void LogWatches();

    META_DECLARE_CLASS()

private:
    // The line of the entry, its bound variable read first.
    static PRIMITIVE_TEXT GetWatchLine(SCRIPT_WATCH_ENTRY &entry);

    PRIMITIVE_PLAIN_ARRAY_OF_<SCRIPT_WATCH_ENTRY> Entries;
};
