/*
 * Starts a node with its positions at NO_INDEX, to be filled in later.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream_tag.h"

META_STREAM_TAG::META_STREAM_TAG(const META_TEXT &name, INT32 depth)
    : Name(name), Depth(depth), StartByteIndex(NO_INDEX), NextByteIndex(NO_INDEX),
      CurrentChildIndex(NO_INDEX), ItIsUsed(0), EndByteIndex(NO_INDEX), ItHasReadChildren(false)
{
}
