/*
 * Builds run folders from a small sample data folder and tests what the build, the check and the
 * game's own loading make of them. Each test fills a DATA_TEST_FOLDER through WriteSampleData and
 * builds from it; after that it compares whole folder trees, damages files, changes sources or
 * loads arenas. The tests share process-wide state, namely the persistent system, the object pool,
 * the kept arena pictures and the pending error. Scopes or explicit exchanges therefore put that
 * state back, and many tests end by asserting that no error is left pending.
 */
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_level.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/BUILDER/data_flatten_stage.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/PICTURE/data_arena_picture_stage.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_sources.h"
#include "TOOLS/PAK/pak_archive_builder.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// A data folder whose packs.txt stores a file in each kind of place: the compressed diza.pak,
// the plain user_interface.pak, the PC folder and a folder below it.
void WriteSampleData(const DATA_TEST_FOLDER &folder)
{
    folder.WriteData("CONFIG/game.txt", "rules = 1\n");
    folder.WriteData("TEXT/menu.txt", std::string(2000, 'm'));
    folder.WriteData("CONFIG/start.txt", "start\n");
    // The explicit length of 4 keeps the leading zero byte; built from the literal alone, the
    // string would end at that byte and be empty.
    folder.WriteData("GRAPH/logo.dds", std::string("\0\1\2\3", 4));
    // Each line gives a source, the archive that takes it or "loose", and the folder it goes to. A
    // lone backslash is the top folder, so start.txt becomes PC/start.txt while logo.dds becomes
    // PC/LOGO/logo.dds.
    folder.WritePacks("CONFIG/game.txt diza.pak COMMON\\\n"
                      "TEXT/menu.txt user_interface.pak INTERFACE\\\n"
                      "CONFIG/start.txt loose \\\n"
                      "GRAPH/logo.dds loose LOGO\\\n");
    // The second line of the pending list names .\PC\PANEL\bumper1.dds; the tests of a pending
    // file that turns up rely on that line and that name.
    folder.WritePending();
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
}

// The run folder is a name inside the test folder, so several builds of the same data can stand
// side by side and be compared. Errors go into the report, which the caller prints when the result
// is not the one expected.
bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, const std::string &run_folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath(run_folder));
}

// Compares a run folder with DATA as it stands now, not as it was when the folder was built, so a
// source changed in between counts as a fault.
bool Check(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, const std::string &run_folder)
{
    return CheckRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath(run_folder));
}

// Whether the process keeps the arenas' pictures it draws, set for the scope.
class ARENA_PICTURES_KEPT_SCOPE
{
public:
    // What KeepPicturesInProcess returns is stored and passed back to it by the destructor. Nested
    // scopes therefore unwind correctly as long as they end in reverse order, as local variables
    // do.
    explicit ARENA_PICTURES_KEPT_SCOPE(bool it_keeps)
        : ItKept(DATA_ARENA_PICTURE_STAGE::KeepPicturesInProcess(it_keeps))
    {
    }
    ~ARENA_PICTURES_KEPT_SCOPE() { DATA_ARENA_PICTURE_STAGE::KeepPicturesInProcess(ItKept); }
    // A copy would hand the stored setting back a second time, at the end of its own life.
    ARENA_PICTURES_KEPT_SCOPE(const ARENA_PICTURES_KEPT_SCOPE &) = delete;
    ARENA_PICTURES_KEPT_SCOPE &operator=(const ARENA_PICTURES_KEPT_SCOPE &) = delete;

private:
    const bool ItKept;
};
} // namespace

// Two builds of unchanged data have to agree in paths and bytes, so anything that varies from run
// to run, such as a time or an unordered listing written into a file, would show here. The test
// then pins the list of files and the start of one archive's table before it checks the folder.
TEST(DataBuild, BuildsTheSameRunFolderTwiceAndTheCheckAcceptsIt)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    {
        // Each build draws the arenas' pictures.
        const ARENA_PICTURES_KEPT_SCOPE drawn(false);
        ASSERT_TRUE(Build(report, folder, "run_a")) << GetErrorText(report);
        ASSERT_TRUE(Build(report, folder, "run_b")) << GetErrorText(report);
    }

    const std::map<std::string, std::string> files = folder.ReadTree("run_a");
    EXPECT_EQ(files, folder.ReadTree("run_b"));
    std::vector<std::string> paths;
    for (const auto &[path, bytes] : files)
        paths.push_back(path);
    // ReadTree returns a map, so the paths come sorted by their bytes and this list has to follow
    // the same order: upper case before lower case, and '.' before '_'. That is why ".pak" stands
    // ahead of "_flattened.pak" and PC/LOGO ahead of PC/diza.pak.
    std::vector<std::string> expected_paths = {
        "PC/AUDIO/combat_traditional_sounds.pak", "PC/AUDIO/interface_sounds.pak",
        "PC/AUDIO/interface_streams.pak", "PC/AUDIO/tutorial_streams.pak"};
    for (const char *kind : {"championship", "outdoor", "stadium", "traditional", "world_championship"})
    {
        for (const char *suffix : {".pak", "_flattened.pak", "_flattened.reads"})
            expected_paths.push_back(std::string("PC/DOJO_PAK/") + kind + "_dojo" + suffix);
    }
    for (const char *head : {"dastro_1", "dastro_2", "sorlin_1", "sorlin_2", "varek_1", "varek_2"})
    {
        // The six heads share one plain archive, heads.pak, so each of them adds just its
        // flattened archive and its read record.
        expected_paths.push_back(std::string("PC/HEAD_PAK/head_") + head + "_flattened.pak");
        expected_paths.push_back(std::string("PC/HEAD_PAK/head_") + head + "_flattened.reads");
    }
    expected_paths.insert(expected_paths.end(),
                          {"PC/HEAD_PAK/heads.pak", "PC/HEAD_PAK/judoka_body.pak",
                           "PC/HEAD_PAK/judoka_body_flattened.pak", "PC/HEAD_PAK/judoka_body_flattened.reads",
                           "PC/HEAD_PAK/judoka_referee.pak", "PC/HEAD_PAK/judoka_referee_flattened.pak",
                           "PC/HEAD_PAK/judoka_referee_flattened.reads", "PC/LOGO/logo.dds", "PC/diza.pak",
                           "PC/diza_initialize_flattened.pak", "PC/start.txt", "PC/tech.pak",
                           "PC/user_interface.pak", "d3dx9_26.dll", "fmod.dll"});
    EXPECT_EQ(paths, expected_paths);
    // The two libraries are made as empty files. The check still demands that they exist, as the
    // case with the missing fmod.dll shows.
    EXPECT_EQ(files.at("d3dx9_26.dll"), "");
    EXPECT_EQ(files.at("fmod.dll"), "");
    EXPECT_EQ(files.at("PC/start.txt"), "start\n");
    // The start-up archive must add no files, which leaves it at a fixed 52 bytes. A later case
    // cuts it to 48 to make it unreadable.
    EXPECT_EQ(files.at("PC/diza_initialize_flattened.pak").size(), 52u);
    // ReadTree lists files alone, so a folder that is still empty, such as PC/PANEL, does not
    // appear in the paths above and is looked for here.
    for (const char *folder_name : {"PC/DOJO_PAK", "PC/HEAD_PAK", "PC/PANEL"})
        EXPECT_TRUE(std::filesystem::is_directory(folder.GetPosixPath("run_a/" + std::string(folder_name))))
            << folder_name << " is made for the game's mounts while its files are pending";

    std::vector<std::string> lines;
    std::string message;
    ASSERT_TRUE(ListPakArchive(lines, message, folder.GetPhysicalPath("run_a/PC/diza.pak"))) << message;
    ASSERT_EQ(lines.size(), 94u)
        << "the file, the eight dictionaries, the nine configuration files, the difficulty "
           "configuration, the motion list, the four training files, the five groups' shader "
           "and texture pools, the models' eleven textures, the arenas' ten textures, the "
           "crowd's and the flash's effects, the spectators' texture, five flights, five flash files, five "
           "flash models, "
           "ten light files and the arenas' eleven pictures, then the checksums";
    EXPECT_EQ(lines.back(), "(checksums)");
    // The 16 characters are the whole entry name, 7 for the folder with its backslash and 8 for
    // the file, plus the comma that ends it; a longer name would not match.
    EXPECT_EQ(lines[0].substr(0, 16), "COMMON\\game.txt,");
    EXPECT_EQ(lines[0].back(), '1');

    // The check reads the run folder as the game does and leaves the process as it found it.
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The state is taken after the builds and just before the check, so the comparisons below
    // cover what the check alone does to the process.
    PRIMITIVE_TEXT current_directory;
    ASSERT_TRUE(PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(current_directory));
    // This is held as a value, so a change made by the check cannot appear on both sides of the
    // comparison.
    const PRIMITIVE_TEXT save_directory = SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath();
    const INT32 file_count = system.GetFileDescriptorCount();
    const INT32 directory_count = system.GetDirectoryDescriptorCount();
    EXPECT_TRUE(Check(report, folder, "run_a")) << GetErrorText(report);
    PRIMITIVE_TEXT directory_after;
    ASSERT_TRUE(PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(directory_after));
    EXPECT_STREQ(directory_after.GetCharacters(), current_directory.GetCharacters());
    EXPECT_EQ(system.GetFileDescriptorCount(), file_count);
    EXPECT_EQ(system.GetDirectoryDescriptorCount(), directory_count);
    EXPECT_STREQ(SAVED_SYSTEM::GetInstance().GetOutputDirectoryPath().GetCharacters(),
                 save_directory.GetCharacters());
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataBuild, FontsAndTexturesBuildTheSameTwiceAndReadBackAsTheGameReadsThem)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 12\n");
    folder.WriteData("FONT/code_texts.txt", "# code\nFrançais\n");
    // The grain recipe is the third line, which the last report of this test names.
    folder.WriteData("TEXTURE/textures.txt", "logo_x 64x16 noise 000000 ffffff\n"
                                             "logo_x 64x16 text futuram 12 ff0000 Xy\n"
                                             "grain 8x8 stripes vertical 2 ff0000 00ff00\n");
    const std::string font_line = "generated\\*.fnt user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n";
    // The pattern generated\*.dds also matches futuram_12.dds, which the line before it has
    // already placed in another archive.
    folder.WritePacks(font_line + "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                                  "generated\\*.dds diza.pak TEXTURE\\\n");
    DATA_REPORT report;
    EXPECT_FALSE(Build(report, folder, "run_a"));
    EXPECT_EQ(GetErrorText(report),
              "DATA/PACK/packs.txt:11: file name already used at line 10: futuram_12.dds\n");

    // Naming the textures by narrower patterns keeps the font's picture out of these lines, so
    // each generated file is placed once.
    const std::string texture_lines = "generated\\logo_*.dds diza.pak TEXTURE\\\n"
                                      "generated\\grain.dds diza.pak TEXTURE\\\n";
    folder.WritePacks(font_line + "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n" +
                      texture_lines);
    // The report still holds the error expected above, so the builds that have to succeed start
    // with an empty one.
    report = DATA_REPORT();
    ASSERT_TRUE(Build(report, folder, "run_a")) << GetErrorText(report);
    ASSERT_TRUE(Build(report, folder, "run_b")) << GetErrorText(report);
    EXPECT_EQ(folder.ReadTree("run_a"), folder.ReadTree("run_b"));

    // Fonts outside the folder the game preloads are not pooled.
    folder.WritePacks("generated\\*.fnt user_interface.pak DIZA\\DATA\\PC\\FONTS\\\n"
                      "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n" +
                      texture_lines);
    DATA_REPORT font_report;
    // One wrong path gives two errors: the font is not found under its name and size, and the
    // preloaded folder holds 0 fonts where fonts.txt lists 1.
    EXPECT_FALSE(Build(font_report, folder, "run_c"));
    EXPECT_EQ(GetErrorText(font_report),
              "DATA/FONT/fonts.txt:1: futuram_12.fnt is not pooled under its name and size\n"
              "the game's font folder DIZA\\DATA\\COMMON\\FONT\\ holds 0 fonts, not the 1 of "
              "DATA/FONT/fonts.txt\n");

    // A recipe changed since the build: the texture the game reads is no longer its picture.
    folder.WriteData("TEXTURE/textures.txt", "logo_x 64x16 noise 000000 ffffff\n"
                                             "logo_x 64x16 text futuram 12 ff0000 Xy\n"
                                             "grain 8x8 stripes vertical 2 ff0000 0000ff\n");
    DATA_REPORT texture_report;
    // run_a still holds grain.dds with the second stripe colour 00ff00, while the data now asks
    // for 0000ff. The check draws the recipe again and compares it with what the game would read,
    // so it notices the change without a new build.
    EXPECT_FALSE(Check(texture_report, folder, "run_a"));
    // The line is searched for rather than compared with the whole text, since other errors may
    // stand beside it.
    EXPECT_NE(
        GetErrorText(texture_report)
            .find("DATA/TEXTURE/textures.txt:3: grain.dds as the game reads it level 0 is not the recipe's "
                  "picture\n"),
        std::string::npos)
        << GetErrorText(texture_report);
}

// A build either replaces what it made before or leaves the folder as it was. Two failures test
// this, one from a source that is not there and one that shows up in the staging folder; a build
// that succeeds then has to drop the files that no line asks for any more.
TEST(DataBuild, AFailedBuildLeavesTheRunFolderAndARemovedSourceLeavesNothing)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "run")) << GetErrorText(report);
    // No line of packs.txt makes this file. It has to outlive both the failed builds and the
    // successful one.
    folder.WriteFile("run/COMMON/PROFILES/slot.sav", "saved");
    // The tree is read after the save is written, so the comparisons below cover the save as well.
    const std::map<std::string, std::string> built = folder.ReadTree("run");

    folder.WritePacks("CONFIG/game.txt diza.pak COMMON\\\n"
                      "CONFIG/gone.txt diza.pak COMMON\\\n");
    DATA_REPORT failed_report;
    EXPECT_FALSE(Build(failed_report, folder, "run"));
    EXPECT_EQ(GetErrorText(failed_report),
              "DATA/PACK/packs.txt:10: source file not found: CONFIG/gone.txt\n");
    EXPECT_EQ(folder.ReadTree("run"), built);

    // A pending installed file that the data makes fails in the staging folder.
    folder.WriteData("GRAPH/bumper1.dds", "splash");
    folder.WritePacks("GRAPH/bumper1.dds loose PANEL\\\n");
    DATA_REPORT pending_report;
    EXPECT_FALSE(Build(pending_report, folder, "run"));
    EXPECT_EQ(GetErrorText(pending_report),
              "DATA/pending.txt:2: the file exists now: take it off the list: .\\PC\\PANEL\\bumper1.dds\n");
    EXPECT_EQ(folder.ReadTree("run"), built);
    EXPECT_FALSE(std::filesystem::exists(folder.GetPosixPath("run/datatool_staging")));

    // The bumper1.dds source stays in DATA, but without a line in packs.txt it no longer reaches
    // the run folder and so no longer clashes with the pending list.
    folder.WritePacks("CONFIG/game.txt diza.pak COMMON\\\n");
    ASSERT_TRUE(Build(report, folder, "run")) << GetErrorText(report);
    const std::map<std::string, std::string> rebuilt = folder.ReadTree("run");
    // start.txt and logo.dds came from the lines now gone. game.txt kept its line, so diza.pak has
    // to come out byte for byte as in the first build.
    EXPECT_EQ(rebuilt.count("PC/start.txt"), 0u);
    EXPECT_EQ(rebuilt.count("PC/LOGO/logo.dds"), 0u);
    EXPECT_EQ(rebuilt.at("COMMON/PROFILES/slot.sav"), "saved");
    EXPECT_EQ(rebuilt.at("PC/diza.pak"), built.at("PC/diza.pak"));
}

// One good run folder is built, and each case damages its own copy in one way. The check has to
// refuse the copy and name the fault, which shows both that the fault is noticed and that the
// message leads to the right file.
TEST(DataBuild, TheCheckReportsEachFaultOfARunFolder)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT build_report;
    ASSERT_TRUE(Build(build_report, folder, "good")) << GetErrorText(build_report);

    struct CASE
    {
        const char *Name;
        std::function<void(const TEST_FOLDER &)> Damage;
        // This is a part of the expected report, not the whole of it, because one damage can lead
        // to further errors. Some entries end in the middle of a line for the same reason.
        std::string Error;
    };
    // Changes the last byte in place and keeps the size, so that a comparison of sizes alone would
    // miss it: "start\n" becomes "start!". The file must not be empty, as back() needs a
    // character.
    const auto replace_tail = [](const TEST_FOLDER &run, const std::string &path, char last)
    {
        std::string bytes = run.ReadFile(path);
        bytes.back() = last;
        run.WriteFile(path, bytes);
    };
    // The last entry's bytes come before the checksum entry, which ends the archive with its own
    // byte count and its 8-byte mark.
    const auto replace_last_entry_tail = [](const TEST_FOLDER &run, const std::string &path, char last)
    {
        std::string bytes = run.ReadFile(path);
        size_t checksum_byte_count = 0;
        // The count is stored low byte first in the four bytes ahead of the 8-byte mark, hence the
        // offset 12 from the end. The cast to UINT8 matters where char is signed: a byte of 128 or
        // more would otherwise fill the higher bits with ones.
        for (size_t index = 0; index < 4; ++index)
            checksum_byte_count |= size_t(UINT8(bytes[bytes.size() - 12 + index])) << (8 * index);
        // In an archive of 1000 bytes whose checksum entry takes 300, that entry begins at 700, so
        // the byte changed is number 699, the last one of the entry before it.
        bytes[bytes.size() - checksum_byte_count - 1] = last;
        run.WriteFile(path, bytes);
    };
    // The lambdas that call replace_tail or replace_last_entry_tail capture by reference, so both
    // helpers have to outlive this table.
    const CASE cases[] = {
        {"installed archive missing",
         [](const TEST_FOLDER &run) { std::filesystem::remove(run.GetPosixPath("PC/tech.pak")); },
         "RUN/PC/tech.pak: installed file missing"},
        {"library marker missing",
         [](const TEST_FOLDER &run) { std::filesystem::remove(run.GetPosixPath("fmod.dll")); },
         "RUN/fmod.dll: installed file missing"},
        {"pending file present", [](const TEST_FOLDER &run) { run.WriteFile("PC/PANEL/bumper1.dds", ""); },
         "DATA/pending.txt:2: the file exists now: take it off the list: .\\PC\\PANEL\\bumper1.dds"},
        {"stray file", [](const TEST_FOLDER &run) { run.WriteFile("PC/AUDIO/extra.wav", ""); },
         "RUN/PC/AUDIO/extra.wav: no line of DATA/PACK/packs.txt makes this file"},
        {"name found twice", [](const TEST_FOLDER &run) { run.WriteFile("PC/HEAD_PAK/Game.txt", ""); },
         "RUN/PC/diza.pak entry COMMON\\game.txt: the file name game.txt is also found at "
         "PC/HEAD_PAK/Game.txt"},
        {"forbidden name", [](const TEST_FOLDER &run) { run.WriteFile("PC/DOJO_PAK/state_chart.bin", ""); },
         "RUN/PC/DOJO_PAK/state_chart.bin: the game must never find a file of this name"},
        {"loose file changed", [&](const TEST_FOLDER &run) { replace_tail(run, "PC/start.txt", '!'); },
         "RUN/PC/start.txt: differs from the file DATA makes"},
        {"entry changed",
         [&](const TEST_FOLDER &run) { replace_last_entry_tail(run, "PC/user_interface.pak", 'n'); },
         // The archive's checksum of the entry refuses it as the game reads it.
         "RUN/PC/user_interface.pak: entry INTERFACE\\menu.txt cannot be read"},
        {"flattened archive cut short",
         [](const TEST_FOLDER &run)
         {
             // Four of the 52 bytes are cut off, enough for the mount itself to refuse the
             // archive.
             run.WriteFile("PC/diza_initialize_flattened.pak",
                           run.ReadFile("PC/diza_initialize_flattened.pak").substr(0, 48));
         },
         "mounting the start-up archive: bad flattened archive : .\\PC\\diza_initialize_flattened.pak"},
        {"start-up archive with a file",
         [](const TEST_FOLDER &run)
         {
             // This archive is well formed and mounts, so the refusal has to come from the rule
             // that the start-up archive adds no files.
             PAK_ARCHIVE_ENTRY entry;
             entry.LogicalFileName = "startup.txt";
             std::string message;
             // A failed ASSERT_TRUE returns from this lambda alone, which has to return void for
             // that; the loop below would still go on to check the folder.
             ASSERT_TRUE(BuildPakArchiveFromEntries(message, {entry},
                                                    run.GetPhysicalPath("PC/diza_initialize_flattened.pak")));
         },
         "RUN/PC/diza_initialize_flattened.pak: the start-up archive adds files"},
        {"archive table changed",
         [](const TEST_FOLDER &run)
         {
             // An archive without entries can still be mounted, so the fault appears when its
             // table is compared with the one packs.txt gives.
             std::string message;
             ASSERT_TRUE(BuildPakArchiveFromEntries(message, {}, run.GetPhysicalPath("PC/diza.pak")));
         },
         "RUN/PC/diza.pak: its table is not the one DATA/PACK/packs.txt gives from line 1"},
        {"archive corrupt", [](const TEST_FOLDER &run) { run.WriteFile("PC/tech.pak", "not an archive"); },
         "RUN/PC/tech.pak: cannot be mounted: Invalid character count"},
        {"flattened head cut short",
         [](const TEST_FOLDER &run)
         {
             // The expected error names a path under datatool_flattened_check and not PC/HEAD_PAK,
             // because the check mounts the flattened archive there, away from its plain archive.
             const std::string path = "PC/HEAD_PAK/head_sorlin_1_flattened.pak";
             run.WriteFile(path, run.ReadFile(path).substr(0, 40));
         },
         "RUN/PC/HEAD_PAK/head_sorlin_1_flattened.pak: does not mount alone: bad flattened archive : "
         ".\\datatool_flattened_check\\head_sorlin_1_flattened.pak"},
        {"flattened head of the other variant",
         [](const TEST_FOLDER &run)
         {
             // Both files of the pair are exchanged, so they fit each other and mount. The fault
             // shows when the first variant's entity is loaded and its reads are not those
             // recorded for the second.
             for (const char *extension : {".pak", ".reads"})
                 run.WriteFile(std::string("PC/HEAD_PAK/head_varek_1_flattened") + extension,
                               run.ReadFile(std::string("PC/HEAD_PAK/head_varek_2_flattened") + extension));
         },
         "RUN/PC/HEAD_PAK/head_varek_1_flattened.pak: head_varek_1_entity does not load: could not read file "
         "head_varek_1_entity.bin : bad flattened archive : "},
        {"read record cut short, the plain archive beside it",
         [](const TEST_FOLDER &run)
         {
             // The plain archive is left in place on purpose: its presence must not hide that the
             // flattened pair cannot be used alone.
             const std::string path = "PC/HEAD_PAK/judoka_body_flattened.reads";
             run.WriteFile(path, run.ReadFile(path).substr(0, 10));
         },
         "RUN/PC/HEAD_PAK/judoka_body_flattened.pak: does not mount alone: bad flattened archive : "},
        {"arena's read record asking for another first read",
         [](const TEST_FOLDER &run)
         {
             const std::string path = "PC/DOJO_PAK/outdoor_dojo_flattened.reads";
             std::string record = run.ReadFile(path);
             // The first read's byte count, after the version, the count and its entry and
             // first byte.
             ++record.at(16);
             // Four fields of four bytes come before the count, which puts it at offset 16. at()
             // throws if the record is too short to reach that byte, so a record without reads
             // cannot slip through unnoticed.
             run.WriteFile(path, record);
         },
         "RUN/PC/DOJO_PAK/outdoor_dojo_flattened.pak: outdoor_dojo does not load: "},
        {"arena's flattened archive made by a load that leaves a stand out",
         [](const TEST_FOLDER &run)
         {
             // Flattened as the build flattens it, the second stand unread.
             for (const char *extension : {".pak", ".reads"})
                 std::filesystem::remove(
                     run.GetPosixPath(std::string("PC/DOJO_PAK/stadium_dojo_flattened") + extension));
             // The mounts have to stand before the pools are set up and anything is loaded.
             // Declared first, they are also the last to go, after the loaded objects and the
             // pools.
             const DATA_GAME_MOUNT_SCOPE mounts(run.GetPhysicalPath());
             ASSERT_TRUE(mounts.IsMounted()) << mounts.GetError();
             const DATA_MODEL_POOL_SCOPE pools;
             const DATA_FLATTEN_LOADER *arena_loader = FindFlattenLoader("dojo");
             // The pointer is followed right below, so an unknown loader name has to end the case
             // here.
             ASSERT_NE(arena_loader, nullptr);
             // The loader is copied so that the shortened list of names stays in this case and
             // does not reach the loader that the build and the check look up.
             DATA_FLATTEN_LOADER loader = *arena_loader;
             // The stadium has a second stand, stadium_dojo_public1, which this list omits. Its
             // bytes are then never read and so never recorded, and a later load of it from the
             // flattened archive has nothing to answer it.
             loader.GetNames = [](std::vector<std::string> &names, const std::string &) {
                 names = {"stadium_dojo", "stadium_dojo_public0"};
             };
             PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
             const PERSISTENT_FILE_PATH source(".\\PC\\DOJO_PAK\\stadium_dojo.pak");
             // With the old pair removed, this mount names the flattened archive to be made from
             // the plain one. Once the plain archive is unmounted again, the new pair has to be on
             // disk, which the last assertion confirms.
             system.MountFirstEnabledInputArchive(source, true,
                                                  PERSISTENT_FILE_PATH("stadium_dojo_flattened.pak"));
             std::vector<META_OBJECT_REF> objects;
             std::vector<std::string> faults;
             LoadFlattenedObjects(objects, faults, loader, "stadium_dojo_flattened.pak");
             system.UnmountArchive(source);
             // The shortened load must itself go without a fault; otherwise the case would test a
             // broken pair and not one that is merely incomplete.
             EXPECT_EQ(faults, std::vector<std::string>());
             ASSERT_FALSE(IsErrorPending()) << TakeError();
             ASSERT_TRUE(
                 std::filesystem::exists(run.GetPosixPath("PC/DOJO_PAK/stadium_dojo_flattened.reads")));
         },
         "RUN/PC/DOJO_PAK/stadium_dojo_flattened.pak: stadium_dojo_public1 does not load"},
        {"read record missing",
         [](const TEST_FOLDER &run)
         { std::filesystem::remove(run.GetPosixPath("PC/HEAD_PAK/judoka_referee_flattened.reads")); },
         "RUN/PC/HEAD_PAK/judoka_referee_flattened.reads: missing, though DATA/PACK/packs.txt makes it"},
    };
    // The sources are read once; each case checks a copy of the good run folder against them.
    DATA_SOURCES sources;
    ASSERT_TRUE(sources.Read(build_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
        << GetErrorText(build_report);
    for (const CASE &test_case : cases)
    {
        // The difference of the addresses is the case's index, so the copies end in _0, _1 and so
        // on and do not mix. This needs the loop variable to be a reference: the address of a copy
        // would lie outside the array.
        TEST_FOLDER run(folder.GetName() + "_" + std::to_string(&test_case - cases));
        std::filesystem::copy(folder.GetPosixPath("good"), run.GetPosixPath(),
                              std::filesystem::copy_options::recursive);
        test_case.Damage(run);
        DATA_REPORT report;
        // The checker is called directly, not through Check, so that it takes the sources already
        // read.
        EXPECT_FALSE(DATA_RUN_CHECKER(run.GetPhysicalPath(), sources).Check(report)) << test_case.Name;
        const std::string errors = GetErrorText(report);
        EXPECT_NE(errors.find(test_case.Error), std::string::npos) << test_case.Name << ":\n" << errors;
        // An error left pending here would be carried into the next case and blamed on the wrong
        // damage.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

// The pairs in the good folder are replaced by ones built from slightly different data. They mount
// and load without trouble, so the check can find them out just by comparing the loaded objects
// with those of the plain archives.
TEST(DataBuild, FlattenedArchivesLoadAloneAsTheirPlainArchivesAndAStaleOneIsReported)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "good")) << GetErrorText(report);
    // A flattened archive holds what the load read, no more: the body's shadow and bodies, and
    // of the heads' archive one head's bytes.
    EXPECT_LT(folder.ReadFile("good/PC/HEAD_PAK/head_sorlin_1_flattened.pak").size(),
              folder.ReadFile("good/PC/HEAD_PAK/heads.pak").size() / 4);

    // The referee made otherwise, and the stadium in other colours, read the same byte ranges to
    // other objects.
    const std::string referee = folder.ReadFile("DATA/MODEL/referee.txt");
    const std::string kinds = folder.ReadFile("DATA/DOJO/kinds.txt");
    std::string changed_referee = referee;
    // The count of 20 is the length of the text searched for, and the new text is as long. If the
    // fixture no longer held that text, find would return npos and replace would throw, so the
    // change cannot silently fail to happen.
    changed_referee.replace(changed_referee.find("ring torso 0.88 0.11"), 20, "ring torso 0.88 0.12");
    folder.WriteData("MODEL/referee.txt", changed_referee);
    std::string changed_kinds = kinds;
    // The same holds here with 14 characters, 8 for "stadium " and 6 for the colour.
    changed_kinds.replace(changed_kinds.find("stadium 121212"), 14, "stadium 929292");
    folder.WriteData("DOJO/kinds.txt", changed_kinds);
    ASSERT_TRUE(Build(report, folder, "changed")) << GetErrorText(report);
    // The original sources go back before the check, so the good folder's plain archives match
    // DATA and the exchanged pairs are all that is stale.
    folder.WriteData("MODEL/referee.txt", referee);
    folder.WriteData("DOJO/kinds.txt", kinds);
    for (const char *extension : {".pak", ".reads"})
    {
        // The archive and its record are taken over together: a record from one build and an
        // archive from another could already fail to mount or load, which is a different fault.
        for (const char *path :
             {"PC/HEAD_PAK/judoka_referee_flattened", "PC/DOJO_PAK/stadium_dojo_flattened"})
            folder.WriteFile("good/" + (path + std::string(extension)),
                             folder.ReadFile("changed/" + (path + std::string(extension))));
    }
    EXPECT_NE(folder.ReadFile("good/PC/DOJO_PAK/stadium_dojo_flattened.pak"),
              folder.ReadFile("good/PC/DOJO_PAK/stadium_dojo.pak"));
    EXPECT_FALSE(Check(report, folder, "good"));
    // The whole report is compared, so these two errors have to be the only ones. This works with
    // the shared report because the builds before it succeeded without adding errors.
    EXPECT_EQ(GetErrorText(report),
              "RUN/PC/HEAD_PAK/judoka_referee_flattened.pak: loads other objects than its "
              "plain archive judoka_referee.pak\n"
              "RUN/PC/DOJO_PAK/stadium_dojo_flattened.pak: loads other objects than its "
              "plain archive stadium_dojo.pak\n");
    // The check mounts flattened archives in a folder of its own inside the run folder and has to
    // remove it even when it finds faults.
    EXPECT_FALSE(std::filesystem::exists(folder.GetPosixPath("good/datatool_flattened_check")));
    EXPECT_FALSE(IsErrorPending());

    // A build into that folder takes the stale pairs over with the others, the check refuses
    // them, and all are made again: the folder ends as a build from nothing makes it.
    DATA_REPORT rebuild_report;
    ASSERT_TRUE(Build(rebuild_report, folder, "good")) << GetErrorText(rebuild_report);
    ASSERT_TRUE(Build(rebuild_report, folder, "fresh")) << GetErrorText(rebuild_report);
    EXPECT_EQ(folder.ReadTree("good"), folder.ReadTree("fresh"));
}

// A picture the process keeps serves only the arenas it was drawn from: an arena changed since is
// drawn again.
TEST(DataBuild, AnArenaPictureKeptInTheProcessServesOnlyTheSameArenas)
{
    // Both builds run in this process with keeping turned on, so the second could be given the
    // first one's pictures if they were matched by name alone.
    const ARENA_PICTURES_KEPT_SCOPE kept(true);
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "first")) << GetErrorText(report);
    // The stadium's stands shorter.
    const std::string stadium = folder.ReadFile("DATA/DOJO/stadium.txt");
    // Both the south and the north stand change from 6 to 4, and the other arenas stay as they
    // were.
    folder.WriteData("DOJO/stadium.txt", ReplaceOnce(ReplaceOnce(stadium, "south 0 6 ", "south 0 4 "),
                                                     "north 0 6 ", "north 0 4 "));
    ASSERT_TRUE(Build(report, folder, "changed")) << GetErrorText(report);
    // Each build leaves its pictures in a folder called after the run folder with _pictures added,
    // so the two sets can be compared. The comparison sits inside EXPECT_TRUE, so a failure prints
    // the message below and not the bytes of both files.
    for (const char *name : {"loading_stadium_dojo.dds", "quickplay_menu_stadium_dojo_locked.dds"})
        EXPECT_TRUE(folder.ReadFile(std::string("first_pictures/") + name) !=
                    folder.ReadFile(std::string("changed_pictures/") + name))
            << name << " is the picture of the stadium before its change";
}

// The stage may copy a pair from the built folder only if the plain archive is the same in both
// folders and the record still fits the reads the loads make. The test spoils three pairs, each in
// another way, and expects those three to be made again and the others to be copied.
TEST(DataBuild, TheFlattenStageTakesOverThePairsOfThePlainArchivesThatTheBuiltFolderHoldsAlike)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "built")) << GetErrorText(report);
    DATA_SOURCES sources;
    ASSERT_TRUE(sources.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    std::filesystem::copy(folder.GetPosixPath("built"), folder.GetPosixPath("stage"),
                          std::filesystem::copy_options::recursive);
    // The tree is kept from before the pairs are removed, as the state the stage has to reach
    // again.
    const std::map<std::string, std::string> staged = folder.ReadTree("stage");
    // The built folder's referee archive other than the staged one, its pair a stand-in.
    folder.WriteFile("built/PC/HEAD_PAK/judoka_referee.pak",
                     staged.at("PC/HEAD_PAK/judoka_referee.pak") + "x");
    for (const char *extension : {".pak", ".reads"})
        folder.WriteFile(std::string("built/PC/HEAD_PAK/judoka_referee_flattened") + extension, "stale");
    // Pairs whose plain archives are the same, their records made by other readers: the bodies'
    // of the first version, without a version word; a head's of this version, but whose reads
    // the loads no longer make (its first read a byte longer).
    const std::string body_record = staged.at("PC/HEAD_PAK/judoka_body_flattened.reads");
    // Cutting the first four bytes removes the version word, and the record then begins with what
    // used to follow it.
    folder.WriteFile("built/PC/HEAD_PAK/judoka_body_flattened.reads", body_record.substr(4));
    std::string head_record = staged.at("PC/HEAD_PAK/head_dastro_2_flattened.reads");
    ++head_record.at(16);
    folder.WriteFile("built/PC/HEAD_PAK/head_dastro_2_flattened.reads", head_record);
    // The staging folder's own pairs go, so that each comes from the built folder or a load.
    for (const DATA_FLATTENED_ARCHIVE &archive : sources.GetPacks().GetFlattenedArchives())
    {
        std::filesystem::remove(folder.GetPosixPath("stage/PC/" + GetSlashPath(archive.Path)));
        std::filesystem::remove(folder.GetPosixPath("stage/PC/" + GetSlashPath(archive.RecordPath)));
    }

    // The entries point at the archives held by the sources, which therefore have to live as long
    // as this list is used.
    std::vector<const DATA_FLATTENED_ARCHIVE *> taken_over;
    ASSERT_TRUE(DATA_FLATTEN_STAGE::RunTakingOver(report, folder.GetPhysicalPath("stage"), sources.GetPacks(),
                                                  folder.GetPhysicalPath("built"), taken_over))
        << GetErrorText(report);
    std::vector<std::string> taken_paths, other_paths;
    for (const DATA_FLATTENED_ARCHIVE &archive : sources.GetPacks().GetFlattenedArchives())
    {
        // The search compares addresses, so the loop has to go over the sources' own archives by
        // reference.
        const bool it_is_taken =
            std::find(taken_over.begin(), taken_over.end(), &archive) != taken_over.end();
        (it_is_taken ? taken_paths : other_paths).push_back(GetSlashPath(archive.Path));
    }
    // There are 13 flattened archives: five arenas, six heads, the body and the referee. With
    // three spoilt, ten are left, the five arenas and five heads.
    EXPECT_EQ(taken_paths.size(), 10u);
    // The order is that of the list of flattened archives, not the alphabet, so the referee comes
    // before the head.
    EXPECT_EQ(other_paths, (std::vector<std::string>{"HEAD_PAK/judoka_body_flattened.pak",
                                                     "HEAD_PAK/judoka_referee_flattened.pak",
                                                     "HEAD_PAK/head_dastro_2_flattened.pak"}));
    // Those pairs are loaded again from their plain archives, as the build made them.
    EXPECT_EQ(folder.ReadTree("stage"), staged);
    // The arenas' pictures the build added to their archive, taken from its cache as the check
    // takes them.
    std::string built_path = folder.GetPhysicalPath("built").GetCharacters();
    // A separator left at the end would turn the name into a folder _pictures inside the built
    // folder, where the build does not put it. The test for an empty string comes first because
    // back() needs a character.
    while (!built_path.empty() && (built_path.back() == '\\' || built_path.back() == '/'))
        built_path.pop_back();
    ASSERT_TRUE(DATA_ARENA_PICTURE_STAGE::AddToPacks(
        report, sources.GetPacks(), std::as_const(sources).GetDojos(), folder.GetPhysicalPath("stage"),
        built_path + "_pictures\\", false))
        << GetErrorText(report);
    // The check has the last word on the mixed folder, in which some pairs were copied and others
    // loaded anew.
    EXPECT_TRUE(DATA_RUN_CHECKER(folder.GetPhysicalPath("stage"), sources).Check(report))
        << GetErrorText(report);
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataBuild, TheGameLoadsEachArenaFromItsFlattenedArchiveWithoutWritingBesideIt)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "run")) << GetErrorText(report);
    const std::map<std::string, std::string> built = folder.ReadTree("run");
    // The collector stands outside the block, so it gathers the errors of all five loads and can
    // still be read after the mounts have gone.
    TEST_DIAGNOSTICS diagnostics;
    {
        const DATA_GAME_MOUNT_SCOPE mounts(folder.GetPhysicalPath("run"));
        ASSERT_TRUE(mounts.IsMounted()) << mounts.GetError();
        const DATA_MODEL_POOL_SCOPE pools;
        for (const char *kind : {"traditional", "championship", "stadium", "world_championship", "outdoor"})
        {
            // The level and the mode are made anew for each arena, so that nothing loaded for one
            // kind can serve the next. The level is declared first and so outlives the mode.
            GAME_LEVEL level(true);
            COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> mode(new GAME_COMBAT_SEQUENCE());
            mode->LoadDojo(PRIMITIVE_TEXT(kind), level);
            const GAME_DOJO *dojo = mode->GetDojo();
            // The dojo and its only region are followed below, so a load that gave nothing has to
            // stop the test here.
            ASSERT_NE(dojo, nullptr) << kind;
            ASSERT_EQ(dojo->RegionTable.GetItemCount(), 1) << kind;
            EXPECT_EQ(dojo->RegionTable[0]->GraphicRegion->StaticZoneTable.GetItemCount(), 1) << kind;
            mode->UnloadDojo(level);
            // The message is evaluated just when the expectation fails, so TakeError is not called
            // after a load that went well.
            EXPECT_FALSE(IsErrorPending()) << kind << ": " << TakeError();
        }
    }
    // The fixture's stand-in textures and effect are the arena check's business; a read is not.
    const std::string errors = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "\n");
    EXPECT_EQ(errors.find("flattened"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("could not read file"), std::string::npos) << errors;
    // A load that refused its flattened archive, or read the plain one, would write a new pair.
    EXPECT_EQ(folder.ReadTree("run"), built);
}

TEST(DataBuild, AFlattenedArchiveWhoseLoadFindsNothingFailsTheBuild)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    // The line asks for a head to be flattened out of the body's archive, which holds no such
    // head. The archive exists and mounts, so the fault appears when the load looks for the head's
    // entity.
    folder.WritePacks("flatten HEAD_PAK\\head_akira_1_flattened.pak HEAD_PAK\\judoka_body.pak head\n");
    DATA_REPORT report;
    EXPECT_FALSE(Build(report, folder, "run"));
    EXPECT_EQ(GetErrorText(report),
              "RUN/PC/HEAD_PAK/head_akira_1_flattened.pak: no file head_akira_1_entity.bin\n");
    // The run folder did not exist before, so a failed build must not leave even its PC folder
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder.GetPosixPath("run/PC")));
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataBuild, TheFlattenStageReadsTheArchivesWhateverTheProcessPoolHolds)
{
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    // A stand-in under the referee's name, which the process's pool would answer in place of the
    // archive's file.
    VIRTUAL_DYNAMIC_OBJECT_POOL *process_pool = VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(nullptr);
    VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->AddDynamicObject(new VIRTUAL_DYNAMIC_OBJECT,
                                                                 PRIMITIVE_TEXT("referee_entity"));
    DATA_REPORT report;
    // The result is kept and not asserted at once, because leaving the test here would skip
    // putting the process's pool back.
    const bool it_is_built = Build(report, folder, "run");
    // The exchange returns the test's pool, which is released here, and makes the process's own
    // pool the current one again for the tests that follow.
    VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(process_pool)->Release();
    EXPECT_TRUE(it_is_built) << GetErrorText(report);
    EXPECT_GT(folder.ReadFile("run/PC/HEAD_PAK/judoka_referee_flattened.reads").size(), 4u)
        << "the referee's reads are recorded";
}
