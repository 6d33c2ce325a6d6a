/*
 * Keeps the lesson texts of the current language in one shared dictionary and falls back on the
 * general translations for labels it does not hold. GetInstance creates it empty, so Load has to
 * run before GetText can find any lesson entry. Two free functions give the lesson file names and
 * a default item count.
 */
#include "COMMON/INFORMATION/game_lesson_dictionary.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
GAME_LESSON_DICTIONARY *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_LESSON_DICTIONARY::RemoveInstance, "GAME_LESSON_DICTIONARY", "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_LESSON_DICTIONARY)

void GAME_LESSON_DICTIONARY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LESSON_DICTIONARY", sizeof(GAME_LESSON_DICTIONARY),
                        FOREIGN_DICTIONARY::GetStaticMetaType());
}

GAME_LESSON_DICTIONARY &GAME_LESSON_DICTIONARY::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_LESSON_DICTIONARY;
        // This reference is the one that RemoveInstance releases.
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_LESSON_DICTIONARY::RemoveInstance()
{
    GAME_LESSON_DICTIONARY *instance = Instance;
    // The pointer is cleared before the release, so code running during it cannot reach the old
    // object through Instance.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

void GAME_LESSON_DICTIONARY::Load()
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    // For a language named "english" the file is "english_tutorial_dictionary.txt". The base must
    // be named because this Load hides it.
    FOREIGN_DICTIONARY::Load(PRIMITIVE_TEXT::AddCharactersAfter(
        PRIMITIVE_TEXT(system->GetLanguageName().GetNameCharacters()), "_tutorial_dictionary.txt"));
}

const FOREIGN_TEXT &GAME_LESSON_DICTIONARY::GetText(const PRIMITIVE_NAME &label) const
{
    if (label.IsEmpty())
        return FOREIGN_TEXT::GetEmptyText();
    if (HasKey(label))
        return GetTranslation(label);
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    return system != nullptr ? system->GetTranslation(label) : FOREIGN_TEXT::GetEmptyText();
}

PRIMITIVE_TEXT GetLessonFileName(INT32 lesson_index)
{
    PRIMITIVE_TEXT file_name;
    // Index 0 gives "lesson_01.txt", index 9 "lesson_10.txt".
    file_name.Format("lesson_%02d.txt", lesson_index + 1);
    return file_name;
}

INT32 GetDefaultArrayItemCount()
{
    return 8;
}
