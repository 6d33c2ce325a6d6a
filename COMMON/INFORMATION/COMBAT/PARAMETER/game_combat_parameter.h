#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The 41 combat parameters by their index in the parameter table; each player owns 17
// consecutive parameters, player two's index being player one's plus 17.
enum GAME_COMBAT_PARAMETER : INT32
{
    GAME_COMBAT_PARAMETER_MotionTime = 0,
    GAME_COMBAT_PARAMETER_MotionDuration = 1,
    GAME_COMBAT_PARAMETER_MotionTimePercentage = 2,
    GAME_COMBAT_PARAMETER_TimeInState = 3,
    GAME_COMBAT_PARAMETER_ArtificialIntelligenceOutputResult = 4,
    GAME_COMBAT_PARAMETER_PlayerOneAttemptedTechnique = 5,
    GAME_COMBAT_PARAMETER_PlayerOneCompletedTechnique = 6,
    GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis = 7,
    GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis = 8,
    GAME_COMBAT_PARAMETER_PlayerOneLeg = 9,
    GAME_COMBAT_PARAMETER_PlayerOneHip = 10,
    GAME_COMBAT_PARAMETER_PlayerOneArm = 11,
    GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise = 12,
    GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise = 13,
    GAME_COMBAT_PARAMETER_PlayerOneIsPushing = 14,
    GAME_COMBAT_PARAMETER_PlayerOneIsPulling = 15,
    GAME_COMBAT_PARAMETER_PlayerOneUp = 16,
    GAME_COMBAT_PARAMETER_PlayerOneDown = 17,
    GAME_COMBAT_PARAMETER_PlayerOneLeft = 18,
    GAME_COMBAT_PARAMETER_PlayerOneRight = 19,
    GAME_COMBAT_PARAMETER_PlayerOneTriggerState = 20,
    GAME_COMBAT_PARAMETER_PlayerOneInputAllowed = 21,
    GAME_COMBAT_PARAMETER_PlayerTwoAttemptedTechnique = 22,
    GAME_COMBAT_PARAMETER_PlayerTwoCompletedTechnique = 23,
    GAME_COMBAT_PARAMETER_PlayerTwoLegStickXAxis = 24,
    GAME_COMBAT_PARAMETER_PlayerTwoLegStickYAxis = 25,
    GAME_COMBAT_PARAMETER_PlayerTwoLeg = 26,
    GAME_COMBAT_PARAMETER_PlayerTwoHip = 27,
    GAME_COMBAT_PARAMETER_PlayerTwoArm = 28,
    GAME_COMBAT_PARAMETER_PlayerTwoRotatingClockwise = 29,
    GAME_COMBAT_PARAMETER_PlayerTwoRotatingCounterClockwise = 30,
    GAME_COMBAT_PARAMETER_PlayerTwoIsPushing = 31,
    GAME_COMBAT_PARAMETER_PlayerTwoIsPulling = 32,
    GAME_COMBAT_PARAMETER_PlayerTwoUp = 33,
    GAME_COMBAT_PARAMETER_PlayerTwoDown = 34,
    GAME_COMBAT_PARAMETER_PlayerTwoLeft = 35,
    GAME_COMBAT_PARAMETER_PlayerTwoRight = 36,
    GAME_COMBAT_PARAMETER_PlayerTwoTriggerState = 37,
    GAME_COMBAT_PARAMETER_PlayerTwoInputAllowed = 38,
    GAME_COMBAT_PARAMETER_PlayerTriggerState = 39,
    GAME_COMBAT_PARAMETER_MiniGameWinnerIndex = 40,
    GAME_COMBAT_PARAMETER_Count = 41,
    // The distance from a player-one parameter to the same parameter of player two.
    GAME_COMBAT_PARAMETER_PlayerStride = 17
};

// The operators of the expressions by their index in the operator table; -1 is no operator.
enum GAME_COMBAT_OPERATOR : INT32
{
    GAME_COMBAT_OPERATOR_None = -1,
    GAME_COMBAT_OPERATOR_Equal = 0,
    GAME_COMBAT_OPERATOR_NotEqual = 1,
    GAME_COMBAT_OPERATOR_Less = 2,
    GAME_COMBAT_OPERATOR_Greater = 3,
    GAME_COMBAT_OPERATOR_LessOrEqual = 4,
    GAME_COMBAT_OPERATOR_GreaterOrEqual = 5,
    GAME_COMBAT_OPERATOR_Add = 6,
    GAME_COMBAT_OPERATOR_Subtract = 7,
    GAME_COMBAT_OPERATOR_Multiply = 8,
    GAME_COMBAT_OPERATOR_Divide = 9,
    GAME_COMBAT_OPERATOR_Count = 10
};

// The value codes of the literals, after the parameter indices; -1 is an unset value.
enum GAME_COMBAT_VALUE_CODE : INT32
{
    GAME_COMBAT_VALUE_CODE_Unset = -1,
    GAME_COMBAT_VALUE_CODE_RealLiteral = 42,
    GAME_COMBAT_VALUE_CODE_IntegerLiteral = 43,
    GAME_COMBAT_VALUE_CODE_BooleanLiteral = 44,
    GAME_COMBAT_VALUE_CODE_TextLiteral = 45
};

// The kind a value has when it has none: no operation matches it.
constexpr UINT16 GAME_COMBAT_NO_KIND = 0xFFFF;

// Returns the name of parameter 0 to 40, "" for any other index.
const char *GetCombatParameterName(INT32 index);
// Returns the index of the first parameter whose name is the text (exact, case-sensitive), or -1.
INT32 GetCombatParameterIndex(const char *text);
// Returns the kind of a value code: a parameter's kind for 0 to 40, REAL, INT, BOOL and TEXT for
// 42 to 45, GAME_COMBAT_NO_KIND for any other code.
UINT16 GetCombatParameterKind(INT32 code);
// Returns the text of operator 0 to 9, "" for any other index.
const char *GetCombatOperatorText(INT32 index);
// Returns the index of the first operator whose text is the text, or -1.
INT32 GetCombatOperatorIndex(const char *text);
// Tells whether the index is one of the player's input parameters: 9 to 19 for player 0, 26 to
// 36 for player 1; false for any other player.
bool IsPlayerInputParameter(INT32 player, INT32 index);
