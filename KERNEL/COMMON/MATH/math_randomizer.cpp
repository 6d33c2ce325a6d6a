/*
 * Generates pseudo-random numbers with the Mersenne Twister recurrence and shares one counted
 * generator through a global slot. A seed fills the state words, Reload renews them as a batch,
 * and the draws shape words into integers, reals, Gaussian values or booleans. Unless SetSeed came
 * first, seeding waits until Reload. Replay saves or restores the state so that the sequence can
 * continue from the same point. The free functions at the end use the slot directly, so it must
 * hold a generator before they are called.
 */
#include "KERNEL/COMMON/MATH/math_randomizer.h"

#include "HOST/CLOCK/host_clock.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
// One step above 2^-24: maps a 24-bit output onto [0, 1], its largest value rounding to 1.
constexpr REAL32 UNIT_REAL_FACTOR = std::bit_cast<REAL32>(0x33800001u);
// One step above 2^-23: maps a 24-bit output onto [0, 2] for the polar method.
constexpr REAL32 GAUSSIAN_FACTOR = std::bit_cast<REAL32>(0x34000001u);
// Distance of the recurrence's middle word.
constexpr INT32 MIDDLE_WORD_DISTANCE = 397;
// The twist of the recurrence.
constexpr UINT32 TWIST_WORD = 0x9908B0DFu;

// The global slot: null, a generator, or the shut-down mark.
MATH_RANDOMIZER *Instance = nullptr;

// A marker address that is compared but does not point to an object; it keeps "shut down" distinct
// from null, which means "not created yet".
MATH_RANDOMIZER *GetDeadInstance()
{
    return reinterpret_cast<MATH_RANDOMIZER *>(std::uintptr_t(0xFFFFFFFFu));
}

// The result is dropped: the call is made to fill the slot, which the free functions do not do
// themselves.
void InitializeRandomizer()
{
    MATH_RANDOMIZER::GetInstance();
}

void WriteWord(UINT8 *bytes, UINT32 word)
{
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[byte_index] = UINT8(word >> (8 * byte_index));
}

UINT32 ReadWord(const UINT8 *bytes)
{
    UINT32 word = 0;
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        word |= UINT32(bytes[byte_index]) << (8 * byte_index);
    return word;
}

// Tells whether every draw before the next regeneration reads a word of the recurrence.
bool AreDrawsInsideState(INT32 draws_left_count, INT32 next_index)
{
    if (draws_left_count <= 0)
        return true;
    return next_index >= 0 && next_index <= MATH_RANDOMIZER::GENERATED_WORD_COUNT - draws_left_count;
}
} // namespace

REGISTER_MODULE_INIT(InitializeRandomizer, "MATH_RANDOMIZER", "MEMORY REPLAYING_SYSTEM", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(MATH_RANDOMIZER::RemoveInstance, "MATH_RANDOMIZER", "", "");

MATH_RANDOMIZER::MATH_RANDOMIZER(bool it_uses_time_stamp_seed)
    : ItUsesTimeStampSeed(it_uses_time_stamp_seed), ItIsSeeded(false), DrawsLeftCount(0), NextIndex(NO_INDEX)
{
}

void MATH_RANDOMIZER::SetSeed(UINT32 seed)
{
    // Forcing the lowest bit keeps every word odd, since the multiplier is odd too, and so rules
    // out an all-zero state. Seeds 2 and 3 therefore give the same sequence.
    UINT32 word = seed | 1u;
    for (INT32 index = 0; index < STATE_WORD_COUNT; ++index)
    {
        StateWordArray[index] = word;
        word *= 69069u;
    }
    // No draws left marks the fresh words as raw seed material that Reload must still process.
    DrawsLeftCount = 0;
    ItIsSeeded = true;
}

UINT32 MATH_RANDOMIZER::Reload()
{
    if (!ItIsSeeded)
        SetSeed(ItUsesTimeStampSeed ? GetTimeStampSeed() : DEFAULT_SEED);
    // The batch is renewed in place and in ascending order: once the indices wrap, the middle word
    // and the last entry's next word are ones already renewed in this pass. Changing the order
    // would change the sequence.
    for (INT32 index = 0; index < GENERATED_WORD_COUNT; ++index)
    {
        const UINT32 next_word = StateWordArray[(index + 1) % GENERATED_WORD_COUNT];
        const UINT32 word = (StateWordArray[index] & 0x80000000u) | (next_word & 0x7FFFFFFFu);
        StateWordArray[index] = StateWordArray[(index + MIDDLE_WORD_DISTANCE) % GENERATED_WORD_COUNT] ^
                                (word >> 1) ^ ((next_word & 1u) != 0 ? TWIST_WORD : 0u);
    }
    // Word 0 is returned by this very call, so one draw fewer remains and the next one starts at
    // index 1.
    DrawsLeftCount = GENERATED_WORD_COUNT - 1;
    NextIndex = 1;
    return Temper(StateWordArray[0]);
}

UINT32 MATH_RANDOMIZER::GetRandomNatural()
{
    return DrawWord();
}

REAL32 MATH_RANDOMIZER::GetRandomReal()
{
    return REAL32(DrawWord() & 0xFFFFFFu) * UNIT_REAL_FACTOR;
}

REAL32 MATH_RANDOMIZER::GetRandomRealInRange(REAL32 minimum, REAL32 maximum)
{
    // The unit draw can round to exactly 1, so the result can reach maximum.
    return minimum + GetRandomReal() * (maximum - minimum);
}

INT32 MATH_RANDOMIZER::GetRandomInteger(INT32 minimum, INT32 maximum)
{
    // The word is drawn before the range test, so an empty range still advances the sequence.
    const UINT32 word = DrawWord();
    // Unsigned subtraction stays defined even when the span exceeds the largest INT32; from -5 to
    // 5 it gives 10.
    const UINT32 range = UINT32(maximum) - UINT32(minimum);
    // An empty range divides by an infinite step: the quotient is 0.
    if (range == 0)
        return minimum;
    // Scales the word down to [0, range), so maximum itself is not returned. With minimum 10,
    // maximum 13 and word 0x80000000 the quotient is 1.5, truncated to 1, and the result is 11.
    const REAL64 quotient = REAL64(word) / (4294967296.0 / REAL64(range));
    return INT32(UINT32(minimum) + UINT32(quotient));
}

REAL32 MATH_RANDOMIZER::GetGaussianRandomReal(REAL32 mean, REAL32 deviation)
{
    REAL32 second = 0.0f;
    REAL32 square_length = 0.0f;
    // Points outside the unit circle are rejected, as is the centre, where the logarithm and the
    // division below would fail. Each try costs two draws, so the number of words used varies.
    do
    {
        const REAL32 first = REAL32(DrawWord() & 0xFFFFFFu) * GAUSSIAN_FACTOR - 1.0f;
        second = REAL32(DrawWord() & 0xFFFFFFu) * GAUSSIAN_FACTOR - 1.0f;
        square_length = first * first + second * second;
    } while (square_length > 1.0f || square_length == 0.0f);
    return mean + deviation * second * std::sqrt(-2.0f * std::log(square_length) / square_length);
}

bool MATH_RANDOMIZER::GetRandomBool()
{
    return (DrawWord() >> 31) != 0;
}

// Record layout: two flag bytes, the draws left at 2, the next index at 6, and the state words
// from 10, each word little-endian whatever the host's byte order.
void MATH_RANDOMIZER::WriteReplayRecord(UINT8 *bytes) const
{
    bytes[0] = ItUsesTimeStampSeed ? 1 : 0;
    bytes[1] = ItIsSeeded ? 1 : 0;
    WriteWord(bytes + 2, UINT32(DrawsLeftCount));
    WriteWord(bytes + 6, UINT32(NextIndex));
    for (INT32 index = 0; index < STATE_WORD_COUNT; ++index)
        WriteWord(bytes + 10 + 4 * index, StateWordArray[index]);
}

INT32 MATH_RANDOMIZER::ReadReplayRecord(const UINT8 *bytes, INT32 byte_count)
{
    if (IsErrorPending())
        return 0;
    if (byte_count < REPLAY_RECORD_BYTE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "random generator record cut short");
        return 0;
    }
    // Both counters are checked before any member is assigned, so a rejected record leaves the
    // generator as it was. Without draws left the index is not checked, because Reload sets it
    // anew.
    const INT32 draws_left_count = INT32(ReadWord(bytes + 2));
    const INT32 next_index = INT32(ReadWord(bytes + 6));
    if (draws_left_count >= GENERATED_WORD_COUNT || !AreDrawsInsideState(draws_left_count, next_index))
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "random generator record out of range");
        return 0;
    }
    ItUsesTimeStampSeed = bytes[0] != 0;
    ItIsSeeded = bytes[1] != 0;
    DrawsLeftCount = draws_left_count;
    NextIndex = next_index;
    for (INT32 index = 0; index < STATE_WORD_COUNT; ++index)
        StateWordArray[index] = ReadWord(bytes + 10 + 4 * index);
    return REPLAY_RECORD_BYTE_COUNT;
}

void MATH_RANDOMIZER::Replay(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    UINT8 bytes[REPLAY_RECORD_BYTE_COUNT];
    if (stream.ItIsOutput())
        WriteReplayRecord(bytes);
    // One call serves both directions: on output the bytes were filled above, on input they are
    // decoded below only if reading raised no error.
    stream.SerializeBytes(bytes, REPLAY_RECORD_BYTE_COUNT);
    if (stream.ItIsInput() && !IsErrorPending())
        ReadReplayRecord(bytes, REPLAY_RECORD_BYTE_COUNT);
}

META_DEFINE_NAMED_CLASS(MATH_RANDOMIZER, "MATH_RANDOMIZER")

MATH_RANDOMIZER *MATH_RANDOMIZER::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    // The generator made on demand does not use a time stamp, so it starts from DEFAULT_SEED and
    // repeats its sequence from run to run unless seeded otherwise.
    if (Instance == nullptr)
        SetInstance(new MATH_RANDOMIZER(false));
    return Instance;
}

void MATH_RANDOMIZER::SetInstance(MATH_RANDOMIZER *randomizer)
{
    if (randomizer == Instance)
        return;
    // The slot holds its own reference, taken before the old generator's is released; the shutdown
    // mark is not an object and must not be released.
    if (randomizer != nullptr)
        randomizer->AddReference();
    MATH_RANDOMIZER *old_randomizer = Instance;
    Instance = randomizer;
    if (old_randomizer != nullptr && old_randomizer != GetDeadInstance())
        old_randomizer->Release();
}

bool MATH_RANDOMIZER::HasInstance()
{
    return Instance != nullptr;
}

void MATH_RANDOMIZER::RemoveInstance()
{
    MATH_RANDOMIZER *old_randomizer = Instance;
    // The mark goes in before the release, so a GetInstance call during destruction gets null
    // instead of creating a new generator. A second removal finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (old_randomizer != nullptr && old_randomizer != GetDeadInstance())
        old_randomizer->Release();
}

UINT32 MATH_RANDOMIZER::GetTimeStampSeed()
{
    const UINT32 tick_count = UINT32(GetHostTickCounter());
    // The double remainder keeps the shift between 0 and 31, the range in which shifting a 32-bit
    // word is defined.
    return tick_count >> ((~tick_count % 69u) % 32u);
}

void SetRandomSeed(INT32 seed)
{
    // Reseeds the shared generator, so it restarts the sequence for every user of the free
    // functions. A negative seed is taken as its unsigned bit pattern.
    Instance->SetSeed(UINT32(seed));
}

REAL32 GetRandomReal()
{
    return Instance->GetRandomReal();
}

REAL32 GetRandomRealInRange(REAL32 minimum, REAL32 maximum)
{
    return Instance->GetRandomRealInRange(minimum, maximum);
}

INT32 GetRandomInteger(INT32 minimum, INT32 maximum)
{
    return Instance->GetRandomInteger(minimum, maximum);
}

REAL32 GetGaussianRandomReal(REAL32 mean, REAL32 deviation)
{
    return Instance->GetGaussianRandomReal(mean, deviation);
}

UINT32 GetRandomNatural()
{
    return Instance->GetRandomNatural();
}

bool GetRandomBool()
{
    return Instance->GetRandomBool();
}
