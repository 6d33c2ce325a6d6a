#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_diagnostics.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

namespace
{
std::u16string Translate(const FOREIGN_DICTIONARY &dictionary, const char *label)
{
    return GetString(dictionary.GetTranslation(PRIMITIVE_NAME(label)));
}

PRIMITIVE_TEXT GetPath(const FOREIGN_TEST_FOLDER &folder, const char *name)
{
    return PRIMITIVE_TEXT(folder.Get(name).c_str());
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
    FOREIGN_TEST_DIAGNOSTICS diagnostics;
    dictionary.Load(GetPath(folder, "english_dictionary.txt"));
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate(dictionary, "A"), u"Hello\n");
    EXPECT_EQ(Translate(dictionary, "B"), u"World");
    EXPECT_EQ(Translate(dictionary, "C"), u"Hello\n");
    // Trailing blanks of a line that starts an entry do not count.
    EXPECT_EQ(Translate(dictionary, "G"), u"gee");
    // The reference to Z comes before Z: it expands to nothing, as the empty label does. A
    // label line with a trailing blank inside a body is a body line.
    EXPECT_EQ(Translate(dictionary, "D"), u"  Hello\n and World,  and  \n ");
    EXPECT_EQ(Translate(dictionary, "E"), u"");
    EXPECT_EQ(Translate(dictionary, "Z"), u"zed");
    EXPECT_EQ(Translate(dictionary, "F"), u"open [A and more");
    EXPECT_EQ(&dictionary.GetTranslation(PRIMITIVE_NAME("unknown")), &FOREIGN_TEXT::GetEmptyText());
    EXPECT_EQ(&dictionary.GetTranslation(PRIMITIVE_NAME()), &FOREIGN_TEXT::GetEmptyText());
    EXPECT_EQ(dictionary.GetItemCount(), 7);
    EXPECT_TRUE(diagnostics.GetLines().empty());
}

TEST(ForeignDictionaryTest, LaterFilesOverrideEarlierOnes)
{
    FOREIGN_TEST_FOLDER folder("override");
    folder.WriteText("first.txt", u"[Start]\nStart\n[Quit]\nQuit\n");
    folder.WriteText("second.txt", u"[Quit]\nQuitter\n[Both]\n=[Start]\n");
    FOREIGN_DICTIONARY dictionary;
    FOREIGN_TEST_DIAGNOSTICS diagnostics;
    dictionary.Load(GetPath(folder, "first.txt"));
    dictionary.Load(GetPath(folder, "second.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate(dictionary, "Quit"), u"Quitter");
    EXPECT_EQ(Translate(dictionary, "Both"), u"Start");
    EXPECT_EQ(diagnostics.GetLines(),
              std::vector<std::string>{
                  "KERNEL/COMMON/FOREIGN/foreign_dictionary.cpp: can't validate !HasKey( label )"});

    dictionary.ReplaceTranslation(PRIMITIVE_NAME("Quit"), MakeForeignText(u"Beenden"));
    EXPECT_EQ(Translate(dictionary, "Quit"), u"Beenden");
    FOREIGN_TEXT expanded;
    dictionary.ExpandReferences(expanded, MakeForeignText(u"[Quit]?"));
    EXPECT_EQ(GetString(expanded), u"Beenden?");
}

TEST(ForeignDictionaryTest, MissingFileAddsNothingAndRaisesNothing)
{
    FOREIGN_TEST_FOLDER folder("absent");
    FOREIGN_DICTIONARY dictionary;
    dictionary.Load(GetPath(folder, "absent_dictionary.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(dictionary.GetItemCount(), 0);
}

TEST(ForeignDictionaryTest, MalformedFilesRaiseAClearErrorAndAddNothing)
{
    FOREIGN_TEST_FOLDER folder("malformed");
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
        const char *Message;
    } cases[] = {
        {"no mark", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nnew", false),
         "dictionary file without byte order mark"},
        {"big-endian", {0xFE, 0xFF, 0, '[', 0, 'A', 0, ']'}, "dictionary file without byte order mark"},
        {"empty", {}, "dictionary file without byte order mark"},
        {"odd", {0xFF, 0xFE, '[', 0, 'A', 0, ']', 0, 'x'}, "dictionary file with an odd byte count"},
        {"lone high surrogate", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nok\n[B]\nbad \xD800!"),
         "dictionary file with an unpaired surrogate at line 4"},
        {"lone low surrogate", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\n\xDC00"),
         "dictionary file with an unpaired surrogate at line 2"},
        {"unclosed label", FOREIGN_TEST_FOLDER::GetFileBytes(u"[A]\nnew\n=[B]\n[C\nlost"),
         "dictionary file with a label line without closing bracket at line 4"},
    };
    for (const CASE &test_case : cases)
    {
        folder.WriteBytes("bad_dictionary.txt", test_case.Bytes);
        FOREIGN_DICTIONARY dictionary;
        dictionary.LoadText(MakeForeignText(u"[A]\nold"), PRIMITIVE_TEXT("kept"));
        const PRIMITIVE_TEXT path = GetPath(folder, "bad_dictionary.txt");
        dictionary.Load(path);
        ASSERT_TRUE(IsErrorPending()) << test_case.Name;
        const std::string expected = std::string(test_case.Message) + " : " + path.GetCharacters();
        EXPECT_EQ(std::string(GetPendingError()->GetMessage()), expected) << test_case.Name;
        ClearPendingError();
        EXPECT_EQ(dictionary.GetItemCount(), 1) << test_case.Name;
        EXPECT_EQ(Translate(dictionary, "A"), u"old") << test_case.Name;
    }
    // A surrogate pair is whole: it loads.
    folder.WriteText("pair_dictionary.txt", u"[Smile]\n\xD83D\xDE00");
    FOREIGN_DICTIONARY dictionary;
    dictionary.Load(GetPath(folder, "pair_dictionary.txt"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Translate(dictionary, "Smile"), u"\xD83D\xDE00");
}
