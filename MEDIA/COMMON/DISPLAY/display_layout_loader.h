#pragma once

#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

class DISPLAY_LAYOUT_KEY_LIST;
class DISPLAY_LIST_BOX;
class SCRIPT_PROPERTY_TABLE;

// The building of user interfaces from layouts. A text layout is a controls file (ending in
// "_gui.txt") run as a configuration script, whose "GUI\" keys make the controls, optionally
// followed by a behaviour file (ending in "_specifics_gui.txt") applied to the controls made; a
// compiled layout is the finished interface in a meta stream file. Every reader starts with the
// cursor on the key that started its control and leaves it on the key where it stopped; the
// builder then steps one key further. Refused keys are reported at their file and line.

// Runs the script file into the table; errors are reported and cleared, the table keeps what it
// received.
void ReadLayoutTable(SCRIPT_PROPERTY_TABLE &table, const PRIMITIVE_TEXT &path);
// Names the control after part 1 of the key at the cursor, takes its "Parent" keys up to the
// POSITION section, then the four keys from there as its pixel edges (0 for a missing one); the
// cursor ends on the key after the fourth.
void ReadGuiControlPlacement(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                             INT32 &cursor, DISPLAY_CONTROL &control);
// A panel: "Texture", "ItIsVertical", "Tile", "TileX", "TileY" up to the first other key.
void ReadGuiPanel(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                  INT32 &cursor);
// A text box: "Label", "Text" and a FONT section, completed by its "Color"; dropped without one.
void ReadGuiTextBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                    INT32 &cursor);
// A list box, or the given one: a FONT section, completed by its "Color"; dropped without one.
// Returns whether the list was appended.
bool ReadGuiListBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                    INT32 &cursor, DISPLAY_LIST_BOX *list_box = nullptr);
// A button: "Texture" and "SelectedTexture" names up to the first other key.
void ReadGuiButton(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                   INT32 &cursor);
// A check box: "Texture" and "SelectedTexture" pictures up to the first other key.
void ReadGuiCheckBox(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                     INT32 &cursor);
// A drop-down list: a list box, then from its "Color" key on the first "Texture", its background.
void ReadGuiDropDownList(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                         INT32 &cursor);
// A dynamic object: its placement only.
void ReadGuiDynamicObject(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                          INT32 &cursor);
// A progress bar: "Texture", "ItIsMirrored", "ItIsVertical", completed by "ProgressCount".
void ReadGuiProgressBar(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_CONTROL_REF_ARRAY &control_list,
                        INT32 &cursor);

// A new interface from the keys of a filled table: the root control over the whole screen, then
// one control for each key of three parts whose name begins with a control prefix. The root is
// the last control left without a parent.
DISPLAY_USER_INTERFACE_REF BuildUserInterface(const SCRIPT_PROPERTY_TABLE &table);
// A new interface from the controls file, named after its base name less its last four characters.
DISPLAY_USER_INTERFACE_REF LoadUserInterface(const PRIMITIVE_TEXT &path);
// The interface stored in the compiled layout; null when it cannot be read.
DISPLAY_USER_INTERFACE_REF LoadCompiledUserInterface(const PRIMITIVE_TEXT &path);
// The interface of a layout: its compiled form (the controls file's base name with ".bin") when
// the file system has it, else the controls file with the behaviour file (none when empty).
DISPLAY_USER_INTERFACE_REF LoadUserInterfaceLayout(const PRIMITIVE_TEXT &controls_path,
                                                   const PRIMITIVE_TEXT &behaviour_path);
