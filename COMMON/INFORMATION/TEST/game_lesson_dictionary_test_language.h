/*
 * Gives lesson dictionary tests a small language of their own, made of a general file and a
 * tutorial file whose labels partly overlap. The overlap lets a test tell which of the two
 * answered.
 */
#pragma once

#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"

#include <string>
#include <vector>

// A language "lessonish" loaded from test files and made current; the language found current
// before comes back afterwards, and the lesson dictionary is released.
class GAME_LESSON_DICTIONARY_TEST : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        // A dictionary left loaded by an earlier test would hide the fallback to the language.
        GAME_LESSON_DICTIONARY::RemoveInstance();
        ASSERT_NE(FOREIGN_SYSTEM::GetInstance(), nullptr);
        // Has to be read before SelectLanguage below replaces it.
        PreviousLanguage = FOREIGN_SYSTEM::GetInstance()->GetLanguageName();
        WriteUtf16("lessonish_dictionary.txt", u"[COMPETITION_16]\nGrand Prix\n[SHARED]\nfrom the language\n"
                                               u"[BOTH]\nlanguage text\n");
        // BOTH appears in both files with different texts, while SHARED and LESSON_ONLY each
        // appear in just one.
        WriteUtf16("lessonish_tutorial_dictionary.txt", u"[BOTH]\nlesson text\n[LESSON_ONLY]\nonly here\n");
        FOREIGN_SYSTEM::GetInstance()->AddLanguage(PRIMITIVE_NAME("lessonish"));
        FOREIGN_SYSTEM::GetInstance()->SelectLanguage(PRIMITIVE_NAME("lessonish"));
        ASSERT_FALSE(IsErrorPending());
    }
    void TearDown() override
    {
        GAME_LESSON_DICTIONARY::RemoveInstance();
        FOREIGN_SYSTEM::GetInstance()->RemoveLanguage(PRIMITIVE_NAME("lessonish"));
        FOREIGN_SYSTEM::GetInstance()->SelectLanguage(PreviousLanguage);
        INFORMATION_TEST::TearDown();
    }
    void WriteUtf16(const std::string &name, const std::u16string &text)
    {
        // Turns the text into the bytes of a dictionary file first, as Files.Write takes a byte
        // string.
        const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(text);
        Files.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    static std::u16string Text(const char *label)
    {
        return GetString(GAME_LESSON_DICTIONARY::GetInstance().GetText(PRIMITIVE_NAME(label)));
    }

    PRIMITIVE_NAME PreviousLanguage;
};
