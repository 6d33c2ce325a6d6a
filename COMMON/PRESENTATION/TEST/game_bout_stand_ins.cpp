/*
 * Turns a text skeleton into a list of node and parent names, then builds trees of bare named
 * nodes from that list and registers them in the dynamic object pool. Reading has to succeed
 * before building, because the builder takes the first entry as the root and relies on parents
 * standing before their children. The run folder setup joins the two steps in its preparation
 * callback, where a failed read becomes an error text and nothing is built.
 */
#include "COMMON/PRESENTATION/TEST/game_bout_stand_ins.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// A node of the name under the parent (none for a root).
SPATIAL_DYNAMIC_HIERARCHY_NODE *MakeNode(const std::string &name, SPATIAL_DYNAMIC_HIERARCHY_NODE *parent)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    node->SetName(PRIMITIVE_NAME(name.c_str()));
    if (parent != nullptr)
        node->SetParentNode(parent);
    return node;
}

// Adds the skeleton's nodes, their names prefixed, its root under the parent; answers the nodes
// by their names without prefix.
// The nodes already made may be given.
std::map<std::string, SPATIAL_DYNAMIC_HIERARCHY_NODE *>
AddFighter(const std::vector<std::pair<std::string, std::string>> &nodes, const std::string &prefix,
           SPATIAL_DYNAMIC_HIERARCHY_NODE *parent,
           std::map<std::string, SPATIAL_DYNAMIC_HIERARCHY_NODE *> made = {})
{
    // The map is keyed by names without prefix because the parents in the list carry none: with
    // "player_2_", an entry {"head", "center"} makes "player_2_head" under the node kept as
    // "center". A parent missing from the map would be inserted as null and its child would
    // silently become a root, hence the parents-first order.
    for (const auto &[name, parent_name] : nodes)
        made[name] = MakeNode(prefix + name, parent_name.empty() ? parent : made[parent_name]);
    return made;
}

// Hands the tree of the root to the pool under the name.
void AddToPool(const std::string &name, const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF &root)
{
    // The pool takes virtual objects, so the root is wrapped twice: in a graphic object, then in
    // the virtual object that refers to it.
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    graphic_object->SetRootNode(root.Get());
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    dynamic_object->GraphicObject = graphic_object;
    VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->AddDynamicObject(dynamic_object.Get(),
                                                                 PRIMITIVE_TEXT(name.c_str()));
}
} // namespace

// Only the first two words of a line are used; the coordinates after them are neither read nor
// checked. After a failure on a line, NodeArray still holds the entries accepted before it.
bool GAME_BOUT_STAND_INS::ReadSkeleton(const std::string &path, std::string &reason)
{
    NodeArray.clear();
    std::ifstream file(path);
    if (!file)
    {
        reason = "cannot read " + path;
        return false;
    }
    std::string line;
    for (INT32 line_index = 1; std::getline(file, line); ++line_index)
    {
        // Without a "--", find answers npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find("--")));
        std::string name;
        std::string parent;
        // Blank and comment-only lines have no first word and are skipped here too. A node can't
        // be called "point" or "limits".
        if (!(words >> name) || name == "point" || name == "limits")
            continue;
        if (!(words >> parent))
        {
            reason = path + ":" + std::to_string(line_index) + ": no parent";
            return false;
        }
        if (parent == "-")
            parent.clear();
        const bool it_has_parent = std::any_of(NodeArray.begin(), NodeArray.end(),
                                               [&parent](const auto &node) { return node.first == parent; });
        // Exactly one root is accepted, and it must be the first node: a later "-" is refused, and
        // so is a first line that names a parent, since the list is still empty then.
        if ((parent.empty() && !NodeArray.empty()) || (!parent.empty() && !it_has_parent))
        {
            reason = path + ":" + std::to_string(line_index) + ": " + name + " has no earlier parent";
            return false;
        }
        NodeArray.emplace_back(name, parent);
    }
    if (NodeArray.empty())
    {
        reason = path + ": no node";
        return false;
    }
    return true;
}

// Needs a filled NodeArray, as its front entry is read as the root for the medals and the referee.
void GAME_BOUT_STAND_INS::AddToPool() const
{
    // The pair's bodies and its shadow: a ground, each fighter's ground and skeleton under it,
    // the bodies with each fighter's medal on his centre.
    for (const char *name : {"judoka_pair_bodies_entity", "judoka_pair_shadow_entity"})
    {
        const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF ground(MakeNode("ground", nullptr));
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            const std::string prefix = "player_" + std::to_string(fighter + 1) + "_";
            const auto made = AddFighter(NodeArray, prefix, MakeNode(prefix + "ground", ground.Get()));
            // Compared as a std::string, since comparing the two character pointers would compare
            // addresses.
            if (std::string(name) == "judoka_pair_bodies_entity")
                MakeNode(GAME_JUDOKA_PAIR_APPEARANCE::GetMedalName(fighter).GetCharacters(),
                         made.at(NodeArray.front().first));
        }
        ::AddToPool(name, ground);
    }
    // Both variants of every head: the head's own root, the fighter's ground and skeleton.
    for (const char *first_name : GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable)
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            const std::string entity_name =
                GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(fighter, PRIMITIVE_TEXT(first_name))
                    .EntityName.GetCharacters();
            // Cuts the seven characters of "_entity" off the end without looking at them, so the
            // entity name has to end in that suffix.
            const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(
                MakeNode(entity_name.substr(0, entity_name.size() - std::string("_entity").size()), nullptr));
            const std::string prefix = "player_" + std::to_string(fighter + 1) + "_";
            AddFighter(NodeArray, prefix, MakeNode(prefix + "ground", root.Get()));
            ::AddToPool(entity_name, root);
        }
    // The referee: the skeleton alone, its nodes those of the first fighter.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE_REF referee_root(
        MakeNode("player_1_" + NodeArray.front().first, nullptr));
    // The root exists already, so it is given in the map and the list starts at its second entry.
    // The null parent goes unused, because every entry after the first names one.
    AddFighter(std::vector<std::pair<std::string, std::string>>(NodeArray.begin() + 1, NodeArray.end()),
               "player_1_", nullptr, {{NodeArray.front().first, referee_root.Get()}});
    ::AddToPool("referee_entity", referee_root);
}

std::string GAME_BOUT_STAND_INS::GetProjectSkeletonPath()
{
    return std::string(DIZA_SOURCE_DIR) + "/DATA/MOTION/skeleton.txt";
}

GAME_BOUT_SETUP GAME_BOUT_STAND_INS::MakeRunFolderSetup()
{
    GAME_BOUT_SETUP setup = GAME_BOUT_SETUP::FromRunFolder();
    // Captures nothing and reads the skeleton only when called, so the setup doesn't depend on
    // anything local to this function.
    setup.Prepare = [](std::vector<std::string> &errors)
    {
        GAME_BOUT_STAND_INS stand_ins;
        std::string reason;
        if (stand_ins.ReadSkeleton(GetProjectSkeletonPath(), reason))
            stand_ins.AddToPool();
        else
            errors.push_back("stand-ins: " + reason);
    };
    return setup;
}
