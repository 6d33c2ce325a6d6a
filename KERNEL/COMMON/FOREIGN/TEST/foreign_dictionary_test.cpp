/*
 * Checks how a dictionary turns text into labelled translations and how references between them
 * expand. Most tests write a file into a test folder, load it and compare translations, item
 * count, pending error and diagnostics; the others pass the text directly. Errors and diagnostics
 * are separate results: a load can report a diagnostic and still succeed. A pending error outlives
 * the load that raised it, so a test that expects one clears it before going on.
 */
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

namespace
{
// An unknown label also gives an empty string, so an empty result does not show that the entry
// exists; the item counts settle that.
std::u16string Translate(const FOREIGN_DICTIONARY &dictionary, const char *label)
{
    return GetString(dictionary.GetTranslation(PRIMITIVE_NAME(label)));
}

PRIMITIVE_TEXT GetPath(const FOREIGN_TEST_FOLDER &folder, const char *name)
{
    return folder.GetPhysicalPath(name);
}
} // namespace

TEST(ForeignDictionaryTest, EntriesBodiesAndReferences)
{
    FOREIGN_TEST_FOLDER folder("entries");
    folder.WriteText("english_dictionary.txt", u"lines before the first label are dropped\r\n"
                                               u"[A]\r\n"
                                               u"Hello\r\n"
                                               u"\r\n"
                                               u"[B]\r\n"
                                               u"World\r\n"
                                               u"[C]\r\n"
                                               u"discarded\r\n"
                                               u"=[A]\r\n"
                                               u"ignored after the = line\r\n"
                                               u"[G]   \r\n"
                                               u"gee\r\n"
                                               u"[D]\r\n"
                                               u"\r\n"
                                               u"  [A] and [B], [Z] and [] \r\n"
                                               u"[E] \r\n"
                                               u"[Z]\r\n"
                                               u"zed\r\n"
                                               u"[F]\r\n"
                                               u"open [A and more");
    FOREIGN_DICTIONARY dictionary;
    TEST_DIAGNOSTICS diagnostics;
    dictionary.Load(GetPath(folder, "english_dictionary.txt"));
    ASSERT_FALSE(IsErrorPending());
    // The blank line after Hello leaves a newline, but the line break just before the next label
    // is not part of the body. World, with no blank line after it, therefore ends without one.
    EXPECT_EQ(Translate(dictionary, "A"), u"Hello\n");
    EXPECT_EQ(Translate(dictionary, "B"), u"World");
    // The = line replaces the body collected so far, here "discarded", and ends the entry, so the
    // line after it is dropped too.
    EXPECT_EQ(Translate(dictionary, "C"), u"Hello\n");
    // Trailing blanks of a line that starts an entry do not count.
    EXPECT_EQ(Translate(dictionary, "G"), u"gee");
    // The reference to Z comes before Z: it expands to nothing, as the empty label does. A
    // label line with a trailing blank inside a body is a body line.
    EXPECT_EQ(Translate(dictionary, "D"), u"  Hello\n and World,  and  \n ");
    // E is empty because it is no entry at all: its line became the last line of D's body, where
    // the reference expands to nothing and the trailing blank remains.
    EXPECT_EQ(Translate(dictionary, "E"), u"");
    EXPECT_EQ(Translate(dictionary, "Z"), u"zed");
    EXPECT_EQ(Translate(dictionary, "F"), u"open [A and more");
    // Compares addresses: an unknown label and the empty name both give the one shared empty text.
    EXPECT_EQ(&dictionary.GetTranslation(PRIMITIVE_NAME("unknown")), &FOREIGN_TEXT::GetEmptyText());
    EXPECT_EQ(&dictionary.GetTranslation(PRIMITIVE_NAME()), &FOREIGN_TEXT::GetEmptyText());
    // The seven are A, B, C, G, D, Z and F.
    EXPECT_EQ(dictionary.GetItemCount(), 7);
    EXPECT_TRUE(GetDiagnosticLines(diagnostics).empty());
}

// A label that is already present is reported once as a diagnostic but raises no error, and the
// later text wins. References reach entries from files loaded earlier: Both, in the second file,
// takes its text from Start in the first.
TEST(ForeignDictionaryTest, LaterFilesOverrideEarlierOnes)
{
    FOREIGN_TEST_FOLDER folder("override");
    folder.WriteText("first.txt", u"[Start]\nStart\n[Quit]\nQuit\n");
    folder.WriteText("second.txt", u"[Quit]\nQuitter\n[Both]\n=[Start]\n");
    FOREIGN_DICTIONARY dictionary;
    TEST_DIAGNOSTICS diagnostics;
    dictionary.Load(GetPath(folder, "first.txt"));
    dictionary.Load(GetPath(folder, "second.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate(dictionary, "Quit"), u"Quitter");
    EXPECT_EQ(Translate(dictionary, "Both"), u"Start");
    EXPECT_EQ(GetDiagnosticLines(diagnostics),
              std::vector<std::string>{
                  "KERNEL/COMMON/FOREIGN/foreign_dictionary.cpp: can't validate !HasKey( label )"});

    dictionary.ReplaceTranslation(PRIMITIVE_NAME("Quit"), MakeForeignText(u"Beenden"));
    EXPECT_EQ(Translate(dictionary, "Quit"), u"Beenden");
    FOREIGN_TEXT expanded;
    // Expansion looks the label up at the time of the call, so it finds the replaced text.
    dictionary.ExpandReferences(expanded, MakeForeignText(u"[Quit]?"));
    EXPECT_EQ(GetString(expanded), u"Beenden?");
}

// A file that does not exist is no error, unlike one that exists but cannot be read, which raises
// one in a later test.
TEST(ForeignDictionaryTest, MissingFileAddsNothingAndRaisesNothing)
{
    FOREIGN_TEST_FOLDER folder("absent");
    FOREIGN_DICTIONARY dictionary;
    dictionary.Load(GetPath(folder, "absent_dictionary.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(dictionary.GetItemCount(), 0);
}

// The first unit is consumed whatever it is, and a diagnostic is reported when it is not 0xFEFF.
// In "no mark before a label" this eats the "[", leaving "A]", which is no label, so no entry
// results. The big-endian bytes FE FF read as 0xFFFE, and the units after them are swapped as
// well, so no label is recognised. In "odd" the last byte has no partner and is dropped, leaving
// "ok". Unpaired surrogates are kept unchanged.
TEST(ForeignDictionaryTest, FilesAreReadAsTheyStand)
{
    FOREIGN_TEST_FOLDER folder("as_they_stand");
    using ENTRIES = std::vector<std::pair<const char *, std::u16string>>;
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
        // The entries expected from the file itself, without K, which is loaded before it.
        ENTRIES Entries;
        bool ItReportsMark;
    } cases[] = {
        // Without the mark the first unit is skipped all the same.
        {"no mark", FOREIGN_TEST_FOLDER::GetFileBytes(u"\n[A]\nnew", false), {{"A", u"new"}}, true},
        {"no mark before a label", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nnew", false), {}, true},
        {"big-endian", {0xFE, 0xFF, 0, '\n', 0, '[', 0, 'A', 0, ']'}, {}, true},
        {"empty", {}, {}, true},
        {"odd", {0xFF, 0xFE, '[', 0, 'A', 0, ']', 0, '\n', 0, 'o', 0, 'k', 0, 'x'}, {{"A", u"ok"}}, false},
        {"unpaired surrogates",
         FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nbad \xD800!\n[B]\n\xDC00"),
         {{"A", u"bad \xD800!"}, {"B", u"\xDC00"}},
         false},
        {"surrogate pair",
         FOREIGN_TEST_FOLDER::GetFileBytes(u"[Smile]\n\xD83D\xDE00"),
         {{"Smile", u"\xD83D\xDE00"}},
         false},
        // An unclosed label line is ignored like any line outside a body; inside a body it is
        // a body line whose "[" keeps the rest of the text as it stands.
        {"unclosed label",
         FOREIGN_TEST_FOLDER::GetFileBytes(u"[C\nlost\n[D]\nd\n[E\ne"),
         {{"D", u"d\n[E\ne"}},
         false},
    };
    for (const CASE &test_case : cases)
    {
        folder.WriteBytes("dictionary.txt", test_case.Bytes);
        FOREIGN_DICTIONARY dictionary;
        // An earlier entry shows that a file yielding nothing leaves the dictionary's contents
        // alone.
        dictionary.LoadText(MakeForeignText(u"[K]\nkept"));
        TEST_DIAGNOSTICS diagnostics;
        dictionary.Load(GetPath(folder, "dictionary.txt"));
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
        // A failed expectation does not stop the loop, so an error left pending would make the
        // following cases fail too.
        ClearPendingError();
        // The 1 is for K. Comparing the count also catches entries that the file should not have
        // produced.
        EXPECT_EQ(dictionary.GetItemCount(), INT32(test_case.Entries.size()) + 1) << test_case.Name;
        EXPECT_EQ(Translate(dictionary, "K"), u"kept") << test_case.Name;
        for (const auto &[label, text] : test_case.Entries)
            EXPECT_EQ(Translate(dictionary, label), text) << test_case.Name << " " << label;
        const std::vector<std::string> expected_lines =
            test_case.ItReportsMark
                ? std::vector<std::string>{"KERNEL/COMMON/FOREIGN/foreign_text.cpp: can't validate "
                                           "unicode_identifier == 0xFEFF"}
                : std::vector<std::string>{};
        EXPECT_EQ(GetDiagnosticLines(diagnostics), expected_lines) << test_case.Name;
    }
}

TEST(ForeignDictionaryTest, FileThatCannotBeReadRaisesAndAddsNothing)
{
    FOREIGN_TEST_FOLDER folder("unreadable");
    // Larger than a text can hold; sparse, so it costs no disk space.
    folder.WriteBytes("huge_dictionary.txt", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nnew"));
    // 2^31 is one more than 2147483647, the largest INT32.
    std::filesystem::resize_file(folder.Get("huge_dictionary.txt"), std::uintmax_t(1) << 31);
    FOREIGN_DICTIONARY dictionary;
    const PRIMITIVE_TEXT path = GetPath(folder, "huge_dictionary.txt");
    dictionary.Load(path);
    // Stops the test here if there is no error, since the next line reads the message through the
    // pending error.
    ASSERT_TRUE(IsErrorPending());
    EXPECT_EQ(std::string(GetPendingError()->GetMessage()),
              std::string("could not read file : ") + path.GetCharacters());
    ClearPendingError();
    // The file begins with a complete entry for A, so a count of 0 shows that no part of it was
    // taken over.
    EXPECT_EQ(dictionary.GetItemCount(), 0);
}

TEST(ForeignDictionaryTest, SelfReferringTranslationsStopAtTheCap)
{
    FOREIGN_DICTIONARY dictionary;
    dictionary.LoadText(MakeForeignText(u"[Loop]\nx"));
    // The self-reference is put in by replacement, which stores the text with its reference
    // unexpanded. A load expands references as it reads, so there the label would give its former
    // text.
    dictionary.ReplaceTranslation(PRIMITIVE_NAME("Loop"), MakeForeignText(u"<[Loop]>"));
    TEST_DIAGNOSTICS diagnostics;
    FOREIGN_TEXT expanded;
    dictionary.ExpandReferences(expanded, MakeForeignText(u"[Loop]"));
    const std::u16string text = GetString(expanded);
    // Each level wraps the next in one pair: "<[Loop]>", then "<<[Loop]>>", and so on. After 32
    // levels the innermost reference gives nothing, leaving 32 opening and 32 closing signs.
    EXPECT_EQ(text, std::u16string(32, u'<') + std::u16string(32, u'>'));
    EXPECT_FALSE(GetDiagnosticLines(diagnostics).empty());
}

// Labels redefined in terms of their former text double it at each line; a load stops with an
// error naming the file once a text or the work would pass the bounds, keeping what came before.
TEST(ForeignDictionaryTest, ExpansionIsBoundedInSizeAndWork)
{
    FOREIGN_TEST_FOLDER folder("bounded");
    std::u16string doubling = u"[Kept]\nyes\n[B]\nx\n";
    // B starts as one unit and each redefinition doubles it and adds the dash: 1, 3, 7, 15.
    // Unbounded, the 40 lines would reach 2^41 - 1 units.
    for (INT32 index = 0; index < 40; ++index)
        doubling += u"[B]\n-[B][B]\n";
    // Texts that hold references again once expanded ("[" then "E0]" stores "[E0]"): each level
    // refers twice to the one below, so the last one expands to nothing after 2^24 steps.
    std::u16string nested = u"[A]\n[\n[E0]\n";
    // Levels 1 to 24 define Eb to Ey. Level 1 reads "-[A]Ea][A]Ea]"; as A is "[", it is stored as
    // "-[Ea][Ea]". From Last down to Ea the references nest 25 deep, fewer than the 32 levels of
    // the self-reference test, so it is not that cap which ends the expansion.
    for (char16_t level = 1; level <= 24; ++level)
    {
        const std::u16string below = u"E" + std::u16string(1, char16_t(u'a' + level - 1));
        nested +=
            u"[E" + std::u16string(1, char16_t(u'a' + level)) + u"]\n-[A]" + below + u"][A]" + below + u"]\n";
    }
    // Gives the empty bottom entry the name that level 1 refers to. The levels use letters only,
    // so this is the sole "[E0]" in the text.
    nested.replace(nested.find(u"[E0]"), 4, u"[Ea]");
    nested += u"[Last]\n-[Ey]\n";
    for (const std::u16string &text : {doubling, nested})
    {
        folder.WriteBytes("bounded_dictionary.txt", FOREIGN_TEST_FOLDER::GetFileBytes(text.c_str()));
        FOREIGN_DICTIONARY dictionary;
        const PRIMITIVE_TEXT path = GetPath(folder, "bounded_dictionary.txt");
        dictionary.Load(path);
        ASSERT_TRUE(IsErrorPending());
        EXPECT_EQ(std::string(GetPendingError()->GetMessage()),
                  std::string("dictionary text too long : ") + path.GetCharacters());
        // Without this, the error from the first text would satisfy the check for the second.
        ClearPendingError();
    }
    FOREIGN_DICTIONARY dictionary;
    // With text passed directly, the second argument takes the place of the path in the error
    // message.
    dictionary.LoadText(MakeForeignText(doubling.c_str()), "doubling");
    EXPECT_EQ(std::string(GetPendingError()->GetMessage()), "dictionary text too long : doubling");
    ClearPendingError();
    EXPECT_EQ(Translate(dictionary, "Kept"), u"yes");
    // B keeps a text from before the load stopped, so its length must still be within the bound.
    EXPECT_LE(dictionary.GetTranslation(PRIMITIVE_NAME("B")).GetCharacterCount(),
              FOREIGN_DICTIONARY::MAXIMUM_TEXT_COUNT);
}
