/*
 * Checks the method table through which scripts reach PERSISTENT_SYSTEM. The first test builds the
 * expected list of names and signatures and compares it, position by position, with what the meta
 * type reports, so registration order matters as much as content. The second looks up one method
 * by name and parameter count, calls it with raw words as arguments, and checks that the mount
 * arrived in the same system object the fixture uses.
 */
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"

#include <string>

namespace
{
typedef PERSISTENT_SYSTEM_TEST PersistentSystemMethods;

// The parameter list of a method as a signature text.
std::string GetSignature(const META_METHOD &method)
{
    // Parameters are joined by commas without a space. A method with two directory paths gives
    // "const PERSISTENT_DIRECTORY_PATH &,const PERSISTENT_DIRECTORY_PATH &", and one without
    // parameters gives an empty text. The expected texts below must follow this spacing exactly.
    std::string signature;
    for (INT32 index = 0; index < method.GetParameterCount(); ++index)
    {
        const META_QUALIFIED_TYPE &parameter = method.GetParameter(index);
        if (index > 0)
            signature += ",";
        signature += parameter.ItIsConstant() ? "const " : "";
        signature += parameter.GetType()->GetName().GetCharacters();
        signature += parameter.ItIsReference() ? " &" : "";
    }
    return signature;
}
} // namespace

TEST_F(PersistentSystemMethods, EveryScriptMethodIsRegisteredWithItsSignature)
{
    // Flags are passed by value and paths by constant reference, so just the paths carry the " &"
    // that GetSignature adds.
    const std::string none, flag = "const bool", directory = "const PERSISTENT_DIRECTORY_PATH &",
                            file = "const PERSISTENT_FILE_PATH &";
    const std::string directories = directory + "," + directory, files = file + "," + file,
                      archive = "const PERSISTENT_FILE_PATH &,const bool,const PERSISTENT_FILE_PATH &";
    // The order is the registration order, since the loop below compares by index. A newly
    // registered method needs its entry at the same position here, not just somewhere in the list.
    std::vector<std::pair<std::string, std::string>> expected = {{"SetUsesFlattening", flag},
                                                                 {"SetPhysicalDirectoryPath", directory},
                                                                 {"Log", none},
                                                                 {"BeginFlattening", file},
                                                                 {"EndFlattening", none},
                                                                 {"UnmountFile", file},
                                                                 {"UnmountDirectory", directory},
                                                                 {"UnmountDirectories", directory},
                                                                 {"UnmountArchive", file},
                                                                 {"UnmountAll", none},
                                                                 {"EnableInputFile", file},
                                                                 {"DisableInputFile", file},
                                                                 {"EnableInputDirectory", directory},
                                                                 {"DisableInputDirectory", directory},
                                                                 {"EnableInputDirectories", directory},
                                                                 {"DisableInputDirectories", directory},
                                                                 {"EnableOutputDirectory", directory},
                                                                 {"DisableOutputDirectory", directory},
                                                                 {"EnableOutputDirectories", directory},
                                                                 {"DisableOutputDirectories", directory}};
    // The sequence is not regular: MountLastEnabledOutputDirectories stands between two
    // single-directory names and is the one plural output mount. Sorting or grouping the names
    // would break the comparison by index.
    for (const char *name : {"MountFirstEnabledInputDirectory", "MountFirstDisabledInputDirectory",
                             "MountLastEnabledInputDirectory", "MountLastDisabledInputDirectory",
                             "MountFirstEnabledInputDirectories", "MountFirstDisabledInputDirectories",
                             "MountLastEnabledInputDirectories", "MountLastDisabledInputDirectories",
                             "MountFirstEnabledOutputDirectory", "MountFirstDisabledOutputDirectory",
                             "MountLastEnabledOutputDirectory", "MountLastEnabledOutputDirectories",
                             "MountLastDisabledOutputDirectory", "MountFirstRemoteInputDirectory",
                             "MountLastRemoteInputDirectory", "MountFirstRemoteOutputDirectory",
                             "MountLastRemoteOutputDirectory"})
    {
        // Each name is registered twice, the overload with two paths before the one with a single
        // path. The 17 names therefore add 34 entries.
        expected.push_back({name, directories});
        expected.push_back({name, directory});
    }
    for (const char *name : {"MountFirstEnabledInputFile", "MountFirstDisabledInputFile",
                             "MountLastEnabledInputFile", "MountLastDisabledInputFile"})
    {
        expected.push_back({name, files});
        expected.push_back({name, file});
    }
    // Among the four archive mounts, just this one takes three parameters: the archive, a flag and
    // a second file path. With 20 entries from the first list, 34 for directories, 8 for files and
    // 4 for archives, 66 methods are expected.
    expected.push_back({"MountFirstEnabledInputArchive", archive});
    expected.push_back({"MountFirstDisabledInputArchive", file});
    expected.push_back({"MountLastEnabledInputArchive", file});
    expected.push_back({"MountLastDisabledInputArchive", file});

    META_TYPE *type = PERSISTENT_SYSTEM::GetStaticMetaType();
    // The loop indexes the expected list with the method's index, so it may run only when both
    // counts agree; a failed ASSERT leaves the test here.
    ASSERT_EQ(type->GetMethodCount(), INT32(expected.size()));
    for (INT32 index = 0; index < type->GetMethodCount(); ++index)
    {
        const META_METHOD &method = *type->GetMethod(index);
        EXPECT_EQ(method.GetName().GetCharacters(), expected[size_t(index)].first) << index;
        EXPECT_EQ(GetSignature(method), expected[size_t(index)].second) << method.GetName().GetCharacters();
        EXPECT_FALSE(method.HasResult());
    }
    ASSERT_EQ(type->GetStaticMethodCount(), 3);
    EXPECT_STREQ(type->GetStaticMethod(0)->GetName().GetCharacters(), "GetInstance");
    // GetInstance hands out a reference to the system's own type, so a script works on the one
    // object and not on a copy.
    EXPECT_TRUE(type->GetStaticMethod(0)->GetResult().ItIsReference());
    EXPECT_EQ(type->GetStaticMethod(0)->GetResult().GetType(), type);
    EXPECT_STREQ(type->GetStaticMethod(2)->GetName().GetCharacters(), "RemoveInstance");
    EXPECT_TRUE(type->HasInstanceAddress());
}

TEST_F(PersistentSystemMethods, ScriptCallsReachTheSingleton)
{
    Folder.WriteFile("scripted/s.txt", "s");
    META_TYPE *type = PERSISTENT_SYSTEM::GetStaticMetaType();
    META_METHOD_REF method;
    void *instance = nullptr;
    // The parameter count picks the overload: 1 selects the form with a single path, where 2 would
    // select the pair. The call fills in both the method and the instance to call it on.
    ASSERT_TRUE(type->FindCallable(META_TEXT("MountLastEnabledInputDirectory"), 1, method, instance));
    EXPECT_EQ(instance, &System());
    PERSISTENT_DIRECTORY_PATH path(Folder.GetPhysicalPath("scripted\\").GetCharacters());
    // The instance comes first, followed by one word per parameter. A reference parameter is
    // passed as the address of its object, so path has to stay alive until the call is over.
    const META_METHOD_WORD words[] = {reinterpret_cast<META_METHOD_WORD>(instance),
                                      reinterpret_cast<META_METHOD_WORD>(&path)};
    method->Call(words);
    ASSERT_FALSE(IsErrorPending());
    ASSERT_EQ(System().GetDirectoryDescriptorCount(), 1);
    // The logical directory is kept in upper case while the physical one keeps its spelling, so
    // the two comparisons need different texts although both come from the same path.
    const PRIMITIVE_TEXT uppercase_path = path.GetUppercaseText();
    EXPECT_STREQ(System().GetDirectoryDescriptor(0).LogicalDirectory.GetNameCharacters(),
                 uppercase_path.GetCharacters())
        << "one parameter: the path is the logical and the physical directory";
    EXPECT_STREQ(System().GetDirectoryDescriptor(0).PhysicalDirectory.GetNameCharacters(),
                 path.GetCharacters());
    EXPECT_TRUE(System().HasInputFile("s.txt"));
}
