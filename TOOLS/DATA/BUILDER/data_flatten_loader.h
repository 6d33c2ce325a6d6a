#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"

#include <string>
#include <vector>

// One load the game makes from an archive it mounts by name, as the data tool repeats it: over
// the plain archive to write the flattened one, over the flattened one to check it. A load reads
// objects by name in the game's order: entities ("<entity>.bin") through the world's dynamic
// object pool, or a region ("<region>_solid_region.bin", "<region>_graphic_region.bin") as a
// sector adds it.
struct DATA_FLATTEN_LOADER
{
    // The name a flatten line of packs.txt gives it.
    const char *Name;
    // Appends the names the game loads from the flattened archive of the file name, in its
    // order; appends none when the game mounts no flattened archive of that name for this load.
    void (*GetNames)(std::vector<std::string> &names, const std::string &flattened_name);
    // What follows a name in the file the load cannot go without (".bin").
    const char *FileSuffix;
    // Reads the object of the name from the mounted file system as the game does; null when it
    // gave nothing whole.
    META_OBJECT_REF (*Load)(const std::string &name);
};

// The loader of the name; null when there is none.
const DATA_FLATTEN_LOADER *FindFlattenLoader(const std::string &name);
// The loaders' names, separated by ", ", for messages.
std::string GetFlattenLoaderNames();
// Loads from the mounted file system what the loader reads from the flattened archive of the
// name, in its order; appends each object loaded, and a fault for each name whose file is
// missing or whose object is not loaded, with the problems its readers report.
void LoadFlattenedObjects(std::vector<META_OBJECT_REF> &objects, std::vector<std::string> &faults,
                          const DATA_FLATTEN_LOADER &loader, const std::string &flattened_name);
