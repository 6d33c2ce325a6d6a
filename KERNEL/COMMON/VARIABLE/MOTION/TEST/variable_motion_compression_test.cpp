/*
 * Checks the packed record that holds a motion's samples: its word layout, the bit fields inside
 * it, the split into primary and secondary samples, the byte order swap and the consistency check.
 * One test packs a real curve table; the others build a one-curve record by hand with MakeRecord
 * and MakeDescriptor, so that each bit position can be worked out on paper. The table holds one
 * header word per curve, then six words per component (two descriptors of three words), then the
 * sample bits. The expected sizes and word indices below all rest on that order.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace
{
// A record of one real curve over the given samples, with the descriptors given, sized for
// its bits and cleared.
VARIABLE_MOTION_COMPRESSION MakeRecord(INT32 sample_count, INT32 sequence,
                                       const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &primary,
                                       const VARIABLE_MOTION_COMPONENT_DESCRIPTOR &secondary)
{
    // The bit count is set last, because the total depends on the sample count, the sequence
    // length and both sample sizes set before it. The sample sizes are taken from the descriptors'
    // bit counts alone, so a descriptor with a bit offset needs its size corrected by the caller.
    VARIABLE_MOTION_COMPRESSION record;
    record.SetCurveCount(1);
    record.SetCurveHeader(0, GetMotionTestField("real_compression_test"));
    record.SetComponentCount(1);
    record.SampleDuration = PRIMITIVE_TIME(0.04f);
    record.SampleCount = sample_count;
    record.SequenceSampleCount = sequence;
    record.PrimarySampleBitCount = primary.BitCount;
    record.SecondarySampleBitCount = secondary.BitCount;
    record.SetPrimaryDescriptor(0, primary);
    record.SetSecondaryDescriptor(0, secondary);
    record.SetBitCount(record.GetTotalBitCount());
    return record;
}

VARIABLE_MOTION_COMPONENT_DESCRIPTOR MakeDescriptor(REAL32 minimum, REAL32 step, INT32 bit_count,
                                                    INT32 offset = 0)
{
    VARIABLE_MOTION_COMPONENT_DESCRIPTOR descriptor;
    descriptor.Minimum = minimum;
    descriptor.Step = step;
    descriptor.BitCount = bit_count;
    descriptor.BitOffset = offset;
    return descriptor;
}
} // namespace

// Without a level argument the motion keeps 32 bits per component. Ten samples of 4 + 3 components
// give 10 * 7 * 32 = 2240 bits, or 70 words, after 2 curve headers and 7 * 6 = 42 descriptor
// words.
TEST(VariableMotionCompression, RawLevelLayoutHoldsTheDocumentedSizesAndDecodesBitForBit)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    std::initializer_list<std::vector<REAL32>> rotations = {
        {0.0f, 0.0f, 0.0f, 1.0f},       {0.1f, 0.0f, 0.0f, 0.99498744f}, {0.2f, 0.0f, 0.0f, 0.9797959f},
        {0.3f, 0.0f, 0.0f, 0.9539392f}, {0.4f, 0.0f, 0.0f, 0.9165151f},  {0.5f, 0.0f, 0.0f, 0.8660254f},
        {0.6f, 0.0f, 0.0f, 0.8f},       {0.0f, 0.6f, 0.0f, 0.8f},        {0.0f, 0.0f, 0.6f, 0.8f},
        {0.0f, 0.0f, 1.0f, 0.0f}};
    AddMotionTestCurve(table, "compression_test_hand_rotation", rotations);
    // The last sample mixes a tiny, a negative and a large value, which a quantised range could
    // not give back exactly.
    AddMotionTestCurve(table, "compression_test_hand_translation",
                       {{1.0f, 2.0f, 3.0f},
                        {1.1f, 2.0f, 3.0f},
                        {1.2f, 2.0f, 3.0f},
                        {1.3f, 2.0f, 3.0f},
                        {1.4f, 2.0f, 3.0f},
                        {1.5f, 2.0f, 3.0f},
                        {1.6f, 2.0f, 3.0f},
                        {1.7f, 2.0f, 3.0f},
                        {1.8f, 2.0f, 3.0f},
                        {1.0e-30f, -7.25f, 123456.7f}});
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("compression_test_raw", table, false);
    const VARIABLE_MOTION_COMPRESSION &record = motion->Compression;

    EXPECT_EQ(record.CurveCount, 2);
    EXPECT_EQ(record.ComponentCount, 7);
    EXPECT_EQ(record.GetTotalBitCount(), 2240);
    EXPECT_EQ(record.GetBitWordIndex(), 2 + 42);
    EXPECT_EQ(record.BitPackTable.GetItemCount(), 2 + 42 + 70);
    EXPECT_EQ(record.PrimarySampleBitCount, 7 * 32);
    EXPECT_EQ(record.SecondarySampleBitCount, 7 * 32);
    // The components of the curves follow one another, so the translation starts after the four of
    // the rotation.
    EXPECT_EQ(record.GetCurveFirstComponent(1), 4);
    for (INT32 curve_index = 0; curve_index < 2; ++curve_index)
    {
        for (INT32 sample_index = 0; sample_index < 10; ++sample_index)
        {
            const REAL32 *source = table.GetCurve(curve_index).GetSample(sample_index).ComponentArray;
            for (INT32 component = 0; component < (curve_index == 0 ? 4 : 3); ++component)
            {
                const REAL32 value = record.DecodeComponent(
                    record.GetCurveFirstComponent(curve_index) + component, sample_index);
                // Compares bit patterns, since a float comparison would take 0.0 and -0.0 as
                // equal.
                EXPECT_EQ(std::bit_cast<UINT32>(value), std::bit_cast<UINT32>(source[component]))
                    << curve_index << " " << sample_index << " " << component;
            }
        }
    }
}

TEST(VariableMotionCompression, FieldsCrossingAWordKeepTheirLowBitsFirst)
{
    VARIABLE_MOTION_COMPRESSION record =
        MakeRecord(8, 1, MakeDescriptor(0.0f, 1.0f, 5, 30), MakeDescriptor(0.0f, 0.0f, 0));
    // MakeRecord counted 5 bits per sample, but the field starts at bit 30 and ends at 35. With
    // the corrected size the table grows from 8 * 5 = 40 bits to 8 * 35 = 280 bits.
    record.PrimarySampleBitCount = 35;
    record.SetBitCount(record.GetTotalBitCount());
    const INT32 bit_index = record.GetBitWordIndex();
    // The words around the field are filled first, so that a write touching neighbouring bits
    // would show in the comparisons below.
    record.BitPackTable[bit_index] = 0x12345678u;
    record.BitPackTable[bit_index + 1] = 0xFFFFFFF0u;
    // The position passed here already includes the descriptor's bit offset; the write does not
    // add it again.
    record.WriteComponent(22.0f, 30, record.GetPrimaryDescriptor(0));
    // 22 = 0b10110: bits 0-1 (10) at bits 30-31 of word 0, bits 2-4 (101) at bits 0-2 of word 1.
    EXPECT_EQ(record.BitPackTable[bit_index], 0x92345678u);
    EXPECT_EQ(record.BitPackTable[bit_index + 1], 0xFFFFFFF5u);
    EXPECT_EQ(record.ReadComponent(30, record.GetPrimaryDescriptor(0)), 22.0f);
}

// With minimum 1, step 0.5 and 3 bits, the codes 0 to 7 stand for 1.0 to 4.5. The value 2.45 lies
// 2.9 steps up and is stored as code 2, which reads back as 2.0; rounding to the nearest code
// would give 2.5. The value 100 would need code 198 and is held at 7. A NaN fits no ordinary
// comparison, so it has a case of its own.
TEST(VariableMotionCompression, WritingClampsToTheQuantisationRange)
{
    struct CASE
    {
        const char *Name;
        REAL32 Value;
        REAL32 Expected;
    };
    const CASE cases[] = {{"below the minimum writes 0", -5.0f, 1.0f},
                          {"inside truncates toward zero", 1.0f + 0.5f * 2.9f, 2.0f},
                          {"beyond the top writes 2^b - 1", 100.0f, 1.0f + 0.5f * 7.0f},
                          {"no number writes 0", std::bit_cast<REAL32>(0x7FC00000u), 1.0f}};
    for (const CASE &test_case : cases)
    {
        VARIABLE_MOTION_COMPRESSION record =
            MakeRecord(1, 1, MakeDescriptor(1.0f, 0.5f, 3), MakeDescriptor(0.0f, 0.0f, 0));
        record.WriteComponent(test_case.Value, 0, record.GetPrimaryDescriptor(0));
        EXPECT_EQ(record.ReadComponent(0, record.GetPrimaryDescriptor(0)), test_case.Expected)
            << test_case.Name;
    }
}

TEST(VariableMotionCompression, SequencesDecodeSecondariesAgainstTheLineBetweenPrimaries)
{
    // S = 4, N = 10: 0, 4 and 8 are primary; 9 has no primary after it.
    VARIABLE_MOTION_COMPRESSION record =
        MakeRecord(10, 4, MakeDescriptor(0.0f, 1.0f, 8), MakeDescriptor(-2.0f, 0.5f, 4));
    struct KEYS
    {
        INT32 Sample;
        bool ItIsSecondary;
        INT32 Primary;
        INT32 Next;
        REAL32 Fraction;
    };
    // A primary sample names itself as both keys with fraction 0. Sample 3 lies three quarters of
    // the way from 0 to 4. Sample 9 has no later primary, so both its keys are 8 and the line it
    // is measured against is flat.
    const KEYS keys[] = {{0, false, 0, 0, 0.0f}, {3, true, 0, 4, 0.75f}, {4, false, 4, 4, 0.0f},
                         {5, true, 4, 8, 0.25f}, {8, false, 8, 8, 0.0f}, {9, true, 8, 8, 0.0f}};
    for (const KEYS &expected : keys)
    {
        // Starts from values that no case expects, so an output left unwritten fails the test.
        INT32 primary = -1;
        INT32 next = -1;
        REAL32 fraction = -1.0f;
        EXPECT_EQ(record.GetSampleKeys(primary, next, fraction, expected.Sample), expected.ItIsSecondary);
        EXPECT_EQ(primary, expected.Primary) << expected.Sample;
        EXPECT_EQ(next, expected.Next) << expected.Sample;
        EXPECT_EQ(fraction, expected.Fraction) << expected.Sample;
    }
    EXPECT_EQ(record.GetTotalBitCount(), 3 * 8 + 7 * 4);
    // Samples lie in time order with both kinds mixed. Primaries 0 and 4 and the six secondaries
    // between them come before sample 8, so it starts at bit 40; sample 9 follows its 8 bits at
    // 48.
    EXPECT_EQ(record.GetPrimarySamplePosition(8), 2 * 8 + 6 * 4);
    EXPECT_EQ(record.GetSecondarySamplePosition(9), 3 * 8 + 6 * 4);
    const VARIABLE_MOTION_COMPONENT_DESCRIPTOR primary = record.GetPrimaryDescriptor(0);
    const VARIABLE_MOTION_COMPONENT_DESCRIPTOR secondary = record.GetSecondaryDescriptor(0);
    // Both primaries are written before anything is decoded, because a secondary stores just its
    // distance from the line between them. Sample 5 is 10 + (30 - 10) * 0.25 + 1 = 16, and sample
    // 9 is 30 - 1.5 = 28.5.
    record.WriteComponent(10.0f, record.GetPrimarySamplePosition(4), primary);
    record.WriteComponent(30.0f, record.GetPrimarySamplePosition(8), primary);
    record.WriteComponent(1.0f, record.GetSecondarySamplePosition(5), secondary);
    record.WriteComponent(-1.5f, record.GetSecondarySamplePosition(9), secondary);
    EXPECT_EQ(record.DecodeComponent(0, 4), 10.0f);
    EXPECT_EQ(record.DecodeComponent(0, 5), 10.0f + 20.0f * 0.25f + 1.0f);
    EXPECT_EQ(record.DecodeComponent(0, 9), 30.0f - 1.5f);
}

// A component without bits has no code to scale, so its step of 9 must not show in the result.
// Samples 0 and 3 are primaries and give 2.5; sample 4 is a secondary and adds its own minimum of
// 0.25. The table then holds nothing but the header word and six descriptor words.
TEST(VariableMotionCompression, ZeroBitComponentsDecodeAsTheirMinimum)
{
    VARIABLE_MOTION_COMPRESSION record =
        MakeRecord(6, 3, MakeDescriptor(2.5f, 9.0f, 0), MakeDescriptor(0.25f, 9.0f, 0));
    EXPECT_EQ(record.GetTotalBitCount(), 0);
    EXPECT_EQ(record.BitPackTable.GetItemCount(), 1 + 6);
    EXPECT_EQ(record.DecodeComponent(0, 0), 2.5f);
    EXPECT_EQ(record.DecodeComponent(0, 3), 2.5f);
    EXPECT_EQ(record.DecodeComponent(0, 4), 2.5f + 0.25f);
}

// Word 0 is the curve header, words 1 to 3 the primary descriptor and words 4 to 6 the secondary
// one. The third word of a descriptor packs the bit offset and the bit count; after the swap the
// offset starts at bit 0 and the count fills the top six bits.
TEST(VariableMotionCompression, SwappingTheByteOrderSwapsHeaderHalvesAndRotatesCountWords)
{
    VARIABLE_MOTION_COMPRESSION record =
        MakeRecord(2, 1, MakeDescriptor(0.0f, 1.0f, 5, 7), MakeDescriptor(0.0f, 0.0f, 3, 1));
    record.SetCurveHeader(0, 0x00030012u);
    record.SwapByteOrder();
    EXPECT_EQ(record.BitPackTable[0], 0x00120003u);
    EXPECT_EQ(record.BitPackTable[3], (7u << 0) | (5u << 26));
    EXPECT_EQ(record.BitPackTable[6], (1u << 0) | (3u << 26));
}

TEST(VariableMotionCompression, ConsistencyRefusesEveryPositionPastTheTable)
{
    struct CASE
    {
        const char *Name;
        void (*Break)(VARIABLE_MOTION_COMPRESSION &record);
    };
    // Each entry breaks one rule of a record with four 8-bit samples, which fill exactly one word.
    // A field of 8 bits at offset 1 ends at bit 9 of an 8-bit sample. The huge sample size times
    // four samples exceeds 32 bits and would wrap to -4, so the check must refuse it without
    // relying on a wrapped product.
    const CASE cases[] = {
        {"intact", [](VARIABLE_MOTION_COMPRESSION &) {}},
        {"negative sample count", [](VARIABLE_MOTION_COMPRESSION &record) { record.SampleCount = -1; }},
        {"sequence of 0", [](VARIABLE_MOTION_COMPRESSION &record) { record.SequenceSampleCount = 0; }},
        {"more samples than bits", [](VARIABLE_MOTION_COMPRESSION &record) { record.SampleCount = 100; }},
        {"curves past the table", [](VARIABLE_MOTION_COMPRESSION &record) { record.CurveCount = 1000; }},
        {"components past the table",
         [](VARIABLE_MOTION_COMPRESSION &record) { record.ComponentCount = 1000; }},
        {"curve past its components", [](VARIABLE_MOTION_COMPRESSION &record)
         { record.SetCurveHeader(0, record.GetCurveHeader(0) | 0x00010000u); }},
        {"bit count above 32", [](VARIABLE_MOTION_COMPRESSION &record)
         { record.SetPrimaryDescriptor(0, MakeDescriptor(0.0f, 1.0f, 40)); }},
        {"field past the record", [](VARIABLE_MOTION_COMPRESSION &record)
         { record.SetPrimaryDescriptor(0, MakeDescriptor(0.0f, 1.0f, 8, 1)); }},
        {"zero sample duration",
         [](VARIABLE_MOTION_COMPRESSION &record) { record.SampleDuration = PRIMITIVE_TIME(); }},
        {"no sample for a curve", [](VARIABLE_MOTION_COMPRESSION &record) { record.SampleCount = 0; }},
        {"huge record bits",
         [](VARIABLE_MOTION_COMPRESSION &record) { record.PrimarySampleBitCount = 0x7FFFFFFF; }}};
    for (const CASE &test_case : cases)
    {
        // Built anew for each case, so that one broken value cannot hide the effect of the next.
        VARIABLE_MOTION_COMPRESSION record =
            MakeRecord(4, 1, MakeDescriptor(0.0f, 1.0f, 8), MakeDescriptor(0.0f, 0.0f, 0));
        test_case.Break(record);
        EXPECT_EQ(record.IsConsistent(), std::strcmp(test_case.Name, "intact") == 0) << test_case.Name;
    }
}
