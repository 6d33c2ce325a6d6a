/*
 * Makes and looks up the nodes that tie a block's address to its allocation event. The base tree
 * passes keys and values as untyped pointers, so keys must point to a UINT64 and values to an
 * INT32.
 */
#include "KERNEL/COMMON/MEMORY/LOG/memory_log_address_tree.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

void MEMORY_LOG_ADDRESS_NODE::DumpKey(INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("[%p] UINT64 = %llX\n", static_cast<const void *>(&Key), static_cast<unsigned long long>(Key));
}

void MEMORY_LOG_ADDRESS_TREE::CreateNodeWithValue(COUNTED_REF_TO_<NODE> &node, const void *value,
                                                  const void *key)
{
    node = new MEMORY_LOG_ADDRESS_NODE(*static_cast<const INT32 *>(value), *static_cast<const UINT64 *>(key));
}

void MEMORY_LOG_ADDRESS_TREE::CreateNode(COUNTED_REF_TO_<NODE> &node, const void *key)
{
    node = new MEMORY_LOG_ADDRESS_NODE(NO_INDEX, *static_cast<const UINT64 *>(key));
}

INT32 MEMORY_LOG_ADDRESS_TREE::GetEventIndex(UINT64 address) const
{
    NODE *node = Find(&address);
    // An absent address yields the sentinel node, which carries no event index.
    return node->IsSentinel() ? NO_INDEX : static_cast<MEMORY_LOG_ADDRESS_NODE *>(node)->Item;
}
