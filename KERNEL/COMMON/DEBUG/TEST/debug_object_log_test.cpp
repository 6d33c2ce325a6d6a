/*
 * Checks the debug helpers: a text buffer that keeps a bounded run of recent lines, the type names
 * the debug classes report, a window's hold on its objects, and the object log. The log tests
 * share a fixture that captures diagnostics. They enter objects at the current level, count,
 * collect or print them, and look at the captured text. As that text contains addresses and
 * reference counts, the tests keep control of who holds an object while it is logged.
 */
#include "KERNEL/COMMON/DEBUG/debug_default_renderer.h"
#include "KERNEL/COMMON/DEBUG/debug_object_log.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/DEBUG/debug_text_buffer.h"
#include "KERNEL/COMMON/DEBUG/debug_window.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
std::string Address(const void *address)
{
    // The form of "%p" is up to the C library, so expected lines are built with it at run time
    // instead of being written out.
    char text[32];
    std::snprintf(text, sizeof(text), "%p", address);
    return text;
}

TEST(DebugTextBuffer, KeepsTheMostRecentLines)
{
    DEBUG_TEXT_BUFFER buffer;
    EXPECT_EQ(buffer.GetMaximumLineCount(), 5);
    // Six lines go into a buffer of five, so "1" is dropped and "2" to "6" remain, the oldest at
    // index 0.
    for (INT32 index = 1; index <= 6; ++index)
        EXPECT_STREQ(buffer.AddLine(PRIMITIVE_TEXT(std::to_string(index).c_str())).GetCharacters(),
                     std::to_string(index).c_str());
    ASSERT_EQ(buffer.GetItemCount(), 5);
    EXPECT_STREQ(buffer[0].GetCharacters(), "2");
    EXPECT_STREQ(buffer[4].GetCharacters(), "6");

    // Lowering the maximum to 2 does not trim the five lines already held, and the copy takes over
    // both the limit and the lines.
    buffer.SetMaximumLineCount(2);
    DEBUG_TEXT_BUFFER copy(buffer);
    EXPECT_EQ(copy.GetMaximumLineCount(), 2);
    ASSERT_EQ(copy.GetItemCount(), 5);
    // One line is dropped for the one added: "2" goes, "7" comes, and the count stays at 5. The
    // original still begins with "2", so the copy has lines of its own.
    copy.AddLine(PRIMITIVE_TEXT("7"));
    EXPECT_EQ(copy.GetItemCount(), 5);
    EXPECT_STREQ(copy[0].GetCharacters(), "3");
    EXPECT_STREQ(buffer[0].GetCharacters(), "2");
}

TEST(DebugTypes, AreRegisteredUnderTheirNames)
{
    COUNTED_REF_TO_<DEBUG_WINDOW> window(new DEBUG_WINDOW);
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> retained(
        new DEBUG_RETAINED_RENDERER(PRIMITIVE_TEXT("x"), false));
    DEBUG_TEXT_BUFFER buffer;
    EXPECT_STREQ(window->GetMetaType()->GetName().GetCharacters(), "DEBUG_WINDOW");
    // The retained renderer reports DEBUG_RENDERER and not its own class name.
    EXPECT_STREQ(retained->GetMetaType()->GetName().GetCharacters(), "DEBUG_RENDERER");
    EXPECT_STREQ(buffer.GetMetaType()->GetName().GetCharacters(), "DEBUG_TEXT_BUFFER");
}

TEST(DebugWindow, ReleasesItsObjects)
{
    // The link watches the object without counting as a holder, so it can tell after the window is
    // gone whether the object still lives.
    COUNTED_LINK_TO_<META_OBJECT> watched;
    {
        COUNTED_REF_TO_<DEBUG_WINDOW> window(new DEBUG_WINDOW);
        EXPECT_TRUE(window->FirstObject.IsNull());
        EXPECT_EQ(window->FirstText.GetCharacterCount(), 0);
        META_OBJECT *object = new META_OBJECT;
        watched = object;
        window->SecondObject = object;
        // SecondObject is the one counted holder; the raw pointer and the link add nothing. The
        // end of the scope destroys the window and with it the object.
        EXPECT_EQ(object->GetReferenceCount(), 1);
    }
    EXPECT_FALSE(watched.IsValid());
}

class DebugObjectLog : public testing::Test
{
protected:
    // The log level outlives a fixture, so it is set back to 0 on both sides of a test; otherwise
    // a level left by one test would decide where the next one's objects are entered.
    void SetUp() override { SetObjectLogLevel(0); }
    void TearDown() override { SetObjectLogLevel(0); }
    // The debug log written so far.
    std::string GetLog() const { return Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log); }

    TEST_DIAGNOSTICS Diagnostics;
};

TEST_F(DebugObjectLog, LogsTheObjectsOfALevel)
{
    COUNTED_REF_TO_<DEBUG_WINDOW> window(new DEBUG_WINDOW);
    COUNTED_REF_TO_<DEBUG_WINDOW> other(new DEBUG_WINDOW);
    SetObjectLogLevel(3);
    AddLoggedObject(window.Get());
    // An object is entered at the level current when it is added: window at 3, other at 4. Going
    // back to 3 moves neither.
    IncrementObjectLogLevel();
    AddLoggedObject(other.Get());
    DecrementObjectLogLevel();
    EXPECT_EQ(GetObjectLogLevel(), 3);
    EXPECT_EQ(CountLoggedObjects(3), 1);
    EXPECT_EQ(CountLoggedObjects(4), 1);

    LogObjects(3);
    // The count reads 1 refs because the local variable is the only holder: being logged adds
    // neither a reference nor a link.
    EXPECT_EQ(GetLog(), "\nLogObjects at level 3\nDEBUG_WINDOW : " + Address(window.Get()) +
                            " 0 links/1 refs\n\n1 objects at level 3\n");
    // GetLog joins all the captured log text, so the output for level 3 must go before that for
    // level 7 is compared.
    Diagnostics.Clear();
    LogObjects(7);
    EXPECT_EQ(GetLog(), "\nLogObjects at level 7\n\n0 objects at level 7\n");

    DEBUG_OBJECT_REF_ARRAY all;
    CollectAllLoggedObjects(all);
    EXPECT_EQ(all.GetItemCount(), 2);

    // Removing an object that is not logged changes nothing.
    COUNTED_REF_TO_<DEBUG_WINDOW> stranger(new DEBUG_WINDOW);
    RemoveLoggedObject(stranger.Get());
    EXPECT_EQ(CountLoggedObjects(3) + CountLoggedObjects(4), 2);
    RemoveLoggedObject(window.Get());
    RemoveLoggedObject(other.Get());
    EXPECT_EQ(CountLoggedObjects(3) + CountLoggedObjects(4), 0);
}

// An object destroyed while logged is skipped, never read; its storage waits for the log.
TEST_F(DebugObjectLog, SkipsObjectsDestroyedWhileLogged)
{
    COUNTED_REF_TO_<DEBUG_WINDOW> window(new DEBUG_WINDOW);
    // The address is kept apart because the variable gives up its pointer on Reset, while the
    // entry is still to be removed by address at the end.
    const void *address = window.Get();
    AddLoggedObject(window.Get());
    window.Reset();
    EXPECT_EQ(CountLoggedObjects(0), 0);
    LogObjects(0);
    EXPECT_EQ(GetLog(), "\nLogObjects at level 0\n\n0 objects at level 0\n");
    DEBUG_OBJECT_REF_ARRAY array;
    CollectLoggedObjects(array, 0);
    EXPECT_EQ(array.GetItemCount(), 0);
    RemoveLoggedObject(static_cast<const META_COUNTED_OBJECT *>(address));
}

TEST_F(DebugObjectLog, GroupsTheObjectsByClass)
{
    COUNTED_REF_TO_<DEBUG_WINDOW> first_window(new DEBUG_WINDOW);
    COUNTED_REF_TO_<DEBUG_DEFAULT_RENDERER> renderer(new DEBUG_DEFAULT_RENDERER);
    COUNTED_REF_TO_<DEBUG_WINDOW> second_window(new DEBUG_WINDOW);
    AddLoggedObject(first_window.Get());
    AddLoggedObject(renderer.Get());
    AddLoggedObject(second_window.Get());
    DEBUG_OBJECT_REF_ARRAY array;
    CollectLoggedObjects(array, 0);
    ASSERT_EQ(array.GetItemCount(), 3);
    // The array is emptied first, so that the three variables are the only holders when the lines
    // below expect 1 refs.
    array.SetEmpty();

    LogObjectsByClass(0);
    const std::string text = GetLog();
    // With a start position of 0, rfind can match only at index 0, so this checks that the text
    // begins with the total.
    EXPECT_EQ(text.rfind("3 objects at level 0\n", 0), 0u) << text;
    // The windows follow each other whatever the table's order, each group closed by its count.
    const size_t windows = text.find("\nClass: DEBUG_WINDOW\n");
    const size_t renderers = text.find("\nClass: DEBUG_DEFAULT_RENDERER\n");
    ASSERT_NE(windows, std::string::npos) << text;
    ASSERT_NE(renderers, std::string::npos) << text;
    const std::string window_lines = "    " + Address(first_window.Get()) + " 0 links/1 refs\n";
    const std::string other_window_lines = "    " + Address(second_window.Get()) + " 0 links/1 refs\n";
    // The count line ends the group: both window lines must lie between the class heading and this
    // line, in either order.
    const size_t window_group = text.find("2 DEBUG_WINDOW\n");
    ASSERT_NE(window_group, std::string::npos) << text;
    EXPECT_NE(text.find("1 DEBUG_DEFAULT_RENDERER\n"), std::string::npos) << text;
    const size_t first_line = text.find(window_lines);
    const size_t second_line = text.find(other_window_lines);
    EXPECT_TRUE(first_line > windows && first_line < window_group) << text;
    EXPECT_TRUE(second_line > windows && second_line < window_group) << text;
    EXPECT_EQ(text.back(), '\n');
    RemoveLoggedObject(first_window.Get());
    RemoveLoggedObject(renderer.Get());
    RemoveLoggedObject(second_window.Get());
}
} // namespace
