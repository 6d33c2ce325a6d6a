/*
 * Checks the configuration without script files: watchers, the global instance, command line
 * values and reflection. Values come from two sources that the tests keep apart: SetValue and
 * SetCommandLineVariables store values that last, while DefineValue stands for a script and is
 * undone by ClearDefinedValues. Lookups prefer the script's value while there is one.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A watcher of an integer setting with a default, as the engine's typed watchers are.
class INTEGER_WATCHER : public SCRIPT_PROPERTY_EVALUATOR
{
public:
    INTEGER_WATCHER(const char *path, INT32 default_value)
        : Value(0), DefaultValue(default_value), EvaluationCount(0)
    {
        SetPath(path);
    }

    // Reads the watched path again at each call and falls back to the default, so Value is usable
    // whether or not the path exists.
    void Evaluate(const SCRIPT_CONFIGURATION &configuration) override
    {
        ++EvaluationCount;
        const SCRIPT_EXPRESSION_VALUE *value;
        SetItIsFound(configuration.FindValue(value, GetPath()));
        if (IsFound())
            Value = value->GetInt32();
        else
        {
            Value = DefaultValue;
            // Falling back counts as found, so a watcher with a default does not report its
            // setting as missing.
            SetItIsFound(true);
        }
    }

    INT32 Value;
    INT32 DefaultValue;
    INT32 EvaluationCount;
};
} // namespace

TEST(ScriptConfigurationTest, WatchersAreEvaluatedWhenAddedAndNotifiedWhileTheyLive)
{
    SCRIPT_CONFIGURATION configuration;
    COUNTED_REF_TO_<INTEGER_WATCHER> watcher(new INTEGER_WATCHER("RENDERING\\VIEWPORT\\vsync", 7));
    configuration.AddWatcher(watcher.Get());
    EXPECT_EQ(watcher->EvaluationCount, 1);
    EXPECT_EQ(watcher->Value, 7);
    // The count stays 1 after AddWatcher: the configuration takes no counted reference, and the
    // caller has to keep the watcher alive.
    EXPECT_EQ(watcher->GetReferenceCount(), 1);

    COUNTED_REF_TO_<INTEGER_WATCHER> short_lived(new INTEGER_WATCHER("other", 0));
    configuration.AddWatcher(short_lived.Get());
    short_lived.Reset();
    // The slot of the released watcher is still counted here, and also after NotifyWatchers below.
    EXPECT_EQ(configuration.GetWatcherCount(), 2);

    configuration.DefineValue("RENDERING\\VIEWPORT\\vsync", SCRIPT_EXPRESSION_VALUE(INT32(1)));
    configuration.NotifyWatchers();
    // One evaluation came from AddWatcher and one from NotifyWatchers; DefineValue alone adds
    // none.
    EXPECT_EQ(watcher->EvaluationCount, 2);
    EXPECT_EQ(watcher->Value, 1);
    EXPECT_EQ(configuration.GetWatcherCount(), 2);

    configuration.SetFilePath("game_configuration.txt");
    std::string logged_text;
    {
        // Confined to this block so that it gathers just what Dump logs.
        TEST_DIAGNOSTICS diagnostics;
        configuration.Dump();
        logged_text = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    // The released watcher has no line here, although its slot is part of the count of 2.
    EXPECT_EQ(logged_text, "FilePath : game_configuration.txt\n"
                           "Property[0] : RENDERING\\VIEWPORT\\vsync = 1\n"
                           "Evaluator[0] : RENDERING\\VIEWPORT\\vsync\n");
}

TEST(ScriptConfigurationTest, GlobalConfigurationIsOneTableUntilItsShutdown)
{
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(SCRIPT_CONFIGURATION::GetInstance(), configuration);
    // Other instances are separate tables.
    SCRIPT_CONFIGURATION other;
    other.SetValue("only here", SCRIPT_EXPRESSION_VALUE(true));
    EXPECT_FALSE(configuration->HasValue("only here"));

    // The module table's shutdown releases it for good; the seam then puts it back for the
    // other tests.
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> holder(configuration);
    bool it_is_registered = false;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        // Entry names are compared by content, and an entry without a shutdown function does not
        // count as registered.
        if (std::strcmp(entry.Name, "SCRIPT_CONFIGURATION") == 0 && entry.ShutdownFunction != nullptr)
        {
            it_is_registered = true;
            entry.RunShutdownFunction();
        }
    }
    EXPECT_TRUE(it_is_registered);
    // The one reference left is the holder's, so the shutdown has given up its own.
    EXPECT_EQ(holder->GetReferenceCount(), 1);
    // After the shutdown GetInstance gives null instead of making a new table.
    EXPECT_EQ(SCRIPT_CONFIGURATION::GetInstance(), nullptr);
    // The checks since the shutdown are EXPECTs, which do not leave the test, so this line is
    // reached even when one of them fails.
    SCRIPT_CONFIGURATION::RestoreInstance(*holder);
    EXPECT_EQ(SCRIPT_CONFIGURATION::GetInstance(), configuration);
}

TEST(ScriptConfigurationTest, CommandLineValuesSurviveTheClearingOfDefinedValues)
{
    SCRIPT_CONFIGURATION configuration;
    const char *const arguments[] = {"main.exe", "-window", "two words"};
    configuration.SetCommandLineVariables(arguments, 3);
    // Uses a path that the command line has already set, so two values compete for it.
    configuration.DefineValue("APPLICATION\\Argument1", SCRIPT_EXPRESSION_VALUE("from a script"));
    configuration.DefineValue("SCRIPT\\only", SCRIPT_EXPRESSION_VALUE(INT32(5)));
    configuration.SetValue("CODE\\twice", SCRIPT_EXPRESSION_VALUE(INT32(1)));
    // Setting the same path twice keeps both entries, as the entry count and entry 4 below show.
    configuration.SetValue("CODE\\twice", SCRIPT_EXPRESSION_VALUE(INT32(2)));
    EXPECT_STREQ(configuration.GetText("APPLICATION\\Argument1").GetCharacters(), "from a script");

    // The second pass starts with the value defined at the end of the first, which proves that
    // clearing can be repeated without losing the code's values.
    for (INT32 pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        configuration.ClearDefinedValues();
        // ArgumentCount, three arguments and two entries for CODE\twice make 6; SCRIPT\only and
        // the script's Argument1 are gone.
        EXPECT_EQ(configuration.GetEntryCount(), 6);
        const SCRIPT_EXPRESSION_VALUE *count;
        ASSERT_TRUE(configuration.FindValue(count, "APPLICATION\\ArgumentCount"));
        EXPECT_TRUE(count->IsInteger());
        EXPECT_EQ(count->GetInt32(), 3);
        EXPECT_STREQ(configuration.GetText("APPLICATION\\Argument0").GetCharacters(), "main.exe");
        // The code's value shows again once the script's is dropped.
        EXPECT_STREQ(configuration.GetText("APPLICATION\\Argument1").GetCharacters(), "-window");
        EXPECT_STREQ(configuration.GetText("APPLICATION\\Argument2").GetCharacters(), "two words");
        EXPECT_FALSE(configuration.HasValue("APPLICATION\\Argument3"));
        EXPECT_FALSE(configuration.HasValue("SCRIPT\\only"));
        // The lookup gives the later value, 2, while entry 4 still holds the earlier 1.
        EXPECT_EQ(configuration.GetInt32("CODE\\twice"), 2);
        EXPECT_EQ(configuration.GetEntryPath(4), PRIMITIVE_TEXT("CODE\\twice"));
        EXPECT_EQ(configuration.GetEntry(4).Value.GetInt32(), 1);
        // A script defining the path again hides the code's value until the next clearing.
        configuration.DefineValue("APPLICATION\\Argument1", SCRIPT_EXPRESSION_VALUE("again"));
        EXPECT_STREQ(configuration.GetText("APPLICATION\\Argument1").GetCharacters(), "again");
    }

    // A missing argument gives the empty text.
    SCRIPT_PROPERTY_TABLE table;
    const char *const gaps[] = {"main.exe", nullptr};
    table.SetCommandLineVariables(gaps, 2);
    EXPECT_TRUE(table.GetValueAddress("APPLICATION\\Argument1")->IsText());
    // The default "unset" would come back if the path were absent, so the empty text proves that
    // an entry was stored.
    EXPECT_STREQ(table.GetText("APPLICATION\\Argument1", "unset").GetCharacters(), "");
}

TEST(ScriptConfigurationTest, TypesAreKnownToReflection)
{
    SCRIPT_CONFIGURATION configuration;
    META_TYPE *configuration_type = configuration.GetMetaType();
    ASSERT_NE(configuration_type, nullptr);
    EXPECT_STREQ(configuration_type->GetName().GetCharacters(), "SCRIPT_CONFIGURATION");
    // The configuration's type has no ancestor, unlike the property table's below, which is a
    // META_OBJECT.
    EXPECT_EQ(configuration_type->GetAncestorCount(), 0);
    META_ATTRIBUTE *reloaded = configuration_type->GetStaticAttributeByName("Reloaded");
    ASSERT_NE(reloaded, nullptr);

    SCRIPT_PROPERTY_TABLE table;
    META_TYPE *table_type = table.GetMetaType();
    EXPECT_STREQ(table_type->GetName().GetCharacters(), "SCRIPT_PROPERTY_TABLE");
    EXPECT_TRUE(table_type->IsKindOf(META_OBJECT::GetStaticMetaType()));
    EXPECT_STREQ(SCRIPT_PROPERTY_EVALUATOR::GetStaticMetaType()->GetName().GetCharacters(),
                 "SCRIPT_PROPERTY_EVALUATOR");
    EXPECT_STREQ(SCRIPT_EXPRESSION_VALUE::GetStaticMetaType()->GetName().GetCharacters(),
                 "SCRIPT_EXPRESSION_VALUE");
    EXPECT_STREQ(SCRIPT_EXPRESSION_VALUE_ARRAY::GetStaticMetaType()->GetName().GetCharacters(),
                 "SCRIPT_EXPRESSION_VALUE_ARRAY");

    META_TYPE *reference_type = SCRIPT_PROPERTY_TABLE_REF::GetStaticMetaType();
    EXPECT_TRUE(reference_type->ItIsReference());
    SCRIPT_PROPERTY_TABLE_REF reference(new SCRIPT_PROPERTY_TABLE);
    SCRIPT_PROPERTY_TABLE_REF copy;
    reference_type->CopyAttributes(&copy, &reference);
    EXPECT_EQ(copy.Get(), reference.Get());
    // Copying through the type goes by the rules of a counted reference: both refer to one table,
    // and its count rises from 1 to 2.
    EXPECT_EQ(reference->GetReferenceCount(), 2);
    META_TEXT text;
    reference_type->ToText(&reference, text, 0);
    // The address is written in decimal, so a table at 0x1000 would read @obj_4096.
    EXPECT_EQ(std::string(text.GetCharacters()),
              "@obj_" + std::to_string(reinterpret_cast<std::uintptr_t>(reference.Get())));
}
