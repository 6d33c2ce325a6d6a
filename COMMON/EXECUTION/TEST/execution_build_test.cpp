/*
 * Checks that running the init function of the module entry BUILD_EXECUTION makes the match types,
 * some static attributes of GAME_COMBAT and two script classes available. The entry is found by
 * name in the module table, and the results are looked up in the type table and the script binding
 * list.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Tells whether the binding is in the list of script classes.
bool IsRegistered(const META_LUA_BINDING &binding)
{
    // Compares addresses, so only the class's own binding object counts, not another one with
    // equal content.
    for (INT32 index = 0; index < GetLuaBindingCount(); ++index)
        if (&GetLuaBinding(index) == &binding)
            return true;
    return false;
}
} // namespace

TEST(ExecutionBuild, TheMatchLibrarysEntryBuildsItsTypesAndScriptClasses)
{
    const MODULE_ENTRY *entry = nullptr;
    // The name is wrapped in std::string so that the comparison is of characters and not of
    // pointers.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == "BUILD_EXECUTION")
            entry = &GetModuleEntry(index);
    // Stops the test here, because the lines below dereference the entry.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    EXPECT_EQ(entry->ShutdownFunction, nullptr);
    entry->RunInitFunction();

    const META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    for (const char *name :
         {"GAME_CAMERA_CONTROLLER", "GAME_COMBAT", "GAME_LEVEL", "GAME_JUDOKA_PAIR_STATE",
          "GAME_JUDOKA_PAIR_STATE_TRANSITION", "GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION"})
        EXPECT_NE(table.GetType(META_TEXT(name)), nullptr) << name;
    const META_TYPE *combat_type = table.GetType(META_TEXT("GAME_COMBAT"));
    ASSERT_NE(combat_type, nullptr);
    for (const char *name :
         {"MaxSalutingTime", "RedZoneTime", "NonCombativityTime", "FadeOutTime", "FadeInTime"})
        EXPECT_TRUE(combat_type->HasStaticAttributeNamed(name)) << name;
    EXPECT_TRUE(IsRegistered(GAME_JUDOKA_PAIR_STATE::GetLuaBinding()));
    EXPECT_TRUE(IsRegistered(GAME_JUDOKA_PAIR_STATE_TRANSITION::GetLuaBinding()));

    // A second run registers nothing twice.
    const INT32 binding_count = GetLuaBindingCount();
    // The count was taken after the first run, so a repeated registration would raise it.
    entry->RunInitFunction();
    EXPECT_EQ(GetLuaBindingCount(), binding_count);
}
