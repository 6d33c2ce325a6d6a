#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

// A fresh folder named after the running test, removed with its content when the object goes,
// holding a data folder "DATA" and room for run folders.
class DATA_TEST_FOLDER : public TEST_FOLDER
{
public:
    DATA_TEST_FOLDER() : TEST_FOLDER(GetTestName()) {}

    // Writes the file below the data folder.
    void WriteData(const std::string &relative_path, const std::string &content) const
    {
        WriteFile("DATA/" + relative_path, content);
    }
    // Writes packs.txt: every installed archive declared (diza.pak compressed) on lines 1 to
    // 8, then the lines, then, when asked, the eight dictionaries into diza.pak.
    void WritePacks(const std::string &lines, bool it_packs_dictionaries = true) const
    {
        std::string dictionaries;
        for (const char *name : {"french", "english", "dutch", "german", "italian", "spanish",
                                 "gameplay_buttons", "platform_buttons"})
        {
            if (it_packs_dictionaries)
                dictionaries += std::string("generated\\") + name + "_dictionary.txt diza.pak TEXT\\\n";
        }
        WriteData("PACK/packs.txt", "archive diza.pak compressed\n"
                                    "archive user_interface.pak\n"
                                    "archive tech.pak\n"
                                    "archive diza_initialize_flattened.pak flattened\n"
                                    "archive AUDIO\\combat_traditional_sounds.pak\n"
                                    "archive AUDIO\\interface_sounds.pak\n"
                                    "archive AUDIO\\interface_streams.pak\n"
                                    "archive AUDIO\\tutorial_streams.pak\n" +
                                        lines + dictionaries);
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
        WriteData("TEXT/buttons.tsv", "label\tgameplay\tplatform\n"
                                      "button_a\tA\t1\n" +
                                          button_lines);
        WriteData("TEXT/code_labels.txt", "# what the code looks up\n"
                                          "Hello\tplayer\n"
                                          "Again\tplayer\n"
                                          "button_a\n" +
                                              code_label_lines);
    }
    // Writes pending.txt listing the installed files that the data cannot make yet: the nine
    // flattened models and the two splash pictures, then the extra lines.
    void WritePending(const std::string &extra_lines = "") const
    {
        std::string lines = "# later\n";
        for (const char *name :
             {"DOJO_PAK\\traditional_dojo_flattened.pak", "HEAD_PAK\\head_sorlin_1_flattened.pak",
              "HEAD_PAK\\head_sorlin_2_flattened.pak", "HEAD_PAK\\head_dastro_1_flattened.pak",
              "HEAD_PAK\\head_dastro_2_flattened.pak", "HEAD_PAK\\head_varek_1_flattened.pak",
              "HEAD_PAK\\head_varek_2_flattened.pak", "HEAD_PAK\\judoka_body_flattened.pak",
              "HEAD_PAK\\judoka_referee_flattened.pak", "PANEL\\bumper1.dds", "PANEL\\bumper_vantor.dds"})
            lines += std::string(".\\PC\\") + name + "\n";
        WriteData("pending.txt", lines + extra_lines);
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

// The report's errors, one per line, for failure messages.
inline std::string GetErrorText(const DATA_REPORT &report)
{
    std::string text;
    for (const std::string &error : report.GetErrors())
        text += error + "\n";
    return text;
}
