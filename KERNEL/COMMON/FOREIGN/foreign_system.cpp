/*
 * Keeps the loaded languages behind one process-wide instance and sends each request for a text to
 * the current one. LanguageArray holds the counted references; CurrentLanguage is a link beside
 * it, tested for null before use. SetLanguage and AddLanguage let LoadLanguage build the new
 * language apart and pass it to ListLanguage only when no error is pending, so a failed load
 * leaves both fields alone. The calls with separate arguments gather them into an array and end in
 * Translate.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>
#include <initializer_list>

namespace
{
// The slot of the singleton.
FOREIGN_SYSTEM *Instance = nullptr;

// The slot's mark once the singleton is shut down.
FOREIGN_SYSTEM *GetDeadInstance()
{
    // All bits set differs from null, which stands for "not created yet", so one pointer tells
    // three states apart. The value is only compared, never followed.
    return reinterpret_cast<FOREIGN_SYSTEM *>(~std::uintptr_t(0));
}

void InitializeForeignSystem()
{
    FOREIGN_SYSTEM::GetInstance();
}

// Takes addresses, so that the braced list holds pointers and not copies of the arguments; each
// points to a reference parameter of the caller.
FOREIGN_TEXT TranslateArguments(const FOREIGN_SYSTEM &system, const PRIMITIVE_NAME &label,
                                std::initializer_list<const FOREIGN_ARGUMENT *> arguments)
{
    FOREIGN_ARGUMENT_ARRAY argument_array;
    for (const FOREIGN_ARGUMENT *argument : arguments)
        argument_array.AppendItem(*argument);
    return system.Translate(label, argument_array);
}
} // namespace

REGISTER_MODULE_INIT(InitializeForeignSystem, "FOREIGN_SYSTEM", "MEMORY PRIMITIVE_NAME_TEXT_TABLE",
                     "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(FOREIGN_SYSTEM::Shutdown, "FOREIGN_SYSTEM", "MEMORY PRIMITIVE_NAME_TEXT_TABLE",
                         "QOR_KERNEL");

FOREIGN_SYSTEM::FOREIGN_SYSTEM()
{
    FOREIGN_LANGUAGE *language = new FOREIGN_LANGUAGE;
    LanguageArray.AppendItem(COUNTED_REF_TO_<FOREIGN_LANGUAGE>(language));
    CurrentLanguage = language;
}

FOREIGN_SYSTEM *FOREIGN_SYSTEM::GetInstance()
{
    // The mark is not null, so without this test it would be returned as an object.
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new FOREIGN_SYSTEM;
        // This reference belongs to the slot; Shutdown gives it back.
        Instance->AddReference();
    }
    return Instance;
}

void FOREIGN_SYSTEM::Shutdown()
{
    FOREIGN_SYSTEM *instance = Instance;
    // Marked before the release, so that code run by the destructor gets null from GetInstance and
    // not the object being destroyed. A second call finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (instance != nullptr && instance != GetDeadInstance())
        instance->Release();
}

// The text lives in the current language's dictionary, so a caller that keeps it across a
// SetLanguage needs a copy.
const FOREIGN_TEXT &FOREIGN_SYSTEM::GetTranslation(const PRIMITIVE_NAME &label) const
{
    const FOREIGN_LANGUAGE *language = CurrentLanguage.Get();
    return language != nullptr ? language->GetTranslation(label) : FOREIGN_TEXT::GetEmptyText();
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArgument(const PRIMITIVE_NAME &label,
                                                        const FOREIGN_ARGUMENT &argument) const
{
    return TranslateArguments(*this, label, {&argument});
}

// This and the longer forms differ only in how many addresses they list; the order of the list is
// the order in the array. Beyond nine arguments, a caller fills a FOREIGN_ARGUMENT_ARRAY and calls
// Translate.
FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(const PRIMITIVE_NAME &label,
                                                         const FOREIGN_ARGUMENT &argument1,
                                                         const FOREIGN_ARGUMENT &argument2) const
{
    return TranslateArguments(*this, label, {&argument1, &argument2});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(const PRIMITIVE_NAME &label,
                                                         const FOREIGN_ARGUMENT &argument1,
                                                         const FOREIGN_ARGUMENT &argument2,
                                                         const FOREIGN_ARGUMENT &argument3) const
{
    return TranslateArguments(*this, label, {&argument1, &argument2, &argument3});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(const PRIMITIVE_NAME &label,
                                                         const FOREIGN_ARGUMENT &argument1,
                                                         const FOREIGN_ARGUMENT &argument2,
                                                         const FOREIGN_ARGUMENT &argument3,
                                                         const FOREIGN_ARGUMENT &argument4) const
{
    return TranslateArguments(*this, label, {&argument1, &argument2, &argument3, &argument4});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(const PRIMITIVE_NAME &label,
                                                         const FOREIGN_ARGUMENT &argument1,
                                                         const FOREIGN_ARGUMENT &argument2,
                                                         const FOREIGN_ARGUMENT &argument3,
                                                         const FOREIGN_ARGUMENT &argument4,
                                                         const FOREIGN_ARGUMENT &argument5) const
{
    return TranslateArguments(*this, label, {&argument1, &argument2, &argument3, &argument4, &argument5});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(
    const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1, const FOREIGN_ARGUMENT &argument2,
    const FOREIGN_ARGUMENT &argument3, const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
    const FOREIGN_ARGUMENT &argument6) const
{
    return TranslateArguments(*this, label,
                              {&argument1, &argument2, &argument3, &argument4, &argument5, &argument6});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(
    const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1, const FOREIGN_ARGUMENT &argument2,
    const FOREIGN_ARGUMENT &argument3, const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
    const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7) const
{
    return TranslateArguments(
        *this, label, {&argument1, &argument2, &argument3, &argument4, &argument5, &argument6, &argument7});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(
    const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1, const FOREIGN_ARGUMENT &argument2,
    const FOREIGN_ARGUMENT &argument3, const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
    const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7,
    const FOREIGN_ARGUMENT &argument8) const
{
    return TranslateArguments(
        *this, label,
        {&argument1, &argument2, &argument3, &argument4, &argument5, &argument6, &argument7, &argument8});
}

FOREIGN_TEXT FOREIGN_SYSTEM::GetTranslationWithArguments(
    const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1, const FOREIGN_ARGUMENT &argument2,
    const FOREIGN_ARGUMENT &argument3, const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
    const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7, const FOREIGN_ARGUMENT &argument8,
    const FOREIGN_ARGUMENT &argument9) const
{
    return TranslateArguments(*this, label,
                              {&argument1, &argument2, &argument3, &argument4, &argument5, &argument6,
                               &argument7, &argument8, &argument9});
}

FOREIGN_TEXT FOREIGN_SYSTEM::Translate(const PRIMITIVE_NAME &label,
                                       const FOREIGN_ARGUMENT_ARRAY &argument_array) const
{
    FOREIGN_TEXT result;
    const FOREIGN_LANGUAGE *language = CurrentLanguage.Get();
    if (language != nullptr)
        language->Translate(result, label, argument_array);
    return result;
}

FOREIGN_TEXT FOREIGN_SYSTEM::FormatArgument(const FOREIGN_ARGUMENT &argument) const
{
    FOREIGN_TEXT result;
    const FOREIGN_LANGUAGE *language = CurrentLanguage.Get();
    if (language != nullptr)
        language->FormatArgument(result, argument);
    return result;
}

// The constructor has no return value, so the pending error is the sign of failure. One that was
// pending before the call counts as well: the new language is deleted and null returned.
FOREIGN_LANGUAGE *FOREIGN_SYSTEM::LoadLanguage(const PRIMITIVE_NAME &name) const
{
    FOREIGN_LANGUAGE *language = new FOREIGN_LANGUAGE(name, SharedDictionaryName);
    if (!IsErrorPending())
        return language;
    // No counted reference has been taken yet, so the object is deleted directly.
    delete language;
    return nullptr;
}

// With "default" listed and current, adding "english" appends it and leaves "default" current.
// Adding "english" again once it is current overwrites index 1, and the new object becomes current
// in turn.
void FOREIGN_SYSTEM::ListLanguage(FOREIGN_LANGUAGE *language)
{
    INT32 index = NO_INDEX;
    if (FindLanguage(index, language->GetName()))
    {
        // The link is cleared before the slot is overwritten, which can destroy the old language;
        // the null link then makes the last step select the new one.
        if (CurrentLanguage.Get() == LanguageArray[index].Get())
            CurrentLanguage.Reset();
        LanguageArray[index] = language;
    }
    else
        LanguageArray.AppendItem(COUNTED_REF_TO_<FOREIGN_LANGUAGE>(language));
    if (CurrentLanguage.Get() == nullptr)
        CurrentLanguage = language;
}

void FOREIGN_SYSTEM::SetLanguage(const PRIMITIVE_NAME &name)
{
    FOREIGN_LANGUAGE *language = LoadLanguage(name);
    if (language == nullptr)
        return;
    // Reached only after a good load. With the array empty and the link null, ListLanguage appends
    // the language and makes it current.
    CurrentLanguage.Reset();
    LanguageArray.SetEmpty();
    ListLanguage(language);
}

void FOREIGN_SYSTEM::AddLanguage(const PRIMITIVE_NAME &name)
{
    FOREIGN_LANGUAGE *language = LoadLanguage(name);
    if (language != nullptr)
        ListLanguage(language);
}

void FOREIGN_SYSTEM::SelectLanguage(const PRIMITIVE_NAME &name)
{
    INT32 index = NO_INDEX;
    if (FindLanguage(index, name))
        CurrentLanguage = LanguageArray[index].Get();
}

void FOREIGN_SYSTEM::SelectDefaultLanguage()
{
    LogText(":TODO: Implement default language selection ");
    const PRIMITIVE_NAME english("english");
    AddLanguage(english);
    // AddLanguage alone would leave "default" current, as the constructor set it, so the choice is
    // made here.
    if (!IsErrorPending())
        SelectLanguage(english);
}

void FOREIGN_SYSTEM::RemoveLanguage(const PRIMITIVE_NAME &name)
{
    INT32 index = NO_INDEX;
    // Takes out one item and puts none in; languages after it move down by one, so an index kept
    // from FindLanguage no longer fits.
    if (FindLanguage(index, name))
        LanguageArray.ReplaceRange(index, 1, 0, nullptr);
}

bool FOREIGN_SYSTEM::FindLanguage(INT32 &index, const PRIMITIVE_NAME &name) const
{
    // The output doubles as the loop counter: on a match it already holds the answer, and after a
    // full pass it equals the count, so it is set to NO_INDEX.
    for (index = 0; index < LanguageArray.GetItemCount(); ++index)
        if (!LanguageArray[index].IsNull() && LanguageArray[index]->GetName() == name)
            return true;
    index = NO_INDEX;
    return false;
}

PRIMITIVE_NAME FOREIGN_SYSTEM::GetLanguageName() const
{
    const FOREIGN_LANGUAGE *language = CurrentLanguage.Get();
    return language != nullptr ? language->GetName() : PRIMITIVE_NAME();
}

// Changes the current language only, and only in memory: loading the language again builds a new
// dictionary from the files, without the change.
void FOREIGN_SYSTEM::ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text)
{
    FOREIGN_LANGUAGE *language = CurrentLanguage.Get();
    VALIDATE(language != nullptr);
    if (language != nullptr)
        language->ReplaceTranslation(label, text);
}

void FOREIGN_SYSTEM::ReplaceTranslationFromLabel(const PRIMITIVE_NAME &label,
                                                 const PRIMITIVE_NAME &source_label)
{
    // A copy, because the translation is a reference into the dictionary about to be changed, and
    // both labels may be the same. An unknown source label gives the empty text, which then
    // replaces the old one.
    const FOREIGN_TEXT text(GetTranslation(source_label));
    ReplaceTranslation(label, text);
}

META_DEFINE_NAMED_CLASS(FOREIGN_SYSTEM, "FOREIGN_SYSTEM")
