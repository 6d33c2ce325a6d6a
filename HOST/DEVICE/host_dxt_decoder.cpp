/*
 * Unpacks DXT1 and DXT5 blocks into plain R, G, B, A bytes. DecodeHostDxtLevel walks the blocks
 * row by row, has DecodeBlock turn each into 16 texels, and copies those that lie inside the
 * level. DecodeBlock first builds a small palette of colours, and of alphas for DXT5, then looks
 * up each texel's index in it. Nothing is kept between blocks.
 */
#include "HOST/DEVICE/host_dxt_decoder.h"

#include <cstddef>

namespace
{
struct COLOR
{
    std::uint8_t Red, Green, Blue, Alpha;
};

// Repeats the top bits in the low ones so that the full range is reached: red 31 becomes 248 | 7 =
// 255, and red 16 becomes 128 | 4 = 132.
COLOR Expand565(std::uint32_t value)
{
    const std::uint32_t red = (value >> 11) & 0x1F, green = (value >> 5) & 0x3F, blue = value & 0x1F;
    return COLOR{std::uint8_t(red << 3 | red >> 2), std::uint8_t(green << 2 | green >> 4),
                 std::uint8_t(blue << 3 | blue >> 2), 255};
}

// Division drops the fraction: 255 and 0 with weights 2 and 1 give 170. The weights must not both
// be 0.
COLOR Mix(const COLOR &first, const COLOR &second, std::uint32_t first_weight, std::uint32_t second_weight)
{
    const std::uint32_t total = first_weight + second_weight;
    return COLOR{std::uint8_t((first.Red * first_weight + second.Red * second_weight) / total),
                 std::uint8_t((first.Green * first_weight + second.Green * second_weight) / total),
                 std::uint8_t((first.Blue * first_weight + second.Blue * second_weight) / total), 255};
}

// The four colours of a colour block; DXT1 blocks whose first colour is not above the second
// have three and transparent black.
void GetBlockColors(const std::uint8_t *block, bool it_may_be_transparent, COLOR (&colors)[4])
{
    const std::uint32_t first = std::uint32_t(block[0]) | std::uint32_t(block[1]) << 8;
    const std::uint32_t second = std::uint32_t(block[2]) | std::uint32_t(block[3]) << 8;
    colors[0] = Expand565(first);
    colors[1] = Expand565(second);
    // The packed 16-bit values are compared, not the expanded colours. Equal values select the
    // three-colour palette in DXT1; DXT5 passes false and so has four colours in every block.
    if (first > second || !it_may_be_transparent)
    {
        colors[2] = Mix(colors[0], colors[1], 2, 1);
        colors[3] = Mix(colors[0], colors[1], 1, 2);
    }
    else
    {
        colors[2] = Mix(colors[0], colors[1], 1, 1);
        colors[3] = COLOR{0, 0, 0, 0};
    }
}

// The eight alphas of a DXT5 alpha block.
void GetBlockAlphas(const std::uint8_t *block, std::uint8_t (&alphas)[8])
{
    const std::uint32_t first = block[0], second = block[1];
    alphas[0] = std::uint8_t(first);
    alphas[1] = std::uint8_t(second);
    if (first > second)
    {
        // Six steps lie between the ends: 255 and 0 give 218 for index 1.
        for (std::uint32_t index = 1; index < 7; ++index)
        {
            alphas[index + 1] = std::uint8_t(((7 - index) * first + index * second) / 7);
        }
        return;
    }
    // Here only four steps lie between, since the last two entries are fixed at 0 and 255.
    for (std::uint32_t index = 1; index < 5; ++index)
    {
        alphas[index + 1] = std::uint8_t(((5 - index) * first + index * second) / 5);
    }
    alphas[6] = 0;
    alphas[7] = 255;
}

void DecodeBlock(const std::uint8_t *block, bool it_is_dxt5, COLOR (&texels)[16])
{
    // A DXT5 block holds 8 bytes of alpha before its colours.
    const std::uint8_t *color_block = it_is_dxt5 ? block + 8 : block;
    COLOR colors[4];
    GetBlockColors(color_block, !it_is_dxt5, colors);
    const std::uint32_t color_bits = std::uint32_t(color_block[4]) | std::uint32_t(color_block[5]) << 8 |
                                     std::uint32_t(color_block[6]) << 16 |
                                     std::uint32_t(color_block[7]) << 24;
    for (std::uint32_t index = 0; index < 16; ++index)
    {
        texels[index] = colors[(color_bits >> (2 * index)) & 3];
    }
    if (!it_is_dxt5)
    {
        return;
    }
    std::uint8_t alphas[8];
    GetBlockAlphas(block, alphas);
    // Sixteen 3-bit indices fill 48 bits and cross byte borders (texel 2 uses bits 6 to 8), so the
    // six bytes are joined first.
    std::uint64_t alpha_bits = 0;
    for (std::uint32_t index = 0; index < 6; ++index)
    {
        alpha_bits |= std::uint64_t(block[2 + index]) << (8 * index);
    }
    for (std::uint32_t index = 0; index < 16; ++index)
    {
        texels[index].Alpha = alphas[(alpha_bits >> (3 * index)) & 7];
    }
}
} // namespace

void DecodeHostDxtLevel(const std::uint8_t *blocks, std::int32_t width, std::int32_t height, bool it_is_dxt5,
                        std::uint8_t *pixels)
{
    const std::int32_t block_byte_count = it_is_dxt5 ? 16 : 8;
    // Rounds up, as a partly used block is stored whole: a width of 5 takes 2 columns.
    const std::int32_t block_column_count = (width + 3) / 4;
    for (std::int32_t block_row = 0; block_row * 4 < height; ++block_row)
    {
        for (std::int32_t block_column = 0; block_column < block_column_count; ++block_column)
        {
            COLOR texels[16];
            DecodeBlock(blocks + (block_row * block_column_count + block_column) * block_byte_count,
                        it_is_dxt5, texels);
            for (std::int32_t texel = 0; texel < 16; ++texel)
            {
                const std::int32_t x = block_column * 4 + texel % 4, y = block_row * 4 + texel / 4;
                // Texels beyond the edge are dropped: a 2 x 2 level still reads one full block but
                // writes 4 pixels.
                if (x < width && y < height)
                {
                    std::uint8_t *pixel = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
                    pixel[0] = texels[texel].Red;
                    pixel[1] = texels[texel].Green;
                    pixel[2] = texels[texel].Blue;
                    pixel[3] = texels[texel].Alpha;
                }
            }
        }
    }
}
