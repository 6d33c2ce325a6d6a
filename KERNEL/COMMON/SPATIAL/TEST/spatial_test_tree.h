#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_binding_array.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_path.h"

#include <string>
#include <utility>
#include <vector>

// Makes a node of the name (SetName) under the parent, or a root for none.
inline SPATIAL_DYNAMIC_HIERARCHY_NODE *MakeNode(const char *name,
                                                SPATIAL_DYNAMIC_HIERARCHY_NODE *parent = nullptr)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    node->SetName(PRIMITIVE_NAME(name));
    if (parent != nullptr)
        node->SetParentNode(parent);
    return node;
}

// Returns the names of the subtree in pre-order, children in brackets, "!" after a child that names another
// parent: "root[a[c] b]".
inline std::string DescribeTree(const SPATIAL_DYNAMIC_HIERARCHY_NODE &node)
{
    std::string text = node.Name.GetNameCharacters();
    if (node.GetChildNodeCount() == 0)
        return text;
    text += "[";
    for (INT32 index = 0; index < node.GetChildNodeCount(); ++index)
    {
        if (index > 0)
            text += " ";
        const SPATIAL_DYNAMIC_HIERARCHY_NODE *child = node.GetChildNode(index);
        text += child == nullptr ? "null" : DescribeTree(*child);
        if (child != nullptr && child->GetParentNode() != &node)
            text += "!";
    }
    return text + "]";
}

// A binding array that keeps the path of every field it is given.
class TEST_PATH_BINDING_ARRAY : public VARIABLE_FIELD_BINDING_ARRAY
{
public:
    void AddFieldAtPath(VARIABLE_FIELD &field, const VARIABLE_FIELD_PATH &path) override
    {
        Paths.push_back({&field, path.GetCharacters()});
        VARIABLE_FIELD_BINDING_ARRAY::AddFieldAtPath(field, path);
    }

    std::vector<std::pair<VARIABLE_FIELD *, std::string>> Paths;
};
