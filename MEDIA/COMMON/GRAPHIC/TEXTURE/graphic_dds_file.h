#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_header.h"

class META_STREAM;

// A texture file in the DirectDraw Surface layout: the magic "DDS ", the 124-byte surface
// description and the pixel data of every mipmap level, level 0 first. The same object
// describes data the engine made and writes it, and reads files into one block aligned on
// 16 bytes. Only the file path is reflected and streamed. Files are outside input: a header
// whose format has no byte count, whose levels do not fit 32 bits or whose data the file does
// not hold is refused with the data error "bad image file : <path>".
class GRAPHIC_DDS_FILE : public META_OBJECT
{
public:
    // An empty path, no data, no open file, no row alignment, a new header (size 124, flags
    // 0x1007, pixel-format size 32, everything else 0).
    GRAPHIC_DDS_FILE();
    // Frees the data and drops the open file.
    ~GRAPHIC_DDS_FILE() override;

    // Header and format queries.

    // The device format of the pixel-format flags: 0x41 gives A1R5G5B5 (green mask 0x3E0) or
    // A8R8G8B8, other flags holding 0x40 R5G6B5 (green mask 0x7E0) or X8R8G8B8, exactly 0x4
    // DXT1 for the code "DXT1" and DXT5 for any other, anything else P8.
    UINT32 GetDeviceFormat() const;
    // 4 for A8R8G8B8 and X8R8G8B8, 2 for R5G6B5 and A1R5G5B5, 1 for P8, -1 for the compressed
    // formats.
    INT32 GetBytesPerPixel() const;
    // Tells whether the pixel-format flags hold the four-character-code bit.
    bool IsCompressed() const;
    // The pitch when the header flags hold the pitch bit, else 0.
    UINT32 GetPitch() const;
    // The byte count of a level of the size: RGB formats bits x width x height / 8 (the product
    // in unsigned 32 bits) plus the rows' padding; four-character codes 8 ("DXT1") or 16 bytes
    // per 4 x 4 block, at least one block a side; others height x (bits x width / 8 + padding).
    UINT32 GetLevelByteCount(UINT32 width, UINT32 height) const;
    // The address of a level in the data: the data plus the byte counts of the levels before
    // it, each side halved per level; null past the chain's last level or the data's end.
    UINT8 *GetLevelOffset(INT32 level) const;
    // The byte count of a level, its sides halved the same way.
    UINT32 GetLevelByteCountOf(INT32 level) const;
    // The byte count of the data: level 0 for a mipmap count below 2, else every level down
    // to 1 x 1, each side halved per level (a side of 0 stays 0).
    UINT32 GetChainByteCount() const;

    // Describing data for writing.

    // Stores the row alignment, then describes compressed data (linear size, "DXT5" with alpha
    // or "DXT1") or uncompressed data (pitch with padding, the template of the bit count:
    // 8 bits, 16 or 32 bits with or without alpha; other counts leave the pixel format).
    void SetPixelFormat(INT32 bit_count, bool it_has_alpha, bool it_is_compressed, UINT32 row_alignment);
    // Stores the count; above 1 sets the mipmap caps and flag, else clears them and keeps the
    // texture cap.
    void SetMipmapCount(INT32 mipmap_count);
    // Copies the text into FilePath.
    void SetFilePath(const PRIMITIVE_TEXT &path) { FilePath = path; }
    // Replaces the data by a new block of the chain byte count aligned on 16 bytes.
    void AllocateData();
    // Frees the data; nothing when there is none.
    void FreeData();

    // Files and streams.

    // Normalises the letter case of FilePath and opens the input file of that path for raw
    // binary input; a missing file sends "Error loading %s, is file present?" to the error log.
    // Tells whether a file is open.
    bool OpenForReading();
    // Reads the magic (not checked), the header, and the chain into new data.
    void ReadFromStream(META_STREAM &stream);
    // Opens the file, reads it whole and closes it; nothing when it cannot be opened.
    void ReadAll();
    // Opens the file and reads the magic and the header; closes it again when asked.
    void ReadHeader(bool it_closes);
    // Opens the file first when asked, then reads the chain from byte 128 into the caller's
    // buffer of the chain byte count and closes the file; nothing without an open file.
    void ReadData(UINT8 *buffer, bool it_opens);
    // Closes the open file and drops it.
    void CloseFile();
    // Writes "DDS ", the header and the chain of the data; data shorter than the chain raises
    // "bad image description : <path>".
    void WriteToStream(META_STREAM &stream) const;
    // Writes the file at the path through the replacing disk file.
    void SaveTo(const PRIMITIVE_TEXT &path) const;
    // SaveTo at FilePath.
    void SaveToFilePath() const { SaveTo(FilePath); }

    // The data block, null when none, and its byte count.
    UINT8 *GetData() const { return Data; }
    INT32 GetDataByteCount() const { return DataByteCount; }
    // The open file, null when none.
    PERSISTENT_FILE *GetOpenFile() const { return OpenFile.Get(); }

    GRAPHIC_DDS_HEADER Header;
    PRIMITIVE_TEXT FilePath;
    // Rows of uncompressed data are padded to a multiple of it; 0: no padding.
    UINT32 RowAlignment;

    META_DECLARE_CLASS()
    // Registers FilePath.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The padding of a row of the width at the bit count.
    UINT32 GetRowPadding(UINT32 width, UINT32 bit_count) const;
    // The byte count of a level by the same rule without any wrap; false past 64 bits.
    bool GetExactLevelByteCount(UINT64 width, UINT64 height, UINT64 &byte_count) const;
    // The least byte count of a level that the device format reads.
    UINT64 GetDeviceLevelByteCount(UINT64 width, UINT64 height) const;
    // Tells whether the header describes data with a defined byte count: every level counted
    // without a wrap and holding what its device format reads, and the chain, walked level by
    // level as GetChainByteCount walks it, within the byte count.
    bool IsReadable(INT64 remaining_byte_count) const;
    // Reads the magic and the header and checks the header against the rest of the stream;
    // the header changes only when it is accepted.
    bool ReadCheckedHeader(META_STREAM &stream);
    // Raises the data error "bad image file : " and the path.
    void RaiseBadFile() const;

    UINT8 *Data;
    INT32 DataByteCount;
    PERSISTENT_FILE_REF OpenFile;
};
