/*
 * Turns the many named mount methods of PERSISTENT_SYSTEM into calls of three general operations,
 * for directories, files and archives, and registers the class and its methods with the meta type
 * system. The named forms keep no state and add only constant flags, so a change in a general
 * operation reaches each form built on it. Registration passes through a macro that picks one
 * overload by its pointer type, a template that binds that overload to a meta method, and a parser
 * that derives the parameter list from a text. A new mount form needs its own line in
 * RegisterMetaMembers to be registered as well.
 */
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"

#include <cstring>
#include <string_view>

// The mount forms: thin calls of the three mount operations with their flags fixed by the name.
void PERSISTENT_SYSTEM::MountFirstEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                        const PERSISTENT_DIRECTORY_PATH &physical)
{
    // The five flags are, in order: several directories rather than one, first rather than last,
    // output rather than input, enabled, remote. Here false, true, false, true, false means one
    // directory, placed first, for input, enabled and not remote. All five are plain bools, so two
    // swapped values would still compile and request a different mount.
    MountInputDirectory(logical, physical, false, true, false, true, false);
}

void PERSISTENT_SYSTEM::MountFirstEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    // The one-path form passes the same object as logical and as physical path, so both reference
    // parameters of the general operation refer to one path.
    MountInputDirectory(path, path, false, true, false, true, false);
}
void PERSISTENT_SYSTEM::MountFirstDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                         const PERSISTENT_DIRECTORY_PATH &physical)
{
    // Only the fourth flag differs from the enabled form: the directory is mounted, but in the
    // disabled state.
    MountInputDirectory(logical, physical, false, true, false, false, false);
}

void PERSISTENT_SYSTEM::MountFirstDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, true, false, false, false);
}
void PERSISTENT_SYSTEM::MountLastEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                       const PERSISTENT_DIRECTORY_PATH &physical)
{
    // A false second flag asks for the last place instead of the first; the other four flags match
    // MountFirstEnabledInputDirectory.
    MountInputDirectory(logical, physical, false, false, false, true, false);
}

void PERSISTENT_SYSTEM::MountLastEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, false, true, false);
}
void PERSISTENT_SYSTEM::MountLastDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                        const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, false, false, false, false);
}

void PERSISTENT_SYSTEM::MountLastDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, false, false, false);
}
void PERSISTENT_SYSTEM::MountFirstEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                                          const PERSISTENT_DIRECTORY_PATH &physical)
{
    // The plural names set the first flag, and that is their only difference from the singular
    // form of the same name.
    MountInputDirectory(logical, physical, true, true, false, true, false);
}

void PERSISTENT_SYSTEM::MountFirstEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, true, true, false, true, false);
}
void PERSISTENT_SYSTEM::MountFirstDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                                           const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, true, true, false, false, false);
}

void PERSISTENT_SYSTEM::MountFirstDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, true, true, false, false, false);
}
void PERSISTENT_SYSTEM::MountLastEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                                         const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, true, false, false, true, false);
}

void PERSISTENT_SYSTEM::MountLastEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, true, false, false, true, false);
}
void PERSISTENT_SYSTEM::MountLastDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                                          const PERSISTENT_DIRECTORY_PATH &physical)
{
    // Only the plural flag is set: true, false, false, false, false reads as several directories,
    // last, input, disabled, not remote.
    MountInputDirectory(logical, physical, true, false, false, false, false);
}

void PERSISTENT_SYSTEM::MountLastDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, true, false, false, false, false);
}
void PERSISTENT_SYSTEM::MountFirstEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                         const PERSISTENT_DIRECTORY_PATH &physical)
{
    // Output directories also go through MountInputDirectory, despite its name. The third flag is
    // what makes this an output mount, so a change in that operation affects input and output
    // forms alike.
    MountInputDirectory(logical, physical, false, true, true, true, false);
}

void PERSISTENT_SYSTEM::MountFirstEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, true, true, true, false);
}
void PERSISTENT_SYSTEM::MountFirstDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                          const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, true, true, false, false);
}

void PERSISTENT_SYSTEM::MountFirstDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, true, true, false, false);
}
void PERSISTENT_SYSTEM::MountLastEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                        const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, false, true, true, false);
}

void PERSISTENT_SYSTEM::MountLastEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, true, true, false);
}
void PERSISTENT_SYSTEM::MountLastEnabledOutputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                                          const PERSISTENT_DIRECTORY_PATH &physical)
{
    // The plural flag and the output flag are set together only in this form and its one-path
    // overload.
    MountInputDirectory(logical, physical, true, false, true, true, false);
}

void PERSISTENT_SYSTEM::MountLastEnabledOutputDirectories(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, true, false, true, true, false);
}
void PERSISTENT_SYSTEM::MountLastDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                         const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, false, true, false, false);
}

void PERSISTENT_SYSTEM::MountLastDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, true, false, false);
}
void PERSISTENT_SYSTEM::MountFirstRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                       const PERSISTENT_DIRECTORY_PATH &physical)
{
    // The fifth flag marks the mount as remote. The remote forms all pass true for enabled and
    // false for plural, so a remote mount made through them starts enabled and names a single
    // directory.
    MountInputDirectory(logical, physical, false, true, false, true, true);
}

void PERSISTENT_SYSTEM::MountFirstRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, true, false, true, true);
}
void PERSISTENT_SYSTEM::MountLastRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                      const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, false, false, true, true);
}

void PERSISTENT_SYSTEM::MountLastRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, false, true, true);
}
void PERSISTENT_SYSTEM::MountFirstRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                        const PERSISTENT_DIRECTORY_PATH &physical)
{
    MountInputDirectory(logical, physical, false, true, true, true, true);
}

void PERSISTENT_SYSTEM::MountFirstRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, true, true, true, true);
}
void PERSISTENT_SYSTEM::MountLastRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                                       const PERSISTENT_DIRECTORY_PATH &physical)
{
    // This differs from MountLastEnabledOutputDirectory in the last flag only: false, false, true,
    // true, true against false, false, true, true, false.
    MountInputDirectory(logical, physical, false, false, true, true, true);
}

void PERSISTENT_SYSTEM::MountLastRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path)
{
    MountInputDirectory(path, path, false, false, true, true, true);
}
void PERSISTENT_SYSTEM::MountFirstEnabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                                   const PERSISTENT_FILE_PATH &physical)
{
    // Files take just two flags, first and then enabled. There is no output flag, so the file
    // forms exist for input alone.
    MountInputFile(logical, physical, true, true);
}

void PERSISTENT_SYSTEM::MountFirstEnabledInputFile(const PERSISTENT_FILE_PATH &path)
{
    MountInputFile(path, path, true, true);
}
void PERSISTENT_SYSTEM::MountFirstDisabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                                    const PERSISTENT_FILE_PATH &physical)
{
    // The order of the flags matters here: true, false is first and disabled, while false, true
    // would be last and enabled.
    MountInputFile(logical, physical, true, false);
}

void PERSISTENT_SYSTEM::MountFirstDisabledInputFile(const PERSISTENT_FILE_PATH &path)
{
    MountInputFile(path, path, true, false);
}
void PERSISTENT_SYSTEM::MountLastEnabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                                  const PERSISTENT_FILE_PATH &physical)
{
    MountInputFile(logical, physical, false, true);
}

void PERSISTENT_SYSTEM::MountLastEnabledInputFile(const PERSISTENT_FILE_PATH &path)
{
    MountInputFile(path, path, false, true);
}
void PERSISTENT_SYSTEM::MountLastDisabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                                   const PERSISTENT_FILE_PATH &physical)
{
    // With both flags false the file is placed last and starts disabled.
    MountInputFile(logical, physical, false, false);
}

void PERSISTENT_SYSTEM::MountLastDisabledInputFile(const PERSISTENT_FILE_PATH &path)
{
    MountInputFile(path, path, false, false);
}
void PERSISTENT_SYSTEM::MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path,
                                                      const bool it_generates_flattened,
                                                      const PERSISTENT_FILE_PATH &flattened_file_name)
{
    // The archive flags are first, enabled, buffered and generates flattened, followed by the
    // flattened file name. Buffering is fixed to true in this form; the caller chooses only the
    // flattening flag and the name.
    MountInputArchive(path, true, true, true, it_generates_flattened, flattened_file_name);
}

void PERSISTENT_SYSTEM::MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path)
{
    // The flattening flag is false, so an empty text fills the place of the flattened file name.
    MountInputArchive(path, true, true, true, false, PRIMITIVE_TEXT());
}

void PERSISTENT_SYSTEM::MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path,
                                                      const bool it_is_buffered)
{
    // The bool of this overload goes to the buffering flag, while the bool in the same position of
    // the three-parameter overload goes to the flattening flag. Adding or dropping the third
    // argument at a call therefore changes what the second one controls.
    MountInputArchive(path, true, true, it_is_buffered, false, PRIMITIVE_TEXT());
}

void PERSISTENT_SYSTEM::MountFirstDisabledInputArchive(const PERSISTENT_FILE_PATH &path)
{
    // Disabled archives have no choice of buffering or flattening here: buffered is true and
    // flattening is false.
    MountInputArchive(path, true, false, true, false, PRIMITIVE_TEXT());
}

void PERSISTENT_SYSTEM::MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path)
{
    MountInputArchive(path, false, true, true, false, PRIMITIVE_TEXT());
}

void PERSISTENT_SYSTEM::MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path,
                                                     const bool it_generates_flattened,
                                                     const PERSISTENT_FILE_PATH &flattened_file_name)
{
    // Same as the first-placed form with flattening, except that the leading flag is false; the
    // caller's flattening flag and file name are passed on unchanged.
    MountInputArchive(path, false, true, true, it_generates_flattened, flattened_file_name);
}

void PERSISTENT_SYSTEM::MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path,
                                                     const bool it_is_buffered)
{
    // As in the first-placed overload with two parameters, the bool is the buffering flag and no
    // flattened file is asked for.
    MountInputArchive(path, false, true, it_is_buffered, false, PRIMITIVE_TEXT());
}

void PERSISTENT_SYSTEM::MountLastDisabledInputArchive(const PERSISTENT_FILE_PATH &path)
{
    MountInputArchive(path, false, false, true, false, PRIMITIVE_TEXT());
}

namespace
{
// These texts are parsed by SetParameters and also stored as the signature text of the method, so
// their spelling matters twice. The type name selects the meta type, the ampersand marks a
// reference, and a comma separates two parameters.
constexpr const char *BOOL_SIGNATURE = "const bool";
constexpr const char *DIRECTORY_SIGNATURE = "const PERSISTENT_DIRECTORY_PATH &";
constexpr const char *FILE_SIGNATURE = "const PERSISTENT_FILE_PATH &";
constexpr const char *TWO_FILES_SIGNATURE = "const PERSISTENT_FILE_PATH &,const PERSISTENT_FILE_PATH &";
constexpr const char *TWO_DIRECTORIES_SIGNATURE =
    "const PERSISTENT_DIRECTORY_PATH &,const PERSISTENT_DIRECTORY_PATH &";
// The three items must stay in the order of ARCHIVE_METHOD, because parameters are added from left
// to right.
constexpr const char *ARCHIVE_SIGNATURE =
    "const PERSISTENT_FILE_PATH &,const bool,const PERSISTENT_FILE_PATH &";

// The pointer types serve to pick one overload in ADD_SYSTEM_METHOD. They fix a void result and a
// non-const method, so a method with another form does not compile with them.
typedef void (PERSISTENT_SYSTEM::*NO_PARAMETER_METHOD)();
// A top-level const on a parameter is not part of a function's type, so this also matches a method
// declared with a plain bool.
typedef void (PERSISTENT_SYSTEM::*BOOL_METHOD)(const bool);
typedef void (PERSISTENT_SYSTEM::*DIRECTORY_METHOD)(const PERSISTENT_DIRECTORY_PATH &);
typedef void (PERSISTENT_SYSTEM::*TWO_DIRECTORIES_METHOD)(const PERSISTENT_DIRECTORY_PATH &,
                                                          const PERSISTENT_DIRECTORY_PATH &);
typedef void (PERSISTENT_SYSTEM::*FILE_METHOD)(const PERSISTENT_FILE_PATH &);
typedef void (PERSISTENT_SYSTEM::*TWO_FILES_METHOD)(const PERSISTENT_FILE_PATH &,
                                                    const PERSISTENT_FILE_PATH &);
// Of the three MountFirstEnabledInputArchive overloads, this type matches the one with the
// flattened file name.
typedef void (PERSISTENT_SYSTEM::*ARCHIVE_METHOD)(const PERSISTENT_FILE_PATH &, const bool,
                                                  const PERSISTENT_FILE_PATH &);

// Adds one parameter per item of the signature text, then sets the marks from the text.
void SetParameters(META_METHOD &method, const char *signature)
{
    // A null signature stands for a method without parameters, and neither parameters nor a text
    // are set. An empty string would not do the same: the loop would run once and add one bool
    // parameter.
    if (signature == nullptr)
        return;
    const char *item = signature;
    // Each pass handles the text up to the next comma. For ARCHIVE_SIGNATURE the commas are at
    // offsets 28 and 39, which gives items of 28, 10 and 28 characters: a file path, a bool and a
    // file path.
    while (item != nullptr)
    {
        const char *comma = std::strchr(item, ',');
        // The last item has no comma after it, so its length runs to the end of the string.
        const size_t count = comma != nullptr ? size_t(comma - item) : std::strlen(item);
        // The view is limited to the current item. Without that limit, the searches below would
        // run on into later items, and the bool in ARCHIVE_SIGNATURE would pick up the path type
        // and ampersand of the item after it.
        const std::string_view text(item, count);
        // Bool is the fallback for an item that names neither path type. A signature with a
        // further parameter type needs its own branch here, or that parameter is registered as
        // bool.
        META_TYPE *type = GetStaticMetaTypeOf<bool>();
        if (text.find("PERSISTENT_DIRECTORY_PATH") != std::string_view::npos)
            type = PERSISTENT_DIRECTORY_PATH::GetStaticMetaType();
        else if (text.find("PERSISTENT_FILE_PATH") != std::string_view::npos)
            type = PERSISTENT_FILE_PATH::GetStaticMetaType();
        // The second argument is the reference mark, true when the item contains an ampersand:
        // true for "const PERSISTENT_FILE_PATH &", false for "const bool". The const in the text
        // is not looked at, and the last two marks stay false.
        method.AddParameter(
            META_QUALIFIED_TYPE(type, text.find('&') != std::string_view::npos, false, false));
        // Stepping past the comma starts the next item; null after the last item ends the loop.
        item = comma != nullptr ? comma + 1 : nullptr;
    }
    // The whole text is stored unsplit, after the parameters have been added from it.
    method.SetSignatureText(signature);
}

// Registers a method of the system with the parameters of its signature text.
template <auto FUNCTION> void AddSystemMethod(META_TYPE &type, const char *name, const char *signature)
{
    META_METHOD *method = type.AddMethod(name, META_TEXT(), false);
    SetMethodFunction<FUNCTION>(*method);
    SetParameters(*method, signature);
}
} // namespace

// The cast is needed because many of these names are overloaded, and the address of an overloaded
// method is ambiguous without a target type. The name is also turned into the registered text, so
// overloads share one registered name and differ in their parameters. The macro uses a variable
// called type, which must be in scope where it is expanded.
#define ADD_SYSTEM_METHOD(NAME, METHOD_TYPE, SIGNATURE)                                                      \
    AddSystemMethod<static_cast<METHOD_TYPE>(&PERSISTENT_SYSTEM::NAME)>(type, #NAME, SIGNATURE)

void PERSISTENT_SYSTEM::RegisterMetaMembers(META_TYPE &type)
{
    // The static methods are registered by hand because the macro handles only void member
    // functions. The same pointer is reused for each, so the result and text of one method must be
    // set before the next one is added.
    META_METHOD *method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&PERSISTENT_SYSTEM::GetInstance>(*method);
    // The true mark makes the result a reference, matching the ampersand in the text below. For
    // these static methods the signature text names the result, while SetParameters stores a
    // parameter list.
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("PERSISTENT_SYSTEM &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&PERSISTENT_SYSTEM::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
    // No result and no signature text are set for this method, unlike the two above.
    method = type.AddStaticMethod("RemoveInstance", META_TEXT(), false);
    SetMethodFunction<&PERSISTENT_SYSTEM::RemoveInstance>(*method);

    // The pointer type and the signature constant on each line must describe the same parameters.
    // The first is checked by the compiler and the second only read at run time, so change them
    // together.
    ADD_SYSTEM_METHOD(SetUsesFlattening, BOOL_METHOD, BOOL_SIGNATURE);
    ADD_SYSTEM_METHOD(SetPhysicalDirectoryPath, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    // The null text goes with NO_PARAMETER_METHOD, so SetParameters returns at once.
    ADD_SYSTEM_METHOD(Log, NO_PARAMETER_METHOD, nullptr);
    ADD_SYSTEM_METHOD(BeginFlattening, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(EndFlattening, NO_PARAMETER_METHOD, nullptr);
    ADD_SYSTEM_METHOD(UnmountFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(UnmountDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(UnmountDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(UnmountArchive, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(UnmountAll, NO_PARAMETER_METHOD, nullptr);
    ADD_SYSTEM_METHOD(EnableInputFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(DisableInputFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(EnableInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(DisableInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(EnableInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(DisableInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(EnableOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(DisableOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(EnableOutputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(DisableOutputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    // Overloaded mount names get one line per registered overload: here the two-path form, then
    // the one-path form under the same name.
    ADD_SYSTEM_METHOD(MountFirstEnabledInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledInputDirectories, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputDirectories, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputDirectories, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputDirectories, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledOutputDirectories, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledOutputDirectories, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstRemoteInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstRemoteInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastRemoteInputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastRemoteInputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstRemoteOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstRemoteOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastRemoteOutputDirectory, TWO_DIRECTORIES_METHOD, TWO_DIRECTORIES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastRemoteOutputDirectory, DIRECTORY_METHOD, DIRECTORY_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledInputFile, TWO_FILES_METHOD, TWO_FILES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstEnabledInputFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputFile, TWO_FILES_METHOD, TWO_FILES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputFile, TWO_FILES_METHOD, TWO_FILES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputFile, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputFile, TWO_FILES_METHOD, TWO_FILES_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputFile, FILE_METHOD, FILE_SIGNATURE);
    // Each archive name has one registered form: the three-parameter overload for this name and
    // the path-only one for the next three. The overloads that take it_is_buffered are not among
    // them.
    ADD_SYSTEM_METHOD(MountFirstEnabledInputArchive, ARCHIVE_METHOD, ARCHIVE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountFirstDisabledInputArchive, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastEnabledInputArchive, FILE_METHOD, FILE_SIGNATURE);
    ADD_SYSTEM_METHOD(MountLastDisabledInputArchive, FILE_METHOD, FILE_SIGNATURE);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_SYSTEM)

void PERSISTENT_SYSTEM::DefineMetaType(META_TYPE &type)
{
    // The size comes from sizeof, so it follows the class when fields are added or removed.
    // META_OBJECT is given as the related meta type.
    DefineClassMetaType(type, "PERSISTENT_SYSTEM", sizeof(PERSISTENT_SYSTEM),
                        META_OBJECT::GetStaticMetaType());
}
