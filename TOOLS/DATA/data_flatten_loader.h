#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include <string>
#include <vector>

// One load the game makes from an archive it mounts by name, as the data tool repeats it: over
// the plain archive to write the flattened one, over the flattened one to check it. A load reads
// entities ("<entity>.bin") through the world's dynamic object pool, in the game's order.
struct DATA_FLATTEN_LOADER
{
    // The name a flatten line of packs.txt gives it.
    const char *Name;
    // Appends the entities the game loads from the flattened archive of the file name, in its
    // order; appends none when the game mounts no flattened archive of that name for this load.
    void (*GetEntityNames)(std::vector<std::string> &entity_names, const std::string &flattened_name);
};

// The loader of the name; null when there is none.
const DATA_FLATTEN_LOADER *FindFlattenLoader(const std::string &name);
// The loaders' names, separated by ", ", for messages.
std::string GetFlattenLoaderNames();
// Loads from the mounted file system what the loader reads from the flattened archive of the
// name, in its order, each entity through the world's dynamic object pool; appends each object
// loaded, and a fault for each entity missing or not loaded with the problems its readers report.
void LoadFlattenedEntities(std::vector<VIRTUAL_DYNAMIC_OBJECT_REF> &objects, std::vector<std::string> &faults,
                           const DATA_FLATTEN_LOADER &loader, const std::string &flattened_name);
