#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"

#include <string>

class DATA_REPORT;
class DATA_SOURCES;
class GRAPHIC_FONT_DATA;
class GRAPHIC_FONT_POOL;

// A pool of the fonts of the game's font folder in the mounted file system, in place of the
// process's font pool while the object lives.
class DATA_GAME_FONT_POOL_SCOPE
{
public:
    // Makes the pool and preloads the folder (DATA_FONT_CHECKER::FONT_FOLDER).
    DATA_GAME_FONT_POOL_SCOPE();
    // Puts the process's pool back.
    ~DATA_GAME_FONT_POOL_SCOPE();
    DATA_GAME_FONT_POOL_SCOPE(const DATA_GAME_FONT_POOL_SCOPE &) = delete;
    DATA_GAME_FONT_POOL_SCOPE &operator=(const DATA_GAME_FONT_POOL_SCOPE &) = delete;

    // Why preloading failed; "" when it did not.
    const std::string &GetLoadError() const { return LoadError; }

private:
    GRAPHIC_FONT_POOL *FormerPool;
    std::string LoadError;
};

// Checks the fonts that the mounted file system serves, read as the game reads them: the
// game's font folder preloaded into a pool of its own pools every font under its file name,
// each answers its exact name and size, holds the glyph table, size factor, line step and atlas
// name the tool baked, shows every character of every dictionary (six languages, both button
// dictionaries, the lesson dictionaries), of the code texts and every icon, and measures texts as its pixels
// do.
class DATA_FONT_CHECKER
{
public:
    // The logical folder the game preloads its fonts from.
    static constexpr const char *FONT_FOLDER = "DIZA\\DATA\\COMMON\\FONT\\";

    // Reports every fault, naming the font and the text's source; false when there was any.
    // Leaves the process's font pool as it was.
    static bool Check(DATA_REPORT &report, const DATA_SOURCES &sources);
    // The code units of the text the glyph table lacks, each once, in the order met.
    static std::u16string GetMissingCharacters(const GRAPHIC_FONT_DATA &data, const std::u16string &text);
    // The text's extent at the font's own size in virtual pixels, as the interface text
    // measures it: per line the first glyph's offset x, every advance and the last glyph's
    // width; the widest line, and the line step times the line count. A character without a
    // glyph counts 0.
    static MATH_VECTOR_2 MeasureText(const GRAPHIC_FONT_DATA &data, const std::u16string &text);
};
