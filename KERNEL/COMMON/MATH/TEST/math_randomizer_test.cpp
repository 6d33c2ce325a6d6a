/*
 * Checks the Mersenne Twister generator: its seeding, its blocks of 624 state words, the mapping
 * of outputs to integers, reals, bools and Gaussian values, and its replay record. To test a
 * mapping at exact points, the helpers invert the tempering and plant the wanted state words
 * through a replay record, so a chosen output comes next. The record therefore serves both as a
 * subject and as a tool, and its byte offsets are repeated here by hand.
 */
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const UINT32 FIRST_OUTPUTS_OF_4357[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};

// Inverts the tempering: the state word whose output is the given value.
UINT32 Untemper(UINT32 output)
{
    // A shift by 18 moves bits past the middle of the word, so applying the step a second time
    // undoes it. The masked shift by 15 is its own inverse too, because shifting the mask by 15
    // leaves no bit in common with itself.
    UINT32 word = output ^ (output >> 18);
    word ^= (word << 15) & 0xEFC60000u;
    // The shift by 7 overlaps itself, so it is undone step by step: the low 7 bits start out right
    // and each round settles 7 more, which covers 32 bits within five rounds.
    UINT32 step = word;
    for (INT32 round = 0; round < 5; ++round)
        step = word ^ ((step << 7) & 0x9D2C5680u);
    word = step;
    // The same works from the top down for the shift by 11: 11 bits are right at the start, and
    // the rounds extend them past 32.
    for (INT32 round = 0; round < 3; ++round)
        step = word ^ (step >> 11);
    return step;
}

// Stores the word least significant byte first, whatever the byte order of the machine.
void WriteRecordWord(UINT8 *bytes, INT32 offset, UINT32 word)
{
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[offset + byte_index] = UINT8(word >> (8 * byte_index));
}

// Makes the generator's next draw return the output, through a replay record.
void SetNextOutput(MATH_RANDOMIZER &randomizer, UINT32 output)
{
    std::vector<UINT8> record(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT);
    randomizer.WriteReplayRecord(record.data());
    record[1] = 1;
    WriteRecordWord(record.data(), 2, 1);
    WriteRecordWord(record.data(), 6, 0);
    WriteRecordWord(record.data(), 10, Untemper(output));
    ASSERT_EQ(randomizer.ReadReplayRecord(record.data(), INT32(record.size())), INT32(record.size()));
}

std::vector<UINT32> DrawNaturals(MATH_RANDOMIZER &randomizer, INT32 count)
{
    std::vector<UINT32> outputs;
    for (INT32 index = 0; index < count; ++index)
        outputs.push_back(randomizer.GetRandomNatural());
    return outputs;
}
} // namespace

// A generator that was never seeded seeds itself on its first draw and then matches seed 4357.
TEST(MathRandomizer, SeedOf4357AndNoSeedGiveThePublishedOutputs)
{
    MATH_RANDOMIZER seeded;
    seeded.SetSeed(4357);
    MATH_RANDOMIZER unseeded;
    EXPECT_FALSE(unseeded.IsSeeded());
    EXPECT_EQ(unseeded.GetNextIndex(), NO_INDEX);
    for (const UINT32 expected : FIRST_OUTPUTS_OF_4357)
    {
        EXPECT_EQ(seeded.GetRandomNatural(), expected);
        EXPECT_EQ(unseeded.GetRandomNatural(), expected);
    }
    EXPECT_TRUE(unseeded.IsSeeded());
}

// The lowest bit of the seed is forced to 1. Drawing 700 values goes past the first 624, so the
// regenerated block is compared as well.
TEST(MathRandomizer, AnEvenSeedCountsAsTheNextOddOne)
{
    const UINT32 pairs[][2] = {{4356, 4357}, {0, 1}, {0xFFFFFFFEu, 0xFFFFFFFFu}};
    for (const auto &pair : pairs)
    {
        MATH_RANDOMIZER even;
        MATH_RANDOMIZER odd;
        even.SetSeed(pair[0]);
        odd.SetSeed(pair[1]);
        EXPECT_EQ(DrawNaturals(even, 700), DrawNaturals(odd, 700)) << pair[0];
    }
    MATH_RANDOMIZER one;
    MATH_RANDOMIZER three;
    one.SetSeed(1);
    three.SetSeed(3);
    EXPECT_NE(one.GetRandomNatural(), three.GetRandomNatural());
}

// Seeding leaves no draws, so the first draw already builds a block: 624 words, one consumed, 623
// left. Draws left and next index add up to 624 while a block is in use.
TEST(MathRandomizer, EveryBlockYields624OutputsThenRegenerates)
{
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(4357);
    EXPECT_EQ(randomizer.GetDrawsLeftCount(), 0);
    randomizer.GetRandomNatural();
    EXPECT_EQ(randomizer.GetDrawsLeftCount(), 623);
    EXPECT_EQ(randomizer.GetNextIndex(), 1);
    DrawNaturals(randomizer, 623);
    // The 624th draw read word 623.
    EXPECT_EQ(randomizer.GetDrawsLeftCount(), 0);
    EXPECT_EQ(randomizer.GetNextIndex(), 624);
    // The 625th regenerates and returns the new word 0.
    MATH_RANDOMIZER copy;
    // Reload runs on a copy made through the record, so the original still stands at the end of
    // its block and must regenerate by itself to the same value.
    std::vector<UINT8> record(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT);
    randomizer.WriteReplayRecord(record.data());
    copy.ReadReplayRecord(record.data(), INT32(record.size()));
    const UINT32 regenerated = copy.Reload();
    EXPECT_EQ(randomizer.GetRandomNatural(), regenerated);
    EXPECT_EQ(randomizer.GetDrawsLeftCount(), 623);
    EXPECT_EQ(randomizer.GetNextIndex(), 1);
}

// The upper bound is exclusive, so (0, 2) yields 0 or 1, while equal bounds yield that bound.
TEST(MathRandomizer, IntegerMappingStaysInItsRange)
{
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(17);
    EXPECT_EQ(randomizer.GetRandomInteger(5, 5), 5);
    EXPECT_EQ(randomizer.GetRandomInteger(-7, -7), -7);
    bool seen[2] = {false, false};
    for (INT32 index = 0; index < 2000; ++index)
    {
        const INT32 value = randomizer.GetRandomInteger(0, 2);
        ASSERT_TRUE(value == 0 || value == 1) << value;
        seen[value] = true;
        // The span of 2^32 - 1 does not fit an INT32, so the mapping has to survive a difference
        // that overflows signed arithmetic. The minimum is written as a subtraction because
        // 2147483648 is not an int literal.
        const INT32 wide = randomizer.GetRandomInteger(-2147483647 - 1, 2147483647);
        ASSERT_LT(wide, 2147483647);
        const INT32 small = randomizer.GetRandomInteger(-3, 4);
        ASSERT_GE(small, -3);
        ASSERT_LE(small, 3);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// The low 24 bits are divided by 16777215, so 0x00FFFFFF gives exactly 1 and the top 8 bits have
// no effect. For 0x00800000 the quotient 8388608 / 16777215 rounds to 0.50000006.
TEST(MathRandomizer, UnitRealsReachBothEnds)
{
    const struct
    {
        const char *Name;
        UINT32 Output;
        REAL32 Expected;
    } cases[] = {
        {"low bits clear", 0xFF000000u, 0.0f},
        {"low bits set", 0x00FFFFFFu, 1.0f},
        {"one step", 0x00000001u, 5.9604652e-8f},
        {"middle, one step above a half", 0x00800000u, 0.50000006f},
    };
    for (const auto &test_case : cases)
    {
        MATH_RANDOMIZER randomizer;
        SetNextOutput(randomizer, test_case.Output);
        EXPECT_EQ(randomizer.GetRandomReal(), test_case.Expected) << test_case.Name;
        // The planted word is good for one draw, so it is planted again before each mapping.
        SetNextOutput(randomizer, test_case.Output);
        EXPECT_EQ(randomizer.GetRandomRealInRange(2.0f, 4.0f), 2.0f + test_case.Expected * 2.0f)
            << test_case.Name;
        SetNextOutput(randomizer, test_case.Output);
        EXPECT_EQ(randomizer.GetRandomNatural(), test_case.Output) << test_case.Name;
    }
    MATH_RANDOMIZER randomizer;
    // The two outputs on either side of the top bit show that this bit decides the result.
    SetNextOutput(randomizer, 0x80000000u);
    EXPECT_TRUE(randomizer.GetRandomBool());
    SetNextOutput(randomizer, 0x7FFFFFFFu);
    EXPECT_FALSE(randomizer.GetRandomBool());
    randomizer.SetSeed(99);
    for (INT32 index = 0; index < 10000; ++index)
    {
        const REAL32 value = randomizer.GetRandomReal();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// Values are drawn in pairs until a pair falls inside the unit circle, so the number used is even
// and at least 2.
TEST(MathRandomizer, GaussianWithoutDeviationReturnsTheMeanAfterTwoOutputs)
{
    MATH_RANDOMIZER randomizer;
    randomizer.SetSeed(4357);
    // This draw builds the block. The 50 rounds use far fewer than the 623 draws left, so no
    // regeneration disturbs the subtraction below.
    randomizer.GetRandomNatural();
    for (INT32 index = 0; index < 50; ++index)
    {
        const INT32 draws_left = randomizer.GetDrawsLeftCount();
        ASSERT_EQ(randomizer.GetGaussianRandomReal(3.5f, 0.0f), 3.5f);
        const INT32 used = draws_left - randomizer.GetDrawsLeftCount();
        ASSERT_GE(used, 2);
        ASSERT_EQ(used % 2, 0);
    }
    // Both values of the first pair at the centre give s = 0: the pair is drawn again.
    std::vector<UINT8> record(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT);
    randomizer.WriteReplayRecord(record.data());
    // The first two outputs form the rejected pair; s = 0 would put a zero into both the logarithm
    // and the division. The last two give s = 0.25 + 0.0625 = 0.3125.
    const UINT32 outputs[] = {0x007FFFFFu, 0x007FFFFFu, 0x00BFFFFFu, 0x009FFFFFu};
    for (INT32 index = 0; index < 4; ++index)
        WriteRecordWord(record.data(), 10 + 4 * index, Untemper(outputs[index]));
    WriteRecordWord(record.data(), 2, 4);
    WriteRecordWord(record.data(), 6, 0);
    ASSERT_EQ(randomizer.ReadReplayRecord(record.data(), INT32(record.size())), INT32(record.size()));
    // u1 = 0.5, u2 = 0.25, s = 0.3125.
    const REAL32 second = 0.25f;
    const REAL32 square_length = 0.3125f;
    // The second value of the pair is the one returned: 1 + 2 * 0.25 * 2.7284 is about 2.364.
    const REAL32 expected = 1.0f + 2.0f * second * std::sqrt(-2.0f * std::log(square_length) / square_length);
    EXPECT_NEAR(randomizer.GetGaussianRandomReal(1.0f, 2.0f), expected, 1e-5f);
    EXPECT_EQ(randomizer.GetDrawsLeftCount(), 0);
}

TEST(MathRandomizer, ReplayRecordRestoresTheDrawsOfAFrame)
{
    MATH_RANDOMIZER recorded;
    recorded.SetSeed(2024);
    DrawNaturals(recorded, 300);
    // The 7 spare bytes show that writing stops at the record's end and that reading reports the
    // bytes it used, not the bytes it was offered.
    std::vector<UINT8> record(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT + 7, 0xAB);
    recorded.WriteReplayRecord(record.data());
    EXPECT_EQ(record[MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT], 0xAB);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 1);
    // After 300 draws 624 - 300 = 324 are left. The 500 draws that follow use these and then 176
    // of a regenerated block.
    EXPECT_EQ(record[2] | record[3] << 8, 324);
    EXPECT_EQ(record[6] | record[7] << 8, 300);
    const std::vector<UINT32> frame = DrawNaturals(recorded, 500);

    // Built to take its seed from the time, this generator must lose that setting too, since the
    // record carries it in byte 0.
    MATH_RANDOMIZER replayed(true);
    replayed.SetSeed(1);
    EXPECT_EQ(replayed.ReadReplayRecord(record.data(), INT32(record.size())),
              MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT);
    EXPECT_FALSE(replayed.UsesTimeStampSeed());
    EXPECT_EQ(replayed.GetDrawsLeftCount(), 324);
    EXPECT_EQ(replayed.GetNextIndex(), 300);
    EXPECT_EQ(DrawNaturals(replayed, 500), frame);
}

TEST(MathRandomizer, BadReplayRecordChangesNothing)
{
    MATH_RANDOMIZER source;
    source.SetSeed(5);
    source.GetRandomNatural();
    std::vector<UINT8> record(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT);
    source.WriteReplayRecord(record.data());
    std::vector<UINT8> out_of_range = record;
    // Index 600 lies inside the state, but with 623 draws left the reading would run past word
    // 623, so the two numbers have to be checked together.
    WriteRecordWord(out_of_range.data(), 6, 600);
    const struct
    {
        const char *Name;
        const std::vector<UINT8> *Bytes;
        INT32 ByteCount;
    } cases[] = {
        {"cut short", &record, MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT - 1},
        {"next index past the state", &out_of_range, MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT},
    };
    for (const auto &test_case : cases)
    {
        MATH_RANDOMIZER target;
        target.SetSeed(4357);
        EXPECT_EQ(target.ReadReplayRecord(test_case.Bytes->data(), test_case.ByteCount), 0) << test_case.Name;
        EXPECT_TRUE(IsErrorPending()) << test_case.Name;
        ClearPendingError();
        // The target is still as SetSeed left it: no block built, and the first output of seed
        // 4357 still to come.
        EXPECT_EQ(target.GetDrawsLeftCount(), 0) << test_case.Name;
        EXPECT_EQ(target.GetRandomNatural(), FIRST_OUTPUTS_OF_4357[0]) << test_case.Name;
    }
}

TEST(MathRandomizer, GlobalGeneratorIsRegisteredWithTheReplaySystem)
{
    MATH_RANDOMIZER *randomizer = MATH_RANDOMIZER::GetInstance();
    ASSERT_NE(randomizer, nullptr);
    EXPECT_EQ(MATH_RANDOMIZER::GetInstance(), randomizer);
    // Asking for the instance repeatedly adds no reference.
    EXPECT_EQ(randomizer->GetReferenceCount(), 1);
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    bool it_is_listed = false;
    for (INT32 index = 0; index < system->GetObjectCount(); ++index)
        it_is_listed = it_is_listed || system->GetObject(index) == randomizer;
    EXPECT_TRUE(it_is_listed);

    // The free functions draw from this global generator, and the even seed 4356 counts as 4357
    // here too.
    SetRandomSeed(4356);
    for (const UINT32 expected : FIRST_OUTPUTS_OF_4357)
        EXPECT_EQ(GetRandomNatural(), expected);
    EXPECT_EQ(GetRandomInteger(9, 9), 9);
    const REAL32 value = GetRandomRealInRange(-1.0f, 1.0f);
    EXPECT_GE(value, -1.0f);
    EXPECT_LE(value, 1.0f);
}
