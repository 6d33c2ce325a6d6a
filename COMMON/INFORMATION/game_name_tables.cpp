/*
 * Defines the constant names and texts through which the game's classes refer to motions, labels,
 * rule keys and advice. Single names are used through their constant, tables by position, so in a
 * table the order carries the meaning. The objects are built during static initialisation, and the
 * static initialisers of other source files cannot count on finding them ready.
 */
#include "COMMON/INFORMATION/game_name_tables.h"

// A const object at namespace scope is local to its source file by default; the extern
// declarations in the header are what make these visible elsewhere, so each definition needs its
// declaration there.
const PRIMITIVE_NAME ROLLING_MINI_GAME_TIMING_KEY_NAME("ROLLING_MINIGAMES_Timing");
const PRIMITIVE_NAME ROLLING_MINI_GAME_POINT_KEY_NAME("ROLLING_MINIGAMES_Point");
const PRIMITIVE_NAME ROLLING_MINI_GAME_AI_LEVEL_KEY_NAME("ROLLING_MINIGAMES_AI_Lvl");

// The results run from worst to best, 0 for a miss to 3 for good. The array size comes from the
// header: an extra entry fails to compile, but a missing one leaves an empty name at the end.
const PRIMITIVE_NAME MINI_GAME_EVENT_NAME_TABLE[MINI_GAME_EVENT_COUNT] = {
    PRIMITIVE_NAME("Minigame_event_miss"), PRIMITIVE_NAME("Minigame_event_bad"),
    PRIMITIVE_NAME("Minigame_event_average"), PRIMITIVE_NAME("Minigame_event_good")};
// The index counts from 0 and the text from 1: index 0 holds "player_1_ground".
const PRIMITIVE_NAME JUDOKA_GROUND_NAME_TABLE[2] = {PRIMITIVE_NAME("player_1_ground"),
                                                    PRIMITIVE_NAME("player_2_ground")};

// The plural names concern the pair, while those with 1 or 2 concern one fighter. The compiler
// cannot check the quoted text, so a changed spelling shows only when the motion is looked up.
const PRIMITIVE_NAME JUDOKAS_HOLDING_MAIN_MOTION_NAME("judokas_holding_main_motion");
const PRIMITIVE_NAME JUDOKAS_WAITING_MAIN_MOTION_NAME("judokas_waiting_main_motion");
const PRIMITIVE_NAME JUDOKAS_SALUTING_MAIN_MOTION_NAME("judokas_saluting_main_motion");
const PRIMITIVE_NAME
    JUDOKAS_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME("judokas_waiting_for_engaging_main_motion");
const PRIMITIVE_NAME JUDOKAS_SALUTING_PENALTY_MAIN_MOTION_NAME("judokas_saluting_penalty_main_motion");
const PRIMITIVE_NAME JUDOKA_1_SALUTING_PENALTY_MAIN_MOTION_NAME("judoka_1_saluting_penalty_main_motion");
const PRIMITIVE_NAME JUDOKA_2_SALUTING_PENALTY_MAIN_MOTION_NAME("judoka_2_saluting_penalty_main_motion");
const PRIMITIVE_NAME JUDOKAS_WINNING_MAIN_MOTION_NAME("judokas_winning_main_motion");
const PRIMITIVE_NAME JUDOKA_1_WINNING_MAIN_MOTION_NAME("judoka_1_winning_main_motion");
const PRIMITIVE_NAME JUDOKA_2_WINNING_MAIN_MOTION_NAME("judoka_2_winning_main_motion");
const PRIMITIVE_NAME JUDOKAS_LOSING_MAIN_MOTION_NAME("judokas_losing_main_motion");
const PRIMITIVE_NAME JUDOKA_1_LOSING_MAIN_MOTION_NAME("judoka_1_losing_main_motion");
const PRIMITIVE_NAME JUDOKA_2_LOSING_MAIN_MOTION_NAME("judoka_2_losing_main_motion");
const PRIMITIVE_NAME JUDOKA_1_SALUTING_MAIN_MOTION_NAME("judoka_1_saluting_main_motion");
const PRIMITIVE_NAME JUDOKA_2_SALUTING_MAIN_MOTION_NAME("judoka_2_saluting_main_motion");
const PRIMITIVE_NAME
    JUDOKA_1_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME("judoka_1_waiting_for_engaging_main_motion");
const PRIMITIVE_NAME
    JUDOKA_2_WAITING_FOR_ENGAGING_MAIN_MOTION_NAME("judoka_2_waiting_for_engaging_main_motion");
const PRIMITIVE_NAME JUDOKAS_ENGAGING_MAIN_MOTION_NAME("judokas_engaging_main_motion");
const PRIMITIVE_NAME REFEREE_RAISING_HAND_MAIN_MOTION_NAME("referee_raising_hand_main_motion");

// The position is twice the rank of the score plus the side, with ippon 0, waza-ari 1, yuko 2,
// koka 3, left 0 and right 1. Yuko to the right is 2 x 2 + 1 = 5.
const PRIMITIVE_NAME REFEREE_SCORE_GESTURE_NAME_TABLE[REFEREE_SCORE_GESTURE_COUNT] = {
    PRIMITIVE_NAME("referee_saying_ippon_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_ippon_right_main_motion"),
    PRIMITIVE_NAME("referee_saying_waza_ari_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_waza_ari_right_main_motion"),
    PRIMITIVE_NAME("referee_saying_yuko_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_yuko_right_main_motion"),
    PRIMITIVE_NAME("referee_saying_koka_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_koka_right_main_motion")};
// The repeated entries hold their positions: removing the second victory to the left would move
// the bow from 3 to 2 and shift all that follows. The koka gesture at 11 and 12 is also entry 6 of
// the score table.
const PRIMITIVE_NAME REFEREE_RESULT_GESTURE_NAME_TABLE[REFEREE_RESULT_GESTURE_COUNT] = {
    PRIMITIVE_NAME("referee_saying_victory_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_victory_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_victory_right_main_motion"),
    PRIMITIVE_NAME("referee_saying_bow_main_motion"),
    PRIMITIVE_NAME("referee_saying_matte_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_matte_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_matte_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_matte_right_main_motion"),
    PRIMITIVE_NAME("referee_saying_non_combativity_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_non_combativity_right_main_motion"),
    PRIMITIVE_NAME("referee_standing_main_motion"),
    PRIMITIVE_NAME("referee_saying_koka_left_main_motion"),
    PRIMITIVE_NAME("referee_saying_koka_left_main_motion"),
    PRIMITIVE_NAME("referee_standing_main_motion")};
// Backward, at 1, comes before forward, at 2. The standing motion also appears at 10 and 13 of the
// result table, so a new spelling has to be made in all three places.
const PRIMITIVE_NAME REFEREE_MOVE_NAME_TABLE[REFEREE_MOVE_COUNT] = {
    PRIMITIVE_NAME("referee_standing_main_motion"), PRIMITIVE_NAME("referee_walking_backward_main_motion"),
    PRIMITIVE_NAME("referee_walking_forward_main_motion"),
    PRIMITIVE_NAME("referee_strafing_left_main_motion"),
    PRIMITIVE_NAME("referee_strafing_right_main_motion")};

// These are labels only, and the table holds no speed values; reordering it changes which label an
// option index shows.
const PRIMITIVE_NAME SLOW_MOTION_SPEED_NAME_TABLE[SLOW_MOTION_SPEED_COUNT] = {
    PRIMITIVE_NAME("SLOW_MOTION_VERY_SLOW"), PRIMITIVE_NAME("SLOW_MOTION_SLOW"),
    PRIMITIVE_NAME("SLOW_MOTION_MEDIUM"), PRIMITIVE_NAME("SLOW_MOTION_NORMAL"),
    PRIMITIVE_NAME("SLOW_MOTION_EXTREME")};

// Indexed by tactical event: entry 2, "GetsThirdShido", belongs to the event that
// GAME_JUDOKA_SCORE raises on a third penalty. Entries 4 to 7 go down from ippon to koka. An entry
// inserted or removed shifts the later ones, including the default message at 22, so the event
// numbers have to change with it.
const PRIMITIVE_TEXT TACTICAL_ADVICE_NAME_TABLE[TACTICAL_ADVICE_COUNT] = {
    PRIMITIVE_TEXT("GetsNonCombativityPenalty"),
    PRIMITIVE_TEXT("GetsNotBowPenalty"),
    PRIMITIVE_TEXT("GetsThirdShido"),
    PRIMITIVE_TEXT("GetsShidoForBeingOutOfArea"),
    PRIMITIVE_TEXT("GetsIppon"),
    PRIMITIVE_TEXT("GetsWazaAri"),
    PRIMITIVE_TEXT("GetsYuko"),
    PRIMITIVE_TEXT("GetsKoka"),
    PRIMITIVE_TEXT("NoButtonPressed"),
    PRIMITIVE_TEXT("ButtonsPressedTooOften"),
    PRIMITIVE_TEXT("ButtonPressedTooSoon"),
    PRIMITIVE_TEXT("ButtonPressedPerfectly"),
    PRIMITIVE_TEXT("DoesNotFindCorrectTimings"),
    PRIMITIVE_TEXT("DoesNotPressCorrectButtons"),
    PRIMITIVE_TEXT("DoesNotCounterOrDodge"),
    PRIMITIVE_TEXT("DoesNotCounter"),
    PRIMITIVE_TEXT("LosesLock"),
    PRIMITIVE_TEXT("CounterOrDodgeButFails"),
    PRIMITIVE_TEXT("OpponentGetsIpponDueToStamina"),
    PRIMITIVE_TEXT("CountersWithLowOrMediumTechnique"),
    PRIMITIVE_TEXT("OpponentPerformedFavouriteTechnique"),
    PRIMITIVE_TEXT("TriedToPerformShortTechniqueButFailed"),
    PRIMITIVE_TEXT("TacticalDefaultMessage")};
