#include "KERNEL/COMMON/GEOMETRIC/geometric_static_box_tree_node.h"

const META_TYPE_DESCRIPTION &GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE",
                                                          sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "GEOMETRIC_STATIC_BOX_TREE_NODE",
                                                          nullptr,
                                                          false};
    return description;
}
