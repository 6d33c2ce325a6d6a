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
    // Writes packs.txt: every installed archive declared (diza.pak compressed), then the lines.
    void WritePacks(const std::string &lines) const
    {
        WriteData("PACK/packs.txt", "archive diza.pak compressed\n"
                                    "archive user_interface.pak\n"
                                    "archive tech.pak\n"
                                    "archive diza_initialize_flattened.pak flattened\n"
                                    "archive AUDIO\\combat_traditional_sounds.pak\n"
                                    "archive AUDIO\\interface_sounds.pak\n"
                                    "archive AUDIO\\interface_streams.pak\n"
                                    "archive AUDIO\\tutorial_streams.pak\n" +
                                        lines);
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
