#pragma once

#include "TOOLS/DATA/data_generated_file_table.h"
#include "TOOLS/DATA/data_texture_canvas.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_FONT_LIST;
class DATA_REPORT;

// One drawing step of a texture: a recipe and its arguments, from one line of the file.
struct DATA_TEXTURE_LAYER
{
    INT32 Line = 0;
    std::string Recipe;
    std::vector<std::string> Arguments;
};

// A texture: its name (the file is the name and ".dds"), its size and the layers drawn one over
// the other, from transparent black.
struct DATA_TEXTURE_RECIPE
{
    std::string Name;
    INT32 Width = 0;
    INT32 Height = 0;
    std::vector<DATA_TEXTURE_LAYER> Layers;
};

// The textures read from "TEXTURE/textures.txt" of the data folder, when it exists. Outside
// comments ('#' to the end of the line) and blank lines, each line is
//     NAME WIDTHxHEIGHT RECIPE ARGUMENTS...
// with sides that are powers of two from 1 to 1024; a name given again adds a layer drawn over
// the earlier ones and repeats the size. Colours are RRGGBB or RRGGBBAA in hexadecimal. Recipes:
//     fill C                       the whole picture
//     gradient horizontal|vertical C0 C1
//     stripes horizontal|vertical COUNT C0 C1...   COUNT equal bands cycling the colours
//     rings WIDTH C0 C1            rings of the width about the centre, C0 innermost
//     checker CELL C0 C1           squares of the cell side, C0 at the top left
//     noise C0 C1                  smooth noise between the colours, seeded by the name
//     text FONT SIZE C TEXT...     the text, centred, through a baked font of the size
//     portrait C0 C1               a stick figure, C0 head and hands, C1 body and limbs
//     icon disc|ring|diamond|star|crescent C   a shape centred in the picture
class DATA_TEXTURE_LIST
{
public:
    static constexpr const char *FILE_PATH = "TEXTURE/textures.txt";

    // Reads the file; every error is reported, in line order, before the answer: false when
    // there was any. A data folder without the file has no textures.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Adds "<name>.dds" per texture to the generated files, the text drawn with the fonts;
    // false with the errors reported (a text whose font or glyph is missing).
    bool WriteFiles(DATA_REPORT &report, const DATA_FONT_LIST &fonts,
                    DATA_GENERATED_FILE_TABLE &generated) const;
    // Draws the texture's picture; false with the errors reported.
    static bool Draw(DATA_REPORT &report, const DATA_TEXTURE_RECIPE &recipe, const DATA_FONT_LIST &fonts,
                     DATA_TEXTURE_CANVAS &canvas);

    // The textures, in the order of their first lines.
    const std::vector<DATA_TEXTURE_RECIPE> &GetTextures() const { return Textures; }

private:
    std::vector<DATA_TEXTURE_RECIPE> Textures;
};
