/*
 * Looks up entries of the global module table by name and checks what they carry: dependency list,
 * library name and whether init and shutdown functions are set. It then runs some of those
 * functions and checks their effect. After a build entry's init function has run, the type table
 * must find the listed types, and after the dynamic model's shutdown function the environment map
 * pass must have neither pass nor target. The functions change process-wide state, so what one
 * test runs stays in force for the tests after it.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_pass.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The module entry of the name, null when there is none.
const MODULE_ENTRY *FindModuleEntry(const char *name)
{
    // Scans the table from the front, so the first of two entries with the same name would win.
    // Wrapping the name in a std::string makes the comparison one of characters, not of pointers.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::string(GetModuleEntry(index).Name) == name)
            return &GetModuleEntry(index);
    }
    return nullptr;
}
} // namespace

// Only the table's data is checked here; neither function is run.
TEST(GraphicModuleEntries, EachEntryFollowsItsListInItsLibraryWithItsFunctions)
{
    struct CASE
    {
        const char *Name;
        const char *DependencyList;
        const char *LibraryName;
        // These flags say whether the function pointer is set, not which function it is.
        bool ItHasInit;
        bool ItHasShutdown;
    };
    const CASE cases[] = {
        {"GRAPHIC_FONT_POOL", "MEMORY", "QOR_MEDIA", false, true},
        {"GRAPHIC_RENDER_SURFACE_POOL", "MEMORY", "QOR_MEDIA", true, true},
        {"GRAPHIC_DYNAMIC_MODEL", "QOR_KERNEL", "QOR_MEDIA", false, true},
        {"BUILD_GRAPHIC", "MEMORY META", "QOR_KERNEL", true, false},
        {"BUILD_GRAPHIC_INTERFACE_TEXT", "MEMORY META", "QOR_KERNEL", true, true},
        {"BUILD_GRAPHIC_MESH", "MEMORY META", "QOR_KERNEL", true, false},
        {"BUILD_GRAPHIC_OPENGL", "MEMORY META", "QOR_KERNEL", true, false},
        {"BUILD_GRAPHIC_WIN32", "MEMORY META", "QOR_KERNEL", true, false},
        {"BUILD_GRAPHIC_WORLD", "MEMORY META", "QOR_KERNEL", true, false},
    };
    for (const CASE &test_case : cases)
    {
        const MODULE_ENTRY *entry = FindModuleEntry(test_case.Name);
        // A missing entry ends the test at once, because the next lines read through the pointer.
        // The other checks let the loop go on to the remaining cases.
        ASSERT_NE(entry, nullptr) << test_case.Name;
        // The whole list is compared as one text, so order and spacing count: "META MEMORY" would
        // not match "MEMORY META".
        EXPECT_STREQ(entry->DependencyList, test_case.DependencyList) << test_case.Name;
        EXPECT_STREQ(entry->LibraryName, test_case.LibraryName) << test_case.Name;
        EXPECT_EQ(entry->InitFunction != nullptr, test_case.ItHasInit) << test_case.Name;
        EXPECT_EQ(entry->ShutdownFunction != nullptr, test_case.ItHasShutdown) << test_case.Name;
    }
}

// The names are spelt out: the type table must know each by its own name.
TEST(GraphicModuleEntries, EveryTypeOfTheBuildListsIsFoundByName)
{
    struct CASE
    {
        const char *EntryName;
        // Type names parted by spaces. The compiler joins adjacent literals without adding
        // anything, so each piece but the last needs its trailing space; without it two names
        // would fuse into one that the table cannot find.
        const char *TypeNames;
    };
    const CASE cases[] = {
        {"BUILD_GRAPHIC",
         "GRAPHIC_FONT GRAPHIC_FONT_CHARACTER_DATA GRAPHIC_FONT_DATA GRAPHIC_INTERFACE_EFFECT "
         "GRAPHIC_INTERFACE_OBJECT GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE GRAPHIC_INTERFACE_SPRITE "
         "GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR GRAPHIC_LIGHTING_CALCULATOR "
         "GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR "
         "GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR "
         "GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR GRAPHIC_RENDER_NODE "
         "GRAPHIC_STATE_IDENTIFIER_OBJECT "
         "GRAPHIC_BONE GRAPHIC_DYNAMIC_HIERARCHY_MODEL GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE "
         "GRAPHIC_DYNAMIC_MODEL GRAPHIC_DYNAMIC_OBJECT GRAPHIC_IRRADIANCE_SAMPLE_POINT "
         "GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR "
         "GRAPHIC_GLOW_POST_PROCESS_EFFECT GRAPHIC_1D_TEXTURE_REF GRAPHIC_PLANAR_REFLECTION_TEXTURE_REF "
         "GRAPHIC_FONT_DATA_REF GRAPHIC_FONT_REF GRAPHIC_INDEX_BUFFER_REF GRAPHIC_INTERFACE_OBJECT_LINK "
         "GRAPHIC_INTERFACE_OBJECT_REF GRAPHIC_INTERFACE_SPRITE_REF GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF "
         "GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY GRAPHIC_VERTEX_BUFFER_REF GRAPHIC_BONE_LINK "
         "GRAPHIC_BONE_LINK_ARRAY GRAPHIC_BONE_REF GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK "
         "GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF "
         "GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY"},
        {"BUILD_GRAPHIC_OPENGL", ""},
        {"BUILD_GRAPHIC_WIN32",
         "GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS "
         "GRAPHIC_DYNAMIC_LIGHT"},
        {"BUILD_GRAPHIC_WORLD",
         "GRAPHIC_REGION GRAPHIC_STATIC_ZONE GRAPHIC_WORLD GRAPHIC_STATIC_CLUSTER GRAPHIC_STATIC_WORLD "
         "GRAPHIC_REGION_REF GRAPHIC_STATIC_CLUSTER_REF GRAPHIC_STATIC_ZONE_REF "
         "GRAPHIC_STATIC_ZONE_REF_ARRAY"},
    };
    for (const CASE &test_case : cases)
    {
        const MODULE_ENTRY *entry = FindModuleEntry(test_case.EntryName);
        ASSERT_NE(entry, nullptr) << test_case.EntryName;
        // The init function runs before the lookups, so types that it enters into the table are
        // counted as found.
        entry->RunInitFunction();
        std::istringstream names(test_case.TypeNames);
        std::string name;
        // Extraction skips the spaces and fails at the end of the text, which ends the loop. A
        // name that is not found is reported with its entry, and the remaining names are still
        // tried.
        while (names >> name)
            EXPECT_NE(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name.c_str())), nullptr)
                << test_case.EntryName << " " << name;
    }
}

TEST(GraphicModuleEntries, TheDynamicModelShutdownReleasesTheEnvironmentMapsSharedObjects)
{
    GRAPHIC_DYNAMIC_MODEL_REF owner(new GRAPHIC_DYNAMIC_MODEL);
    // The static switch is on only around the setup call and is false again before the checks, so
    // later tests do not start with it on.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled = true;
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUpEnvironmentMap(*owner);
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled = false;
    // Both objects must exist before the shutdown. Otherwise the null checks at the end would pass
    // even if the shutdown function did nothing.
    ASSERT_NE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass(), nullptr);
    ASSERT_NE(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget(), nullptr);
    // Going through the table tests the function that is registered for the entry, not one the
    // test picks itself.
    FindModuleEntry("GRAPHIC_DYNAMIC_MODEL")->RunShutdownFunction();
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass(), nullptr);
    EXPECT_EQ(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget(), nullptr);
}
