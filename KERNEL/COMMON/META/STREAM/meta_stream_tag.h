#pragma once

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

// A node of the tree of tagged blocks of a stream: one block, where it stands and its child
// blocks. The root node stands for the whole stream and has depth 0.
class META_STREAM_TAG : public META_COUNTED_OBJECT
{
public:
    // A node of the name and depth, placed nowhere, with no current child and no child, unused.
    META_STREAM_TAG(const META_TEXT &name, INT32 depth);

    // The block's name.
    META_TEXT Name;
    // Depth of the block: its parent's depth + 1.
    INT32 Depth;
    // Byte index of the block's '('.
    INT32 StartByteIndex;
    // The block's next index: the start of the sibling that follows it, else the byte index of
    // its ')'.
    INT32 NextByteIndex;
    // Index of the open child block, NO_INDEX when none.
    INT32 CurrentChildIndex;
    // The child blocks in stream order.
    PRIMITIVE_STEPPED_REF_ARRAY_OF_<META_STREAM_TAG> ChildArray;
    // 1 once a reader took the block, else 0.
    UINT32 ItIsUsed;
    // Output: byte index of the block's ')' once it is ended, NO_INDEX before.
    INT32 EndByteIndex;
    // Input: the heads of the child blocks were read.
    bool ItHasReadChildren;
};

typedef COUNTED_REF_TO_<META_STREAM_TAG> META_STREAM_TAG_REF;
