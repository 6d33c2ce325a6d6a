#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_flat_condition.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
// The key of a real's word: read as signed integers, the keys of the reals, -0 and +0 apart, are in
// the order of the reals; the NaN keys lie below -inf's and above +inf's.
UINT32 GetRealKey(UINT32 word)
{
    return (word & 0x80000000u) != 0 ? word ^ 0x7FFFFFFFu : word;
}
} // namespace

GAME_COMBAT_PARAMETER_FLAT_CONDITION::GAME_COMBAT_PARAMETER_FLAT_CONDITION()
    : QuickKey(UINT64(NO_RANGE_KIND) << 32), QuickSpan(0), PropertyOffset(0), Condition(nullptr),
      FirstCode(GAME_COMBAT_VALUE_CODE_Unset), ExpectedKind(NO_RANGE_KIND), Mask(0), SignFlip(0), Low(1),
      Span(0)
{
}

GAME_COMBAT_PARAMETER_FLAT_CONDITION::GAME_COMBAT_PARAMETER_FLAT_CONDITION(
    const GAME_COMBAT_PARAMETER_CONDITION &condition)
    : QuickKey(UINT64(NO_RANGE_KIND) << 32), QuickSpan(0), PropertyOffset(0), Condition(&condition),
      FirstCode(condition.FirstComputation.FirstParameterValue.GetParameterIndex()),
      ExpectedKind(NO_RANGE_KIND), Mask(0), SignFlip(0), Low(1), Span(0)
{
    const GAME_COMBAT_PARAMETER_COMPUTATION &first = condition.FirstComputation;
    const GAME_COMBAT_PARAMETER_COMPUTATION &second = condition.SecondComputation;
    const INT32 operator_index = condition.ConditionOperatorIndex;
    if (first.ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None ||
        !first.FirstParameterValue.IsParameter())
        return;
    if (operator_index == GAME_COMBAT_OPERATOR_None)
    {
        // A boolean alone holds when its low byte is not 0; a parameter of any other kind is
        // tested the same way by the condition.
        ExpectedKind = PRIMITIVE_PROPERTY_TYPE_INDEX_Bool;
        Mask = 0xFF;
        Low = 1;
        Span = 254;
        ChooseQuickRange();
        return;
    }
    // Only the equalities read the precision.
    const bool it_reads_precision =
        operator_index == GAME_COMBAT_OPERATOR_Equal || operator_index == GAME_COMBAT_OPERATOR_NotEqual;
    if (second.ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None ||
        second.FirstParameterValue.IsParameter() || (it_reads_precision && condition.Precision.IsParameter()))
        return;
    ChooseRange(operator_index, second.FirstParameterValue.GetKind(),
                second.FirstParameterValue.GetConstantWord(),
                it_reads_precision ? condition.Precision.GetConstantWord() : 0);
    if (ExpectedKind != NO_RANGE_KIND)
        ChooseQuickRange();
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::SetEmptyRange()
{
    Mask = 0;
    SignFlip = 0;
    Low = 1;
    Span = 0;
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::SetIntegerRange(INT64 low, INT64 high)
{
    low = std::max<INT64>(low, std::numeric_limits<INT32>::min());
    high = std::min<INT64>(high, std::numeric_limits<INT32>::max());
    if (low > high)
    {
        SetEmptyRange();
        return;
    }
    Mask = 0xFFFFFFFFu;
    Low = UINT32(INT32(low));
    Span = UINT32(high - low);
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::SetRealRange(REAL32 low, REAL32 high)
{
    if (!(low <= high))
    {
        SetEmptyRange();
        return;
    }
    // A zero bound holds both zeros.
    const UINT32 low_key = GetRealKey(std::bit_cast<UINT32>(low == 0.0f ? -0.0f : low));
    const UINT32 high_key = GetRealKey(std::bit_cast<UINT32>(high == 0.0f ? 0.0f : high));
    Mask = 0xFFFFFFFFu;
    SignFlip = 0x7FFFFFFFu;
    Low = low_key;
    Span = high_key - low_key;
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::InvertRange()
{
    if (Mask == 0)
    {
        // No key becomes every key, and the other way round.
        Low = Low == 0 ? 1 : 0;
        Span = 0;
    }
    else if (Span == 0xFFFFFFFFu)
        SetEmptyRange();
    else
    {
        Low += Span + 1;
        Span = 0xFFFFFFFEu - Span;
    }
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::ChooseQuickRange()
{
    PropertyOffset = UINT32(FirstCode) * sizeof(PRIMITIVE_PROPERTY);
    if (Mask == 0)
    {
        // Every key is 0: all words or none.
        if (Low == 0)
            SetQuickRange(0, 0xFFFFFFFFu);
        return;
    }
    // The words that are their own keys: [0, last_plain_word].
    UINT32 last_plain_word = 0xFFFFFFFFu;
    if (Mask == 0xFFu)
        last_plain_word = 0xFF;
    else if (SignFlip != 0)
        last_plain_word = 0x7FFFFFFFu;
    // The range's part from 0, where it wraps or starts at 0, else the range itself.
    const UINT64 last = UINT64(Low) + Span;
    UINT64 first_word = Low;
    UINT64 last_word = last;
    if (last > 0xFFFFFFFFull)
    {
        first_word = 0;
        last_word = last - 0x100000000ull;
    }
    last_word = std::min<UINT64>(last_word, last_plain_word);
    if (first_word <= last_word)
        SetQuickRange(UINT32(first_word), UINT32(last_word));
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::SetQuickRange(UINT32 first_word, UINT32 last_word)
{
    QuickKey = (UINT64(ExpectedKind) << 32) | first_word;
    QuickSpan = last_word - first_word;
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::ChooseRange(INT32 operator_index, UINT16 kind, UINT32 right,
                                                       UINT32 precision)
{
    const bool it_is_equality = operator_index == GAME_COMBAT_OPERATOR_Equal;
    const bool it_is_inequality = operator_index == GAME_COMBAT_OPERATOR_NotEqual;
    switch (kind)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
    {
        constexpr REAL32 infinity = std::numeric_limits<REAL32>::infinity();
        const REAL32 constant = std::bit_cast<REAL32>(right);
        const REAL32 margin = std::bit_cast<REAL32>(precision);
        // Strict orders hold up to the next real on the open side; an empty range [+inf, -inf]
        // holds nothing, and a NaN bound nothing either.
        switch (operator_index)
        {
        case GAME_COMBAT_OPERATOR_Less:
            if (constant == -infinity)
                SetRealRange(infinity, -infinity);
            else
                SetRealRange(-infinity, std::nextafter(constant, -infinity));
            break;
        case GAME_COMBAT_OPERATOR_Greater:
            if (constant == infinity)
                SetRealRange(infinity, -infinity);
            else
                SetRealRange(std::nextafter(constant, infinity), infinity);
            break;
        case GAME_COMBAT_OPERATOR_LessOrEqual:
            SetRealRange(-infinity, constant);
            break;
        case GAME_COMBAT_OPERATOR_GreaterOrEqual:
            SetRealRange(constant, infinity);
            break;
        case GAME_COMBAT_OPERATOR_Equal:
            SetRealRange(constant - margin, constant + margin);
            break;
        case GAME_COMBAT_OPERATOR_NotEqual:
            // Exact at a precision of 0 (or -0), where "<>" holds for NaN, the keys around the
            // range. "Outside" with a margin tests each bound and holds for no NaN: no one range
            // of keys, the condition answers.
            if (margin != 0.0f)
                return;
            SetRealRange(constant, constant);
            InvertRange();
            break;
        default:
            SetRealRange(infinity, -infinity);
            break;
        }
        break;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
    {
        constexpr INT64 lowest = std::numeric_limits<INT32>::min();
        constexpr INT64 highest = std::numeric_limits<INT32>::max();
        const INT64 constant = INT32(right);
        switch (operator_index)
        {
        case GAME_COMBAT_OPERATOR_Less:
            SetIntegerRange(lowest, constant - 1);
            break;
        case GAME_COMBAT_OPERATOR_Greater:
            SetIntegerRange(constant + 1, highest);
            break;
        case GAME_COMBAT_OPERATOR_LessOrEqual:
            SetIntegerRange(lowest, constant);
            break;
        case GAME_COMBAT_OPERATOR_GreaterOrEqual:
            SetIntegerRange(constant, highest);
            break;
        case GAME_COMBAT_OPERATOR_Equal:
        case GAME_COMBAT_OPERATOR_NotEqual:
            SetIntegerRange(constant - INT32(precision), constant + INT32(precision));
            break;
        default:
            SetEmptyRange();
            break;
        }
        break;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        // Equalities only, the boolean by its low byte.
        if (it_is_equality || it_is_inequality)
        {
            Mask = kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Bool ? 0xFFu : 0xFFFFFFFFu;
            Low = right & Mask;
            Span = 0;
        }
        break;
    default:
        // No comparison of this kind: the condition answers.
        return;
    }
    if (it_is_inequality && kind != PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
        InvertRange();
    ExpectedKind = kind;
}
