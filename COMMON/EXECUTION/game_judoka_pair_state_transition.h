#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class GAME_JUDOKA_PAIR_STATE;

// A transition of the pair-state graph: the state it leads to, its information bits and the
// length class of its timing window. The graph's full transition (conditions, motion, timing
// and technique values) grows from this one; the technique table reads these fields.
class GAME_JUDOKA_PAIR_STATE_TRANSITION : public META_OBJECT
{
public:
    // Bit 12 of the information bits: the transition is a dodge.
    static constexpr INT32 IT_IS_DODGE_BIT = 12;

    // No target, no bits, zone length 0 (none).
    GAME_JUDOKA_PAIR_STATE_TRANSITION();
    // Drops the target link.
    ~GAME_JUDOKA_PAIR_STATE_TRANSITION() override;

    // Returns the state the transition leads to, null when it is gone or unset.
    GAME_JUDOKA_PAIR_STATE *GetTargetState() const;
    // Links the state the transition leads to.
    void SetTargetState(GAME_JUDOKA_PAIR_STATE *state);
    // Returns the information bits.
    INT32 GetInformationBitField() const { return InformationBitField; }
    // Sets the information bits.
    void SetInformationBitField(INT32 bit_field) { InformationBitField = bit_field; }
    // Tells whether the dodge bit is set.
    bool ItIsDodge() const { return (InformationBitField & (1 << IT_IS_DODGE_BIT)) != 0; }
    // Returns the length class of the timing window (a GAME_TRANSITION_ZONE_LENGTH).
    INT32 GetZoneLength() const { return ZoneLength; }
    // Sets the length class of the timing window.
    void SetZoneLength(INT32 zone_length) { ZoneLength = zone_length; }

    META_DECLARE_CLASS()

private:
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE> TargetState;
    INT32 InformationBitField;
    INT32 ZoneLength;
};
