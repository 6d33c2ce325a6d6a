/*
 * Converts a DDS header between its in-memory fields and the 124 bytes of the file. One visitor
 * fixes the word order for both directions, so writing and reading cannot disagree; PutBytes and
 * TakeBytes supply only the step for a single word. Each word goes through the little-endian
 * helpers, so the bytes do not depend on the host's byte order.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_header.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_byte_order.h"

namespace
{
// Calls the function on every word of the header in file order.
template <typename HEADER, typename FUNCTION> void VisitWords(HEADER &header, FUNCTION function)
{
    // This order is the file layout: 10 leading words, 8 color-key words, 8 pixel-format words and
    // 5 closing words make 31 words, and 31 * 4 = 124 bytes.
    function(header.Size);
    function(header.Flags);
    function(header.Height);
    function(header.Width);
    function(header.PitchOrLinearSize);
    function(header.Depth);
    function(header.MipmapCount);
    function(header.AlphaBitDepth);
    function(header.Reserved);
    function(header.SurfaceSlot);
    for (auto &word : header.ColorKeyArray)
        function(word);
    function(header.PixelFormat.Size);
    function(header.PixelFormat.Flags);
    function(header.PixelFormat.FourCharacterCode);
    function(header.PixelFormat.RgbBitCount);
    function(header.PixelFormat.RedMask);
    function(header.PixelFormat.GreenMask);
    function(header.PixelFormat.BlueMask);
    function(header.PixelFormat.AlphaMask);
    function(header.Caps);
    function(header.Caps2);
    function(header.Caps3);
    function(header.Caps4);
    function(header.TextureStage);
}
} // namespace

void GRAPHIC_DDS_HEADER::PutBytes(UINT8 *bytes) const
{
    VisitWords(*this,
               [&bytes](const UINT32 &word)
               {
                   PutLittleEndianUInt32(bytes, word);
                   bytes += 4;
               });
}

void GRAPHIC_DDS_HEADER::TakeBytes(const UINT8 *bytes)
{
    VisitWords(*this,
               [&bytes](UINT32 &word)
               {
                   // Values are taken as they stand, Size and Flags included; judging them is left
                   // to the caller, who must supply 124 readable bytes.
                   word = TakeLittleEndianUInt32(bytes);
                   bytes += 4;
               });
}
