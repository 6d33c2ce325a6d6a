#pragma once

class DATA_FONT_LIST;
class DATA_REPORT;
class DATA_TEXTURE_LIST;

// Checks the textures that the mounted file system serves, read by name as the game's textures
// read their DDS files: each is A8R8G8B8 of its recipe's size with every mipmap level, and
// every level holds the picture its recipe draws, halved level by level.
class DATA_TEXTURE_CHECKER
{
public:
    // Reports every fault, naming the texture and the recipe's line; false when there was any.
    static bool Check(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures, const DATA_FONT_LIST &fonts);
};
