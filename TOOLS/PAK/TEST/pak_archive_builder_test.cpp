#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace
{
// Bytes that do not compress, so that a compressed entry takes several refills.
std::string MakeNoise(size_t byte_count)
{
    std::string bytes(byte_count, '\0');
    UINT32 state = 5;
    for (char &byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}
} // namespace

TEST(PakArchiveBuilder, BuildsAPakThatMountsAndReadsBackEveryFile)
{
    PERSISTENT_TEST_FOLDER folder;
    const std::map<std::string, std::string> files = {{"Readme.TXT", "top level"},
                                                      {"maps/Dojo.txt", std::string(5000, 'd')},
                                                      {"maps/deep/empty.bin", ""},
                                                      {"maps/deep/noise.bin", MakeNoise(150000)},
                                                      {"Sound/Hajime.wav", std::string("\0\1\2\r\n", 5)}};
    for (const auto &[path, content] : files)
        folder.WriteFile("source/" + path, content);
    for (const bool it_compresses : {false, true})
    {
        std::string message;
        ASSERT_TRUE(BuildPakArchive(message, folder.GetPhysicalPath("source"),
                                    folder.GetPhysicalPath("built.pak"), it_compresses))
            << message;

        std::vector<std::string> lines;
        ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("built.pak"))) << message;
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0].substr(0, 12), "readme.txt, ") << "files before subfolders";
        EXPECT_EQ(lines[1].substr(0, 14), "MAPS\\dojo.txt,");
        const std::string dojo_sizes = lines[1].substr(lines[1].find(", ", 15) + 2);
        EXPECT_EQ(dojo_sizes.substr(0, 6), "5000, ");
        if (it_compresses)
            EXPECT_LT(std::stoi(dojo_sizes.substr(6)), 5000) << lines[1];
        else
            EXPECT_EQ(dojo_sizes, "5000, 5000, 0");
        for (const std::string &line : lines)
            EXPECT_EQ(line.back(), it_compresses ? '1' : '0') << line;

        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountAll();
        system.MountInputArchive(folder.GetPhysicalPath("built.pak"), true, true, false, false, "");
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        for (const auto &[path, content] : files)
        {
            std::string name = path.substr(path.find_last_of('/') + 1);
            for (char &character : name)
                character = char(std::tolower(character));
            PRIMITIVE_UINT8_ARRAY bytes;
            ASSERT_TRUE(system.ReadBinaryFile(bytes, PRIMITIVE_TEXT(name.c_str()))) << name;
            EXPECT_TRUE(std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                    size_t(bytes.GetItemCount())) == content)
                << name << (it_compresses ? ", compressed" : ", plain");
        }
        system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("built.pak").GetCharacters()));
        system.UnmountAll();
    }

    std::string message;
    std::vector<std::string> lines;
    EXPECT_FALSE(BuildPakArchive(message, folder.GetPhysicalPath("absent"), folder.GetPhysicalPath("x.pak")));
    EXPECT_FALSE(ListPakArchive(lines, message, folder.GetPhysicalPath("absent.pak")));
    EXPECT_FALSE(IsErrorPending());
}
