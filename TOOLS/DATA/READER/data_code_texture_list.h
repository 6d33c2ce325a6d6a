#pragma once

#include "TOOLS/DATA/READER/data_model_list.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

// What the game does with the pictures of one line beyond finding them: nothing more, shows
// them in the splash box, or plays them as a flip-book.
enum class DATA_CODE_TEXTURE_ROLE
{
    Plain,
    Splash,
    Frames
};

// One line of "TEXTURE/code_textures.txt": a name the code builds and every name it gives.
struct DATA_CODE_TEXTURE_LINE
{
    INT32 Line = 0;
    // The name as the code writes it, its format included.
    std::string Format;
    DATA_CODE_TEXTURE_ROLE Role = DATA_CODE_TEXTURE_ROLE::Plain;
    // The names it gives, in the order of their values.
    std::vector<std::string> Names;
};

// The texture names the code asks for, read from "TEXTURE/code_textures.txt" of the data folder
// when it exists. Outside comments ('#' to the end of the line) and blank lines, each line is
//     NAME [heads|dojos] [FIRST LAST] [splash|frames]
// NAME is lower-case letters, digits and '_', with at most one format: "%d" or "%02d" stands for
// every value from FIRST to LAST (0 to 999); "%s" for the head-model names of the heads FIRST to
// LAST of MODEL/head.txt ("heads": the judokas' lower-case first names), or for the game's dojo
// kind names of the indices FIRST to LAST ("dojos"). "splash" marks pictures of the splash box,
// "frames" the frames of a flip-book, two or more. Every name is given once.
class DATA_CODE_TEXTURE_LIST
{
public:
    static constexpr const char *FILE_PATH = "TEXTURE/code_textures.txt";

    // Reads the file with the heads of the models; every error is reported, in line order,
    // before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const std::vector<DATA_MODEL_HEAD> &heads);

    // The lines, in file order.
    const std::vector<DATA_CODE_TEXTURE_LINE> &GetLines() const { return Lines; }

private:
    // Reads one line's fields into the line; "" when they are sound, else what is wrong.
    static std::string ReadLine(const std::vector<std::string> &fields,
                                const std::vector<DATA_MODEL_HEAD> &heads, DATA_CODE_TEXTURE_LINE &line);

    std::vector<DATA_CODE_TEXTURE_LINE> Lines;
};
