#pragma once

#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

// The engine's one random generator: a Mersenne Twister (MT19937) with the published state
// recurrence and tempering and the older seeding by the multiplier 69069. The replay system
// records its whole state every frame, so that a replay draws the numbers the recording drew.
class MATH_RANDOMIZER : public REPLAYING_OBJECT
{
public:
    // Words of the state: 624 of the recurrence and a spare that seeding fills.
    static constexpr INT32 STATE_WORD_COUNT = 625;
    // Words the recurrence runs over.
    static constexpr INT32 GENERATED_WORD_COUNT = 624;
    // The seed of a generator drawn before any seeding.
    static constexpr UINT32 DEFAULT_SEED = 4357;
    // Byte count of the per-frame replay record.
    static constexpr INT32 REPLAY_RECORD_BYTE_COUNT = 2510;

    // Unseeded, no draw left, next index 0x80000000; the state words are left as they are.
    // With time-stamp seeding, a draw that finds it unseeded seeds from the processor's tick
    // counter instead of 4357.
    explicit MATH_RANDOMIZER(bool it_uses_time_stamp_seed = false);

    // Seeds the state: an even seed counts as the next odd one; the next draw regenerates.
    void SetSeed(UINT32 seed);
    // Regenerates the state block (seeding first when unseeded) and returns its first output.
    UINT32 Reload();
    // Returns the next tempered 32-bit output.
    UINT32 GetRandomNatural();
    // Returns a real in [0, 1], both ends included.
    REAL32 GetRandomReal();
    // Returns minimum + GetRandomReal · (maximum - minimum).
    REAL32 GetRandomRealInRange(REAL32 minimum, REAL32 maximum);
    // Returns an integer in [minimum, maximum - 1], or minimum when both are equal; callers
    // pass minimum <= maximum.
    INT32 GetRandomInteger(INT32 minimum, INT32 maximum);
    // Returns a normally distributed real by the polar method; each attempt takes two outputs.
    REAL32 GetGaussianRandomReal(REAL32 mean, REAL32 deviation);
    // Returns the top bit of one output.
    bool GetRandomBool();

    // Tells whether a draw that finds the generator unseeded seeds from the tick counter.
    bool UsesTimeStampSeed() const { return ItUsesTimeStampSeed; }
    // Tells whether the generator has been seeded.
    bool IsSeeded() const { return ItIsSeeded; }
    // Returns the outputs left in the current block before the next regeneration.
    INT32 GetDrawsLeftCount() const { return DrawsLeftCount; }
    // Returns the index of the state word the next draw tempers.
    INT32 GetNextIndex() const { return NextIndex; }

    // Writes the replay record to REPLAY_RECORD_BYTE_COUNT bytes, little-endian: the
    // time-stamp flag, the seeded flag, draws left, next index, then the 625 state words.
    void WriteReplayRecord(UINT8 *bytes) const;
    // Reads a replay record from at most byte_count bytes and returns the number of bytes
    // used. A short record, or draws left and next index that would read outside the state,
    // raise a PRIMITIVE_DATA_ERROR and change nothing; reads nothing while an error is pending.
    INT32 ReadReplayRecord(const UINT8 *bytes, INT32 byte_count);
    // Writes the replay record to an output stream, or reads one from an input stream and
    // takes its state (ReadReplayRecord's checks); nothing while an error is pending.
    void Replay(META_STREAM &stream) override;

    // Returns the global generator, creating it on first use (time-stamp seeding off) with one
    // reference for the global slot; null once the module has shut down.
    static MATH_RANDOMIZER *GetInstance();
    // Makes the generator the global one, taking a reference on it.
    static void SetInstance(MATH_RANDOMIZER *randomizer);
    // Tells whether the global slot holds a generator or the shut-down mark.
    static bool HasInstance();
    // Releases the global generator and marks the slot as shut down.
    static void RemoveInstance();

    // The type is declared by name and byte count only: no attributes, no script methods.
    META_DECLARE_CLASS()

private:
    // Returns the next output: the next state word tempered, or a regenerated block's first.
    UINT32 DrawWord()
    {
        if (--DrawsLeftCount < 0)
            return Reload();
        return Temper(StateWordArray[NextIndex++]);
    }
    // The published MT19937 tempering.
    static UINT32 Temper(UINT32 word)
    {
        word ^= word >> 11;
        word ^= (word << 7) & 0x9D2C5680u;
        word ^= (word << 15) & 0xEFC60000u;
        word ^= word >> 18;
        return word;
    }
    // Returns the seed taken from the processor's tick counter.
    static UINT32 GetTimeStampSeed();

    bool ItUsesTimeStampSeed;
    bool ItIsSeeded;
    INT32 DrawsLeftCount;
    INT32 NextIndex;
    UINT32 StateWordArray[STATE_WORD_COUNT];
};

// Draws of the global generator, which must exist (the module "MATH_RANDOMIZER" has started
// and not yet shut down); they do not create it.

// Seeds the global generator.
void SetRandomSeed(INT32 seed);
// Returns a real in [0, 1].
REAL32 GetRandomReal();
// Returns minimum + GetRandomReal · (maximum - minimum).
REAL32 GetRandomRealInRange(REAL32 minimum, REAL32 maximum);
// Returns an integer in [minimum, maximum - 1], or minimum when both are equal.
INT32 GetRandomInteger(INT32 minimum, INT32 maximum);
// Returns a normally distributed real.
REAL32 GetGaussianRandomReal(REAL32 mean, REAL32 deviation);
// Returns a tempered 32-bit output.
UINT32 GetRandomNatural();
// Returns the top bit of one output.
bool GetRandomBool();
