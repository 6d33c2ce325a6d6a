#pragma once

#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <algorithm>

// An uncompressed 32-bit picture of the size and mip level count, its bytes allocated for the
// test to fill.
inline COUNTED_REF_TO_<GRAPHIC_DDS_FILE> MakeTestDdsFile(INT32 width, INT32 height, INT32 mipmap_count = 1)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    file->Header.Width = UINT32(width);
    file->Header.Height = UINT32(height);
    file->SetPixelFormat(32, true, false, 0);
    file->SetMipmapCount(mipmap_count);
    file->AllocateData();
    return file;
}

// Writes to the path a one-level picture of the size whose every byte is the value.
inline void WriteTestDdsPicture(const PRIMITIVE_TEXT &path, INT32 width, INT32 height, UINT8 value)
{
    const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(width, height);
    std::fill(file->GetData(), file->GetData() + width * height * 4, value);
    file->SaveTo(path);
}
