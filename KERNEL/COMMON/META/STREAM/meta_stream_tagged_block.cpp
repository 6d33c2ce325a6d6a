/*
 * Writes and reads named, nested blocks in a binary stream and keeps a tree of tags that mirrors
 * them. BeginTaggedBlock opens a block below the current one, EndTaggedBlock closes it and
 * DropTaggedBlock takes it back, while TagDepth and the CurrentChildIndex of the tags mark the
 * open path. On output a block's head holds an index that is patched once the end or the next
 * sibling is known. On input the sibling heads are read first, so blocks can be requested by name
 * in another order than they were written. A block that was begun needs one end or one drop, which
 * also removes the position saved for it.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream_layout.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

// The retired tagged blocks of the stream.

namespace
{
// The bytes that open and close a tagged block.
constexpr UINT8 TAG_OPENING = '(';
constexpr UINT8 TAG_CLOSING = ')';
} // namespace

namespace
{
// Block names of older data, by the name asked for now.
const char *const FORMER_BLOCK_NAME_TABLE[][2] = {
    {"SOLID_OBJECT", "SOLID_PRIMITIVE"},
    {"SOLID_OBJECT_CONTROLLER", "SOLID_BODY"},
    {"SOLID_OBJECT_REF", "SOLID_PRIMITIVE_REF"},
    {"SOLID_OBJECT_CONTROLLER_REF", "SOLID_BODY_REF"},
    {"ItIsCollidable", "CanCollide"},
    {"ItIsCompositePart", "ItIsComposite"},
};
} // namespace

// An exact match on the current name gives the older one, so SOLID_OBJECT yields SOLID_PRIMITIVE.
// A name without an entry comes back unchanged, which tells BeginTaggedBlock that a second search
// is pointless.
META_TEXT META_STREAM::GetFormerBlockName(const char *name)
{
    for (const auto &entry : FORMER_BLOCK_NAME_TABLE)
    {
        if (std::strcmp(entry[0], name) == 0)
        {
            LogFormat("Former block name %s for requested %s\n", entry[1], name);
            return META_TEXT(entry[1]);
        }
    }
    return META_TEXT(name);
}

// The root tag is part of the condition because GetTagAtDepth starts from it and the block methods
// dereference the result.
bool META_STREAM::ItIsTagging() const
{
    return TagFlag && ItIsBinaryFlag && ItIsOpenFlag && !RootTag.IsNull();
}

// Depth 0 is the root, and each further level follows the child that is open there. The depth must
// not exceed TagDepth: past the open path EndTaggedBlock and DropTaggedBlock have set
// CurrentChildIndex to NO_INDEX.
META_STREAM_TAG *META_STREAM::GetTagAtDepth(INT32 depth) const
{
    META_STREAM_TAG *tag = RootTag.Get();
    for (INT32 level = 0; level < depth; ++level)
        tag = tag->ChildArray[tag->CurrentChildIndex].Get();
    return tag;
}

// Patches a value that was written earlier and returns to the former position, so that output goes
// on where it stood.
void META_STREAM::WriteUINT32At(INT32 byte_index, UINT32 value)
{
    PushByteIndex();
    SetByteIndex(byte_index);
    WriteUINT32(value);
    PopByteIndex();
}

bool META_STREAM::ReadTagHead(INT32 &next_byte_index, INT32 &depth, META_TEXT &name)
{
    // The next index stands directly behind the one-byte opening mark, which is why the writers
    // patch it at StartByteIndex + 1.
    ReadMandatoryByte(TAG_OPENING);
    next_byte_index = ReadInt32();
    // Version 1 kept one more value between the next index and the depth.
    if (Version == 1)
        ReadInt32();
    depth = ReadInt32();
    ReadName(name);
    return !IsErrorPending();
}

// Walks the sibling heads from the current position by their next indices, without reading the
// contents. The last sibling's next index points at its own ')', where ReadTagHead finds no '('
// and the walk ends. The position stays wherever the walk stopped, so the caller has to set it
// again.
void META_STREAM::ReadChildTags(META_STREAM_TAG &parent)
{
    parent.ItHasReadChildren = true;
    INT32 byte_index = ByteIndex;
    // A head that does not read ends the list: its error is dropped.
    EnterErrorTrap();
    while (true)
    {
        SetByteIndex(byte_index);
        INT32 next_byte_index = NO_INDEX;
        INT32 depth = 0;
        META_TEXT name;
        if (!ReadTagHead(next_byte_index, depth, name))
            break;
        META_STREAM_TAG_REF tag(new META_STREAM_TAG(name, depth));
        tag->StartByteIndex = byte_index;
        tag->NextByteIndex = next_byte_index;
        parent.ChildArray.AppendItem(tag);
        // Next indices only go forward: a corrupt one cannot make the walk loop.
        if (next_byte_index <= byte_index || next_byte_index >= ByteCount)
            break;
        byte_index = next_byte_index;
    }
    LeaveErrorTrap();
}

INT32 META_STREAM::FindUnusedChildTag(const META_STREAM_TAG &parent, const META_TEXT &name)
{
    for (INT32 index = 0; index < parent.ChildArray.GetItemCount(); ++index)
    {
        const META_STREAM_TAG &child = *parent.ChildArray[index];
        // Used blocks are passed over, so with two blocks of the same name the first request gets
        // the first one and the second request gets the other.
        if (child.ItIsUsed == 0 && child.Name.IsEqual(name))
            return index;
    }
    return NO_INDEX;
}

bool META_STREAM::BeginTaggedBlock(const char *name)
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "no more tags");
    if (!ItIsTagging() || IsErrorPending())
        return false;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth);
    const INT32 call_byte_index = ByteIndex;
    if (ItIsOutputFlag)
    {
        // The previous sibling's next index becomes this block's start.
        const INT32 child_count = parent.ChildArray.GetItemCount();
        if (child_count > 0)
        {
            META_STREAM_TAG &previous = *parent.ChildArray[child_count - 1];
            WriteUINT32At(previous.StartByteIndex + 1, UINT32(call_byte_index));
            previous.NextByteIndex = call_byte_index;
        }
        META_STREAM_TAG_REF tag(new META_STREAM_TAG(META_TEXT(name), parent.Depth + 1));
        tag->StartByteIndex = call_byte_index;
        parent.ChildArray.AppendItem(tag);
        parent.CurrentChildIndex = child_count;
        PositionStack.AppendItem(call_byte_index);
        ++TagDepth;
        WriteByte(TAG_OPENING);
        // NO_INDEX holds the place of the next index until EndTaggedBlock writes the real one.
        WriteUINT32(UINT32(NO_INDEX));
        WriteUINT32(UINT32(tag->Depth));
        WriteName(name);
        return !IsErrorPending();
    }
    // The heads are read once per parent, at the first request, so that request must come while
    // the stream stands at the first child's head.
    if (!parent.ItHasReadChildren)
        ReadChildTags(parent);
    INT32 child_index = FindUnusedChildTag(parent, META_TEXT(name));
    if (child_index == NO_INDEX)
    {
        const META_TEXT former_name = GetFormerBlockName(name);
        if (!former_name.IsEqual(META_TEXT(name)))
            child_index = FindUnusedChildTag(parent, former_name);
    }
    if (child_index == NO_INDEX)
    {
        // A missing block raises no error here. TagDepth and PositionStack have not changed yet,
        // so the caller must not end or drop anything after this false.
        SetByteIndex(call_byte_index);
        return false;
    }
    META_STREAM_TAG &child = *parent.ChildArray[child_index];
    SetByteIndex(child.StartByteIndex);
    INT32 next_byte_index = NO_INDEX;
    INT32 depth = 0;
    META_TEXT read_name;
    // Reading the head again leaves the position at the block's content and lets its depth and
    // name be compared with the tag.
    if (!ReadTagHead(next_byte_index, depth, read_name))
        return false;
    if (depth != parent.Depth + 1 || !read_name.IsEqual(child.Name))
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad tagged block");
        return false;
    }
    child.ItIsUsed = 1;
    parent.CurrentChildIndex = child_index;
    PositionStack.AppendItem(call_byte_index);
    ++TagDepth;
    return true;
}

void META_STREAM::EndTaggedBlock()
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "no more tags");
    if (!ItIsTagging() || TagDepth == 0 || IsErrorPending())
        return;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth - 1);
    META_STREAM_TAG &tag = *parent.ChildArray[parent.CurrentChildIndex];
    // The tag was fetched first because this index is what leads to it.
    parent.CurrentChildIndex = NO_INDEX;
    --TagDepth;
    // The position BeginTaggedBlock saved for DropTaggedBlock is no longer needed.
    PositionStack.SetItemCount(PositionStack.GetItemCount() - 1);
    if (ItIsOutputFlag)
    {
        // At first the next index points at the block's own ')'. With the ')' at 139 it is 139,
        // and if a sibling then starts at 140, BeginTaggedBlock replaces it with 140. EndByteIndex
        // keeps the 139 so that DropTaggedBlock can restore it.
        const INT32 end_byte_index = ByteIndex;
        WriteUINT32At(tag.StartByteIndex + 1, UINT32(end_byte_index));
        tag.NextByteIndex = end_byte_index;
        tag.EndByteIndex = end_byte_index;
        tag.ChildArray.SetItemCount(0);
        WriteByte(TAG_CLOSING);
        return;
    }
    const INT32 next_byte_index = tag.NextByteIndex;
    if (next_byte_index <= tag.StartByteIndex || next_byte_index >= ByteCount)
    {
        RaiseStreamError(BAD_BYTE_COUNT_LINE, "bad byte count");
        return;
    }
    // Going by the index skips content the caller left unread. An index of 140 on a sibling's '('
    // leads back to the ')' at 139, while an index of 139 is already the ')' and only the test
    // read has to be undone.
    SetByteIndex(next_byte_index);
    // When a sibling follows, the next index is the sibling's start and this block's ')'
    // stands just before it.
    if (ReadUInt8() == TAG_OPENING)
        SetByteIndex(next_byte_index - 1);
    else
        SetByteIndex(next_byte_index);
    ReadMandatoryByte(TAG_CLOSING);
}

void META_STREAM::DropTaggedBlock()
{
    if (!ItIsTagging() || TagDepth == 0 || IsErrorPending())
        return;
    META_STREAM_TAG &parent = *GetTagAtDepth(TagDepth - 1);
    const INT32 child_index = parent.CurrentChildIndex;
    parent.CurrentChildIndex = NO_INDEX;
    --TagDepth;
    if (ItIsOutputFlag)
    {
        // The block is the last child: forget it and give the previous sibling back its end.
        parent.ChildArray.SetItemCount(child_index);
        if (child_index > 0)
        {
            META_STREAM_TAG &previous = *parent.ChildArray[child_index - 1];
            WriteUINT32At(previous.StartByteIndex + 1, UINT32(previous.EndByteIndex));
            previous.NextByteIndex = previous.EndByteIndex;
        }
    }
    else
        parent.ChildArray[child_index]->ItIsUsed = 0;
    // On output later writes then go over the dropped block; on input the caller is back where it
    // asked for it.
    PopByteIndex();
}
