/*
 * Checks what the BUILD_DISPLAY module entry leaves in the type table. The test finds the entry,
 * compares its declared dependencies and library, and runs its init function; only then does it
 * look up types by name. Each listed type is checked for its kind, and a few have their attributes
 * compared as text made by GetAttributes. Those texts pin names, types and order together, so a
 * change to a type's declared attributes must be matched here.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The type's own attributes as "name:type" separated by blanks.
std::string GetAttributes(const META_TYPE &type)
{
    // Each pair ends with a blank, the last one too: an INT32 attribute LayerIndex gives
    // "LayerIndex:INT32 ". The expected texts below therefore end with a blank.
    std::string attributes;
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetAttribute(index);
        attributes += std::string(attribute.GetName().GetCharacters()) + ":" +
                      attribute.GetType()->GetName().GetCharacters() + " ";
    }
    return attributes;
}
} // namespace

TEST(DisplayBuild, TheBuildEntryMakesTheDisplayTypesTheirHoldersAndAttributes)
{
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_DISPLAY");
    // An assertion that stops the test, because the entry is dereferenced right after it.
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    // The lookups below count on the types this call makes, so it has to stay ahead of them.
    build->RunInitFunction();

    struct CASE
    {
        const char *Name;
        // The kind: "object", "reference", "link" or "array".
        const char *Kind;
    };
    // Only the holders listed are looked up. DISPLAY_BUTTON, for example, appears with a reference
    // and without a link, and the test says nothing about types that are not in the table.
    const CASE cases[] = {
        {"DISPLAY_BUTTON", "object"},
        {"DISPLAY_CHECK_BOX", "object"},
        {"DISPLAY_CONTROL", "object"},
        {"DISPLAY_DROPDOWN_LIST", "object"},
        {"DISPLAY_DYNAMIC_OBJECT", "object"},
        {"DISPLAY_LIST_BOX", "object"},
        {"DISPLAY_PANEL", "object"},
        {"DISPLAY_POINTER", "object"},
        {"DISPLAY_PROGRESS_BAR", "object"},
        {"DISPLAY_TEXT_BOX", "object"},
        {"DISPLAY_USER_INTERFACE", "object"},
        {"DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION", "object"},
        {"DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET", "object"},
        {"DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE", "object"},
        {"DISPLAY_BUTTON_REF", "reference"},
        {"DISPLAY_CHECK_BOX_REF", "reference"},
        {"DISPLAY_CONTROL_LINK", "link"},
        {"DISPLAY_CONTROL_REF", "reference"},
        {"DISPLAY_CONTROL_REF_ARRAY", "array"},
        {"DISPLAY_DROPDOWN_LIST_REF", "reference"},
        {"DISPLAY_DYNAMIC_OBJECT_REF", "reference"},
        {"DISPLAY_LIST_BOX_REF", "reference"},
        {"DISPLAY_PANEL_REF", "reference"},
        {"DISPLAY_PANEL_LINK", "link"},
        {"DISPLAY_POINTER_REF", "reference"},
        {"DISPLAY_PROGRESS_BAR_LINK", "link"},
        {"DISPLAY_PROGRESS_BAR_REF", "reference"},
        {"DISPLAY_USER_INTERFACE_LINK", "link"},
        {"DISPLAY_USER_INTERFACE_REF", "reference"},
        {"DISPLAY_TEXT_BOX_REF", "reference"},
        {"DISPLAY_TEXT_BOX_LINK", "link"},
        {"DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF", "reference"},
    };
    for (const CASE &test_case : cases)
    {
        // Adds the type's name to a failure message, which would otherwise not tell which case of
        // the loop failed.
        SCOPED_TRACE(test_case.Name);
        META_TYPE_REF type;
        // A missing name ends the whole test here, since the reference is used in the checks that
        // follow.
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(test_case.Name), type));
        // Held as a std::string so that the comparisons below look at characters and not at
        // pointers.
        const std::string kind = test_case.Kind;
        // The three flags are checked for every kind, the false ones included: a "link" must be
        // neither object nor reference, and an "array" must be an object and neither of the
        // others.
        EXPECT_EQ(type->IsObject(), kind == "object" || kind == "array") << "collections are objects";
        EXPECT_EQ(type->ItIsReference(), kind == "reference");
        EXPECT_EQ(type->ItIsLink(), kind == "link");
    }
    // The loop cannot tell an array from a plain object, so the item type is checked separately
    // here.
    META_TYPE_REF array;
    ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT("DISPLAY_CONTROL_REF_ARRAY"), array));
    ASSERT_NE(array->GetItemType(), nullptr);
    EXPECT_STREQ(array->GetItemType()->GetName().GetCharacters(), "DISPLAY_CONTROL_REF");

    // The adjacent literals join into one text, and the break inside the callback's type name adds
    // no blank. Full equality means that an attribute added, renamed, retyped or moved fails the
    // check.
    EXPECT_EQ(
        GetAttributes(*DISPLAY_CONTROL::GetStaticMetaType()),
        "LocalToParentBoundingRectangle:VARIABLE_RECTANGLE LocalToWorldBoundingRectangle:VARIABLE_RECTANGLE "
        "TopFunction:DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF "
        "LeftFunction:DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF "
        "BottomFunction:DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF "
        "RightFunction:DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF ItIsVisible:bool "
        "ItHasJoypadFocus:bool UseNonFocusColor:bool DisableInput:bool ParentControl:DISPLAY_CONTROL_LINK "
        "ChildControlTable:DISPLAY_CONTROL_REF_ARRAY Name:PRIMITIVE_TEXT "
        "MessageCallbackProcedure:CALLABLE_VOID_METHOD_5_OF_<DISPLAY_USER_INTERFACE,DISPLAY_CONTROL,"
        "DISPLAY_MESSAGE,INT32,INT32> "
        "OwnerUserInterface:DISPLAY_USER_INTERFACE_LINK NavigateLeftControl:DISPLAY_CONTROL_LINK "
        "NavigateRightControl:DISPLAY_CONTROL_LINK NavigateUpControl:DISPLAY_CONTROL_LINK "
        "NavigateDownControl:DISPLAY_CONTROL_LINK NonFocusColor:RASTER_RGBA_PIXEL_OF_<REAL32> ");
    EXPECT_EQ(
        GetAttributes(*DISPLAY_USER_INTERFACE::GetStaticMetaType()),
        "ControlTable:DISPLAY_CONTROL_REF_ARRAY RootControl:DISPLAY_CONTROL_REF "
        "JoypadFocusControl:DISPLAY_CONTROL_REF Pointer:DISPLAY_POINTER_REF InterfaceName:PRIMITIVE_TEXT "
        "LayerIndex:INT32 ");
    const std::string list_box = GetAttributes(*DISPLAY_LIST_BOX::GetStaticMetaType());
    // Compares only what stands before "Justification", so later attributes may change freely. If
    // that name were missing, the search would give npos, the whole text would be compared, and
    // the check would fail.
    EXPECT_EQ(list_box.substr(0, list_box.find("Justification")),
              "AutoSelectEnabled:bool ItemTable:PRIMITIVE_ARRAY_OF_<ITEM> ");
    // The leading blank makes the match begin at a whole attribute name, and the ending requires
    // FontColor to follow directly. The full text is printed on failure, as a failed search alone
    // shows little.
    EXPECT_NE(list_box.find(" InterfaceTextTable:GRAPHIC_INTERFACE_TEXT_REF_ARRAY FontColor:"),
              std::string::npos)
        << list_box;
    // ITEM is the element type of the list box's ItemTable, so its two attributes are pinned as
    // well.
    EXPECT_EQ(GetAttributes(*ITEM::GetStaticMetaType()), "TextLabel:PRIMITIVE_NAME Data:META_OBJECT_REF ");
}
