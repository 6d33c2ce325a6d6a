/*
 * Checks that an input stream which fetches whole blocks ahead gives the same bytes, byte indices
 * and error messages as one which reads each count as asked. A stream over a byte vector takes the
 * way of reading as a constructor flag, and the run with the flag off supplies the expected
 * results. One comparison runs lists of reads and moves over a byte pattern, the other reads
 * objects from whole and truncated streams. Two further tests count the physical reads and check
 * that a write into an input stream is seen by later reads.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// A reflected object read by its flat form, with a text read through its type.
class TEST_READ_AHEAD_ITEM : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The three fields take 4, 4 and 1 bytes and follow one another both in this list and in
        // the object, so a block edge or a cut can fall inside a run of 9 plain bytes.
        type.AddAttribute("Identifier", META_FIELD_OFFSET(TEST_READ_AHEAD_ITEM, Identifier),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("X", META_FIELD_OFFSET(TEST_READ_AHEAD_ITEM, X), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Kind", META_FIELD_OFFSET(TEST_READ_AHEAD_ITEM, Kind), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Identifier = 0;
    REAL32 X = 0.0f;
    UINT8 Kind = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_READ_AHEAD_ITEM)
void TEST_READ_AHEAD_ITEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_READ_AHEAD_ITEM", sizeof(TEST_READ_AHEAD_ITEM),
                        META_OBJECT::GetStaticMetaType());
}

// An object read field by field through its type, its text of any length.
class TEST_READ_AHEAD_LABEL : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Text is listed before Weight, so the place of Weight in the stream depends on the length
        // of the text just read; a wrong byte index after the text would show as a wrong Weight.
        type.AddAttribute("Text", META_FIELD_OFFSET(TEST_READ_AHEAD_LABEL, Text),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Weight", META_FIELD_OFFSET(TEST_READ_AHEAD_LABEL, Weight),
                          GetStaticMetaTypeOf<INT16>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    PRIMITIVE_TEXT Text;
    INT16 Weight = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_READ_AHEAD_LABEL)
void TEST_READ_AHEAD_LABEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_READ_AHEAD_LABEL", sizeof(TEST_READ_AHEAD_LABEL),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
// Sizes below are mostly given in blocks so that they stay on the block edges. The repeat counts
// are fixed numbers, though: Read(3) and then 1100 fields of 4 bytes reach 4403, which must stay
// above BLOCK for the first case to cross an edge.
constexpr INT32 BLOCK = META_STREAM::READ_AHEAD_BYTE_COUNT;

// A stream over a byte vector that reads, as a file does, at its own physical index, and may
// read ahead or read each count as asked.
class TEST_PHYSICAL_STREAM : public META_STREAM
{
public:
    explicit TEST_PHYSICAL_STREAM(bool it_reads_ahead) : ItReadsAheadFlag(it_reads_ahead) {}
    ~TEST_PHYSICAL_STREAM() override
    {
        // The stream is closed here because the physical overrides of this class can no longer be
        // reached once the base destructor runs.
        if (ItIsOpen())
            CloseBase();
    }
    bool ItReadsAhead() const override { return ItReadsAheadFlag; }
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
        // The vector grows only when the write ends past its end, so a write into the middle
        // replaces bytes and keeps the ones behind it.
        if (Bytes.size() < size_t(byte_index + count))
            Bytes.resize(size_t(byte_index + count));
        std::memcpy(Bytes.data() + byte_index, bytes, size_t(count));
        byte_index += count;
        PhysicalIndex = byte_index;
    }
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override
    {
        // The index the base passes must be the one where the last physical read, write or move
        // ended. A read ahead that forgot to move the physical index back would fail here, before
        // any bytes are compared. The count must already be bounded to the bytes that are left.
        EXPECT_EQ(byte_index, PhysicalIndex);
        std::memcpy(bytes, Bytes.data() + PhysicalIndex, size_t(count));
        PhysicalIndex += count;
        byte_index = PhysicalIndex;
        ++PhysicalReadCount;
    }
    void PhysicalSetByteIndex(INT32 byte_index) override { PhysicalIndex = byte_index; }
    void PhysicalSetByteCount(INT32 count) override { Bytes.resize(size_t(count)); }
    void PhysicalGetByteCount(INT32 &count) override { count = INT32(Bytes.size()); }

    std::vector<UINT8> Bytes;
    INT32 PhysicalIndex = 0;
    INT32 PhysicalReadCount = 0;

private:
    bool ItReadsAheadFlag;
};

std::vector<UINT8> MakeBytes(INT32 count)
{
    std::vector<UINT8> bytes(size_t(count), 0);
    // The product alone would repeat every 256 bytes, since 7 * 256 is 0 in a byte. The added
    // index / 251 breaks that: index 0 gives 0, but index 256 gives 1793, which is stored as 1, so
    // bytes taken from a wrong place differ.
    for (INT32 index = 0; index < count; ++index)
        bytes[size_t(index)] = UINT8(index * 7 + index / 251);
    return bytes;
}

// A read of the count, repeated, or a move to the index.
struct READ_STEP
{
    bool ItIsMove;
    INT32 Value;
    INT32 RepeatCount;
};

READ_STEP Read(INT32 count, INT32 repeat_count = 1)
{
    return {false, count, repeat_count};
}

READ_STEP Move(INT32 byte_index)
{
    return {true, byte_index, 1};
}

// What each step gave: the bytes (the untouched ones as they were), the byte index and the
// error, then where the physical index stands after the close.
std::vector<std::string> RunSteps(bool it_reads_ahead, INT32 byte_count, const std::vector<READ_STEP> &steps)
{
    TEST_PHYSICAL_STREAM stream(it_reads_ahead);
    stream.Bytes = MakeBytes(byte_count);
    stream.OpenBinaryInput();
    std::vector<std::string> results;
    for (const READ_STEP &step : steps)
    {
        for (INT32 repeat = 0; repeat < step.RepeatCount; ++repeat)
        {
            // The filler shows which bytes a failed read left alone, and both ways of reading must
            // leave the same ones. A count of zero or below gets an empty buffer, but the count
            // itself is still passed on to TakeBytes.
            std::string bytes(size_t(step.Value > 0 ? step.Value : 0), '\xEE');
            if (step.ItIsMove)
                stream.SetByteIndex(step.Value);
            else if (step.Value > 8)
                stream.ReadBytes(bytes.data(), step.Value);
            else
                stream.TakeBytes(bytes.data(), step.Value);
            // The error is taken after each step, so the steps behind a truncated read still run
            // and are compared as well.
            const std::string error = TakePendingErrorMessage();
            results.push_back(bytes + "@" + std::to_string(stream.GetByteIndex()) + " " + error);
        }
    }
    // A stream that read ahead stands physically further on than its reader. The physical index is
    // recorded after the close, so the close has to leave it where reading as asked would have
    // left it.
    stream.Close();
    results.push_back("physical " + std::to_string(stream.PhysicalIndex) + " " + TakePendingErrorMessage());
    return results;
}
} // namespace

TEST(MetaStreamReadAhead, ReadsAcrossBlockEdgesGiveWhatReadsAsAskedGive)
{
    struct READ_CASE
    {
        const char *Name;
        INT32 ByteCount;
        std::vector<READ_STEP> Steps;
    };
    // The first read often puts the fields off the block's grid: after Read(3) the 4-byte fields
    // start at 3, 7, 11 and so on, so none of them ends on an edge that is a multiple of 4, and
    // one must be put together from two blocks.
    const READ_CASE cases[] = {
        {"a field straddles the block's end", 3 * BLOCK, {Read(3), Read(4, 1100), Read(2, 3)}},
        {"a read ends on the block's end", 3 * BLOCK, {Read(BLOCK - 4), Read(4), Read(4)}},
        {"a run larger than the block", 3 * BLOCK, {Read(5), Read(BLOCK + BLOCK / 2), Read(4, 10)}},
        {"a run that takes the held bytes and then a new block",
         3 * BLOCK,
         {Read(100), Read(BLOCK - 50), Read(BLOCK / 4, 3), Read(1, 5)}},
        {"moves inside the block, past it and back before it",
         3 * BLOCK,
         {Read(10), Move(5), Read(8), Move(3000), Read(4), Move(BLOCK + 100), Read(4), Move(2), Read(4)}},
        {"stopping mid-way", 3 * BLOCK, {Read(4, 3)}},
        {"truncated inside a field of the first block", BLOCK + 2, {Read(3), Read(4, 1100), Read(1)}},
        {"truncated at the block's end", BLOCK, {Read(1), Read(4, 1100), Read(3)}},
        {"truncated inside a run larger than the block",
         BLOCK + BLOCK / 2,
         {Read(7), Read(2 * BLOCK), Read(4)}},
        {"truncated inside a field of a later block", 2 * BLOCK + 2, {Read(3), Read(4, 2100)}},
        {"empty", 0, {Read(1), Read(0)}},
        {"counts of zero and below", 64, {Read(0), Read(-1), Read(4), Read(0)}},
    };
    for (const READ_CASE &read_case : cases)
    {
        const std::vector<std::string> expected = RunSteps(false, read_case.ByteCount, read_case.Steps);
        const std::vector<std::string> read = RunSteps(true, read_case.ByteCount, read_case.Steps);
        ASSERT_EQ(read.size(), expected.size()) << read_case.Name;
        for (size_t index = 0; index < read.size(); ++index)
            ASSERT_EQ(read[index], expected[index]) << read_case.Name << ", step " << index;
    }
}

TEST(MetaStreamReadAhead, SmallReadsComeFromOnePhysicalReadABlock)
{
    TEST_PHYSICAL_STREAM stream(true);
    stream.Bytes = MakeBytes(2 * BLOCK);
    stream.OpenBinaryInput();
    // These reads of 4 bytes cover exactly 2 * BLOCK bytes, so one physical read for each block
    // gives the expected 2.
    for (INT32 index = 0; index < 2 * BLOCK / 4; ++index)
        stream.ReadUInt32();
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(stream.PhysicalReadCount, 2);
    stream.Close();
}

TEST(MetaStreamReadAhead, AWriteIntoAnInputStreamIsReadBack)
{
    TEST_PHYSICAL_STREAM stream(true);
    stream.Bytes = MakeBytes(64);
    stream.OpenBinaryInput();
    EXPECT_EQ(stream.ReadUInt8(), 0);
    // The first read may already hold the bytes behind it. The write at index 1 must make that
    // held copy invalid, or the old value 7 would come back instead of 0xA5; index 2 must still
    // give its own 14.
    stream.WriteByte(0xA5);
    stream.SetByteIndex(1);
    EXPECT_EQ(stream.ReadUInt8(), 0xA5);
    EXPECT_EQ(stream.ReadUInt8(), MakeBytes(64)[2]);
    stream.Close();
    EXPECT_FALSE(IsErrorPending());
}

namespace
{
// A stream with header of objects of both kinds, the labels' texts of many lengths; its tables
// come right after the header, so that a cut in the objects leaves them whole.
std::vector<UINT8> WriteItems(INT32 count)
{
    TEST_PHYSICAL_STREAM stream(false);
    stream.OpenMetaOutput(false);
    for (INT32 index = 0; index < count; ++index)
    {
        // Every fifth object is a label: index 4 has a text of 52 letters, index 114 one of 1482,
        // and index 119 wraps round to 47.
        if (index % 5 == 4)
        {
            COUNTED_REF_TO_<TEST_READ_AHEAD_LABEL> label(new TEST_READ_AHEAD_LABEL());
            label->Text =
                PRIMITIVE_TEXT(std::string(size_t(index * 13 % 1500), char('a' + index % 26)).c_str());
            label->Weight = INT16(index);
            stream.WriteObject(label->GetMetaType(), label.Get());
        }
        else
        {
            COUNTED_REF_TO_<TEST_READ_AHEAD_ITEM> item(new TEST_READ_AHEAD_ITEM());
            item->Identifier = index * 31;
            item->X = REAL32(index) * 0.5f;
            item->Kind = UINT8(index);
            stream.WriteObject(item->GetMetaType(), item.Get());
        }
    }
    stream.Close();
    EXPECT_FALSE(IsErrorPending());
    const std::vector<UINT8> &bytes = stream.Bytes;
    // The last word of the header holds the index of the tables, low byte first. A closed stream
    // has them at its end, behind the objects.
    constexpr size_t TRAILER_FIELD = META_STREAM_HEADER_BYTE_COUNT - 4;
    const size_t trailer = size_t(bytes[TRAILER_FIELD]) | size_t(bytes[TRAILER_FIELD + 1]) << 8 |
                           size_t(bytes[TRAILER_FIELD + 2]) << 16 | size_t(bytes[TRAILER_FIELD + 3]) << 24;
    // The new order is the header without its last word, the word 0x80000000 that says the tables
    // follow at once, the tables, then the objects. The objects can be moved because no tagged
    // blocks, whose heads hold byte indices, are written.
    std::vector<UINT8> moved(bytes.begin(), bytes.begin() + std::ptrdiff_t(TRAILER_FIELD));
    for (UINT8 byte : {0x00, 0x00, 0x00, 0x80})
        moved.push_back(byte);
    moved.insert(moved.end(), bytes.begin() + std::ptrdiff_t(trailer), bytes.end());
    moved.insert(moved.end(), bytes.begin() + META_STREAM_HEADER_BYTE_COUNT,
                 bytes.begin() + std::ptrdiff_t(trailer));
    return moved;
}

// Each object read as text, then the error that stopped the reading.
std::vector<std::string> ReadItems(bool it_reads_ahead, const std::vector<UINT8> &bytes, INT32 count)
{
    TEST_PHYSICAL_STREAM stream(it_reads_ahead);
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    std::vector<std::string> results;
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
    {
        // The object is not held by a reference here, so its text is made before the stream is
        // closed and lets go of it.
        META_COUNTED_OBJECT *object = stream.ReadObject();
        if (object == nullptr)
            break;
        META_TEXT text;
        object->GetMetaType()->ToText(object, text, META_TEXT_CONVERSION_ToText);
        results.push_back(std::string(text.GetCharacters()) + "@" + std::to_string(stream.GetByteIndex()));
    }
    results.push_back(TakePendingErrorMessage());
    stream.CloseBase();
    return results;
}
} // namespace

TEST(MetaStreamReadAhead, ObjectsReadAheadAreTheObjectsReadAsAsked)
{
    constexpr INT32 COUNT = 300;
    const std::vector<UINT8> bytes = WriteItems(COUNT);
    // The furthest cut lies at 3 * BLOCK + 17, so the stream must be longer than that for each cut
    // to drop something.
    ASSERT_GT(bytes.size(), size_t(4 * BLOCK));
    // Whole, then cut at places that fall inside heads, plain runs, texts and the trailer.
    for (size_t byte_count : {bytes.size(), bytes.size() - 1, size_t(BLOCK + 1), size_t(BLOCK + 3),
                              size_t(2 * BLOCK - 2), size_t(3 * BLOCK + 17), size_t(200), size_t(61)})
    {
        const std::vector<UINT8> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(byte_count));
        const std::vector<std::string> expected = ReadItems(false, cut, COUNT);
        const std::vector<std::string> read = ReadItems(true, cut, COUNT);
        EXPECT_EQ(read, expected) << byte_count;
        // The whole stream gives one text for each object and one last entry for the error. One
        // byte less already cuts the Weight of the last object, which is a label because 299 % 5
        // is 4.
        if (byte_count == bytes.size())
            EXPECT_EQ(read.size(), size_t(COUNT + 1));
    }
}
