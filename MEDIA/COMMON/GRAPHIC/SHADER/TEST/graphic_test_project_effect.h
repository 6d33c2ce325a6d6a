#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The text of one of the project's effect files in DATA/EFFECT; empty when it cannot be read.
inline std::string ReadProjectEffect(const std::string &name)
{
    std::ifstream file(std::string(DIZA_DATA_FOLDER) + "EFFECT/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
