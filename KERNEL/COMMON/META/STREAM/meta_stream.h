#pragma once

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_name_table.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_object_table.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_plan.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_tag.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_type_table.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

#include <cstddef>
#include <cstring>

class PRIMITIVE_TEXT;

// The signature text at the start of every stream with header.
constexpr const char *META_STREAM_SIGNATURE = "Quillmarsh Softworks Limited";
// The version written in the header.
constexpr INT32 META_STREAM_VERSION = 2;
// Byte count of the header: signature count and characters, version, tag flag, trailer offset.
constexpr INT32 META_STREAM_HEADER_BYTE_COUNT = 41;

// The serialisation stream of the whole system: an output or an input stream, binary or text;
// a binary stream may carry a header and a trailer that describes every type written. The
// stream stores nothing itself: a subclass supplies the bytes through the physical hooks,
// which report failure only by raising the pending error.
class META_STREAM
{
public:
    // The byte count of the block an input stream reads ahead.
    static constexpr INT32 READ_AHEAD_BYTE_COUNT = 4096;

    // Closed, binary output, no header, version 2, empty tables.
    META_STREAM();
    // Destroys the tables; does not close (subclasses close an open stream with CloseBase).
    virtual ~META_STREAM();

    META_STREAM(const META_STREAM &) = delete;
    META_STREAM &operator=(const META_STREAM &) = delete;

    // Empties the object table and restarts ids at 1.
    virtual void ClearObjectTable();
    // Resets the tables, opens the physical stream, and writes or reads the header.
    virtual void Open();
    // Writes the trailer of an output stream with header, resets the tables, closes.
    virtual void Close();
    // Moves to the index: nothing when unchanged or while an error is pending.
    virtual void SetByteIndex(INT32 byte_index);

    // The physical hooks, empty in the base stream.
    virtual void PhysicalOpen() {}
    virtual void PhysicalOpenWithByteCount(INT32) {}
    virtual void PhysicalClose() {}
    // Write or read count bytes at the byte index and move it past them.
    virtual void PhysicalWrite(const void *, INT32, INT32 &) {}
    virtual void PhysicalRead(void *, INT32, INT32 &) {}
    virtual void PhysicalSetByteIndex(INT32) {}
    virtual void PhysicalSetByteCount(INT32) {}
    virtual void PhysicalGetByteCount(INT32 &) {}
    // Tells whether an input stream may read a block ahead through PhysicalRead and serve small
    // reads from it; such a stream takes every byte read through PhysicalRead, and its
    // PhysicalRead of bytes below the byte count delivers them all and moves the index by the count.
    virtual bool ItReadsAhead() const { return true; }

    // Reads count bytes; raises "bad byte count" when they pass the byte count.
    virtual void ReadBytes(void *bytes, INT32 count);
    // Reads count bytes as ReadBytes does, copied straight from the block read ahead when it
    // holds them all.
    void TakeBytes(void *bytes, INT32 count)
    {
        if (size_t(count) - 1 < size_t(ReadAheadLimit - ReadAheadNext) && !IsErrorPending())
        {
            std::memcpy(bytes, ReadAheadNext, size_t(count));
            ReadAheadNext += count;
            ByteIndex += count;
        }
        else
            ReadBytes(bytes, count);
    }

    // Opening: each sets the mode flags, then opens.
    void OpenBinaryOutput();
    void OpenBinaryInput();
    // With header; the tag flag turns the retired tagged blocks on.
    void OpenMetaOutput(bool tag_flag);
    void OpenMetaInput();
    void OpenTextOutput();
    void OpenTextInput();
    // Open with PhysicalOpenWithByteCount in place of PhysicalOpen.
    void OpenWithByteCount(INT32 byte_count);
    // Close without PhysicalClose, going on past a pending error once the tables are reset.
    void CloseBase();

    // Positioning.
    void SetByteCount(INT32 byte_count);
    void Rewind() { SetByteIndex(0); }
    void SeekToEnd() { SetByteIndex(ByteCount); }
    // Moves count bytes on; an input stream raises "bad byte count" past its end.
    void Skip(INT32 count);
    bool HasRemainingBytes() const { return ByteIndex < ByteCount; }
    // The bytes between the byte index and the byte count, 0 when unknown.
    INT32 GetRemainingByteCount() const;
    void PushByteIndex();
    void PopByteIndex();

    // Bytes and scalars: nothing while an error is pending.
    void WriteBytes(const void *bytes, INT32 count);
    void SerializeBytes(void *bytes, INT32 count)
    {
        if (IsErrorPending())
            return;
        if (ItIsOutputFlag)
            WriteBytes(bytes, count);
        else
            TakeBytes(bytes, count);
    }
    void SerializeUInt8(void *address) { SerializeBytes(address, 1); }
    void SerializeUInt32(void *address) { SerializeBytes(address, 4); }
    void WriteUINT32(UINT32 value);
    void ReadUINT32(UINT32 *address) { TakeBytes(address, 4); }
    void WriteByte(UINT8 value) { WriteBytes(&value, 1); }
    void ReadByte(UINT8 *address) { TakeBytes(address, 1); }
    UINT8 ReadUInt8();
    INT8 ReadInt8();
    UINT16 ReadUInt16();
    INT16 ReadInt16();
    UINT32 ReadUInt32();
    INT32 ReadInt32();
    REAL32 ReadReal32();
    REAL64 ReadReal64();
    // Text streams: LF is written as CR LF; CR characters are skipped when read.
    void WriteCharacter(char character);
    void ReadCharacter(char *address);

    // Texts: binary, the count then the characters; text stream, the characters only.
    void WriteText(const char *characters, INT32 count);
    void WriteText(const META_TEXT &text) { WriteText(text.GetCharacters(), text.GetCharacterCount()); }
    void WriteText(const PRIMITIVE_TEXT &text);
    // Binary form only: checks the count, then reads the characters.
    void ReadText(META_TEXT &text);
    void ReadText(PRIMITIVE_TEXT &text);
    void SerializeText(META_TEXT &text);
    void SerializeText(PRIMITIVE_TEXT &text);
    // Names: an index into the stream's name table.
    void WriteName(const char *characters);
    void ReadName(META_TEXT &text);
    void SerializeName(META_TEXT &text);
    // Types: an index into the stream's type table.
    void WriteType(META_TYPE &type);
    // Yields the entry's current type; false when it has none.
    bool ReadType(META_TYPE *&type);
    // Writes the text; reads a text and raises "bad mandatory text" unless it is the same.
    void SerializeMandatoryText(const char *characters);
    // Reads a byte and raises "bad mandatory scalar" unless it is the value.
    void ReadMandatoryByte(UINT8 value);

    // Objects.

    // Writes an object reference; a new object is followed by its type and body.
    void WriteObject(META_TYPE *type, META_COUNTED_OBJECT *object);
    // Reads an object reference and returns the object or null; a new object is created. With
    // an expected type, an object that is not of that kind raises "bad pointer type".
    META_COUNTED_OBJECT *ReadObject(const META_TYPE *expected_type = nullptr);
    // The object's own type's Serialize on the object.
    void SerializeObject(META_COUNTED_OBJECT &object);
    // The identity part of a META_OBJECT: its id in the object table.
    void SerializeObjectIdentity(META_COUNTED_OBJECT &object);
    // Object table operations.
    INT32 GetOrAddObjectId(META_COUNTED_OBJECT *object);
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object) { ObjectTable.RegisterObject(id, object); }
    bool FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const
    {
        return ObjectTable.FindObjectId(object, id);
    }
    META_COUNTED_OBJECT *FindObject(INT32 id) const { return ObjectTable.FindObject(id); }

    // Versioned reading.

    // Resolves one entry of the type table against the current types.
    void ResolveTypeEntry(INT32 index);
    // Reads a value written with the entry's layout into the current layout at the address.
    void ReadWithConversion(void *address, INT32 index);
    // The method pointer at the address: by the method's name among the type's methods.
    void SerializeMethodPointer(void *address, const META_TYPE &type);
    // Finds the entry that lists the type and resolves it (input).
    void ResolveType(const META_TYPE &type);

    // Tagged blocks (retired; every begin and end reports "no more tags"). They act only on a
    // binary stream with header whose tag flag is set; otherwise begin answers false and the
    // others do nothing. A block is '(', its 32-bit next index, its 32-bit depth, its name, the
    // contents and ')'.

    // Output: begins a block of the name and answers true. Input: finds the first unused
    // block of the name (else of its former name) among the blocks at the open level, enters
    // it and answers true; none: the byte index stays and the answer is false.
    bool BeginTaggedBlock(const char *name);
    // Ends the open block: output, writes its end into its next index and writes ')'; input,
    // moves past its ')'.
    void EndTaggedBlock();
    // Leaves the open block as though it had not been begun: the byte index goes back to where
    // BeginTaggedBlock was called; output forgets the block, input makes it unused again.
    void DropTaggedBlock();
    // Returns the name older data used for the block name, the name itself when none.
    static META_TEXT GetFormerBlockName(const char *name);
    // Returns the root of the block tree (null without header) and the depth of the open block.
    META_STREAM_TAG *GetRootTag() const { return RootTag.Get(); }
    INT32 GetTagDepth() const { return TagDepth; }

    // State.
    bool ItIsOpen() const { return ItIsOpenFlag; }
    bool ItIsOutput() const { return ItIsOutputFlag; }
    bool ItIsInput() const { return !ItIsOutputFlag; }
    bool ItIsBinary() const { return ItIsBinaryFlag; }
    bool HasHeader() const { return HasHeaderFlag; }
    bool GetTagFlag() const { return TagFlag; }
    bool ItIsItemWise() const { return ItIsItemWiseFlag; }
    void SetItIsItemWise(bool it_is_item_wise) { ItIsItemWiseFlag = it_is_item_wise; }
    INT32 GetOpenSerial() const { return OpenSerial; }
    INT32 GetVersion() const { return Version; }
    INT32 GetByteIndex() const { return ByteIndex; }
    INT32 GetByteCount() const { return ByteCount; }
    META_STREAM_NAME_TABLE &GetNameTable() { return NameTable; }
    META_STREAM_TYPE_TABLE &GetTypeTable() { return TypeTable; }

protected:
    // The open of both kinds; with_byte_count selects PhysicalOpenWithByteCount.
    void OpenStream(bool with_byte_count, INT32 byte_count);
    // Moves the byte index without a physical seek, for a stream whose bytes come from elsewhere;
    // forgets the block read ahead.
    void MoveByteIndex(INT32 byte_index)
    {
        ByteIndex = byte_index;
        ReadAheadNext = ReadAheadLimit = nullptr;
    }
    // Writes the trailer when needed and resets the tables.
    void CloseTables();
    // Forgets the block read ahead and moves the physical index back to the byte index from the
    // block's end, where reading ahead left it: for a stream whose bytes change under it.
    void GiveBackReadAhead();

private:
    // Nesting of objects read inside objects, and of conversions inside conversions.
    static constexpr INT32 READ_DEPTH_LIMIT = 2000;

    // Counts the nesting of a read for as long as it lives.
    class READ_DEPTH_GUARD
    {
    public:
        explicit READ_DEPTH_GUARD(INT32 &depth) : Depth(depth) { ++Depth; }
        ~READ_DEPTH_GUARD() { --Depth; }
        bool IsTooDeep() const { return Depth > READ_DEPTH_LIMIT; }

    private:
        INT32 &Depth;
    };

    // Reads the type table, resolves its entries and reads the name table (input with header).
    void ReadTables();
    // ReadText's checks: the count, then the bytes left.
    INT32 ReadCharacterCount();
    // ReadWithConversion's walk over the records of a changed layout.
    void ReadRecords(void *address, META_STREAM_TYPE_ENTRY &entry);
    // Reads a removed compound part into a scratch value of its written type and drops it.
    void ReadIntoScratch(INT32 type_index);
    // LayoutDiffers: compares the entry's records with the current type.
    bool LayoutDiffers(META_STREAM_TYPE_ENTRY &entry);
    // Tells whether tagged blocks act on this stream.
    bool ItIsTagging() const;
    // Returns the open block's node (the root at depth 0), and its parent's.
    META_STREAM_TAG *GetTagAtDepth(INT32 depth) const;
    // Reads a block head at the byte index: false when it does not read.
    bool ReadTagHead(INT32 &next_byte_index, INT32 &depth, META_TEXT &name);
    // Reads the heads of the blocks at the byte index by following their next indices.
    void ReadChildTags(META_STREAM_TAG &parent);
    // Returns the index of the parent's first unused child of the name, NO_INDEX when none.
    static INT32 FindUnusedChildTag(const META_STREAM_TAG &parent, const META_TEXT &name);
    // Writes the 32-bit value at the byte index and comes back.
    void WriteUINT32At(INT32 byte_index, UINT32 value);
    // ReadBytes past its checks: the bytes the block holds, then a new block or, for a large
    // rest, a physical read straight into the bytes.
    void ReadPastBlock(void *bytes, INT32 count);
    // Returns the next count bytes inside the block read ahead and moves past them; null, moving
    // nothing, when the block does not hold them all or an error is pending.
    const UINT8 *TakeHeldBytes(INT32 count)
    {
        if (size_t(count) - 1 >= size_t(ReadAheadLimit - ReadAheadNext) || IsErrorPending())
            return nullptr;
        const UINT8 *bytes = ReadAheadNext;
        ReadAheadNext += count;
        ByteIndex += count;
        return bytes;
    }

    bool ItIsOpenFlag;
    bool ItIsOutputFlag;
    bool ItIsBinaryFlag;
    INT32 OpenSerial;
    INT32 Version;
    INT32 ByteIndex;
    INT32 ByteCount;
    // The block read ahead (made at the first fill), whose unread bytes run from ReadAheadNext
    // up to ReadAheadLimit; while it holds any, the physical index stands at its end.
    UINT8 *ReadAheadBlock;
    const UINT8 *ReadAheadNext;
    const UINT8 *ReadAheadLimit;
    PRIMITIVE_STEPPED_ARRAY_OF_<INT32> PositionStack;
    bool HasHeaderFlag;
    bool TagFlag;
    bool ItIsItemWiseFlag;
    INT32 TrailerFieldPosition;
    INT32 TagDepth;
    META_STREAM_TAG_REF RootTag;
    // Nesting of objects and conversions being read: bounds the recursion of hostile data.
    INT32 ReadDepth;
    // The storage of a value being read, on the reader's call stack, its counted object (null
    // for a value that is none) and the one it is read inside of: an object that lies inside
    // one of them is embedded in it.
    struct READ_OBJECT
    {
        const UINT8 *Address;
        INT32 ByteCount;
        META_COUNTED_OBJECT *Owner;
        const READ_OBJECT *Outer;
    };
    const READ_OBJECT *InnermostReadObject;
    // Reads the body of the object through its type, as the innermost object being read.
    void ReadObjectBody(META_TYPE &type, META_COUNTED_OBJECT &object);
    // Returns the flat form of the type of the entry, worked out at its first use; null when
    // the type has none, or when the stream lists it in another layout.
    const META_STREAM_PLAN *FindPlan(INT32 type_index);
    // Writes a new object's head (the id and the type index) and its flat form in one piece.
    void WriteObjectByPlan(const META_STREAM_PLAN &plan, INT32 type_index, META_COUNTED_OBJECT &object,
                           INT32 id);
    // Reads the body of the object of the id in one piece and lays it out by its flat form.
    void ReadObjectByPlan(const META_STREAM_PLAN &plan, const META_TYPE &type, META_COUNTED_OBJECT &object,
                          INT32 id);
    // Reads a type index and resolves its entry; false, with an error raised when it is out of
    // the table, when it reads none.
    bool ReadTypeIndex(INT32 &index);
    // Enters the object read under the id, unless the id already holds an object.
    void EnterReadIdentity(META_COUNTED_OBJECT &object, INT32 id);
    // Returns the innermost value being read that the object lies inside of, past its start;
    // null when none.
    const READ_OBJECT *FindReadObjectAround(const META_COUNTED_OBJECT &object) const;
    META_STREAM_NAME_TABLE NameTable;
    META_STREAM_TYPE_TABLE TypeTable;
    META_STREAM_OBJECT_TABLE ObjectTable;
};

// Writes the object graph reachable from the root as a configuration script.
void WriteObjectGraphScript(META_STREAM &stream, META_OBJECT &root_object);
