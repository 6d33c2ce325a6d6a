/*
 * Translates combat parameters and operators between text, index and kind by means of two constant
 * tables. A row's position is its enum value, so lookups by index read one row, while lookups by
 * text scan from the top and return the first exact match. Literal codes lie beyond the parameter
 * table and get their kind from a switch. Failures are reported by the result ("", -1, false or
 * GAME_COMBAT_NO_KIND), not by raising an error, and nothing here changes at run time.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter.h"

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"

#include <cstring>

namespace
{
// One row of the parameter table; its index is not stored but follows from its position.
struct PARAMETER_DESCRIPTION
{
    const char *Name;
    UINT16 Kind;
};

constexpr UINT16 BOOL_KIND = PRIMITIVE_PROPERTY_TYPE_INDEX_Bool;
constexpr UINT16 INT_KIND = PRIMITIVE_PROPERTY_TYPE_INDEX_Int;
constexpr UINT16 REAL_KIND = PRIMITIVE_PROPERTY_TYPE_INDEX_Real;
constexpr UINT16 TEXT_KIND = PRIMITIVE_PROPERTY_TYPE_INDEX_Text;

// Rows must stay in the order of GAME_COMBAT_PARAMETER, with player one at 5 to 21 and player two
// at 22 to 38 in the same sequence, or the stride of 17 breaks. A surplus row does not compile,
// but a missing one does: it leaves a null Name at the end, which the strcmp in
// GetCombatParameterIndex must not receive.
const PARAMETER_DESCRIPTION ParameterTable[GAME_COMBAT_PARAMETER_Count] = {
    {"MotionTime", REAL_KIND},
    {"MotionDuration", REAL_KIND},
    {"MotionTimePercentage", REAL_KIND},
    {"TimeInState", REAL_KIND},
    {"ArtificialIntelligenceOutputResult", BOOL_KIND},
    {"PlayerOneAttemptedTechnique", BOOL_KIND},
    {"PlayerOneCompletedTechnique", BOOL_KIND},
    {"PlayerOneLegStickXAxis", REAL_KIND},
    {"PlayerOneLegStickYAxis", REAL_KIND},
    {"PlayerOneLeg", BOOL_KIND},
    {"PlayerOneHip", BOOL_KIND},
    {"PlayerOneArm", BOOL_KIND},
    {"PlayerOneRotatingClockwise", BOOL_KIND},
    {"PlayerOneRotatingCounterClockwise", BOOL_KIND},
    {"PlayerOneIsPushing", BOOL_KIND},
    {"PlayerOneIsPulling", BOOL_KIND},
    {"PlayerOneUp", BOOL_KIND},
    {"PlayerOneDown", BOOL_KIND},
    {"PlayerOneLeft", BOOL_KIND},
    {"PlayerOneRight", BOOL_KIND},
    {"PlayerOneTriggerState", TEXT_KIND},
    {"PlayerOneInputAllowed", BOOL_KIND},
    {"PlayerTwoAttemptedTechnique", BOOL_KIND},
    {"PlayerTwoCompletedTechnique", BOOL_KIND},
    {"PlayerTwoLegStickXAxis", REAL_KIND},
    {"PlayerTwoLegStickYAxis", REAL_KIND},
    {"PlayerTwoLeg", BOOL_KIND},
    {"PlayerTwoHip", BOOL_KIND},
    {"PlayerTwoArm", BOOL_KIND},
    {"PlayerTwoRotatingClockwise", BOOL_KIND},
    {"PlayerTwoRotatingCounterClockwise", BOOL_KIND},
    {"PlayerTwoIsPushing", BOOL_KIND},
    {"PlayerTwoIsPulling", BOOL_KIND},
    {"PlayerTwoUp", BOOL_KIND},
    {"PlayerTwoDown", BOOL_KIND},
    {"PlayerTwoLeft", BOOL_KIND},
    {"PlayerTwoRight", BOOL_KIND},
    {"PlayerTwoTriggerState", TEXT_KIND},
    {"PlayerTwoInputAllowed", BOOL_KIND},
    {"PlayerTriggerState", TEXT_KIND},
    {"MiniGameWinnerIndex", INT_KIND},
};

// Comparison and arithmetic operators share one numbering, so a condition's and a computation's
// operator index both refer to this table.
const char *const OperatorTextTable[GAME_COMBAT_OPERATOR_Count] = {
    "=", "<>", "<", ">", "<=", ">=", "+", "-", "*", "/"};
} // namespace

const char *GetCombatParameterName(INT32 index)
{
    // The -1 of a failed lookup may be passed straight in and gives "".
    if (index < 0 || index >= GAME_COMBAT_PARAMETER_Count)
        return "";
    return ParameterTable[index].Name;
}

INT32 GetCombatParameterIndex(const char *text)
{
    for (INT32 index = 0; index < GAME_COMBAT_PARAMETER_Count; ++index)
    {
        // Compares whole strings, case included; the text must not be null.
        if (std::strcmp(ParameterTable[index].Name, text) == 0)
            return index;
    }
    return -1;
}

UINT16 GetCombatParameterKind(INT32 code)
{
    // Parameter codes are answered from the table. What reaches the switch is a literal code or a
    // code without kind, such as the unset -1 or the gap at 41.
    if (code >= 0 && code < GAME_COMBAT_PARAMETER_Count)
        return ParameterTable[code].Kind;
    switch (code)
    {
    case GAME_COMBAT_VALUE_CODE_RealLiteral:
        return REAL_KIND;
    case GAME_COMBAT_VALUE_CODE_IntegerLiteral:
        return INT_KIND;
    case GAME_COMBAT_VALUE_CODE_BooleanLiteral:
        return BOOL_KIND;
    case GAME_COMBAT_VALUE_CODE_TextLiteral:
        return TEXT_KIND;
    default:
        return GAME_COMBAT_NO_KIND;
    }
}

const char *GetCombatOperatorText(INT32 index)
{
    if (index < 0 || index >= GAME_COMBAT_OPERATOR_Count)
        return "";
    return OperatorTextTable[index];
}

INT32 GetCombatOperatorIndex(const char *text)
{
    for (INT32 index = 0; index < GAME_COMBAT_OPERATOR_Count; ++index)
    {
        // Whole texts are compared, so "<" at index 2 is not mistaken for "<=" at index 4.
        if (std::strcmp(OperatorTextTable[index], text) == 0)
            return index;
    }
    return -1;
}

bool IsPlayerInputParameter(INT32 player, INT32 index)
{
    // Without this guard, player 2 would get the range 43 to 53, which overlaps the literal codes.
    if (player != 0 && player != 1)
        return false;
    // For player 1 this gives 9 + 17 = 26 to 19 + 17 = 36. The test relies on the parameters from
    // Leg to Right being consecutive; the stick axes before them and the trigger state after them
    // are outside.
    const INT32 first = GAME_COMBAT_PARAMETER_PlayerOneLeg + player * GAME_COMBAT_PARAMETER_PlayerStride;
    const INT32 last = GAME_COMBAT_PARAMETER_PlayerOneRight + player * GAME_COMBAT_PARAMETER_PlayerStride;
    return index >= first && index <= last;
}
