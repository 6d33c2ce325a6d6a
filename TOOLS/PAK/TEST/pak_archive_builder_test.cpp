#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "TOOLS/PAK/pak_archive_builder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

TEST(PakArchiveBuilder, BuildsAPakThatMountsAndReadsBackEveryFile)
{
    PERSISTENT_TEST_FOLDER folder;
    const std::map<std::string, std::string> files = {{"Readme.TXT", "top level"},
                                                      {"maps/Dojo.txt", std::string(5000, 'd')},
                                                      {"maps/deep/empty.bin", ""},
                                                      {"Sound/Hajime.wav", std::string("\0\1\2\r\n", 5)}};
    for (const auto &[path, content] : files)
        folder.WriteFile("source/" + path, content);
    std::string message;
    ASSERT_TRUE(
        BuildPakArchive(message, folder.GetPhysicalPath("source"), folder.GetPhysicalPath("built.pak")))
        << message;

    std::vector<std::string> lines;
    ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("built.pak"))) << message;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 12), "readme.txt, ") << "files before subfolders";
    EXPECT_EQ(lines[1].substr(0, 14), "MAPS\\dojo.txt,");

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
        EXPECT_EQ(
            std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount())),
            content)
            << name;
    }
    system.UnmountArchive(PERSISTENT_FILE_PATH(folder.GetPhysicalPath("built.pak").GetCharacters()));
    system.UnmountAll();

    EXPECT_FALSE(BuildPakArchive(message, folder.GetPhysicalPath("absent"), folder.GetPhysicalPath("x.pak")));
    EXPECT_FALSE(ListPakArchive(lines, message, folder.GetPhysicalPath("absent.pak")));
    EXPECT_FALSE(IsErrorPending());
}
