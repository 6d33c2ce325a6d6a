#pragma once

#include <string>
#include <vector>

class DATA_REPORT;
class DATA_SOURCES;

// Checks the interface layouts that the mounted file system serves: every controls file that
// packs.txt stages from LAYOUT/ (a name ending in "_gui.txt"), with its behaviour file (the
// same name ending in "_specifics_gui.txt") when packed. Each is run as the game runs it, into a
// property table whose keys must follow the reader's rules: each control a section whose name
// begins with a control type, named once, with a "Parent" (empty, or a control written before)
// ahead of its POSITION section of exactly "Left", "Right", "Top" and "Bottom"; only its type's
// keys; a text or list ending with its FONT section, whose "Name" and "Size" are a baked font
// and whose last key is "Color"; every texture a file the game finds; every label shown listed
// in LAYOUT/layout_labels.txt. A behaviour file names only controls of its layout, as
// navigation targets too, its keys in the reader's order, its items within "ItemCount". Then
// the engine's reader loads each layout (LoadUserInterface, AddGuiControls,
// CreateInterfaceObjects) without a report, with one control per control section, and the
// controls LAYOUT/required_controls.txt lists are found with their kind. No layout has a
// compiled ".bin" form, and every listed label is shown by a layout. Each layout listed there is
// staged with the behaviour file its screen applies, and with no other: a packed behaviour file
// that the screen does not apply is never read.
class DATA_LAYOUT_CHECKER
{
public:
    // Reports every fault at the layout's file and line; false when there was any. Leaves the
    // process's font pool as it was.
    static bool Check(DATA_REPORT &report, const DATA_SOURCES &sources);

    // The controls files packs.txt stages from LAYOUT/, in its order.
    static std::vector<std::string> GetLayoutFileNames(const DATA_SOURCES &sources);
};
