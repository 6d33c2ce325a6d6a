#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstring>
#include <string>
#include <vector>

// Layered image documents built byte by byte, big-endian, for the reader's tests and fuzz seeds.

// Appends the value big-endian in the byte count.
inline void AppendBigEndian(std::vector<UINT8> &bytes, UINT64 value, INT32 byte_count)
{
    for (INT32 index = byte_count - 1; index >= 0; --index)
        bytes.push_back(UINT8(value >> (8 * index)));
}

// Appends the characters as they stand.
inline void AppendCharacters(std::vector<UINT8> &bytes, const std::string &characters)
{
    bytes.insert(bytes.end(), characters.begin(), characters.end());
}

// Appends a big-endian 64-bit real.
inline void AppendReal64(std::vector<UINT8> &bytes, REAL64 value)
{
    UINT64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendBigEndian(bytes, bits, 8);
}

// Appends a count and the 16-bit characters of the text.
inline void AppendUnicodeText(std::vector<UINT8> &bytes, const std::string &text)
{
    AppendBigEndian(bytes, text.size(), 4);
    for (const char character : text)
        AppendBigEndian(bytes, UINT8(character), 2);
}

// Appends an identifier: the text with its length, or a 4-character code after a length of 0.
inline void AppendIdentifier(std::vector<UINT8> &bytes, const std::string &text, bool it_is_code)
{
    AppendBigEndian(bytes, it_is_code ? 0 : text.size(), 4);
    AppendCharacters(bytes, text);
}

// An additional-information block: "8BIM", the key, the length, the content.
inline std::vector<UINT8> MakePhotoshopBlock(const std::string &key, const std::vector<UINT8> &content)
{
    std::vector<UINT8> bytes;
    AppendCharacters(bytes, "8BIM" + key);
    AppendBigEndian(bytes, content.size(), 4);
    bytes.insert(bytes.end(), content.begin(), content.end());
    return bytes;
}

// A channel of a test layer: its identifier and its data (compression word and bytes).
struct TEST_PHOTOSHOP_CHANNEL
{
    INT16 Identifier;
    std::vector<UINT8> Data;
};

// A layer of a test document.
struct TEST_PHOTOSHOP_LAYER
{
    INT32 Top = 0, Left = 0, Bottom = 0, Right = 0;
    std::vector<TEST_PHOTOSHOP_CHANNEL> Channels;
    // Bytes between the channel information and the blend signature.
    std::vector<UINT8> BeforeBlend;
    std::string BlendSignature = "8BIM";
    std::vector<UINT8> Mask;
    std::vector<UINT8> BlendingRanges = std::vector<UINT8>(8, 0xAA);
    std::string Name;
    std::vector<UINT8> Blocks;
};

// A test document: header values, colour-mode data, resource section content and layers.
struct TEST_PHOTOSHOP_DOCUMENT
{
    UINT16 ChannelCount = 3;
    UINT32 Height = 4, Width = 5;
    std::vector<UINT8> ColorModeData;
    std::vector<UINT8> Resources;
    bool ItHasLayerSection = true;
    bool ItHasNegativeLayerCount = false;
    std::vector<TEST_PHOTOSHOP_LAYER> Layers;
};

// Raw channel data of the bytes.
inline std::vector<UINT8> MakeRawChannel(const std::vector<UINT8> &bytes)
{
    std::vector<UINT8> data = {0, 0};
    data.insert(data.end(), bytes.begin(), bytes.end());
    return data;
}

// The bytes of the document.
inline std::vector<UINT8> BuildPhotoshopDocument(const TEST_PHOTOSHOP_DOCUMENT &document)
{
    std::vector<UINT8> bytes;
    AppendCharacters(bytes, "8BPS");
    AppendBigEndian(bytes, 1, 2);
    AppendBigEndian(bytes, 0, 6);
    AppendBigEndian(bytes, document.ChannelCount, 2);
    AppendBigEndian(bytes, document.Height, 4);
    AppendBigEndian(bytes, document.Width, 4);
    AppendBigEndian(bytes, 8, 2);
    AppendBigEndian(bytes, 3, 2);
    AppendBigEndian(bytes, document.ColorModeData.size(), 4);
    bytes.insert(bytes.end(), document.ColorModeData.begin(), document.ColorModeData.end());
    AppendBigEndian(bytes, document.Resources.size(), 4);
    bytes.insert(bytes.end(), document.Resources.begin(), document.Resources.end());
    if (!document.ItHasLayerSection)
    {
        AppendBigEndian(bytes, 0, 4);
        return bytes;
    }
    std::vector<UINT8> layers;
    const INT32 layer_count = INT32(document.Layers.size());
    AppendBigEndian(layers, UINT16(document.ItHasNegativeLayerCount ? -layer_count : layer_count), 2);
    for (const TEST_PHOTOSHOP_LAYER &layer : document.Layers)
    {
        for (const INT32 side : {layer.Top, layer.Left, layer.Bottom, layer.Right})
            AppendBigEndian(layers, UINT32(side), 4);
        AppendBigEndian(layers, layer.Channels.size(), 2);
        for (const TEST_PHOTOSHOP_CHANNEL &channel : layer.Channels)
        {
            AppendBigEndian(layers, UINT16(channel.Identifier), 2);
            AppendBigEndian(layers, channel.Data.size(), 4);
        }
        layers.insert(layers.end(), layer.BeforeBlend.begin(), layer.BeforeBlend.end());
        AppendCharacters(layers, layer.BlendSignature + "norm");
        layers.insert(layers.end(), {255, 0, 8, 0});
        std::vector<UINT8> extra;
        AppendBigEndian(extra, layer.Mask.size(), 4);
        extra.insert(extra.end(), layer.Mask.begin(), layer.Mask.end());
        AppendBigEndian(extra, layer.BlendingRanges.size(), 4);
        extra.insert(extra.end(), layer.BlendingRanges.begin(), layer.BlendingRanges.end());
        extra.push_back(UINT8(layer.Name.size()));
        AppendCharacters(extra, layer.Name);
        // The Pascal name is padded to a multiple of 4 with its length byte.
        extra.insert(extra.end(), (4 - (1 + layer.Name.size()) % 4) % 4, 0);
        extra.insert(extra.end(), layer.Blocks.begin(), layer.Blocks.end());
        AppendBigEndian(layers, extra.size(), 4);
        layers.insert(layers.end(), extra.begin(), extra.end());
    }
    for (const TEST_PHOTOSHOP_LAYER &layer : document.Layers)
    {
        for (const TEST_PHOTOSHOP_CHANNEL &channel : layer.Channels)
            layers.insert(layers.end(), channel.Data.begin(), channel.Data.end());
    }
    AppendBigEndian(bytes, layers.size() + 4, 4);
    AppendBigEndian(bytes, layers.size(), 4);
    bytes.insert(bytes.end(), layers.begin(), layers.end());
    return bytes;
}
