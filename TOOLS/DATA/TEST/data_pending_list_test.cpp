/*
 * Feeds pending.txt files to DATA_PENDING_LIST and checks what it keeps and what it reports. Each
 * case writes the file into a fresh DATA_TEST_FOLDER, reads it through a DATA_FOLDER, then looks
 * at the outcome. A bad line makes Read return false, yet the good lines around it stay listed, so
 * the list is queried even after a failed read.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_pending_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

TEST(DataPendingList, SurvivesHostileFiles)
{
    // The fixed seed gives the same ten files at every run, so a failure can be repeated.
    std::mt19937 random(92);
    for (INT32 round = 0; round < 10; ++round)
    {
        DATA_TEST_FOLDER folder;
        std::string bytes(size_t(random() % 3000), '\0');
        // 17 counts the literal's characters without its closing null; the \0 inside is one of
        // them. Change both together.
        for (char &byte : bytes)
            byte = ".\\PC\n#\xFF\0 fmod.dll"[random() % 17];
        folder.WriteData("pending.txt", bytes);
        DATA_REPORT report;
        DATA_PENDING_LIST list;
        // The result is ignored, as random bytes may or may not parse; only a leftover error fails
        // the round.
        list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST(DataPendingList, ListsInstalledFilesOnceEach)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("pending.txt", "# splash pictures\n"
                                    "  .\\PC\\PANEL\\bumper1.dds   # trailing comment\n"
                                    ".\\PC\\PANEL\\bumper2.dds\n"
                                    ".\\PC\\PANEL\\bumper1.dds\n"
                                    "PC\\tech.pak\n"
                                    ".\\fmod.dll");
    DATA_REPORT report;
    DATA_PENDING_LIST list;
    EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(report), "DATA/pending.txt:3: not an installed file: .\\PC\\PANEL\\bumper2.dds\n"
                                    "DATA/pending.txt:4: listed twice (line 2): .\\PC\\PANEL\\bumper1.dds\n"
                                    "DATA/pending.txt:5: not an installed file: PC\\tech.pak\n");
    EXPECT_TRUE(list.IsPending(13));
    EXPECT_EQ(list.GetLine(13), 2);
    EXPECT_TRUE(list.IsPending(20));
    EXPECT_FALSE(list.IsPending(12));
}

TEST(DataPendingList, ListsTypesOnceEach)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("pending.txt", "VIRTUAL_APPLICATION\n"
                                    "GAME_ROLLING_VISUAL_CUE   # the cues\n"
                                    "VIRTUAL_APPLICATION\n"
                                    "Virtual_Application\n"
                                    "9_TYPE\n");
    DATA_REPORT report;
    DATA_PENDING_LIST list;
    EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_EQ(GetErrorText(report), "DATA/pending.txt:3: listed twice (line 1): VIRTUAL_APPLICATION\n"
                                    "DATA/pending.txt:4: not an installed file: Virtual_Application\n"
                                    "DATA/pending.txt:5: not an installed file: 9_TYPE\n");
    EXPECT_EQ(list.GetTypes(),
              (std::map<std::string, INT32>{{"GAME_ROLLING_VISUAL_CUE", 2}, {"VIRTUAL_APPLICATION", 1}}));
    EXPECT_TRUE(list.IsPendingType("GAME_ROLLING_VISUAL_CUE"));
    EXPECT_FALSE(list.IsPendingType("GAME_ROLLING"));
}
