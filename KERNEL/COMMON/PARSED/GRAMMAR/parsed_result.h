#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

// What a parser returns: whether it matched, whether the match is taken to cover the whole
// input, and the node it made (the node of the match, or a miss node).
struct PARSED_RESULT
{
    // A miss without a node.
    PARSED_RESULT() : Hit(0), FullHit(0) {}

    // Writes the result and, on a hit, its node's subtree to the debug log.
    void Dump(INT32 depth) const;

    // 1 when the parser matched.
    UINT8 Hit;
    // 1 when the match counts as covering the whole input; always 0 on a miss.
    UINT8 FullHit;
    COUNTED_REF_TO_<PARSED_NODE> Node;
};
