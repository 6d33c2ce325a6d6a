#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The fixed names and texts that the game's classes look up, interned at start-up: key
// prefixes and event texts of the rolling mini-game, the names of its HUD controls, the ground
// positions, the pair's main motions, the referee's gestures and moves, the slow-motion speed
// labels and the tactical advice names.

// Key prefixes of the rolling mini-game's rules.
extern const PRIMITIVE_NAME ROLLING_MINI_GAME_TIMING_KEY_NAME;   // "ROLLING_MINIGAMES_Timing"
extern const PRIMITIVE_NAME ROLLING_MINI_GAME_POINT_KEY_NAME;    // "ROLLING_MINIGAMES_Point"
extern const PRIMITIVE_NAME ROLLING_MINI_GAME_AI_LEVEL_KEY_NAME; // "ROLLING_MINIGAMES_AI_Lvl"

// The rolling mini-game's event texts: miss, bad, average, good.
constexpr INT32 MINI_GAME_EVENT_COUNT = 4;
extern const PRIMITIVE_NAME MINI_GAME_EVENT_NAME_TABLE[MINI_GAME_EVENT_COUNT];
// The ground positions of the fighters, player one's then player two's.
extern const PRIMITIVE_NAME JUDOKA_GROUND_NAME_TABLE[2];

// The pair's main motions in the match states.
extern const PRIMITIVE_NAME JUDOKAS_HOLDING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_WAITING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_SALUTING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_SALUTING_PENALTY_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_1_SALUTING_PENALTY_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_2_SALUTING_PENALTY_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_WINNING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_1_WINNING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_2_WINNING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_LOSING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_1_LOSING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_2_LOSING_MAIN_MOTION_NAME;
// Main motions defined beside them, which the game does not look up.
extern const PRIMITIVE_NAME JUDOKA_1_SALUTING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_2_SALUTING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_1_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKA_2_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME JUDOKAS_ENGAGING_MAIN_MOTION_NAME;
extern const PRIMITIVE_NAME REFEREE_RAISING_HAND_MAIN_MOTION_NAME;

// The referee's eight score gestures: ippon, waza-ari, yuko and koka, each left then right.
constexpr INT32 REFEREE_SCORE_GESTURE_COUNT = 8;
extern const PRIMITIVE_NAME REFEREE_SCORE_GESTURE_NAME_TABLE[REFEREE_SCORE_GESTURE_COUNT];
// The referee's further gestures (victory, bow, matte, non-combativity, standing), with their
// repetitions.
constexpr INT32 REFEREE_RESULT_GESTURE_COUNT = 14;
extern const PRIMITIVE_NAME REFEREE_RESULT_GESTURE_NAME_TABLE[REFEREE_RESULT_GESTURE_COUNT];
// The referee's moves: standing, walking backward and forward, strafing left and right.
constexpr INT32 REFEREE_MOVE_COUNT = 5;
extern const PRIMITIVE_NAME REFEREE_MOVE_NAME_TABLE[REFEREE_MOVE_COUNT];

// The labels of the slow-motion speed option, index 0 to 4.
constexpr INT32 SLOW_MOTION_SPEED_COUNT = 5;
extern const PRIMITIVE_NAME SLOW_MOTION_SPEED_NAME_TABLE[SLOW_MOTION_SPEED_COUNT];

// The tactical advice names, in the order of the tactical events 0 to 22; event 22 is the
// default message.
constexpr INT32 TACTICAL_ADVICE_COUNT = 23;
extern const PRIMITIVE_TEXT TACTICAL_ADVICE_NAME_TABLE[TACTICAL_ADVICE_COUNT];
