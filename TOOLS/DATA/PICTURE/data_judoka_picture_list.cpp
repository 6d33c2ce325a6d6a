/*
 * Turns the texture recipes that ask for a judoka picture into shots to be drawn, and checks the
 * drawn files afterwards. Make has to run first: for each such recipe it finds the roster entry,
 * the head with the same first name and the mean skin and hair colours, then fills Shots and
 * Pictures in step. CheckPictures walks both lists by the same index. For portraits it hands the
 * stored colours to CheckPortrait, which judges from the centre pixels whether a face is in view.
 */
#include "TOOLS/DATA/PICTURE/data_judoka_picture_list.h"

#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{
// Changed whenever the judoka pictures are framed otherwise, so that none is taken from the cache.
constexpr const char *FRAMING_VERSION = "judoka pictures 1";
constexpr INT32 DDS_HEADER_SIZE = 128;
// The least sum of the channels of a face colour.
constexpr INT32 LEAST_FACE_BRIGHTNESS = 60;

// The share of each channel in the colour's sum; all a third for black.
struct BALANCE
{
    // Shares leave brightness out of the comparison, so a shaded face still matches its skin: 200
    // 100 100 and 100 50 50 both give 0.5, 0.25, 0.25.
    REAL32 Red = 1.0f / 3.0f, Green = 1.0f / 3.0f, Blue = 1.0f / 3.0f;
};

BALANCE GetBalance(REAL32 red, REAL32 green, REAL32 blue)
{
    const REAL32 sum = red + green + blue;
    if (sum <= 0.0f)
        return BALANCE();
    return BALANCE{red / sum, green / sum, blue / sum};
}

// The squared distance; the root is not needed, as the results are only compared with each other.
REAL32 GetBalanceDistance(const BALANCE &first, const BALANCE &second)
{
    const REAL32 red = first.Red - second.Red, green = first.Green - second.Green,
                 blue = first.Blue - second.Blue;
    return red * red + green * green + blue * blue;
}

// The hash of the samples of the motion of the name; "" when there is none.
std::string GetMotionKey(const DATA_MOTION_LIST &motions, const std::string &name)
{
    for (const DATA_SAMPLED_MOTION &motion : motions.GetMotions())
    {
        if (motion.Name != name)
            continue;
        std::string samples;
        for (const DATA_MOTION_CURVE &curve : motion.Curves)
        {
            // The field name is hashed with its samples, so moving the same samples to another
            // field also changes the key.
            samples += curve.FieldName;
            samples.append(reinterpret_cast<const char *>(curve.Samples.data()),
                           curve.Samples.size() * sizeof(curve.Samples[0]));
        }
        return DATA_PICTURE_STAGE::GetHashText(samples);
    }
    return "";
}

// The roster index of the file key; -1 when the roster has none.
INT32 FindRosterIndex(const std::string &key)
{
    for (INT32 index = 0; index < GetPredefinedJudokaCount(); ++index)
        if (key == GetPredefinedJudokaFileKey(index).GetCharacters())
            return index;
    return -1;
}

// The mean colour of the texture of the name, opaque; false with the errors reported.
bool GetMeanColor(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures, const DATA_FONT_LIST &fonts,
                  const std::string &name, DATA_TEXTURE_COLOR &color)
{
    const DATA_TEXTURE_RECIPE *recipe = textures.FindTexture(name);
    DATA_TEXTURE_CANVAS canvas(1, 1);
    if (recipe == nullptr || !textures.Draw(report, *recipe, fonts, canvas))
        return false;
    color = canvas.GetMeanColor();
    color.Alpha = 255;
    return true;
}
} // namespace

bool DATA_JUDOKA_PICTURE_LIST::Make(DATA_REPORT &report, const DATA_TEXTURE_LIST &textures,
                                    const DATA_FONT_LIST &fonts, const std::vector<DATA_MODEL_HEAD> &heads,
                                    const DATA_MOTION_LIST &motions, const std::string &input_key)
{
    Shots.clear();
    Pictures.clear();
    // Success is measured against this count, so errors that were already in the report do not
    // make this call fail.
    const INT32 error_count = report.GetErrorCount();
    if (textures.GetJudokaPictureFileNames().empty())
        return true;
    // The roster of the mounted run folder, whatever the process read before.
    LoadPredefinedJudokaRoster();
    ClearPendingError();
    // Both motions enter the key of every shot, so a change to either one gives portraits and
    // winning pictures alike a new key.
    const std::string key = input_key + " " + FRAMING_VERSION + " " + GetMotionKey(motions, PORTRAIT_MOTION) +
                            " " + GetMotionKey(motions, WINNING_MOTION);
    for (const DATA_TEXTURE_RECIPE &recipe : textures.GetTextures())
    {
        if (!DATA_TEXTURE_LIST::IsJudokaPicture(recipe))
            continue;
        const DATA_TEXTURE_LAYER &layer = recipe.Layers.front();
        const INT32 judoka = FindRosterIndex(layer.Arguments[0]);
        if (judoka < 0)
        {
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, layer.Line,
                                  "judoka " + layer.Arguments[0] + " is not in the roster (roster.txt)");
            continue;
        }
        // The heads are compared by first name in lower case, so the roster's name is lowered
        // first. The cast to UINT8 matters because tolower is undefined for negative values, which
        // a plain char can hold.
        std::string first_name = GetPredefinedJudokaFirstName(judoka).GetCharacters();
        std::transform(first_name.begin(), first_name.end(), first_name.begin(),
                       [](char character) { return char(std::tolower(UINT8(character))); });
        const auto head =
            std::find_if(heads.begin(), heads.end(),
                         [&](const DATA_MODEL_HEAD &candidate) { return candidate.FirstName == first_name; });
        PICTURE picture;
        picture.Line = layer.Line;
        // The test for a missing head must come first, since the two calls after it read through
        // the iterator.
        if (head == heads.end() || !GetMeanColor(report, textures, fonts, head->SkinTexture, picture.Skin) ||
            !GetMeanColor(report, textures, fonts, head->HairTexture, picture.Hair))
        {
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, layer.Line,
                                  "judoka " + layer.Arguments[0] +
                                      " has no head of its textures: " + first_name);
            continue;
        }
        // Only the number of arguments is looked at: one gives a portrait, two give the winning
        // picture with its medal.
        const bool it_is_winning = layer.Arguments.size() == 2;
        DATA_PICTURE_SHOT shot;
        shot.Name = recipe.Name;
        shot.Width = recipe.Width;
        shot.Height = recipe.Height;
        // The other fighter, the same judoka, stands behind the camera.
        shot.JudokaIndices[0] = judoka;
        shot.JudokaIndices[1] = judoka;
        shot.MotionName = it_is_winning ? WINNING_MOTION : PORTRAIT_MOTION;
        shot.ItShowsMedal = it_is_winning;
        shot.Framing =
            it_is_winning ? DATA_PICTURE_SHOT::FRAMING::UPPER_BODY : DATA_PICTURE_SHOT::FRAMING::PORTRAIT;
        shot.InputKey = key;
        // Both lists grow together, and only after every lookup has succeeded, because
        // CheckPictures pairs them by index.
        Shots.push_back(shot);
        Pictures.push_back(picture);
    }
    return report.GetErrorCount() == error_count;
}

std::vector<std::string> DATA_JUDOKA_PICTURE_LIST::CheckPortrait(const PRIMITIVE_UINT8_ARRAY &picture,
                                                                 const DATA_TEXTURE_COLOR &skin,
                                                                 const DATA_TEXTURE_COLOR &hair)
{
    // Both stay zero when the file is too short for a header, which the size test below then
    // refuses.
    UINT32 width = 0, height = 0;
    if (picture.GetItemCount() >= DDS_HEADER_SIZE)
    {
        std::memcpy(&height, picture.GetItemArray() + 12, 4);
        std::memcpy(&width, picture.GetItemArray() + 16, 4);
    }
    // At least 2 x 2 pixels are needed for the middle block; with a height of 1, height / 2 - 1
    // would wrap around in unsigned arithmetic. The upper limit bounds the product that follows.
    if (width < 2 || height < 2 || width > 4096 || height > 4096 ||
        size_t(picture.GetItemCount()) < DDS_HEADER_SIZE + size_t(width) * height * 4)
        return {"not a picture"};
    // The mean of the middle 2 x 2 pixels (B, G, R, A).
    REAL32 red = 0.0f, green = 0.0f, blue = 0.0f;
    // For a height of 64 these are rows 31 and 32, and the columns are chosen likewise. Each pixel
    // adds a quarter of its value, so the sums are already means.
    for (UINT32 y = height / 2 - 1; y <= height / 2; ++y)
        for (UINT32 x = width / 2 - 1; x <= width / 2; ++x)
        {
            const UINT8 *pixel = picture.GetItemArray() + DDS_HEADER_SIZE + (size_t(y) * width + x) * 4;
            red += pixel[2] / 4.0f;
            green += pixel[1] / 4.0f;
            blue += pixel[0] / 4.0f;
        }
    char colour[48];
    std::snprintf(colour, sizeof(colour), "%d %d %d", int(red + 0.5f), int(green + 0.5f), int(blue + 0.5f));
    // Near black the shares say little about the hue, so such a colour is refused before they are
    // compared: 20 20 19 sums to 59 and fails.
    if (red + green + blue < LEAST_FACE_BRIGHTNESS)
        return {std::string("no face colour at its centre: ") + colour + " is too dark"};
    const UINT8 *backdrop = DATA_PICTURE_STAGE::PORTRAIT_BACKDROP;
    const BALANCE centre = GetBalance(red, green, blue);
    // White has equal shares, as has any grey, so the default balance stands for it.
    const std::pair<const char *, BALANCE> others[] = {
        {"the hair", GetBalance(hair.Red, hair.Green, hair.Blue)},
        {"a judogi's white", BALANCE()},
        {"the backdrop", GetBalance(backdrop[0], backdrop[1], backdrop[2])}};
    const char *nearest = nullptr;
    REAL32 nearest_distance = GetBalanceDistance(centre, GetBalance(skin.Red, skin.Green, skin.Blue));
    // The skin sets the distance to beat, and a tie goes against it. With a skin of 200 150 120, a
    // centre of 90 90 90 lies about 0.015 from the skin and 0 from white, so it fails.
    for (const auto &[name, balance] : others)
        if (GetBalanceDistance(centre, balance) <= nearest_distance)
        {
            nearest = name;
            nearest_distance = GetBalanceDistance(centre, balance);
        }
    if (nearest == nullptr)
        return {};
    return {std::string("no face colour at its centre: ") + colour + " is nearer " + nearest +
            " than the skin"};
}

// Every shot must have a file, but only portraits have their colours tested; a winning picture
// passes once it is present. Errors point to the line of the recipe's layer.
bool DATA_JUDOKA_PICTURE_LIST::CheckPictures(DATA_REPORT &report,
                                             const DATA_GENERATED_FILE_TABLE &pictures) const
{
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < Shots.size(); ++index)
    {
        const DATA_PICTURE_SHOT &shot = Shots[index];
        const auto found = pictures.find(shot.Name + ".dds");
        if (found == pictures.end())
            report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, Pictures[index].Line,
                                  shot.Name + " is not drawn");
        else if (shot.Framing == DATA_PICTURE_SHOT::FRAMING::PORTRAIT)
            for (const std::string &fault :
                 CheckPortrait(found->second, Pictures[index].Skin, Pictures[index].Hair))
                report.AddSourceError(DATA_TEXTURE_LIST::FILE_PATH, Pictures[index].Line,
                                      shot.Name + ": " + fault);
    }
    return report.GetErrorCount() == error_count;
}
