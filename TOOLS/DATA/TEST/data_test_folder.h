#pragma once

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_picture.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

// A fresh folder named after the running test, removed with its content when the object goes,
// holding a data folder "DATA" and room for run folders.
class DATA_TEST_FOLDER : public TEST_FOLDER
{
public:
    DATA_TEST_FOLDER() : TEST_FOLDER(GetTestName()) {}

    // Writes the file below the data folder, unless it holds the content already: a case that
    // writes the data again with one part changed rewrites that part's files only.
    void WriteData(const std::string &relative_path, const std::string &content) const
    {
        const std::string path = "DATA/" + relative_path;
        if (!std::filesystem::is_regular_file(GetPosixPath(path)) || ReadFile(path) != content)
            WriteFile(path, content);
    }
    // Writes packs.txt: every installed archive declared (diza.pak compressed) on lines 1 to
    // 8, then the lines, then, when asked, the eight dictionaries and the configuration files
    // of WriteConfiguration into diza.pak, the generated technique, motion and training files,
    // the models in three archives below HEAD_PAK with the flattened archives of the bodies, the
    // referee and the installed heads, and their pools in diza.pak, and the arenas' regions in an
    // archive per kind below DOJO_PAK with its flattened archive, their flights and light files in
    // diza.pak.
    void WritePacks(const std::string &lines, bool it_packs_game_files = true) const
    {
        std::string game_files;
        for (const char *name : {"french", "english", "dutch", "german", "italian", "spanish",
                                 "gameplay_buttons", "platform_buttons"})
            game_files += std::string("generated\\") + name + "_dictionary.txt diza.pak TEXT\\\n";
        for (const char *name : CONFIGURATION_FILE_NAMES)
            game_files += std::string("CONFIG/") + name + " diza.pak CONFIGURATION\\\n";
        game_files += "generated\\*_stats.txt tech.pak DIZA\\DATA\\COMMON\\TECHNIQUES\\\n"
                      "generated\\technique_difficulty_configuration.txt diza.pak RULES\\\n"
                      "generated\\anim_pak.bin diza.pak ANIMATIONS\\\n"
                      "generated\\*_technique_configuration.txt diza.pak RULES\\\n"
                      "archive HEAD_PAK\\judoka_body.pak\n"
                      "archive HEAD_PAK\\judoka_referee.pak\n"
                      "archive HEAD_PAK\\heads.pak\n"
                      "generated\\judoka_pair_*_entity.bin HEAD_PAK\\judoka_body.pak \\\n"
                      "generated\\referee_entity.bin HEAD_PAK\\judoka_referee.pak \\\n"
                      "generated\\head_*_entity.bin HEAD_PAK\\heads.pak \\\n"
                      "generated\\*.shp diza.pak MODEL\\\n"
                      "generated\\*.txp diza.pak MODEL\\\n"
                      "flatten HEAD_PAK\\judoka_body_flattened.pak HEAD_PAK\\judoka_body.pak pair\n"
                      "flatten HEAD_PAK\\judoka_referee_flattened.pak HEAD_PAK\\judoka_referee.pak referee\n";
        for (const char *name : {"sorlin", "dastro", "varek"})
        {
            for (const char *variant : {"1", "2"})
                game_files += std::string("flatten HEAD_PAK\\head_") + name + "_" + variant +
                              "_flattened.pak HEAD_PAK\\heads.pak head\n";
        }
        for (const char *name : MODEL_TEXTURE_NAMES)
            game_files += std::string("MODEL/TEXTURE/") + name + ".dds diza.pak TEXTURE\\\n";
        for (const char *name : DOJO_TEXTURE_NAMES)
            game_files += std::string("DOJO/TEXTURE/") + name + ".dds diza.pak TEXTURE\\\n";
        for (const char *name : DOJO_EFFECT_NAMES)
            game_files += std::string("DOJO/EFFECT/") + name + " diza.pak EFFECT\\\n";
        for (const char *kind : {"traditional", "championship", "stadium", "world_championship", "outdoor"})
            game_files += std::string("archive DOJO_PAK\\") + kind + "_dojo.pak\n" + "generated\\" + kind +
                          "_dojo_*_region.bin DOJO_PAK\\" + kind + "_dojo.pak \\\n" + "flatten DOJO_PAK\\" +
                          kind + "_dojo_flattened.pak DOJO_PAK\\" + kind + "_dojo.pak dojo\n";
        game_files += "generated\\*_dojo_animated_camera.bin diza.pak DOJO\\\n"
                      "generated\\*_flash.txt diza.pak DOJO\\\n"
                      "generated\\flash_*_entity.bin diza.pak DOJO\\\n"
                      "generated\\*_lights.txt diza.pak DOJO\\\n";
        WriteData("PACK/packs.txt", "archive diza.pak compressed\n"
                                    "archive user_interface.pak\n"
                                    "archive tech.pak\n"
                                    "archive diza_initialize_flattened.pak flattened\n"
                                    "archive AUDIO\\combat_traditional_sounds.pak\n"
                                    "archive AUDIO\\interface_sounds.pak\n"
                                    "archive AUDIO\\interface_streams.pak\n"
                                    "archive AUDIO\\tutorial_streams.pak\n" +
                                        lines + (it_packs_game_files ? game_files : ""));
    }
    // The configuration files the game reads.
    static constexpr const char *CONFIGURATION_FILE_NAMES[] = {"common_settings.txt",
                                                               "game_configuration.txt",
                                                               "application_configuration.txt",
                                                               "advisory_bar_configuration.txt",
                                                               "transition_zone_length_configuration.txt",
                                                               "keyboard_configuration.txt",
                                                               "stamina_configuration.txt",
                                                               "game_information.txt",
                                                               "rollinggame_information.txt"};
    // Writes a small configuration: common settings of one key, which every file of the global
    // configuration includes, one of them initializing the pending type TEST_PENDING_WINDOW
    // and the transition-zone durations; one key per table of its own, two rising thresholds
    // in the rules; and keys.txt listing them. A duel duration given adds the rolling duel's
    // "Duration" with that value.
    void WriteConfiguration(const std::string &duel_duration = "") const
    {
        WriteData("CONFIG/common_settings.txt",
                  "define\n    INPUT\n        JOYSTICK\n            auto = true\n");
        WriteData("CONFIG/game_configuration.txt", "#include \"common_settings.txt\"\n"
                                                   "initialize TEST_PENDING_WINDOW\n    Width = 640\n");
        WriteData("CONFIG/application_configuration.txt", "#include \"common_settings.txt\"\n");
        WriteData("CONFIG/advisory_bar_configuration.txt", "-- cues\n#include \"common_settings.txt\"\n");
        WriteData("CONFIG/transition_zone_length_configuration.txt",
                  "#include \"common_settings.txt\"\n"
                  "initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
                  "    DurationVeryShort = 0.2\n    DurationShort = 0.3\n    DurationMedium = 0.5\n"
                  "    DurationLong = 0.7\n    DurationDodge = 0.4\n");
        WriteData("CONFIG/keyboard_configuration.txt", "define\n    PlayerAlone\n        Arms = 71\n");
        WriteData("CONFIG/stamina_configuration.txt",
                  "define\n    StaminaManagement\n        StaminaDecrement = 3.0\n");
        WriteData("CONFIG/game_information.txt",
                  "define\n    Dan\n        Threshold1 = 100\n        Threshold2 = 250\n");
        WriteData("CONFIG/rollinggame_information.txt",
                  std::string("define\n    ROLLING_MINIGAMES_Timing\n        Speed = 100.0\n") +
                      (duel_duration.empty() ? "" : "        Duration = " + duel_duration + "\n"));
        WriteData(
            "CONFIG/keys.txt",
            std::string("common_settings.txt\n"
                        "    INPUT\\JOYSTICK\\auto bool\n"
                        "keyboard_configuration.txt\n"
                        "    PlayerAlone\\Arms integer key_code\n"
                        "stamina_configuration.txt\n"
                        "    StaminaManagement\\StaminaDecrement real\n"
                        "game_information.txt\n"
                        "    Dan\\Threshold%d integer 1..2 positive rising\n"
                        "rollinggame_information.txt\n"
                        "    ROLLING_MINIGAMES_Timing\\Speed real positive\n") +
                (duel_duration.empty() ? "" : "    ROLLING_MINIGAMES_Timing\\Duration real positive\n"));
    }
    // Writes the technique table: a row per technique of the game, in its order, with the
    // same weights (Tori's 3 3 3 3 3, Uke's 2 2 2 2 2), the technique's index as difficulty
    // and alternately LONG, MEDIUM and SHORT; then the extra lines. Writes the training
    // paths: a comment, then the training lines.
    void WriteTechniques(const std::string &extra_lines = "", const std::string &training_lines = "") const
    {
        WriteData("RULES/training_paths.txt", "# no paths yet\n" + training_lines);
        std::string table = "technique\tToriStrength\tToriSpeed\tToriTiming\tToriStability\tToriBurst\t"
                            "UkeStrength\tUkeSpeed\tUkeTiming\tUkeStability\tUkeBurst\tdifficulty\tzone\n";
        const char *const zones[] = {"LONG", "MEDIUM", "SHORT"};
        for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            table += std::string(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique)) +
                     "\t3\t3\t3\t3\t3\t2\t2\t2\t2\t2\t" + std::to_string(technique) + "\t" +
                     zones[technique % 3] + "\n";
        WriteData("RULES/techniques.tsv", table + extra_lines);
    }
    // Writes the motion sources: a skeleton of the root "center" and "lumbar" above it, the
    // poses "stand" and "bend" (lumbar 30 degrees about X, the root 0.1 m down), and a motion of
    // every name the game plays, standing at frame 0 and bending at the last frame (16 for the
    // engaging motion, 75 for a referee's gesture, else 5); then the extra lines of
    // motions.txt. Writes the models over that skeleton (WriteModels).
    void WriteMotions(const std::string &extra_lines = "") const
    {
        WriteData("MOTION/skeleton.txt", "center - 0 0.9 0\nlumbar center 0 0.1 0\n");
        WriteData("MOTION/poses.txt", "pose stand\npose bend\n    lumbar 30 0 0\n    translation 0 -0.1 0\n");
        std::string motions;
        for (INT32 index = 0; index < DATA_MOTION_LIST::REQUIRED_NAME_COUNT; ++index)
        {
            const std::string name = DATA_MOTION_LIST::REQUIRED_NAMES[index];
            const bool it_is_pair = name.compare(0, 8, "judokas_") == 0;
            const char *actor = it_is_pair                             ? "pair"
                                : name.compare(0, 9, "judoka_1_") == 0 ? "player_1"
                                : name.compare(0, 9, "judoka_2_") == 0 ? "player_2"
                                                                       : "referee";
            const INT32 last_frame =
                name == "judokas_engaging_main_motion"                                                    ? 16
                : name.compare(0, 15, "referee_saying_") == 0 && name != "referee_saying_bow_main_motion" ? 75
                                                                                                          : 6;
            // Each bends and stands again, so that any two join in a graph.
            motions += "motion " + name + " " + actor + "\n    0 stand" + (it_is_pair ? " stand" : "") +
                       "\n    " + std::to_string(last_frame / 2) + " bend" + (it_is_pair ? " bend" : "") +
                       "\n    " + std::to_string(last_frame) + " stand" + (it_is_pair ? " stand" : "") + "\n";
        }
        WriteData("MOTION/motions.txt", motions + extra_lines);
        WriteMotionChecks();
        WriteModels();
        WriteDojo();
    }
    // Writes the thresholds of the motions' checks, each line of the changes replacing the line
    // of its name.
    void WriteMotionChecks(const std::map<std::string, std::string> &changes = {}) const
    {
        const std::map<std::string, std::string> values = {{"mat_depth", "0.01"},
                                                           {"overlap_depth", "0.03"},
                                                           {"self_overlap_depth", "0.04"},
                                                           {"contact_distance", "0.02"},
                                                           {"plant_slide", "0.01"},
                                                           {"limits_margin", "0.5"},
                                                           {"root_speed", "6"},
                                                           {"root_turn", "720"},
                                                           {"kuzushi_tsukuri_least", "0.25"},
                                                           {"kuzushi_tsukuri_most", "0.8"},
                                                           {"kake_least", "0.2"},
                                                           {"kake_most", "0.6"},
                                                           {"fall_least", "0.3"},
                                                           {"fall_most", "0.8"},
                                                           {"balance_margin", "0.05"},
                                                           {"lying_height", "0.35"},
                                                           {"lying_trunk_angle", "30"},
                                                           {"standing_height", "0.8"},
                                                           {"sacrifice_touch", "0.03"},
                                                           {"net_travel", "1.5"},
                                                           {"continuity_distance", "0.1"},
                                                           {"continuity_rotation_weight", "1"},
                                                           {"continuity_translation_weight", "1"},
                                                           {"continuity_velocity_weight", "0.05"},
                                                           {"head_overlap_depth", "0.03"},
                                                           {"support_gap", "0.1"},
                                                           {"contact_gap", "0.05"},
                                                           {"landing_touch", "0.05"},
                                                           {"kake_difference", "0.05"}};
        std::string lines = "-- the thresholds\n";
        for (const auto &[name, value] : values)
        {
            const auto change = changes.find(name);
            lines += change == changes.end() ? name + " " + value + "\n" : change->second + "\n";
        }
        WriteData("MOTION/checks.txt", lines);
    }
    // The textures the models' shaders name, which WriteModels stands in for.
    static constexpr const char *MODEL_TEXTURE_NAMES[] = {
        "judogi_white", "judogi_blue", "belt",    "skin_medium", "badge_stub", "logo_stub",
        "flag_stub",    "medal_gold",  "referee", "skin_light",  "hair_black"};
    // The figure of WriteModels' body over the skeleton of WriteMotions: a torso round "center"
    // and "lumbar" in a judogi, its neck's top at 0.99 m under the heads on "lumbar", the belt at
    // 0.91 m, the jacket's hem at 0.78 m.
    static constexpr const char *FIGURE_LINES = "dress judogi\n"
                                                "figure torso center lumbar\n"
                                                "ring torso 0.80 0.10 0.08 0 cloth\n"
                                                "ring torso 0.88 0.11 0.08 0 cloth\n"
                                                "ring torso 0.94 0.10 0.08 0 cloth\n"
                                                "ring torso 0.97 0.05 0.05 0 skin\n"
                                                "ring torso 0.99 0.045 0.045 0 skin\n"
                                                "size belt_height 0.91\n"
                                                "size skirt_end 0.78\n"
                                                "size v_bottom 0.9\n"
                                                "size v_width 0.03\n";
    // Writes the model sources over the skeleton of WriteMotions: a body of FIGURE_LINES and
    // three boxes, the three stickers, the medal and a shadow box; a referee of the same figure
    // in a suit, his head and one box; the heads of the roster on "lumbar"; then the extra lines
    // of body.txt. The models' textures are stand-in files below MODEL/TEXTURE, which WritePacks
    // packs.
    void WriteModels(const std::string &extra_body_lines = "") const
    {
        WriteData("MODEL/body.txt", std::string(FIGURE_LINES) +
                                        "box cloth center -0.1 -0.1 -0.1 0.1 0.1 0.1\n"
                                        "box belt center -0.11 0 -0.11 0.11 0.02 0.11\n"
                                        "box skin lumbar -0.05 0 -0.05 0.05 0.1 0.05\n"
                                        "sticker badge_stub lumbar 0.03 -0.06 0.02 0.02\n"
                                        "sticker logo_stub lumbar 0 -0.09 0.04 0.02\n"
                                        "sticker flag_stub lumbar -0.03 -0.06 0.02 0.02\n"
                                        "medal lumbar 0 -0.08 0.03\n"
                                        "shadow center -0.1 -0.1 -0.1 0.1 0.2 0.1\n" +
                                        extra_body_lines);
        std::string referee = FIGURE_LINES;
        referee.replace(referee.find("judogi"), 6, "suit");
        WriteData("MODEL/referee.txt", referee + "head skin_medium hair_black short small moustache oval\n"
                                                 "box cloth center -0.1 -0.1 -0.1 0.1 0.1 0.1\n");
        std::string heads = "node lumbar\n";
        for (const char *name :
             {"akira", "bruno", "carlos", "dastro", "emil", "sorlin", "karl", "kenji", "varek"})
            heads += std::string(name) + " skin_light hair_black short small none oval\n";
        WriteData("MODEL/head.txt", heads);
        for (const char *name : MODEL_TEXTURE_NAMES)
            WriteData(std::string("MODEL/TEXTURE/") + name + ".dds", "DDS ");
    }
    // The textures the arenas' shaders name, which WriteDojo stands in for.
    static constexpr const char *DOJO_TEXTURE_NAMES[] = {"spectators",
                                                         "wood",
                                                         "tatami",
                                                         "walls",
                                                         "dummy",
                                                         "traditional_dojo_picture",
                                                         "championship_dojo_picture",
                                                         "stadium_dojo_picture",
                                                         "world_championship_dojo_picture",
                                                         "outdoor_dojo_picture"};
    // The effects of the crowd and its camera flash, which WriteDojo stands in for with an effect
    // that compiles.
    static constexpr const char *DOJO_EFFECT_NAMES[] = {"animated_audience_shader.fx",
                                                        "audience_flash_shader.fx"};
    static constexpr const char *PLAIN_EFFECT =
        "technique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = vec4(1.0); } } } }\n";
    // The arena of WriteDojo before its flight, and its two tiers after it.
    static constexpr const char *DOJO_ARENA_LINES = "hall 8 6 4\nmat 4 4\ncontest 3 3\nmark white 0 -1\n"
                                                    "mark blue 0 1\nbench -3 0 0.5 2 0.4\n"
                                                    "light -1 3 0 255 0 0\nlight 1 3 0 0 255 0\n"
                                                    "light 0 3 1 0 0 255\nambient 10 20 30\n"
                                                    "probe 0 1 0\nprobe 1 1 1\n";
    static constexpr const char *DOJO_TIER_LINES = "tier 0 south 0 6 2.2 1 0 1 a08060\n"
                                                   "tier 1 north 0 6 2.2 1 0 1 a08060\n";
    // Writes the arena sources: each kind's arena that of DOJO_ARENA_LINES with a flight of two
    // keys (0 and 0.2 s, the last looking at the marks' middle), or the given flight lines, and
    // DOJO_TIER_LINES; the five kinds in a palette each, and a budget each. The arenas' textures
    // are stand-in files below DOJO/TEXTURE, the crowd's and the flash's effects below
    // DOJO/EFFECT.
    void WriteDojo(const std::string &flight_lines = "flight 0 2 2 2 0 1 0 60\nflight 0.2 -2 1 0 0 1 0 50\n",
                   const std::string &kind_lines = "") const
    {
        for (const char *kind : {"traditional", "championship", "stadium", "world_championship", "outdoor"})
            WriteData(std::string("DOJO/") + kind + ".txt",
                      DOJO_ARENA_LINES + flight_lines + DOJO_TIER_LINES);
        WriteData("DOJO/budgets.txt", "traditional 1000\nchampionship 1000\nstadium 1000\n"
                                      "world_championship 1000\noutdoor 1000\n");
        WriteData("DOJO/kinds.txt", kind_lines.empty() ? "traditional 101010 202020 303030 404040\n"
                                                         "championship 111111 212121 313131 414141\n"
                                                         "stadium 121212 222222 323232 424242\n"
                                                         "world_championship 131313 232323 333333 434343\n"
                                                         "outdoor 141414 242424 343434 444444\n"
                                                       : kind_lines);
        for (const char *name : DOJO_TEXTURE_NAMES)
            WriteData(std::string("DOJO/TEXTURE/") + name + ".dds", "DDS ");
        for (const char *name : DOJO_EFFECT_NAMES)
            WriteData(std::string("DOJO/EFFECT/") + name, PLAIN_EFFECT);
    }
    // Writes the three text sources: two labels (the second a reference to the first, both
    // with the argument "player"), one button, and the code's list of them; then the extra
    // lines of each.
    void WriteTexts(const std::string &label_lines = "", const std::string &button_lines = "",
                    const std::string &code_label_lines = "") const
    {
        WriteData("TEXT/labels.tsv", "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n"
                                     "Hello\tBonjour {player}\tHello {player}\tHallo {player}\t\t\t\n"
                                     "Again\t=[Hello]\t=[Hello]\t\t\t\t\n" +
                                         label_lines);
        WriteData("TEXT/buttons.tsv", "label\tgameplay\tplatform\tkey\n"
                                      "button_a\tA\t1\tArms\n" +
                                          button_lines);
        WriteData("TEXT/key_caps.tsv", "code\tcaption\n71\tA\n72\tB\n");
        WriteData("TEXT/code_labels.txt", "# what the code looks up\n"
                                          "Hello\tplayer\n"
                                          "Again\tplayer\n"
                                          "button_a\n" +
                                              code_label_lines);
    }
    // Writes pending.txt listing the installed files that the data cannot make yet, the two
    // splash pictures (lines 2 and 3), the type TEST_PENDING_WINDOW (line 4), the extra lines,
    // then the previews of every training motion but the drawn ones.
    void WritePending(const std::string &extra_lines = "",
                      const std::set<std::string> &drawn_previews = {}) const
    {
        std::string lines = "# later\n";
        for (const char *name : {"PANEL\\bumper1.dds", "PANEL\\bumper_vantor.dds"})
            lines += std::string(".\\PC\\") + name + "\n";
        WriteData("pending.txt",
                  lines + "TEST_PENDING_WINDOW\n" + extra_lines + GetPendingPreviewLines(drawn_previews));
    }
    // The lines of pending.txt that list the previews of every training motion but the drawn
    // ones, each base name once.
    static std::string GetPendingPreviewLines(const std::set<std::string> &drawn_previews = {})
    {
        std::string lines;
        std::set<std::string> previews;
        for (INT32 training = 0; training < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++training)
        {
            const std::string base =
                GetTechniquePictureBaseName(
                    GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(training))
                    .GetCharacters();
            if (drawn_previews.count(base) == 0 && previews.insert(base).second)
                lines += base + "\n";
        }
        return lines;
    }
    // Every file below the folder of the relative path, by path below it, with its bytes.
    std::map<std::string, std::string> ReadTree(const std::string &relative_path) const
    {
        std::map<std::string, std::string> files;
        const std::filesystem::path root = GetPosixPath(relative_path);
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), root).string()] =
                    ReadFile(relative_path + "/" + std::filesystem::relative(entry.path(), root).string());
        }
        return files;
    }

private:
    // The folder name of the running test.
    static std::string GetTestName()
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string("data_test_") + test->test_suite_name() + "_" + test->name();
    }
};

// Tells whether an error of the report holds the text.
inline bool HasReportError(const DATA_REPORT &report, const std::string &text)
{
    for (const std::string &error : report.GetErrors())
        if (error.find(text) != std::string::npos)
            return true;
    return false;
}

// The text with the first place of the part replaced; a part the text lacks fails the test.
inline std::string ReplaceOnce(std::string text, const std::string &part, const std::string &replacement)
{
    const size_t found = text.find(part);
    EXPECT_NE(found, std::string::npos) << part;
    return found == std::string::npos ? text : text.replace(found, part.size(), replacement);
}

// The report's errors, one per line, for failure messages.
inline std::string GetErrorText(const DATA_REPORT &report)
{
    std::string text;
    for (const std::string &error : report.GetErrors())
        text += error + "\n";
    return text;
}
