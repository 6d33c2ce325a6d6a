#pragma once

#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/READER/data_code_texture_list.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_FONT_LIST;
class DATA_REPORT;

// One drawing step of a texture: a recipe and its arguments, from one line of the file, drawn
// over the whole picture or, placed, in a rectangle of it as if that were the picture.
struct DATA_TEXTURE_LAYER
{
    INT32 Line = 0;
    bool ItIsPlaced = false;
    // The rectangle of a placed layer, in pixels from the picture's top left corner; it may
    // reach past the picture, which cuts it.
    INT32 X = 0;
    INT32 Y = 0;
    INT32 Width = 0;
    INT32 Height = 0;
    std::string Recipe;
    std::vector<std::string> Arguments;
    // A language picture's text, its words and key captions looked up: drawn instead of the
    // arguments' text, and refused when it is wider than the layer's place.
    bool ItHasText = false;
    std::u16string Text;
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

// The textures read from "TEXTURE/textures.txt" of the data folder, when it exists, and the
// names the code asks for, from "TEXTURE/code_textures.txt". Outside comments ('#' to the end
// of the line) and blank lines, each line of textures.txt is
//     NAME WIDTHxHEIGHT [at X Y W H] RECIPE ARGUMENTS...
// with sides from 1 to 1024; a name given again adds a layer drawn over the earlier ones and
// repeats the size. "at" draws the layer in the rectangle of W x H pixels whose top left corner
// is (X, Y), as if it were the whole picture. Colours are RRGGBB or RRGGBBAA in hexadecimal;
// positions are whole pixels from the top left. Recipes:
//     fill C                       the whole picture
//     gradient horizontal|vertical C0 C1
//     stripes horizontal|vertical COUNT C0 C1...   COUNT equal bands cycling the colours
//     rings WIDTH C0 C1            rings of the width about the centre, C0 innermost
//     checker CELL C0 C1           squares of the cell side, C0 at the top left
//     noise C0 C1                  smooth noise between the colours, seeded by the name
//     radial C0 C1                 C0 at the centre to C1 on the inscribed ellipse and beyond
//     text FONT SIZE C TEXT...     the text, centred, through a baked font of the size: UTF-8
//                                  of U+0020 to U+00FF, and a word "U+XXXX" for the font's
//                                  icon glyph of that code
//     caption FONT SIZE C TEXT...  the same text from the left edge
//     portrait C0 C1               a stick figure, C0 head and hands, C1 body and limbs
//     icon disc|ring|diamond|star|crescent C   a shape centred in the picture
//     ellipse C [C1]               the inscribed ellipse
//     box RADIUS C [C1]            the whole picture with corners rounded by the radius
//     frame WIDTH RADIUS C [C1]    the band of the width along the edge of that box
//     polygon C X0 Y0 X1 Y1 X2 Y2...   the polygon of three or more corners (even-odd rule)
//     burst POINTS INNER C         a star of the points about the centre, the first pointing
//                                  up, its inner corners at INNER per cent of the tips' radius
//     head NAME                    the head and shoulders of the judoka of MODEL/head.txt in
//                                  his judogi, in the mean colours of his skin and hair textures
//     picture NAME                 the picture of another texture, scaled to fit (halved 2 x 2
//                                  while it is twice the size)
//     judoka KEY [winning]         the roster judoka of the key of RULES/judokas.txt in his
//                                  judogi, drawn by the engine once the run folder is staged:
//                                  his head and shoulders, or with "winning" his winning pose
//                                  with the gold medal; the texture's only layer, not placed
// A second colour of ellipse, box and frame is the bottom row's, the first the top row's. A
// texture that a head or a picture layer draws from must begin on an earlier line, and must not
// be a judoka picture.
// A name ending in "_*" is a language picture, drawn once per language with the language's name
// in place of the star; in its texts a word "@WORD" is that language's text of the word of
// TEXT/picture_words.tsv and "key:KEY" the caption of the PlayerAlone key of
// CONFIG/keyboard_configuration.txt, and no text may be wider than its place.
class DATA_TEXTURE_LIST
{
public:
    static constexpr const char *FILE_PATH = "TEXTURE/textures.txt";

    // Reads both files with the heads of the models and the keys of the judokas; every error is
    // reported, in line order, before the answer: false when there was any. A data folder
    // without a file has no textures or asks for none.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
              const std::vector<DATA_MODEL_HEAD> &heads = {},
              const std::vector<std::string> &judoka_keys = {});
    // Adds "<name>.dds" per texture but the judoka pictures to the generated files, the text
    // drawn with the fonts; false with the errors reported (a text whose font or glyph is
    // missing).
    bool WriteFiles(DATA_REPORT &report, const DATA_FONT_LIST &fonts,
                    DATA_GENERATED_FILE_TABLE &generated) const;
    // Tells whether the texture is a judoka picture, which the engine draws.
    static bool IsJudokaPicture(const DATA_TEXTURE_RECIPE &recipe);
    // The file names ("<name>.dds") of the judoka pictures, in line order.
    std::vector<std::string> GetJudokaPictureFileNames() const;
    // Draws the texture's picture, which is not a judoka picture; false with the errors
    // reported.
    bool Draw(DATA_REPORT &report, const DATA_TEXTURE_RECIPE &recipe, const DATA_FONT_LIST &fonts,
              DATA_TEXTURE_CANVAS &canvas) const;

    // The textures, in the order of their first lines.
    const std::vector<DATA_TEXTURE_RECIPE> &GetTextures() const { return Textures; }
    // The texture of the name; null when none.
    const DATA_TEXTURE_RECIPE *FindTexture(const std::string &name) const;
    // The names the code asks for.
    const DATA_CODE_TEXTURE_LIST &GetCodeTextures() const { return CodeTextures; }
    static constexpr const char *WORD_FILE_PATH = "TEXT/picture_words.tsv";
    static constexpr const char *KEYBOARD_FILE_PATH = "CONFIG/keyboard_configuration.txt";
    // The prefix of a key's name in a language picture's text.
    static constexpr const char *KEY_PREFIX = "key:";
    // The prefixes of the control pictures, drawn for each language.
    static constexpr const char *CONTROL_PICTURE_PREFIXES[] = {"keyboard_control_", "gamepad_control_"};
    // Reports each control picture that is no language picture, and each of its texts that
    // holds a written word: each of its texts is a key caption (one of the captions given),
    // "@" words, "key:" keys or words without a letter and "U+XXXX" glyphs. False when there was
    // any.
    bool CheckControlPictureTexts(DATA_REPORT &report, const std::vector<std::u16string> &key_captions) const;
    // Replaces each language picture by its picture in each language, its words read from
    // TEXT/picture_words.tsv (a header line "word" and the languages, then a word and its text
    // in each language per line, '#' lines skipped) and its keys' captions from the key codes
    // of PlayerAlone in keyboard_configuration.txt; false with the errors reported (a word or
    // key missing, a key without caption, a text empty).
    bool MakeLanguagePictures(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                              const std::map<INT32, std::u16string> &key_captions);
    // Tells whether the name is a language picture's, "_*" at its end.
    static bool IsLanguagePictureName(const std::string &name);

private:
    // Checks what the head and picture layers draw from; the errors are reported.
    void CheckSources(DATA_REPORT &report) const;
    // Draws one layer of the texture of the name over the canvas; false with the errors reported.
    bool DrawLayer(DATA_REPORT &report, const std::string &name, const DATA_TEXTURE_LAYER &layer,
                   const DATA_FONT_LIST &fonts, DATA_TEXTURE_CANVAS &canvas) const;
    // Draws the head of the name over the canvas; false with the errors reported.
    bool DrawHead(DATA_REPORT &report, const std::string &head_name, const DATA_FONT_LIST &fonts,
                  DATA_TEXTURE_CANVAS &canvas) const;
    // The mean colour, opaque, of the picture of the texture of the name; false with the errors
    // reported.
    bool GetMeanColor(DATA_REPORT &report, const std::string &name, const DATA_FONT_LIST &fonts,
                      DATA_TEXTURE_COLOR &color) const;
    // The head of the first name; null when none.
    const DATA_MODEL_HEAD *FindHead(const std::string &first_name) const;

    std::vector<DATA_TEXTURE_RECIPE> Textures;
    std::vector<DATA_MODEL_HEAD> Heads;
    std::vector<std::string> JudokaKeys;
    DATA_CODE_TEXTURE_LIST CodeTextures;
};
