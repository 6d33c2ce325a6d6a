#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream_tag.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_stepped_array_of_.h"

class PRIMITIVE_TEXT;

// The signature text at the start of every stream with header.
constexpr const char *META_STREAM_SIGNATURE = "Quillmarsh Softworks Limited";
// The version written in the header.
constexpr INT32 META_STREAM_VERSION = 2;
// Byte count of the header: signature count and characters, version, tag flag, trailer offset.
constexpr INT32 META_STREAM_HEADER_BYTE_COUNT = 41;

// The names written to or read from one stream, by index from 0, and a hash table from name to
// index; exact, case-sensitive comparison. The array grows 200 names at a time.
class META_STREAM_NAME_TABLE
{
public:
    // Growth step of the name array.
    static constexpr INT32 GROWTH_STEP = 200;

    // Empty, with the growth step.
    META_STREAM_NAME_TABLE() : NameArray(GROWTH_STEP) {}

    // Empties the table.
    void Reset();
    // Returns the index of the text, appending it when absent.
    INT32 FindOrAddName(const char *characters);
    // Makes the table count empty names long, for the names read from a trailer.
    void SetNameCount(INT32 count);
    // Stores the text at the index (below the count) and indexes it; of equal names the first
    // stored keeps the index.
    void SetName(INT32 index, const META_TEXT &text);
    // Returns the number of names.
    INT32 GetNameCount() const { return NameArray.GetItemCount(); }
    // Returns the name at the index (below the count).
    const META_TEXT &GetName(INT32 index) const { return NameArray[index]; }
    // Returns the number of slots of the name array.
    INT32 GetCapacity() const { return NameArray.GetCapacity(); }

private:
    typedef PRIMITIVE_HASH_OF_<INT32, META_TEXT> INDEX_HASH;

    PRIMITIVE_STEPPED_ARRAY_OF_<META_TEXT> NameArray;
    INDEX_HASH IndexHash;
};

// One entry of a stream's type table: the 16-byte trailer entry and what the stream knows of it.
struct META_STREAM_TYPE_ENTRY
{
    // Position of the type's name in the layout block.
    INT32 NamePosition = 0;
    // Byte count of a simple type, else 0.
    INT32 ByteCount = 0;
    INT32 AncestorCount = 0;
    INT32 AttributeCount = 0;
    // The type the entry stands for; on input the current type of the written name, or null.
    META_TYPE_REF Type;
    // Input: resolution ran.
    bool ItIsResolved = false;
    // Input: the written layout equals the current one.
    bool ItIsUnchanged = false;
    // Input: position of the first record in the layout block.
    INT32 RecordPosition = 0;
};

// The types written to or read from one stream and the layout block that describes them.
class META_STREAM_TYPE_TABLE
{
public:
    // Special offsets of the conversion records: skip the bytes, or read into a scratch value.
    static constexpr INT32 SKIPPED_ANCESTOR = 0xFFFF;
    static constexpr INT32 SCRATCH_ANCESTOR = 0xFFFE;
    static constexpr INT32 SKIPPED_ATTRIBUTE = -1;
    static constexpr INT32 SCRATCH_ATTRIBUTE = -2;

    // Empty: layout block size 1.
    META_STREAM_TYPE_TABLE() { Reset(); }
    // Clears the stream index and converted flag of every listed type, then empties the table.
    ~META_STREAM_TYPE_TABLE() { Reset(); }

    // Enters the type, its ancestors' and its attributes' types; returns its index.
    INT32 AddType(META_TYPE &type);
    // Writes or reads the layout block size, the entries and the layout block.
    void Serialize(class META_STREAM &stream);
    // Clears the stream index and converted flag of every listed type, then empties the table.
    void Reset();

    // Returns the number of entries.
    INT32 GetEntryCount() const { return EntryArray.GetItemCount(); }
    // Returns the entry at the index (below the count).
    META_STREAM_TYPE_ENTRY &GetEntry(INT32 index) { return EntryArray[index]; }
    // Returns the layout block size.
    INT32 GetLayoutByteCount() const { return LayoutByteCount; }
    // Returns the characters at a checked position of the layout block.
    const char *GetLayoutCharacters(INT32 position) const
    {
        return reinterpret_cast<const char *>(LayoutBlock.GetItemArray()) + position;
    }
    // Reads and writes the record fields at checked positions of the layout block.
    UINT32 GetLayoutWord(INT32 position) const;
    UINT16 GetLayoutHalf(INT32 position) const;
    void SetLayoutWord(INT32 position, UINT32 value);
    void SetLayoutHalf(INT32 position, UINT16 value);

private:
    // Lays the entries out in the layout block (output).
    void BuildLayoutBlock();
    // Checks the names and records of every entry read (input).
    bool CheckLayoutBlock();
    // Tells whether a NUL-terminated name starts at the position inside the block.
    bool IsNameInBlock(INT32 position) const;

    PRIMITIVE_STEPPED_ARRAY_OF_<META_STREAM_TYPE_ENTRY> EntryArray;
    INT32 LayoutByteCount;
    PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> LayoutBlock;
};

// The objects written to or read from one stream, by id from 1: a hash table from id to object
// and one from object to id. Holds a reference on every heap object and a link on any other,
// except an object embedded in one being read, which is never counted itself: the table holds
// a reference on its owner instead.
class META_STREAM_OBJECT_TABLE
{
public:
    // How the table holds an object.
    enum class HOLD_KIND
    {
        // A counted reference: the object owns its storage.
        Reference,
        // A link: the object belongs to a caller.
        Link,
        // Held through its owner: the object lives inside another one the stream reads.
        Embedded
    };

    // Empty; ids start at 1.
    META_STREAM_OBJECT_TABLE();
    // Releases every object.
    ~META_STREAM_OBJECT_TABLE();
    META_STREAM_OBJECT_TABLE(const META_STREAM_OBJECT_TABLE &) = delete;
    META_STREAM_OBJECT_TABLE &operator=(const META_STREAM_OBJECT_TABLE &) = delete;

    // Releases every object and restarts ids at 1: links first, while every referenced object
    // still lives, then references.
    void Clear();
    // Takes the next id.
    INT32 TakeNextId() { return NextId++; }
    // Enters the object under the id, in place of what the id held: a heap object by reference,
    // any other by link.
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object);
    // Enters the object under the id, held as told; an embedded object is held through its
    // owner (null for an owner that is no counted object).
    void RegisterObject(INT32 id, META_COUNTED_OBJECT *object, HOLD_KIND hold_kind,
                        META_COUNTED_OBJECT *owner = nullptr);
    // Removes every object that lies in the bytes, before they are freed.
    void ForgetObjectsIn(const void *address, INT32 byte_count);
    // The id of the object: found or not.
    bool FindObjectId(const META_COUNTED_OBJECT *object, INT32 &id) const;
    // The object of the id, or null (also once it is destroyed).
    META_COUNTED_OBJECT *FindObject(INT32 id) const;
    // Tells whether the id holds an embedded object.
    bool IsEmbeddedObject(INT32 id) const;
    // Returns the number of objects entered.
    INT32 GetObjectCount() const { return ObjectHash->GetItemCount(); }

private:
    // What the table keeps of an object: its address and the reference (on the object, or on
    // the owner of an embedded object) or link that holds it.
    struct HOLD
    {
        META_COUNTED_OBJECT *Object = nullptr;
        HOLD_KIND Kind = HOLD_KIND::Embedded;
        COUNTED_REF_TO_<META_COUNTED_OBJECT> Reference;
        COUNTED_LINK_TO_<META_COUNTED_OBJECT> Link;
    };
    // An object's address as the key of the id table.
    struct OBJECT_KEY
    {
        const META_COUNTED_OBJECT *Object = nullptr;

        // The address folded to 32 bits and put through the integer hash.
        UINT32 GetHashCode() const;
        bool operator==(const OBJECT_KEY &other) const { return Object == other.Object; }
    };
    typedef PRIMITIVE_HASH_OF_<HOLD, INT32> OBJECT_HASH;
    typedef PRIMITIVE_HASH_OF_<INT32, OBJECT_KEY> ID_HASH;

    INT32 NextId;
    // Owned; replaced at each clear, so that objects are released after the tables are empty.
    OBJECT_HASH *ObjectHash;
    ID_HASH IdHash;
};

// The serialisation stream of the whole system: an output or an input stream, binary or text;
// a binary stream may carry a header and a trailer that describes every type written. The
// stream stores nothing itself: a subclass supplies the bytes through the physical hooks,
// which report failure only by raising the pending error.
class META_STREAM
{
public:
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

    // Reads count bytes; raises "bad byte count" when they pass the byte count.
    virtual void ReadBytes(void *bytes, INT32 count);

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
    void SerializeBytes(void *bytes, INT32 count);
    void SerializeUInt8(void *address) { SerializeBytes(address, 1); }
    void SerializeUInt32(void *address) { SerializeBytes(address, 4); }
    void WriteUINT32(UINT32 value);
    void ReadUINT32(UINT32 *address) { ReadBytes(address, 4); }
    void WriteByte(UINT8 value) { WriteBytes(&value, 1); }
    void ReadByte(UINT8 *address) { ReadBytes(address, 1); }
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
    // Moves the byte index without a physical seek, for a stream whose bytes come from elsewhere.
    void MoveByteIndex(INT32 byte_index) { ByteIndex = byte_index; }
    // Writes the trailer when needed and resets the tables.
    void CloseTables();

private:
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

    bool ItIsOpenFlag;
    bool ItIsOutputFlag;
    bool ItIsBinaryFlag;
    INT32 OpenSerial;
    INT32 Version;
    INT32 ByteIndex;
    INT32 ByteCount;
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
    // Returns the innermost value being read that the object lies inside of, past its start;
    // null when none.
    const READ_OBJECT *FindReadObjectAround(const META_COUNTED_OBJECT &object) const;
    META_STREAM_NAME_TABLE NameTable;
    META_STREAM_TYPE_TABLE TypeTable;
    META_STREAM_OBJECT_TABLE ObjectTable;
};

// Writes the object graph reachable from the root as a configuration script.
void WriteObjectGraphScript(META_STREAM &stream, META_OBJECT &root_object);
