#pragma once

// A small pair-state graph for the data checkers' tests: the hold, the hip entry of player one
// with its throw, the partner's entry with its counter, the hold-down's duel, the training paths
// of the throw and the motions of the entry and the throw.
namespace data_graph_sample
{
inline constexpr char LIST_FILE[] = "holding_state.txt\nduel.txt\nthrow.txt\n";
inline constexpr char HOLDING_FILE[] = "state HOLDING state_type 0\n";
// A throw written for player one, as the game's files are.
inline constexpr char THROW_FILE[] = "-- the throw\n"
                                     "state HOLDING\n"
                                     "    become P_ONE_HIP_ENTRY if PlayerOneHip = true\n"
                                     "        motion_0 judokas_player_1_entry_main_motion\n"
                                     "        information_bit_field ItIsHipTechnique\n"
                                     "state P_ONE_HIP_ENTRY state_type 7\n"
                                     "    become P_ONE_O_GOSHI if PlayerOneHip = true\n"
                                     "        motion_0 judokas_player_1_throw_main_motion\n"
                                     "        information_bit_field ItIsThrowingTechnique|ItIsHipTechnique\n"
                                     "    become HOLDING if MotionTimePercentage >= 0.99\n"
                                     "        motion_0 judokas_holding_main_motion\n"
                                     "    has_counter yes\n"
                                     "state P_ONE_O_GOSHI state_type 8\n"
                                     "    become HOLDING if MotionTimePercentage >= 0.99\n"
                                     "        motion_0 judokas_holding_main_motion\n"
                                     "-- the counter to the partner's attempt\n"
                                     "state P_TWO_HIP_ENTRY state_type 7\n"
                                     "    become P_ONE_URA_NAGE if PlayerOneHip = true\n"
                                     "        motion_0 judokas_player_1_throw_main_motion\n"
                                     "        information_bit_field ItIsCounter\n"
                                     "    has_counter yes\n"
                                     "state P_ONE_URA_NAGE state_type 8\n"
                                     "    become HOLDING if MotionTimePercentage >= 0.99\n"
                                     "        motion_0 judokas_holding_main_motion\n";
// The hold-down's duel, left for a type-3 state whoever wins.
inline constexpr char DUEL_FILE[] =
    "state HOLDING\n"
    "    become P_ONE_ADAKA_JIME_PLAYING if PlayerOneArm = true and PlayerOneLeg = true\n"
    "        motion_0 judokas_holding_main_motion\n"
    "state P_ONE_ADAKA_JIME_PLAYING state_type 9\n"
    "    become P_ONE_ADAKA_JIME_WINNING if MiniGameWinnerIndex = 0\n"
    "        motion_0 judokas_holding_main_motion\n"
    "    become P_ONE_ADAKA_JIME_ESCAPED if MiniGameWinnerIndex = 1\n"
    "        motion_0 judokas_holding_main_motion\n"
    "state P_ONE_ADAKA_JIME_WINNING state_type 3\n"
    "    become HOLDING if MotionTimePercentage >= 0.99\n"
    "        motion_0 judokas_holding_main_motion\n"
    "state P_ONE_ADAKA_JIME_ESCAPED state_type 3\n"
    "    become HOLDING if MotionTimePercentage >= 0.99\n"
    "        motion_0 judokas_holding_main_motion\n";
inline constexpr char TRAINING_LINES[] = "perform O_GOSHI: HOLDING, P_ONE_HIP_ENTRY, P_ONE_O_GOSHI\n"
                                         "resist O_GOSHI: HOLDING, P_TWO_HIP_ENTRY, P_TWO_O_GOSHI\n";
// The entry lasts 1.2 s, beyond any zone of the sample configuration by more than 0.3 s.
inline constexpr char ENTRY_MOTION[] =
    "motion judokas_player_1_entry_main_motion pair\n    0 stand stand\n    15 bend "
    "bend\n    30 stand stand\n";
inline constexpr char THROW_MOTION[] =
    "motion judokas_player_1_throw_main_motion pair\n    0 stand stand\n    10 stand "
    "bend\n    20 stand stand\n";

} // namespace data_graph_sample
