#pragma once

#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

// The one global table of settings: a property table that also knows the script file it was
// read from and the watchers to tell whenever it is (re)loaded. Code reaches it through
// GetInstance; other instances are separate, empty configurations.
class SCRIPT_CONFIGURATION : public SCRIPT_PROPERTY_TABLE
{
public:
    typedef COUNTED_VOLATILE_LINK_TO_<SCRIPT_PROPERTY_EVALUATOR> WATCHER_LINK;

    // Returns the global configuration, creating an empty one on first use; null once the
    // module shutdown has released it.
    static SCRIPT_CONFIGURATION *GetInstance();
    // Releases the global configuration and marks its slot, so that none is created again.
    static void Shutdown();
    // Test seam: makes the configuration the global one again, as it was before a shutdown.
    static void RestoreInstance(SCRIPT_CONFIGURATION &configuration);

    // Appends a link to the watcher to the list, then evaluates the watcher at once. A null or
    // destroyed watcher is refused with a check report.
    void AddWatcher(SCRIPT_PROPERTY_EVALUATOR *watcher);
    // Evaluates every living watcher of the list in list order.
    void NotifyWatchers() const;
    // Returns the number of watcher links, emptied ones included.
    INT32 GetWatcherCount() const { return Watchers.GetItemCount(); }

    // Sets Reloaded to false, keeps the path as the file path, then reloads.
    void ReadFile(const PRIMITIVE_TEXT &path);
    // Sets Reloaded, drops every value a script defined (values set by code stay), executes
    // the file of the file path into the configuration with every error caught, then tells
    // the watchers, also when the file has errors or cannot be read.
    void Reload();

    // Returns the path of the configuration script last read.
    const PRIMITIVE_TEXT &GetFilePath() const { return FilePath; }
    // Sets the path of the configuration script.
    void SetFilePath(const PRIMITIVE_TEXT &file_path) { FilePath.Assign(file_path); }

    // Logs "FilePath : path", every entry, then "Evaluator[i] : path" for every living watcher
    // (i counts the emptied links too).
    void Dump() const override;

    META_DECLARE_CLASS()
    // Adds the static attribute "Reloaded".
    static void RegisterMetaMembers(META_TYPE &type);

    // True while and after a reload has run; scripts read it as SCRIPT_CONFIGURATION.Reloaded.
    static bool Reloaded;

private:
    PRIMITIVE_TEXT FilePath;
    PRIMITIVE_PLAIN_ARRAY_OF_<WATCHER_LINK> Watchers;
};
