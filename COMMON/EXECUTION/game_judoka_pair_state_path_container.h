#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"

// A fixed set of 73 path slots, each a path, a 32-bit key and an available flag, with the
// count of slots used and the special slot (the last added path ending in a dodge; -1 none).
// Paths are added by weight, found by key or first transition, and chosen by difficulty.
class GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER : public META_OBJECT
{
public:
    // The number of slots.
    static constexpr INT32 SLOT_COUNT = 73;

    // Every slot empty and unavailable, count 0, no special slot; caches the rolling-cue
    // thresholds of the rules configuration.
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER();
    // Drops the paths.
    ~GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER() override;

    // Count 0 and no special slot; the slots keep their paths and flags.
    void Clear();
    // Copies the path into the next slot with its weight and key and makes it available; a
    // path ending in a dodge makes it the special slot. A full container raises "a path
    // container holds at most 73 paths" and changes nothing; answers whether it was added.
    bool AddPath(const GAME_JUDOKA_PAIR_STATE_PATH &path, REAL32 weight, INT32 key);
    // Puts a copy of the path in the slot, with key 0, and makes it available; a slot outside
    // 0 to 72 reports the check and changes nothing.
    void SetPath(INT32 slot_index, const GAME_JUDOKA_PAIR_STATE_PATH &path);
    // Returns the path of the slot; the index is not checked.
    GAME_JUDOKA_PAIR_STATE_PATH &GetPath(INT32 slot_index) { return PathTable[slot_index]; }
    const GAME_JUDOKA_PAIR_STATE_PATH &GetPath(INT32 slot_index) const { return PathTable[slot_index]; }
    // Returns the key of the slot; the index is not checked.
    INT32 GetKey(INT32 slot_index) const { return KeyTable[slot_index]; }
    // Tells whether the slot is available; false outside 0 to 72.
    bool IsPathAvailable(INT32 slot_index) const;
    // Returns the number of slots used.
    INT32 GetPathCount() const { return PathCount; }
    // Returns the special slot, -1 when none.
    INT32 GetSpecialPathIndex() const { return SpecialPathIndex; }

    // Returns the first used slot of the key, made unavailable. Without one: reports the miss,
    // empties slot 0 and answers 0.
    INT32 GetPathIndexAtTransition(INT32 key);
    // The same by the first transition of the path; a miss also makes slot 0 unavailable.
    INT32 GetPathIndexAtFirstTransition(const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition);
    // Makes unavailable every available slot that starts like the slot's path.
    void MakeSimilarPathsUnavailable(INT32 slot_index);
    // Takes the special slot when it is available: made unavailable, answers true.
    bool TakeSpecialPath();
    // Chooses a path of the level's band (0: below easy, 1: easy to medium, 2: medium to hard):
    // the available slot, other than the special one, of the largest weight plus the leading
    // fighter's technique bonus; in mode 1 an available special slot wins at once. A level
    // without a path moves on (0 to 1 to 2, 1 to 2 to 0, 2 to 1 to 0); after three misses the
    // answer is false and the level is the last one tried. The slot is answered through index.
    bool ChoosePath(INT32 mode, INT32 &level, INT32 &slot_index);

    // The rolling-cue thresholds, cached at construction.
    static REAL32 EasyPerformResistThreshold;
    static REAL32 MediumPerformResistThreshold;
    static REAL32 HardPerformResistThreshold;

    META_DECLARE_CLASS()

private:
    // Returns the best available slot of the band, -1 when none.
    INT32 FindBestPathInBand(REAL32 low, REAL32 high) const;
    // Returns the weight of the slot plus the technique bonus of its last transition.
    REAL32 GetRankingWeight(INT32 slot_index) const;

    GAME_JUDOKA_PAIR_STATE_PATH PathTable[SLOT_COUNT];
    INT32 KeyTable[SLOT_COUNT];
    bool AvailableTable[SLOT_COUNT];
    INT32 PathCount;
    INT32 SpecialPathIndex;
};
