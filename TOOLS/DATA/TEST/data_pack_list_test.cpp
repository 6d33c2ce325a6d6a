#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The generated table of one file, "made.txt".
DATA_GENERATED_FILE_TABLE MakeGeneratedTable()
{
    // The lookup inserts an empty array under the name, and the reference fills it in place. The
    // count is set before the bytes because the indexes need existing items. The two bytes spell
    // "ok", which the staging test looks for again in diza.pak.
    DATA_GENERATED_FILE_TABLE table;
    PRIMITIVE_UINT8_ARRAY &bytes = table["made.txt"];
    bytes.SetItemCount(2);
    bytes[0] = 'o';
    bytes[1] = 'k';
    return table;
}

std::string GetBytes(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    // The count is passed along so that zero bytes survive. A string built from the pointer alone
    // would end at the first zero, and the bytes of logo.dds, which begin with one, would compare
    // as empty.
    return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount()));
}
} // namespace

TEST(DataPackList, RefusesEachBadLineWithItsLineAndWhatIsWrong)
{
    // The fixture's packs.txt declares the eight installed archives on lines 1 to 8; each case's
    // lines follow from line 9.
    struct CASE
    {
        const char *Name;
        std::string Lines;
        // Where the error is expected: 9 for a case's first line, 10 when the second line clashes
        // with the first.
        INT32 Line;
        std::string Message;
    };
    // Each case breaks one rule and expects one message. The binary case gives its length because
    // its text holds a zero byte. The "already used" cases show that file names share one space
    // across archives, loose files, archive names and the .reads records of flattened archives,
    // whatever their folder. Letter case does not separate them either: A.TXT clashes with a.txt.
    // The flatten cases go on to check the name against what the chosen loader mounts, so
    // judoka_referee_flattened.pak is refused for "pair".
    const CASE cases[] = {
        {"two fields", "CONFIG/a.txt diza.pak\n", 9,
         "expected a file, its archive or \"loose\", and its logical directory"},
        {"four fields", "CONFIG/a.txt diza.pak \\ extra\n", 9,
         "expected a file, its archive or \"loose\", and its logical directory"},
        {"binary garbage", std::string("\x01\x02\xFF\xFE\0\x7F", 6) + "\n", 9,
         "expected a file, its archive or \"loose\", and its logical directory"},
        {"archive without name", "archive\n", 9, "an archive line takes a name and at most one option"},
        {"archive upper-case name", "archive sounds.PAK\n", 9,
         "an archive is a lower-case .pak name below upper-case folders: sounds.PAK"},
        {"archive lower-case folder", "archive audio\\x.pak\n", 9,
         "an archive is a lower-case .pak name below upper-case folders: audio\\x.pak"},
        {"archive not .pak", "archive x.zip\n", 9,
         "an archive is a lower-case .pak name below upper-case folders: x.zip"},
        {"archive option", "archive x.pak fast\n", 9,
         "unknown archive option (compressed or flattened): fast"},
        {"flattened without suffix", "archive x.pak flattened\n", 9,
         "an archive is flattened when, and only when, its name ends in _flattened.pak: x.pak"},
        {"suffix without flattened", "archive x_flattened.pak\n", 9,
         "an archive is flattened when, and only when, its name ends in _flattened.pak: x_flattened.pak"},
        {"archive twice", "archive tech.pak\n", 9, "archive declared twice (line 3): tech.pak"},
        {"unflattened start-up archive", "archive diza_initialize.pak\n", 9,
         "the game must never find a file of this name: diza_initialize.pak"},
        {"archive not declared", "CONFIG/a.txt other.pak \\\n", 9, "archive not declared: other.pak"},
        {"file in flattened archive", "CONFIG/a.txt diza_initialize_flattened.pak \\\n", 9,
         "a flattened archive takes no file: diza_initialize_flattened.pak"},
        {"source above DATA", "../secret.txt diza.pak \\\n", 9,
         "a source is a file below DATA: ../secret.txt"},
        {"absolute source", "/etc/passwd diza.pak \\\n", 9, "a source is a file below DATA: /etc/passwd"},
        {"source with drive", "C:\\x.txt diza.pak \\\n", 9, "a source is a file below DATA: C:\\x.txt"},
        {"missing source", "CONFIG/missing.txt diza.pak \\\n", 9,
         "source file not found: CONFIG/missing.txt"},
        {"unknown generated file", "generated\\nothing.txt diza.pak \\\n", 9,
         "no generator makes: nothing.txt"},
        {"pattern matching nothing", "generated\\*_stats.txt tech.pak \\\n", 9,
         "no generator makes a file whose name ends in _stats.txt"},
        {"pattern with a start matching nothing", "generated\\made*.dds tech.pak \\\n", 9,
         "no generator makes a file whose name begins with made and ends in .dds"},
        {"pattern of sources", "CONFIG/*.txt diza.pak \\\n", 9,
         "only generated files take a pattern, the start of their names, '*' then the end: CONFIG/*.txt"},
        {"pattern with a second star", "generated\\*_*.txt diza.pak \\\n", 9,
         "only generated files take a pattern, the start of their names, '*' then the end: "
         "generated\\*_*.txt"},
        {"pattern without an end", "generated\\* diza.pak \\\n", 9,
         "only generated files take a pattern, the start of their names, '*' then the end: generated\\*"},
        {"file name with a dash", "CONFIG/a-b.txt diza.pak \\\n", 9,
         "a file name holds only letters, digits, '_' and '.': a-b.txt"},
        {"lower-case directory", "CONFIG/a.txt diza.pak common\\\n", 9,
         "a logical directory is upper-case folders each ending in '\\' (\"\\\" for none): common\\"},
        {"directory without separator", "CONFIG/a.txt diza.pak COMMON\n", 9,
         "a logical directory is upper-case folders each ending in '\\' (\"\\\" for none): COMMON"},
        {"empty folder in directory", "CONFIG/a.txt diza.pak A\\\\B\\\n", 9,
         "a logical directory is upper-case folders each ending in '\\' (\"\\\" for none): A\\\\B\\"},
        {"name twice across archives", "CONFIG/a.txt diza.pak \\\nCONFIG/a.txt tech.pak TECH\\\n", 10,
         "file name already used at line 9: a.txt"},
        {"name twice, other case and loose", "CONFIG/a.txt diza.pak \\\nOTHER/A.TXT loose \\\n", 10,
         "file name already used at line 9: a.txt"},
        {"file named like an archive", "OTHER/tech.pak loose \\\n", 9,
         "file name already used at line 3: tech.pak"},
        {"compiled pair-state graph", "RULES/state_chart.bin diza.pak \\\n", 9,
         "the game must never find a file of this name: state_chart.bin"},
        {"flatten without loader", "flatten x_flattened.pak tech.pak\n", 9,
         "a flatten line takes the flattened archive, its plain archive and the loader"},
        {"flatten name without suffix", "flatten AUDIO\\x.pak AUDIO\\interface_sounds.pak pair\n", 9,
         "a flattened archive is a lower-case name ending in _flattened.pak below upper-case folders: "
         "AUDIO\\x.pak"},
        {"flatten of an undeclared archive", "flatten judoka_body_flattened.pak judoka_body.pak pair\n", 9,
         "plain archive not declared: judoka_body.pak"},
        {"flatten of a flattened archive",
         "flatten judoka_body_flattened.pak diza_initialize_flattened.pak pair\n", 9,
         "plain archive not declared: diza_initialize_flattened.pak"},
        {"flatten into another folder",
         "flatten judoka_body_flattened.pak AUDIO\\interface_sounds.pak pair\n", 9,
         "a flattened archive is written beside its plain archive: judoka_body_flattened.pak"},
        {"flatten with an unknown loader", "flatten judoka_body_flattened.pak tech.pak dojo_x\n", 9,
         "unknown loader (pair, referee, head, dojo): dojo_x"},
        {"flatten of a name no arena mounts", "flatten dojo_flattened.pak tech.pak dojo\n", 9,
         "the game's dojo load mounts no flattened archive of this name: dojo_flattened.pak"},
        {"flatten of a name the load never mounts", "flatten head_akira_3_flattened.pak tech.pak head\n", 9,
         "the game's head load mounts no flattened archive of this name: head_akira_3_flattened.pak"},
        {"flatten of another load's name", "flatten judoka_referee_flattened.pak tech.pak pair\n", 9,
         "the game's pair load mounts no flattened archive of this name: judoka_referee_flattened.pak"},
        {"flatten twice",
         "flatten head_emil_1_flattened.pak tech.pak head\nflatten head_emil_1_flattened.pak diza.pak head\n",
         10, "file name already used at line 9: head_emil_1_flattened.pak"},
        {"read record named like a file",
         "OTHER/judoka_body_flattened.reads loose \\\n"
         "flatten judoka_body_flattened.pak tech.pak pair\n",
         10, "file name already used at line 9: judoka_body_flattened.reads"},
    };
    for (const CASE &test_case : cases)
    {
        // The sources named by the cases are written here, so that a line is refused for the rule
        // under test and not because its file is missing. CONFIG/a-b.txt, for instance, exists and
        // still fails for its dash. CONFIG/missing.txt is deliberately not written.
        DATA_TEST_FOLDER folder;
        folder.WriteData("CONFIG/a.txt", "a");
        folder.WriteData("CONFIG/a-b.txt", "a");
        folder.WriteData("OTHER/A.TXT", "A");
        folder.WriteData("OTHER/tech.pak", "");
        folder.WriteData("RULES/state_chart.bin", "");
        folder.WriteData("OTHER/judoka_body_flattened.reads", "");
        folder.WritePacks(test_case.Lines, false);
        DATA_REPORT report;
        DATA_PACK_LIST list;
        // The table of generated files is empty, so the patterns and generated names in the cases
        // match nothing, and no second error about an unpacked generated file can join the
        // expected one.
        EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), {})) << test_case.Name;
        // The whole report is compared, not just its start, so a bad line must yield exactly one
        // error and set off no others. The lines before it must be accepted without a message.
        EXPECT_EQ(GetErrorText(report),
                  "DATA/PACK/packs.txt:" + std::to_string(test_case.Line) + ": " + test_case.Message + "\n")
            << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST(DataPackList, ReportsEveryErrorOfTheFileInLineOrder)
{
    DATA_TEST_FOLDER folder;
    folder.WritePacks("# a comment\n"
                      "CONFIG/missing.txt diza.pak \\\n"
                      "\n"
                      "generated\\made.txt diza.pak \\   # a comment after the fields\n"
                      "archive late.pak fast\n",
                      false);
    DATA_REPORT report;
    DATA_PACK_LIST list;
    EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), MakeGeneratedTable()));
    EXPECT_EQ(GetErrorText(report),
              "DATA/PACK/packs.txt:10: source file not found: CONFIG/missing.txt\n"
              "DATA/PACK/packs.txt:13: unknown archive option (compressed or flattened): fast\n");

    // Nothing is written to this folder, so there is no packs.txt to open. The error names the
    // file without a line number.
    DATA_TEST_FOLDER empty;
    DATA_REPORT missing_report;
    EXPECT_FALSE(list.Read(missing_report, DATA_FOLDER(empty.GetPhysicalPath("DATA")), {}));
    EXPECT_EQ(GetErrorText(missing_report), "DATA/PACK/packs.txt: cannot be read\n");

    // Now only the fixture's own lines remain and made.txt is packed nowhere. No single line is to
    // blame for that, so this error has no line number either.
    folder.WritePacks("", false);
    DATA_REPORT unused_report;
    EXPECT_FALSE(list.Read(unused_report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), MakeGeneratedTable()));
    EXPECT_EQ(GetErrorText(unused_report), "DATA/PACK/packs.txt: generated file in no archive: made.txt\n");
}

TEST(DataPackList, StagesEachFileWithItsArchiveDirectoryAndBytes)
{
    DATA_TEST_FOLDER folder;
    // The mixed case is deliberate: the entry is expected under the lower-case name game.txt.
    folder.WriteData("CONFIG/Game.TXT", "game");
    folder.WriteData("GRAPH/logo.dds", std::string("\0\1\2", 3));
    folder.WritePacks("generated\\made.txt diza.pak TEXT\\\n"
                      "archive AUDIO\\extra.pak\n"
                      "CONFIG\\Game.TXT AUDIO\\extra.pak SOUND\\BANK\\\n"
                      "GRAPH/logo.dds loose PANEL\\\n"
                      "generated\\*_stats.txt tech.pak TECH\\\n"
                      "generated\\z*.txt user_interface.pak Z\\\n"
                      "flatten AUDIO\\head_karl_2_flattened.pak AUDIO\\extra.pak head\n",
                      false);
    DATA_GENERATED_FILE_TABLE generated = MakeGeneratedTable();
    generated["zone.txt"] = generated["made.txt"];
    // b_stats.txt is added before a_stats.txt, yet the entries are expected in name order.
    generated["b_stats.txt"] = generated["made.txt"];
    generated["a_stats.txt"] = generated["made.txt"];
    // Has no '_' before "stats", so "*_stats.txt" must not take it. As no other line packs it, the
    // first read has to fail on this file alone.
    generated["stats.txt"] = generated["made.txt"];
    DATA_REPORT report;
    DATA_PACK_LIST list;
    ASSERT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), generated));
    EXPECT_EQ(GetErrorText(report), "DATA/PACK/packs.txt: generated file in no archive: stats.txt\n");
    generated.erase("stats.txt");
    // A fresh report keeps the first read's error out of the second. The list is reused on
    // purpose: the counts checked below, such as nine archives and one loose file, must come from
    // one read and not from both.
    report = DATA_REPORT();
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), generated))
        << GetErrorText(report);

    // A pattern packs every generated file whose name ends so, in name order, from its line.
    const DATA_PACK &tech = list.GetPacks()[2];
    // The counts are asserted before the entries are indexed, because a failed ASSERT ends the
    // test while a failed EXPECT would go on and read past the end.
    ASSERT_EQ(tech.Entries.size(), 2u);
    EXPECT_STREQ(tech.Entries[0].LogicalFileName.GetCharacters(), "a_stats.txt");
    EXPECT_STREQ(tech.Entries[1].LogicalFileName.GetCharacters(), "b_stats.txt");
    EXPECT_STREQ(tech.Entries[1].LogicalDirectory.GetCharacters(), "TECH\\");
    // One pattern line makes two entries, and each keeps the number of that line, so a later
    // message about either file can point to it.
    EXPECT_EQ(tech.EntryLines, (std::vector<INT32>{13, 13}));
    EXPECT_EQ(tech.EntrySources,
              (std::vector<std::string>{"generated\\a_stats.txt", "generated\\b_stats.txt"}));

    // A flattened archive goes beside its plain archive with its read record.
    ASSERT_EQ(list.GetFlattenedArchives().size(), 1u);
    const DATA_FLATTENED_ARCHIVE &flattened = list.GetFlattenedArchives()[0];
    EXPECT_EQ(flattened.Path, "AUDIO\\head_karl_2_flattened.pak");
    // The record takes the archive's name with .reads in place of .pak, in the same folder.
    EXPECT_EQ(flattened.RecordPath, "AUDIO\\head_karl_2_flattened.reads");
    EXPECT_EQ(flattened.SourcePath, "AUDIO\\extra.pak");
    EXPECT_EQ(flattened.Line, 15);
    // Asserted because the loader is called through this pointer just below.
    ASSERT_NE(flattened.Loader, nullptr);
    std::vector<std::string> entity_names;
    // The loader works out what to read from the file name alone, given without its folder:
    // head_karl_2_flattened.pak leads to head_karl_2_entity.
    flattened.Loader->GetNames(entity_names, "head_karl_2_flattened.pak");
    EXPECT_EQ(entity_names, std::vector<std::string>{"head_karl_2_entity"});
    // An arena's load reads the regions of the kind the file names: the mat's and its two stands'.
    std::vector<std::string> region_names;
    // Looked up by name because the list above has a flatten line for a head only.
    FindFlattenLoader("dojo")->GetNames(region_names, "world_championship_dojo_flattened.pak");
    EXPECT_EQ(region_names,
              (std::vector<std::string>{"world_championship_dojo", "world_championship_dojo_public0",
                                        "world_championship_dojo_public1"}));

    // A pattern with a start packs only the names that begin so.
    const DATA_PACK &interface = list.GetPacks()[1];
    // Of the generated files only zone.txt begins with z; made.txt and the two statistics files
    // end in .txt as well but must stay out.
    ASSERT_EQ(interface.Entries.size(), 1u);
    EXPECT_STREQ(interface.Entries[0].LogicalFileName.GetCharacters(), "zone.txt");

    // The eight archives of the fixture plus extra.pak. The archive made by the flatten line is
    // not among them; it is found only through GetFlattenedArchives.
    ASSERT_EQ(list.GetPacks().size(), 9u);
    const DATA_PACK &diza = list.GetPacks()[0];
    EXPECT_EQ(diza.Path, "diza.pak");
    ASSERT_EQ(diza.Entries.size(), 1u);
    EXPECT_STREQ(diza.Entries[0].LogicalDirectory.GetCharacters(), "TEXT\\");
    EXPECT_STREQ(diza.Entries[0].LogicalFileName.GetCharacters(), "made.txt");
    EXPECT_EQ(GetBytes(diza.Entries[0].Bytes), "ok");
    EXPECT_TRUE(diza.Entries[0].ItIsCompressed) << "diza.pak asks for compressed entries";
    EXPECT_EQ(diza.EntryLines, std::vector<INT32>{9});

    // Archives keep the order of their declarations, so the first one declared after the fixture's
    // eight has index 8.
    const DATA_PACK &extra = list.GetPacks()[8];
    EXPECT_EQ(extra.Path, "AUDIO\\extra.pak");
    EXPECT_EQ(extra.Line, 10);
    ASSERT_EQ(extra.Entries.size(), 1u);
    EXPECT_STREQ(extra.Entries[0].LogicalDirectory.GetCharacters(), "SOUND\\BANK\\");
    EXPECT_STREQ(extra.Entries[0].LogicalFileName.GetCharacters(), "game.txt");
    EXPECT_EQ(GetBytes(extra.Entries[0].Bytes), "game");
    EXPECT_FALSE(extra.Entries[0].ItIsCompressed);
    EXPECT_TRUE(list.GetPacks()[3].ItIsFlattened);

    ASSERT_EQ(list.GetLooseFiles().size(), 1u);
    EXPECT_STREQ(list.GetLooseFiles()[0].LogicalDirectory.GetCharacters(), "PANEL\\");
    // The expected string also gives its length, since it begins with a zero byte.
    EXPECT_EQ(GetBytes(list.GetLooseFiles()[0].Bytes), std::string("\0\1\2", 3));
}

TEST(DataPackList, SurvivesHostileFiles)
{
    // The fixed seed gives the same sequence of numbers in each run, so a failing round can be
    // repeated.
    std::mt19937 random(90);
    for (INT32 round = 0; round < 20; ++round)
    {
        DATA_TEST_FOLDER folder;
        std::string bytes(size_t(random() % 4000), '\0');
        // The literal holds 19 characters before its terminator, so the remainder, 0 to 18,
        // reaches each of them. They are the separators, comment signs and letters that matter to
        // the parser, plus a zero byte and a byte outside ASCII, which brings the input closer to
        // real lines than evenly random bytes would.
        for (char &byte : bytes)
            byte = "ab\\/ \t\n#.:\xFF\0archive"[random() % 19];
        // Written directly and not through WritePacks, so the random bytes are the whole file and
        // no valid declarations come before them.
        folder.WriteData("PACK/packs.txt", bytes);
        DATA_REPORT report;
        DATA_PACK_LIST list;
        // The result is ignored because random bytes may break any rule, or none when the file is
        // empty. What counts is that the read returns and leaves no error pending.
        list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), {});
        EXPECT_FALSE(IsErrorPending());
    }
    DATA_TEST_FOLDER folder;
    // A single line with the right three fields, whose file name is 1,048,576 characters long. It
    // must be refused like any other bad line, with one error and not a series of them.
    folder.WritePacks(std::string(1 << 20, 'x') + " loose \\", false);
    DATA_REPORT report;
    DATA_PACK_LIST list;
    EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), {}));
    EXPECT_EQ(report.GetErrorCount(), 1);
}
