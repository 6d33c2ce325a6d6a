#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"

// A condition with its codes taken once, as a condition array evaluates it step after step. A
// parameter compared with a constant, or tested alone, is read from the table directly and tested
// against one range worked out once: its masked word, turned into a key, within [Low, Low + Span]
// modulo 2^32. The key of an integer, a boolean or a text is its word; the key of a real, read as a
// signed integer, orders as the reals do, -0 just below +0 and NaN outside every range of reals, so
// an inequality takes the keys around the other side. A parameter of another kind than the
// constant's, which a writer may have given it, and any other condition are evaluated by the
// condition itself. The answer is always the condition's.
//
// Before that, a quick test tries the property's kind and word as they are, read as one key of the
// kind above the word, against one range of keys of the same kind in which the condition surely
// holds: the part of the range whose words are their own keys (a boolean's low bytes, the reals of
// sign bit 0, every integer and text), the part holding 0 where the range wraps.
class GAME_COMBAT_PARAMETER_FLAT_CONDITION
{
public:
    // The form that ends a list: it never holds quickly and has no condition.
    GAME_COMBAT_PARAMETER_FLAT_CONDITION();
    // Takes the condition's codes; the condition must outlive this form and keep its codes.
    explicit GAME_COMBAT_PARAMETER_FLAT_CONDITION(const GAME_COMBAT_PARAMETER_CONDITION &condition);

    // Tells whether the condition holds on the table now, first by the quick test on the
    // property's key, then in full from the same key; not for the end of a list.
    bool Holds(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        // The quick range ends below the next kind's keys: one compare tests the kind and the word.
        const UINT64 key = GetKey(table);
        return key - QuickKey <= QuickSpan || HoldsInFull(key, table);
    }
    // Tells whether the condition holds on the table now; not for the end of a list.
    bool Evaluate(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        return HoldsInFull(GetKey(table), table);
    }
    // Tells whether this form ends a list.
    bool IsEnd() const { return Condition == nullptr; }
    // Returns the code of the condition's first value, which tells whose input it reads.
    INT32 GetFirstCode() const { return FirstCode; }

private:
    // Works out the range of a parameter compared by the operator with a constant of the kind;
    // leaves the condition to itself when none fits.
    void ChooseRange(INT32 operator_index, UINT16 kind, UINT32 right, UINT32 precision);
    // The range of no key: every key is 0, below Low.
    void SetEmptyRange();
    // The integer range [low, high] of the 32-bit words, empty when low > high.
    void SetIntegerRange(INT64 low, INT64 high);
    // The keys of the reals [low, high], empty when low > high or a bound is NaN.
    void SetRealRange(REAL32 low, REAL32 high);
    // Turns the key range into the keys outside it.
    void InvertRange();
    // Takes the place of the property read and works out the quick range from the range.
    void ChooseQuickRange();
    // The quick range: the expected kind's keys of the words [first_word, last_word].
    void SetQuickRange(UINT32 first_word, UINT32 last_word);
    // Returns the key of the property read: its kind above its word.
    UINT64 GetKey(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        const PRIMITIVE_PROPERTY &property = GetProperty(table);
        return (UINT64(property.GetTypeIndex()) << 32) | property.GetValueWord();
    }
    // Tells whether the condition holds on the table whose property read has the key: by the range
    // for the kind it is made for, else by the condition.
    bool HoldsInFull(UINT64 key, const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        if (key >> 32 != ExpectedKind)
            return Condition->Evaluate(table);
        const UINT32 word = UINT32(key);
        const UINT32 range_key = (word & Mask) ^ (UINT32(INT32(word) >> 31) & SignFlip);
        return range_key - Low <= Span;
    }
    // Returns the property read, found by its byte offset, which needs no scaling at each read.
    const PRIMITIVE_PROPERTY &GetProperty(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        return *reinterpret_cast<const PRIMITIVE_PROPERTY *>(
            reinterpret_cast<const UINT8 *>(&table.GetProperty(0)) + PropertyOffset);
    }

    // A kind no property has: the condition evaluates itself.
    static constexpr UINT32 NO_RANGE_KIND = 0x10000;

    // The quick test's fields first: the first key of the quick range (its kind, NO_RANGE_KIND for
    // none, above its first word) and the count of keys after it, below 2^32; then the byte offset
    // of the property read among the table's (the first value's, 0 without a range: read, never
    // used).
    UINT64 QuickKey;
    UINT64 QuickSpan;
    UINT32 PropertyOffset;
    // Null for the end of a list.
    const GAME_COMBAT_PARAMETER_CONDITION *Condition;
    INT32 FirstCode;
    // The kind the range is made for, NO_RANGE_KIND for none.
    UINT32 ExpectedKind;
    UINT32 Mask;
    // The bits of a real's word flipped when its sign is set.
    UINT32 SignFlip;
    UINT32 Low;
    UINT32 Span;
};
