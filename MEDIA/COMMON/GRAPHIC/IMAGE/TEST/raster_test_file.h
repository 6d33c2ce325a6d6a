#pragma once

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

#include <string>
#include <vector>

// The file system emptied around each test and a folder for the image files it writes.
class RASTER_FILE_TEST : public PERSISTENT_SYSTEM_TEST
{
protected:
    // Writes the bytes as a file of the folder and returns its physical path.
    PRIMITIVE_TEXT WriteImageFile(const std::string &name, const std::vector<UINT8> &bytes)
    {
        Folder.WriteBytes(name, bytes);
        return Folder.GetPhysicalPath(name);
    }
    // Opens the physical file of the path for raw binary input.
    static PERSISTENT_FILE_REF OpenImageFile(const PRIMITIVE_TEXT &path)
    {
        PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenBinaryInput();
        return file;
    }
    // Writes the arrays through the format into a physical file of the folder (not through a
    // replacing file) and returns its path.
    PRIMITIVE_TEXT WriteThroughFormat(RASTER_IMAGE_FORMAT &format, const PRIMITIVE_UINT8_ARRAY &pixel_array,
                                      const std::string &name)
    {
        const PRIMITIVE_TEXT path = Folder.GetPhysicalPath(name);
        format.SaveToOutputFile(pixel_array, PRIMITIVE_UINT8_ARRAY(), path);
        return path;
    }
    // The bytes of a file of the folder.
    std::vector<UINT8> ReadImageFile(const std::string &name) const
    {
        const std::string content = Folder.ReadFile(name);
        return std::vector<UINT8>(content.begin(), content.end());
    }
};

// Appends a little-endian value of the byte count.
inline void AppendLittleEndian(std::vector<UINT8> &bytes, UINT64 value, INT32 byte_count)
{
    for (INT32 index = 0; index < byte_count; ++index)
        bytes.push_back(UINT8(value >> (8 * index)));
}
