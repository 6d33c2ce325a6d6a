#pragma once

#include "COMMON/PRESENTATION/game_bout_setup.h"

#include <string>
#include <utility>
#include <vector>

// Node-only models for a bout without models: the pair's bodies and shadow, both heads of every
// built-in judoka and the referee, each a tree of the named nodes of one fighter's skeleton laid
// out as the game's models lay it out, handed to the dynamic object pool under the names the
// bout loads.
class GAME_BOUT_STAND_INS
{
public:
    // Reads the skeleton: lines "node parent x y z" ("-" for the root's parent), "--" comments;
    // the lines of its points and limits ("point ...", "limits ...") name no node.
    // False, with the reason, when the file cannot be read, a line lacks its parent, a parent is
    // not an earlier node or there is no node.
    bool ReadSkeleton(const std::string &path, std::string &reason);
    // Hands the stand-ins to the dynamic object pool.
    void AddToPool() const;
    // Returns the skeleton file of the project's data.
    static std::string GetProjectSkeletonPath();
    // The run folder as the game mounts it, French, with the project's stand-ins in the pool.
    static GAME_BOUT_SETUP MakeRunFolderSetup();

    // The nodes, each with its parent ("" for the root), parents first.
    std::vector<std::pair<std::string, std::string>> NodeArray;
};
