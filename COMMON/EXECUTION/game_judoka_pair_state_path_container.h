#pragma once

#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"

// A fixed set of 73 path slots, each a path, a 32-bit key and an available flag, with the
// count of slots used and the special slot (-1 none). The technique table keeps one path per
// training technique in it; adding by weight, the look-ups by key and the choice by
// difficulty grow from this one.
class GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER : public META_OBJECT
{
public:
    // The number of slots.
    static constexpr INT32 SLOT_COUNT = 73;

    // Every slot empty and unavailable, count 0, no special slot.
    GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER();
    // Drops the paths.
    ~GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER() override;

    // Count 0 and no special slot; the slots keep their paths and flags.
    void Clear();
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

    META_DECLARE_CLASS()

private:
    GAME_JUDOKA_PAIR_STATE_PATH PathTable[SLOT_COUNT];
    INT32 KeyTable[SLOT_COUNT];
    bool AvailableTable[SLOT_COUNT];
    INT32 PathCount;
    INT32 SpecialPathIndex;
};
