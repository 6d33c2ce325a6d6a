/*
 * Each test feeds text or files to a property table and checks the keys, values and diagnostics
 * that come out. Lines pass through a parser that keeps a section path, and each value is stored
 * under that path joined with backslashes. The fixture's helpers read the table back in two ways:
 * by lookup, which gives one value for a key, and by the key array, which shows order and repeats.
 * Diagnostics are collected beside the table, so a test can tell a silently accepted line from a
 * reported one.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_property_table.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// GoogleTest builds a new fixture for each test, so the table starts empty and the diagnostics
// hold only that test's reports.
class PersistentPropertyTable : public testing::Test
{
protected:
    // The value of the key, "<none>" when absent.
    std::string Find(const char *key) const
    {
        // The marker keeps an absent key apart from a key whose value is empty, as with SE\bare
        // below.
        PRIMITIVE_TEXT value;
        if (!Table.FindValue(value, key))
            return "<none>";
        return value.GetCharacters();
    }
    std::vector<std::string> Keys() const
    {
        // Copies the keys in stored order with repeats kept, which a lookup by key could not show.
        std::vector<std::string> keys;
        for (INT32 index = 0; index < Table.GetKeyArray().GetItemCount(); ++index)
            keys.push_back(Table.GetKeyArray()[index].GetCharacters());
        return keys;
    }

    PERSISTENT_PHYSICAL_PROPERTY_TABLE Table;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(PersistentPropertyTable, CommentsEmptyLinesAndDefinesAddNothing)
{
    Table.Parse("-- a comment\n\n   \ndefine\n    -- indented comment\r\n");
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(Diagnostics.GetTexts().empty());
}

TEST_F(PersistentPropertyTable, IndentationGivesTheSectionPath)
{
    // Four columns of indentation are the outermost level and eight the next. The tab before MODE
    // counts as four, so MODE takes VIDEO's place and the path is MODE, not VIDEO\MODE. A section
    // name may end with a backslash or not. The volume line has two spaces: it causes the one
    // diagnostic, yet its value is stored under AUDIO.
    Table.Parse("    NAME\n"
                "        width = 640\n"
                "    VIDEO\\\n"
                "\tMODE\\\n"
                "\t\tdepth = 32\n"
                "            height=480\n"
                "    AUDIO\n"
                "  volume = 3\n"
                "        title = a\tb c\t\n");
    EXPECT_EQ(Find("NAME\\width"), "640");
    EXPECT_EQ(Find("VIDEO\\depth"), "<none>") << "a tab counts 4: MODE replaces nothing at depth 0";
    EXPECT_EQ(Find("MODE\\depth"), "32");
    EXPECT_EQ(Find("MODE\\height"), "480") << "values take the section path whatever their indentation";
    EXPECT_EQ(Find("AUDIO\\volume"), "3");
    EXPECT_EQ(Find("AUDIO\\title"), "ab c") << "tabs after the first visible character are dropped";
    ASSERT_EQ(Diagnostics.GetTexts().size(), 1u);
    EXPECT_EQ(Diagnostics.GetTexts()[0], "can't validate indentation_space_count >= 4");

    PERSISTENT_PHYSICAL_PROPERTY_TABLE nested;
    // OTHER stands at eight columns like MODE, so the path goes from VIDEO\MODE to VIDEO\OTHER.
    // The line for top returns to four columns but is a value, not a section, so it closes nothing
    // and stays under VIDEO\OTHER.
    nested.Parse(
        "    VIDEO\n        MODE\n            width = 1\n        OTHER\n            x = 2\n    top = 3\n");
    PRIMITIVE_TEXT value;
    EXPECT_TRUE(nested.FindValue(value, "VIDEO\\MODE\\width"));
    EXPECT_TRUE(nested.FindValue(value, "VIDEO\\OTHER\\x"))
        << "a section at the same depth replaces its sibling";
    EXPECT_TRUE(nested.FindValue(value, "VIDEO\\OTHER\\top"));
}

TEST_F(PersistentPropertyTable, QuotesUnnamedValuesAndRepeatedKeys)
{
    // A pair of quotes is stripped, while a lone quote is kept as the value. Quoted lines without
    // a name get numbered keys, starting from unnamed_1.
    Table.Parse("    SE\n"
                "        quoted = \"a b\"\n"
                "        single = \"\n"
                "        bare\n"
                "        \"first\"\n"
                "        \"second\"\n"
                "        x = 1\n"
                "        x = 2\n"
                "        last = kept");
    EXPECT_EQ(Find("SE\\quoted"), "a b");
    EXPECT_EQ(Find("SE\\single"), "\"");
    EXPECT_EQ(Find("SE\\bare"), "") << "a line without '=' is a name with an empty value";
    EXPECT_EQ(Find("SE\\unnamed_1"), "first");
    EXPECT_EQ(Find("SE\\unnamed_2"), "second");
    // Both x lines stay in the key array, and the lookup returns the later value.
    EXPECT_EQ(Find("SE\\x"), "2");
    EXPECT_EQ(Find("SE\\last"), "kept") << "the last line needs no line feed";
    PERSISTENT_PHYSICAL_PROPERTY_TABLE one_character;
    one_character.Parse("    S\n");
    EXPECT_EQ(one_character.GetKeyArray()[0], PRIMITIVE_TEXT("S")) << "a line of one character is a value";
    EXPECT_EQ(Keys(), (std::vector<std::string>{"SE\\quoted", "SE\\single", "SE\\bare", "SE\\unnamed_1",
                                                "SE\\unnamed_2", "SE\\x", "SE\\x", "SE\\last"}));
}

TEST_F(PersistentPropertyTable, IncludedFilesCountAndNestOnTheirOwn)
{
    PERSISTENT_TEST_FOLDER folder;
    folder.WriteFile("inner.txt", "    \"inner\"\n    INNER\n        \"deep\"\n");
    folder.WriteFile("outer.txt", "    OUTER\n"
                                  "        \"one\"\n"
                                  "#include \"" +
                                      std::string(folder.GetPhysicalPath("inner.txt").GetCharacters()) +
                                      "\"\n"
                                      "        \"two\"\n");
    // The include comes before the value, so each level adds its v only after the deeper levels
    // have returned. The outermost read plus MAXIMUM_INCLUDE_DEPTH nested ones give one key each.
    folder.WriteFile("self.txt", "#include \"" +
                                     std::string(folder.GetPhysicalPath("self.txt").GetCharacters()) +
                                     "\"\n    v = 1\n");
    Table.ReadFile(folder.GetPhysicalPath("outer.txt"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"OUTER\\unnamed_1", "unnamed_1", "INNER\\unnamed_2",
                                                "OUTER\\unnamed_2"}));
    EXPECT_EQ(Find("OUTER\\unnamed_2"), "two") << "the including file's sections are unchanged";

    PERSISTENT_PHYSICAL_PROPERTY_TABLE self;
    self.ReadFile(folder.GetPhysicalPath("self.txt"));
    EXPECT_EQ(self.GetKeyArray().GetItemCount(),
              PERSISTENT_PHYSICAL_PROPERTY_TABLE::MAXIMUM_INCLUDE_DEPTH + 1)
        << "a file that includes itself stops at the depth limit";

    // Drops whatever the earlier reads reported, so that the count of one covers the missing file
    // alone. The four keys read from outer.txt must survive the failed read.
    Diagnostics.Clear();
    Table.ReadFile(folder.GetPhysicalPath("missing.txt"));
    ASSERT_EQ(Diagnostics.GetTexts().size(), 1u);
    EXPECT_EQ(Diagnostics.GetTexts()[0],
              std::string("file not found : ") + folder.GetPhysicalPath("missing.txt").GetCharacters());
    EXPECT_EQ(Keys().size(), 4u);
}
