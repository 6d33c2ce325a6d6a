/*
 * Goes over the layouts staged from LAYOUT/ twice: first as a plain table of keys in written
 * order, then by loading them with the engine's reader. The first pass walks groups of entries,
 * one group per control, and collects the control names that the behaviour file, the Parent keys
 * and the loaded result are then held against. Labels met on the way go into one set shared by the
 * layouts, so that listed labels no layout shows can be reported at the end. Faults go to the
 * report, and the result is whether its error count stayed the same.
 */
#include "TOOLS/DATA/CHECKER/data_layout_checker.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "TOOLS/DATA/CHECKER/data_font_checker.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
// One entry of a layout's table whose key begins with "GUI\": the key's parts, the value as
// text and where it was written.
struct LAYOUT_ENTRY
{
    // The number of parts is the depth, and the checks rely on it: two for "GUI\section", which
    // opens a control, three for a control's own key such as "GUI\A\Parent", four for a key inside
    // a section, such as "GUI\A\POSITION\Left".
    std::vector<std::string> Parts;
    std::string Value;
    // The source file as the report names it ("LAYOUT/x_gui.txt") and the line.
    std::string File;
    INT32 Line = 0;

    // SplitKey returns at least one part, even for an empty key, so back() has an element to give.
    const std::string &GetLastPart() const { return Parts.back(); }
    // The section an entry of a "section" key opens: "POSITION" for "GUI\A\POSITION\".
    std::string GetSectionName() const
    {
        // The value ends with a backslash, so its last part is empty and the name is the one
        // before it: "GUI\A\" splits into "GUI", "A" and "", which gives "A". A value without a
        // backslash has one part and gives an empty name.
        const std::vector<std::string> value_parts = SplitKey(Value);
        return value_parts.size() >= 2 ? value_parts[value_parts.size() - 2] : "";
    }
    bool IsSection() const { return GetLastPart() == "section"; }

    // Cuts at each backslash and keeps empty parts, so a key with three backslashes gives four
    // parts. GetSectionName depends on the empty part after a trailing backslash.
    static std::vector<std::string> SplitKey(const std::string &key)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t end = key.find('\\'); end != std::string::npos; end = key.find('\\', start))
        {
            parts.push_back(key.substr(start, end - start));
            start = end + 1;
        }
        parts.push_back(key.substr(start));
        return parts;
    }
};

// What a control type reads in a controls file.
struct CONTROL_TYPE
{
    const char *Prefix;
    const char *TypeName;
    // The keys allowed directly in the control's section. POSITION and FONT are not among them, as
    // CheckControl treats sections apart.
    std::vector<std::string> Keys;
    // Whether the control takes a FONT section; where it does, the section is also required.
    bool ItHasFont;
};

// No prefix here begins another one, so the order does not decide a match at present. A new type
// whose prefix starts with an existing one must stand before it, and the list of prefixes in the
// message of CheckControls is written by hand and needs the new name too.
const CONTROL_TYPE CONTROL_TYPES[] = {
    {"PANEL", "panel", {"Parent", "Texture", "ItIsVertical", "Tile", "TileX", "TileY"}, false},
    {"TEXT", "text", {"Parent", "Label", "Text"}, true},
    {"LISTBOX", "list", {"Parent"}, true},
    {"BUTTON", "button", {"Parent", "Texture", "SelectedTexture"}, false},
    {"CHECKBOX", "check box", {"Parent", "Texture", "SelectedTexture"}, false},
    {"DROPDOWNLIST", "drop-down list", {"Parent", "Texture"}, true},
    {"DYNAMICOBJECT", "dynamic object", {"Parent"}, false},
    {"PROGRESSBAR",
     "progress bar",
     {"Parent", "Texture", "ItIsMirrored", "ItIsVertical", "ProgressCount"},
     false},
};

// The type whose prefix begins the name, first match as the reader tests them; null for none.
const CONTROL_TYPE *FindControlType(const std::string &name)
{
    // The comparison is case-sensitive and looks at the start only: "PANEL_LEFT" is a panel, while
    // a name shorter than the prefix does not match it.
    for (const CONTROL_TYPE &type : CONTROL_TYPES)
        if (name.compare(0, std::char_traits<char>::length(type.Prefix), type.Prefix) == 0)
            return &type;
    return nullptr;
}

// Checks one layout, its controls file and its behaviour file, and loads it.
class LAYOUT_CHECK
{
public:
    // The report and the sources are kept by reference and must outlive the object; the names are
    // copied. An empty specifics_file_name means the layout is checked without a behaviour file.
    LAYOUT_CHECK(DATA_REPORT &report, const DATA_SOURCES &sources, const std::string &file_name,
                 const std::string &specifics_file_name)
        : Report(report), Sources(sources), FileName(file_name), SpecificsFileName(specifics_file_name)
    {
    }

    // The steps share ControlNames: CheckControls fills it, then CheckSpecifics and
    // CheckLoadedLayout read it, so the controls file has to come first.
    void Run(std::set<std::string> &shown_labels);

private:
    // The "GUI\" entries of the file's table, read as the game reads it.
    std::vector<LAYOUT_ENTRY> ReadEntries(const std::string &file_name) const;
    void CheckControls(const std::vector<LAYOUT_ENTRY> &entries, std::set<std::string> &shown_labels);
    // Checks the entries of one control, from its section entry to the next one.
    void CheckControl(const std::vector<LAYOUT_ENTRY> &entries, size_t first, size_t end,
                      const CONTROL_TYPE &type, std::set<std::string> &shown_labels);
    // The index section is that of the entry opening the FONT section; the font's own keys follow
    // it, up to end at most.
    void CheckFont(const std::vector<LAYOUT_ENTRY> &entries, size_t section, size_t end);
    void CheckSpecifics(const std::vector<LAYOUT_ENTRY> &entries, std::set<std::string> &shown_labels);
    void CheckBehaviour(const std::vector<LAYOUT_ENTRY> &entries, size_t first, size_t end,
                        const std::string &name, std::set<std::string> &shown_labels);
    void CheckLabel(const LAYOUT_ENTRY &entry, std::set<std::string> &shown_labels);
    // Loads the layout with the engine's reader and checks what it made.
    void CheckLoadedLayout();
    void AddError(const LAYOUT_ENTRY &entry, const std::string &what) const
    {
        Report.AddSourceError(entry.File, entry.Line, what);
    }
    void AddFileError(const std::string &file_name, const std::string &what) const
    {
        Report.AddSourceError(std::string("LAYOUT/") + file_name, 0, what);
    }

    DATA_REPORT &Report;
    const DATA_SOURCES &Sources;
    std::string FileName;
    std::string SpecificsFileName;
    // The controls declared by the controls file, in order.
    std::vector<std::string> ControlNames;
};

// Keeps the table's order, which the later checks depend on, since they judge whether a key comes
// before or after another. Entries outside "GUI\" are dropped.
std::vector<LAYOUT_ENTRY> LAYOUT_CHECK::ReadEntries(const std::string &file_name) const
{
    const COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    ReadLayoutTable(*table, PRIMITIVE_TEXT(file_name.c_str()));
    std::vector<LAYOUT_ENTRY> entries;
    for (INT32 number = 0; number < table->GetEntryCount(); ++number)
    {
        const std::string key = table->GetEntryPath(number).GetCharacters();
        if (key.compare(0, 4, "GUI\\") != 0)
            continue;
        const std::string source = table->GetEntrySourcePath(number).GetCharacters();
        // An entry may carry the path of its own source file; when that is empty, the file being
        // read is named instead. Either way only the file name is kept behind "LAYOUT/".
        entries.push_back({LAYOUT_ENTRY::SplitKey(key),
                           table->GetEntry(number).Value.GetText().GetCharacters(),
                           std::string("LAYOUT/") + GetPathFileName(source.empty() ? file_name : source),
                           table->GetEntrySourceLine(number)});
    }
    return entries;
}

void LAYOUT_CHECK::Run(std::set<std::string> &shown_labels)
{
    {
        // The block ends this collector before CheckLoadedLayout makes its own, so problems of
        // reading the tables and problems of loading the layout are reported separately.
        DATA_PROBLEM_COLLECTOR collector;
        CheckControls(ReadEntries(FileName), shown_labels);
        if (!SpecificsFileName.empty())
            CheckSpecifics(ReadEntries(SpecificsFileName), shown_labels);
        for (const std::string &problem : collector.TakeProblems())
            AddFileError(FileName, "the configuration script reports " + problem);
    }
    // Drops an error left by reading the tables; otherwise CheckLoadedLayout would find it pending
    // and blame the loading for it.
    ClearPendingError();
    CheckLoadedLayout();
    // Replaces the last four characters, so "x_gui.txt" becomes "x_gui.bin". GetLayoutFileNames
    // passes on only names longer than eight characters, so the subtraction cannot wrap around.
    const std::string compiled_name = FileName.substr(0, FileName.size() - 4) + ".bin";
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(compiled_name.c_str())))
        AddFileError(FileName,
                     "the game finds its compiled form " + compiled_name + ", which it would load instead");
}

// Splits the entries into groups, each running from one two-part key up to the next, and hands a
// group to CheckControl once its name has a known type and is new. A rejected group is skipped
// whole, so one bad section does not bring a fault for each of its keys.
void LAYOUT_CHECK::CheckControls(const std::vector<LAYOUT_ENTRY> &entries,
                                 std::set<std::string> &shown_labels)
{
    ControlNames.clear();
    std::map<std::string, INT32> control_lines;
    for (size_t first = 0; first < entries.size();)
    {
        size_t end = first + 1;
        while (end < entries.size() && entries[end].Parts.size() != 2)
            ++end;
        const LAYOUT_ENTRY &section = entries[first];
        // Only the first entry of the table can fail on its number of parts, because every later
        // group starts at a two-part key. Later ones fail when that key is not "section".
        if (section.Parts.size() != 2 || !section.IsSection())
        {
            AddError(section, "a key below GUI stands in a control's section: " + section.Parts.back());
            first = end;
            continue;
        }
        const std::string name = section.GetSectionName();
        const CONTROL_TYPE *type = FindControlType(name);
        if (type == nullptr)
            AddError(section, "no control type begins the name (PANEL, TEXT, LISTBOX, BUTTON, CHECKBOX, "
                              "DROPDOWNLIST, DYNAMICOBJECT, PROGRESSBAR): " +
                                  name);
        else if (!control_lines.emplace(name, section.Line).second)
            AddError(section,
                     "control already written on line " + std::to_string(control_lines[name]) + ": " + name);
        else
        {
            CheckControl(entries, first, end, *type, shown_labels);
            // Added after CheckControl has run, so a control that names itself as its Parent is
            // reported like one that names a later control. Unknown types and repeated names are
            // not added.
            ControlNames.push_back(name);
        }
        first = end;
    }
}

// Follows the order in which the keys are read: Parent, then POSITION, then the type's other keys,
// and FONT last. A Label, or a Text longer than one character, is looked up as a label; a shorter
// Text is left alone.
void LAYOUT_CHECK::CheckControl(const std::vector<LAYOUT_ENTRY> &entries, size_t first, size_t end,
                                const CONTROL_TYPE &type, std::set<std::string> &shown_labels)
{
    const LAYOUT_ENTRY &control = entries[first];
    const std::string name = control.GetSectionName();
    bool it_has_parent = false;
    bool it_is_placed = false;
    bool it_has_font = false;
    for (size_t index = first + 1; index < end; ++index)
    {
        const LAYOUT_ENTRY &entry = entries[index];
        if (entry.Parts.size() != 3)
        {
            // The section keys are read with their section below.
            continue;
        }
        // Once the FONT section has been met, a further key is a fault, except the Texture of a
        // drop-down list. Prefix is a plain character pointer, so one side is made a std::string
        // to compare the text and not the addresses.
        if (it_has_font && !(type.Prefix == std::string("DROPDOWNLIST") && entry.GetLastPart() == "Texture"))
        {
            AddError(entry, "a key after the FONT section starts another control " + name + ": " +
                                entry.GetLastPart());
            continue;
        }
        if (entry.IsSection())
        {
            const std::string section = entry.GetSectionName();
            if (section == "POSITION" && !it_is_placed)
            {
                it_is_placed = true;
                // The four entries after the section must exist and lie inside it. With index 2,
                // entries 3 to 6 are looked at, so end must be at least 7; that test comes first
                // and keeps all_of within the range.
                const bool it_has_edges =
                    index + 4 < end &&
                    std::all_of(entries.begin() + INT32(index) + 1, entries.begin() + INT32(index) + 5,
                                [](const LAYOUT_ENTRY &edge) { return edge.Parts.size() == 4; });
                // A set drops repeats, so Left, Left, Top, Bottom leaves three names and fails the
                // comparison. A fifth key is caught by looking at the entry at index + 5.
                std::set<std::string> edges;
                if (it_has_edges)
                    for (size_t edge = index + 1; edge <= index + 4; ++edge)
                        edges.insert(entries[edge].GetLastPart());
                if (!it_has_edges || edges != std::set<std::string>{"Left", "Right", "Top", "Bottom"} ||
                    (index + 5 < end && entries[index + 5].Parts.size() == 4))
                    AddError(entry, "the POSITION section of " + name +
                                        " holds exactly Left, Right, Top and Bottom, each once");
            }
            else if (section == "FONT" && type.ItHasFont)
            {
                it_has_font = true;
                CheckFont(entries, index, end);
            }
            else
                AddError(entry,
                         "a " + std::string(type.TypeName) + " has no " + section + " section: " + name);
            continue;
        }
        const std::string &key = entry.GetLastPart();
        if (std::find(type.Keys.begin(), type.Keys.end(), key) == type.Keys.end())
        {
            AddError(entry, "a " + std::string(type.TypeName) + " reads no key " + key + ": " + name);
            continue;
        }
        if (key == "Parent")
        {
            // Set even when the Parent stands in the wrong place or names an unknown control, so
            // that it is not reported a second time as absent. An empty Parent is accepted and
            // counts as present.
            it_has_parent = true;
            if (it_is_placed)
                AddError(entry,
                         "the Parent of " + name + " comes after its POSITION section, where it is not read");
            else if (!entry.Value.empty() &&
                     std::find(ControlNames.begin(), ControlNames.end(), entry.Value) == ControlNames.end())
                AddError(entry,
                         "the Parent of " + name + " names no control written before it: " + entry.Value);
        }
        else if (!it_is_placed && key != "Parent")
            AddError(entry, "the " + key + " of " + name +
                                " comes before its POSITION section, where it is not read");
        else if (key == "Texture" || key == "SelectedTexture")
        {
            // The value is written without its extension: "A" is looked for as "A.dds".
            const std::string file = entry.Value + ".dds";
            if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(file.c_str())))
                AddError(entry, "the game finds no texture " + file + " for " + name);
        }
        else if (key == "Label" || (key == "Text" && entry.Value.size() > 1))
            CheckLabel(entry, shown_labels);
    }
    if (!it_has_parent)
        AddError(control, "the control has no Parent, so it would take the root's place: " + name);
    if (!it_is_placed)
        AddError(control, "the control has no POSITION section: " + name);
    if (type.ItHasFont && !it_has_font)
        AddError(control, "a " + std::string(type.TypeName) + " ends with its FONT section: " + name);
}

// Reads the keys up to Color, which closes the section. Name must come before Size, and both are
// needed by the time Color is met, since the baked font is looked up there.
void LAYOUT_CHECK::CheckFont(const std::vector<LAYOUT_ENTRY> &entries, size_t section, size_t end)
{
    // The section's key is "GUI\A\section", so part 1 is the control's name.
    const std::string name = entries[section].Parts[1];
    std::string family;
    INT32 size = 0;
    bool it_has_size = false;
    size_t index = section + 1;
    for (; index < end && entries[index].Parts.size() == 4; ++index)
    {
        const LAYOUT_ENTRY &entry = entries[index];
        const std::string &key = entry.GetLastPart();
        // At most four keys belong to the section: with section at 5, those at 6 to 9 are read and
        // the one at 10 is reported. A Color in fifth place is therefore not taken as the closing
        // key, and the error after the loop follows too.
        if (index > section + 4)
            AddError(entry, "the FONT section of " + name + " ended with its Color: " + key);
        else if (key == "Name")
            family = entry.Value;
        else if (key == "Size")
        {
            it_has_size = ReadSourceInteger(size, entry.Value);
            if (family.empty())
                AddError(entry, "the FONT section of " + name + " names its font before its Size");
        }
        else if (key == "Justification")
        {
            // Starts at -1, outside the accepted range of 0 to 2.
            INT32 justification = -1;
            if (!ReadSourceInteger(justification, entry.Value) || justification < 0 || justification > 2)
                AddError(entry, "a Justification is 0 (left), 1 (right) or 2 (centred): " + entry.Value);
        }
        else if (key == "Color")
        {
            if (index + 1 < end && entries[index + 1].Parts.size() == 4)
                AddError(entries[index + 1], "the FONT section of " + name + " ended with its Color");
            // Family and size must both equal those of one baked font; there is no fallback to a
            // near size.
            const bool it_is_baked = std::any_of(
                Sources.GetFonts().GetFonts().begin(), Sources.GetFonts().GetFonts().end(),
                [&](const DATA_BAKED_FONT &font) { return font.Family == family && font.Size == size; });
            if (!it_has_size || !it_is_baked)
                AddError(entries[section], "no baked font " + family + " at size " + std::to_string(size) +
                                               " (DATA/" + DATA_FONT_LIST::FILE_PATH + ") for " + name);
            // The way out for a section that has its Color; the error below the loop is reached
            // only without one.
            return;
        }
        else
            AddError(entry, "a FONT section reads no key " + key + ": " + name);
    }
    AddError(entries[section], "the FONT section of " + name +
                                   " has no Color among its four keys, so the reader drops the control");
}

// Groups the entries as CheckControls does, but looks the names up in ControlNames. Names
// beginning with "POINTER" need no control in the layout, and their keys are not checked.
void LAYOUT_CHECK::CheckSpecifics(const std::vector<LAYOUT_ENTRY> &entries,
                                  std::set<std::string> &shown_labels)
{
    for (size_t first = 0; first < entries.size();)
    {
        size_t end = first + 1;
        while (end < entries.size() && entries[end].Parts.size() != 2)
            ++end;
        const LAYOUT_ENTRY &section = entries[first];
        const std::string name = section.GetSectionName();
        if (section.Parts.size() != 2 || !section.IsSection())
            AddError(section, "a key below GUI stands in a control's section: " + section.GetLastPart());
        else if (name.compare(0, 7, "POINTER") != 0 &&
                 std::find(ControlNames.begin(), ControlNames.end(), name) == ControlNames.end())
            AddError(section, "the layout " + FileName + " has no control " + name);
        else if (name.compare(0, 7, "POINTER") != 0)
            CheckBehaviour(entries, first, end, name, shown_labels);
        first = end;
    }
}

void LAYOUT_CHECK::CheckBehaviour(const std::vector<LAYOUT_ENTRY> &entries, size_t first, size_t end,
                                  const std::string &name, std::set<std::string> &shown_labels)
{
    // FindControlType cannot return null here: CheckSpecifics passes only names found in
    // ControlNames, and CheckControls adds a name there only after finding its type.
    const bool it_is_list = FindControlType(name)->Prefix == std::string("LISTBOX") ||
                            FindControlType(name)->Prefix == std::string("DROPDOWNLIST");
    // 0: general keys, 1: after the NAVIGATION section, 2: list keys.
    INT32 stage = 0;
    // Stays -1 until an ItemCount is read, so an item written before it is out of range. With an
    // ItemCount of 3, Item1 to Item3 pass and Item4 is reported.
    INT32 item_count = -1;
    for (size_t index = first + 1; index < end; ++index)
    {
        const LAYOUT_ENTRY &entry = entries[index];
        const std::string &key = entry.GetLastPart();
        if (entry.Parts.size() == 4 && entry.Parts[2] == "NAVIGATION")
        {
            if (std::find(ControlNames.begin(), ControlNames.end(), entry.Value) == ControlNames.end())
                AddError(entry,
                         "the layout " + FileName + " has no control " + entry.Value + " to navigate to");
            continue;
        }
        if (entry.Parts.size() != 3)
        {
            AddError(entry, "a behaviour section holds no key " + key);
            continue;
        }
        if (entry.IsSection())
        {
            if (entry.GetSectionName() != "NAVIGATION" || stage > 0)
                AddError(entry,
                         "a behaviour section holds one NAVIGATION section, after its general keys: " + name);
            // The stage only rises: a NAVIGATION section after list keys is reported but leaves
            // the stage at 2.
            stage = std::max(stage, 1);
            continue;
        }
        if (key == "HasJoypadFocus" || key == "NonFocusColor")
        {
            if (stage > 0)
                AddError(entry, "the " + key + " of " + name +
                                    " comes after its NAVIGATION section or list keys, "
                                    "where it is not read");
            continue;
        }
        // Accepts "Item" followed by digits alone, such as "Item12". "ItemCount" fails on its
        // letters and a bare "Item" on its length.
        const bool it_is_item = key.size() > 4 && key.compare(0, 4, "Item") == 0 &&
                                key.find_first_not_of("0123456789", 4) == std::string::npos;
        if (!it_is_list || !(key == "ItemCount" || key == "ItemSpacing" || key == "SelectionColor" ||
                             key == "HilightColor" || it_is_item))
        {
            AddError(entry, "the behaviour of " + name + " reads no key " + key);
            continue;
        }
        // While the stage is 1, a preceding three-part entry can be the NAVIGATION section's own
        // opening, which means the section is empty. If it has keys, the entry before has four
        // parts and nothing is reported. Moving to stage 2 below limits this to the first list
        // key.
        if (stage == 1 && entries[index - 1].Parts.size() == 3)
            AddError(entry,
                     "the key right after the NAVIGATION section of " + name + " is passed over: " + key);
        stage = 2;
        if (key == "ItemCount" && !ReadSourceInteger(item_count, entry.Value))
            AddError(entry, "an ItemCount is a whole number: " + entry.Value);
        if (it_is_item)
        {
            INT32 item = 0;
            if (!ReadSourceInteger(item, key.substr(4)) || item < 1 || item > item_count)
                AddError(entry, "the " + key + " of " + name + " is not among the ItemCount items before it");
            CheckLabel(entry, shown_labels);
        }
    }
}

void LAYOUT_CHECK::CheckLabel(const LAYOUT_ENTRY &entry, std::set<std::string> &shown_labels)
{
    if (Sources.GetLabels().FindLayoutLabel(entry.Value) == nullptr)
        AddError(entry, "the label " + entry.Value + " is not listed in DATA/" +
                            DATA_LABEL_TABLE::LAYOUT_LABEL_FILE_PATH);
    // Recorded even when the label is not listed. This does no harm, as Check only asks the set
    // about listed labels.
    shown_labels.insert(entry.Value);
}

// Loads the layout, applies the behaviour file if there is one, then creates the interface
// objects, and compares the result with ControlNames. Afterwards it looks up the controls that the
// layout list requires.
void LAYOUT_CHECK::CheckLoadedLayout()
{
    DATA_PROBLEM_COLLECTOR collector;
    DISPLAY_USER_INTERFACE_REF user_interface = LoadUserInterface(PRIMITIVE_TEXT(FileName.c_str()));
    if (!SpecificsFileName.empty())
        user_interface->AddGuiControls(PRIMITIVE_TEXT(SpecificsFileName.c_str()));
    user_interface->CreateInterfaceObjects();
    for (const std::string &problem : collector.TakeProblems())
        AddFileError(FileName, "the layout reader reports " + problem);
    if (IsErrorPending())
        AddFileError(FileName, "loading the layout leaves the error " + TakeError());
    // The table also holds the root, at index 0, which the file does not write: five written
    // controls make six items. The root itself is compared only when the counts agree.
    const INT32 control_count = user_interface->ControlTable.GetItemCount() - 1;
    if (control_count != INT32(ControlNames.size()))
        AddFileError(FileName, "the layout reader makes " + std::to_string(control_count) +
                                   " controls of the " + std::to_string(ControlNames.size()) +
                                   " the file writes");
    else if (user_interface->RootControl.Get() != user_interface->ControlTable[0].Get())
        AddFileError(FileName, "a control without parent takes the root's place");
    // A staged layout that the layout list does not mention has no required controls, so the
    // checks end here.
    const DATA_REQUIRED_LAYOUT *required = Sources.GetLayouts().FindLayout(FileName);
    if (required == nullptr)
        return;
    for (const DATA_REQUIRED_CONTROL &control : required->Controls)
    {
        const DISPLAY_CONTROL *found =
            user_interface->FindControlByName(PRIMITIVE_TEXT(control.Name.c_str()));
        // The type is compared by its exact name, so a control of another type is reported even if
        // the two are related.
        const char *type_name = DATA_LAYOUT_LIST::GetKindTypeName(control.Kind);
        if (found == nullptr)
            Report.AddSourceError(DATA_LAYOUT_LIST::FILE_PATH, control.Line,
                                  "the layout " + FileName + " has no control " + control.Name);
        else if (std::string(found->GetMetaType()->GetName().GetCharacters()) != type_name)
            Report.AddSourceError(DATA_LAYOUT_LIST::FILE_PATH, control.Line,
                                  "the control " + control.Name + " of " + FileName + " is no " +
                                      control.Kind + " but a " +
                                      found->GetMetaType()->GetName().GetCharacters());
    }
}
} // namespace

// A file counts as a controls file when the name of its behaviour file differs from its own, which
// leaves out the other files of LAYOUT/. Names come in pack order, and one staged twice is listed
// and checked twice.
std::vector<std::string> DATA_LAYOUT_CHECKER::GetLayoutFileNames(const DATA_SOURCES &sources)
{
    std::vector<std::string> names;
    for (const DATA_PACK &pack : sources.GetPacks().GetPacks())
        for (const std::string &source : pack.EntrySources)
        {
            const std::string name = GetPathFileName(source);
            const bool it_is_controls_file = source.compare(0, 7, "LAYOUT/") == 0 && name.size() > 8 &&
                                             DATA_LAYOUT_LIST::GetSpecificsFileName(name) != name;
            if (it_is_controls_file)
                names.push_back(name);
        }
    return names;
}

bool DATA_LAYOUT_CHECKER::Check(DATA_REPORT &report, const DATA_SOURCES &sources)
{
    // Faults already in the report must not make this check fail, so the result compares the count
    // before and after.
    const INT32 error_count = report.GetErrorCount();
    const std::vector<std::string> file_names = GetLayoutFileNames(sources);
    for (const DATA_REQUIRED_LAYOUT &layout : sources.GetLayouts().GetLayouts())
        if (std::find(file_names.begin(), file_names.end(), layout.FileName) == file_names.end())
            report.AddSourceError(DATA_LAYOUT_LIST::FILE_PATH, layout.Line,
                                  "DATA/PACK/packs.txt stages no layout " + layout.FileName +
                                      " from LAYOUT/");
    // Filled by all the layouts before it is read, since a label is in use as soon as one of them
    // shows it.
    std::set<std::string> shown_labels;
    {
        // Held over the whole loop, because each Run loads a layout through the engine, text
        // controls included.
        const DATA_GAME_FONT_POOL_SCOPE fonts;
        for (const std::string &file_name : file_names)
        {
            const std::string specifics = DATA_LAYOUT_LIST::GetSpecificsFileName(file_name);
            // The file system decides whether the behaviour file is applied, and the layout list
            // whether it should exist. A disagreement either way is reported, and the file is
            // still checked if it was found.
            const bool it_has_specifics =
                PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(specifics.c_str()));
            const DATA_REQUIRED_LAYOUT *required = sources.GetLayouts().FindLayout(file_name);
            if (required != nullptr && it_has_specifics != !required->SpecificsFileName.empty())
                report.AddSourceError(DATA_LAYOUT_LIST::FILE_PATH, required->Line,
                                      it_has_specifics
                                          ? "the screen of " + file_name + " applies no behaviour file, so " +
                                                specifics + " is never read"
                                          : "DATA/PACK/packs.txt stages no behaviour file " + specifics +
                                                " from LAYOUT/ for the screen of " + file_name);
            LAYOUT_CHECK(report, sources, file_name, it_has_specifics ? specifics : "").Run(shown_labels);
        }
    }
    for (const DATA_CODE_LABEL &label : sources.GetLabels().GetLayoutLabels())
        if (shown_labels.count(label.Label) == 0)
            report.AddSourceError(DATA_LABEL_TABLE::LAYOUT_LABEL_FILE_PATH, label.Line,
                                  "no layout shows the label " + label.Label);
    // Leaves no error from the last layout pending for the caller.
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}
