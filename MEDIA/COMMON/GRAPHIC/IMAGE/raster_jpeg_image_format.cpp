#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"

#include <csetjmp>
#include <cstdio>
#include <limits>

// The engine's fixed-width types stand: the library's header leaves INT16 and INT32 to a
// platform header that defines them when this name is set.
#define XMD_H
#include <jpeglib.h>

// The library calls live in functions whose frames hold no object with a destructor, so that
// the error manager's jump back to them skips nothing.

namespace
{
constexpr INT32 QUALITY = 100;
// Every coded 8 x 8 block of a component takes at least one bit (its DC difference), and gives
// at most 192 bytes of RGB pixels: a picture larger than this many times its file cannot be in
// it (a few blocks' worth of slack for the smallest files).
constexpr INT64 LARGEST_CODING_RATIO = 192 * 8;

// The standard error manager whose exit jumps back to the operation; messages are not printed
// and warnings, the marks of corrupt data, are counted.
struct ERROR_MANAGER
{
    jpeg_error_mgr Base;
    jmp_buf JumpBuffer;
    INT32 WarningCount;
};

[[noreturn]] void ExitOnError(j_common_ptr information)
{
    std::longjmp(reinterpret_cast<ERROR_MANAGER *>(information->err)->JumpBuffer, 1);
}

void EmitMessage(j_common_ptr information, int level)
{
    if (level < 0)
        ++reinterpret_cast<ERROR_MANAGER *>(information->err)->WarningCount;
}

void OutputMessage(j_common_ptr)
{
}

// Sets up the error manager of the structure.
void InitializeErrorManager(ERROR_MANAGER &errors)
{
    jpeg_std_error(&errors.Base);
    errors.Base.error_exit = ExitOnError;
    errors.Base.emit_message = EmitMessage;
    errors.Base.output_message = OutputMessage;
    errors.WarningCount = 0;
}

// The destination of one write: a buffer of 65536 bytes written whole to the file each time it
// fills, and the rest at the end.
struct DESTINATION
{
    jpeg_destination_mgr Base;
    PERSISTENT_FILE *File;
    PRIMITIVE_UINT8_ARRAY *Buffer;
};

DESTINATION &GetDestination(j_compress_ptr compressor)
{
    return *reinterpret_cast<DESTINATION *>(compressor->dest);
}

void InitializeDestination(j_compress_ptr compressor)
{
    DESTINATION &destination = GetDestination(compressor);
    destination.Buffer->SetItemCount(RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT);
    if (destination.Buffer->GetItemCount() != RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT)
        compressor->err->error_exit(reinterpret_cast<j_common_ptr>(compressor));
    destination.Base.next_output_byte = destination.Buffer->GetItemArray();
    destination.Base.free_in_buffer = RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT;
}

boolean EmptyOutputBuffer(j_compress_ptr compressor)
{
    DESTINATION &destination = GetDestination(compressor);
    destination.File->WriteBytes(destination.Buffer->GetItemArray(),
                                 RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT);
    destination.Base.next_output_byte = destination.Buffer->GetItemArray();
    destination.Base.free_in_buffer = RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT;
    return TRUE;
}

void TerminateDestination(j_compress_ptr compressor)
{
    DESTINATION &destination = GetDestination(compressor);
    destination.File->WriteBytes(destination.Buffer->GetItemArray(),
                                 RASTER_JPEG_IMAGE_FORMAT::OUTPUT_BUFFER_BYTE_COUNT -
                                     INT32(destination.Base.free_in_buffer));
    destination.Buffer->SetItemCount(0);
}

// The source over the whole file in memory. When the bytes run out it feeds an end-of-image
// marker, so that the decoder stops, and remembers that the file was cut.
struct SOURCE
{
    jpeg_source_mgr Base;
    bool ItRanOut;
};

const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

SOURCE &GetSource(j_decompress_ptr decompressor)
{
    return *reinterpret_cast<SOURCE *>(decompressor->src);
}

void InitializeSource(j_decompress_ptr)
{
}

boolean FillInputBuffer(j_decompress_ptr decompressor)
{
    SOURCE &source = GetSource(decompressor);
    source.ItRanOut = true;
    source.Base.next_input_byte = END_OF_IMAGE;
    source.Base.bytes_in_buffer = sizeof(END_OF_IMAGE);
    return TRUE;
}

void SkipInputData(j_decompress_ptr decompressor, long byte_count)
{
    SOURCE &source = GetSource(decompressor);
    if (byte_count <= 0)
        return;
    if (size_t(byte_count) > source.Base.bytes_in_buffer)
    {
        source.ItRanOut = true;
        source.Base.next_input_byte += source.Base.bytes_in_buffer;
        source.Base.bytes_in_buffer = 0;
        return;
    }
    source.Base.next_input_byte += byte_count;
    source.Base.bytes_in_buffer -= size_t(byte_count);
}

void TerminateSource(j_decompress_ptr)
{
}

// Compresses the rows of the picture to the file; false after a library error.
bool WriteJpeg(PERSISTENT_FILE &file, const UINT8 *pixels, INT32 width, INT32 height, bool it_is_blue_first,
               PRIMITIVE_UINT8_ARRAY &output_buffer, PRIMITIVE_UINT8_ARRAY &row_buffer)
{
    jpeg_compress_struct compressor = {};
    ERROR_MANAGER errors;
    InitializeErrorManager(errors);
    compressor.err = &errors.Base;
    if (setjmp(errors.JumpBuffer))
    {
        jpeg_destroy_compress(&compressor);
        output_buffer.SetItemCount(0);
        return false;
    }
    jpeg_create_compress(&compressor);
    DESTINATION destination = {};
    destination.Base.init_destination = InitializeDestination;
    destination.Base.empty_output_buffer = EmptyOutputBuffer;
    destination.Base.term_destination = TerminateDestination;
    destination.File = &file;
    destination.Buffer = &output_buffer;
    compressor.dest = &destination.Base;
    compressor.image_width = JDIMENSION(width);
    compressor.image_height = JDIMENSION(height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, QUALITY, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    const size_t row_byte_count = size_t(width) * 3;
    while (compressor.next_scanline < compressor.image_height)
    {
        const UINT8 *row = pixels + size_t(height - 1 - INT32(compressor.next_scanline)) * row_byte_count;
        JSAMPROW sample_row = const_cast<UINT8 *>(row);
        if (it_is_blue_first)
        {
            UINT8 *converted = row_buffer.GetItemArray();
            for (size_t index = 0; index < row_byte_count; index += 3)
            {
                converted[index] = row[index + 2];
                converted[index + 1] = row[index + 1];
                converted[index + 2] = row[index];
            }
            sample_row = converted;
        }
        jpeg_write_scanlines(&compressor, &sample_row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return true;
}

// Decodes the file's bytes into the pixel array sized through the format, the file's first row
// into the image's last; false after a library error, a warning of corrupt data, a cut file,
// a component count other than 1 or 3, or a picture past a signed 32-bit byte count.
bool ReadJpeg(const UINT8 *bytes, INT32 byte_count, RASTER_IMAGE_FORMAT &format,
              PRIMITIVE_UINT8_ARRAY &pixel_array)
{
    jpeg_decompress_struct decompressor = {};
    ERROR_MANAGER errors;
    InitializeErrorManager(errors);
    decompressor.err = &errors.Base;
    if (setjmp(errors.JumpBuffer))
    {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    SOURCE source = {};
    source.Base.next_input_byte = bytes;
    source.Base.bytes_in_buffer = size_t(byte_count);
    source.Base.init_source = InitializeSource;
    source.Base.fill_input_buffer = FillInputBuffer;
    source.Base.skip_input_data = SkipInputData;
    source.Base.resync_to_restart = jpeg_resync_to_restart;
    source.Base.term_source = TerminateSource;
    decompressor.src = &source.Base;
    jpeg_read_header(&decompressor, TRUE);
    const INT64 picture_byte_count = INT64(decompressor.image_width) * decompressor.image_height * 3;
    if ((decompressor.num_components != 1 && decompressor.num_components != 3) ||
        picture_byte_count > std::numeric_limits<INT32>::max() ||
        picture_byte_count > LARGEST_CODING_RATIO * (INT64(byte_count) + 64))
        ExitOnError(reinterpret_cast<j_common_ptr>(&decompressor));
    decompressor.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompressor);
    if (decompressor.output_components != 3)
        ExitOnError(reinterpret_cast<j_common_ptr>(&decompressor));
    format.Width = INT32(decompressor.output_width);
    format.Height = INT32(decompressor.output_height);
    format.BytesPerPixel = 3;
    format.PixelFormat = RASTER_PIXEL_FORMAT::RGB_UINT8;
    format.Allocate(pixel_array);
    const INT64 pixel_byte_count = INT64(format.Width) * format.Height * 3;
    if (IsErrorPending() || pixel_array.GetItemCount() != pixel_byte_count)
        ExitOnError(reinterpret_cast<j_common_ptr>(&decompressor));
    const size_t row_byte_count = size_t(format.Width) * 3;
    while (decompressor.output_scanline < decompressor.output_height)
    {
        JSAMPROW row = pixel_array.GetItemArray() +
                       size_t(format.Height - 1 - INT32(decompressor.output_scanline)) * row_byte_count;
        jpeg_read_scanlines(&decompressor, &row, 1);
    }
    jpeg_finish_decompress(&decompressor);
    const bool it_is_whole = !source.ItRanOut && errors.WarningCount == 0;
    jpeg_destroy_decompress(&decompressor);
    return it_is_whole;
}
} // namespace

void RASTER_JPEG_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &,
                                     PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    const bool it_is_blue_first = PixelFormat == RASTER_PIXEL_FORMAT::BGR_UINT8;
    if ((!it_is_blue_first && PixelFormat != RASTER_PIXEL_FORMAT::RGB_UINT8) || Width < 0 || Height < 0 ||
        Width > JPEG_MAX_DIMENSION || Height > JPEG_MAX_DIMENSION ||
        INT64(Width) * Height * 3 > pixel_array.GetItemCount())
    {
        RaiseBadDescription(file);
        return;
    }
    PRIMITIVE_UINT8_ARRAY output_buffer;
    PRIMITIVE_UINT8_ARRAY row_buffer;
    row_buffer.SetItemCount(it_is_blue_first ? Width * 3 : 0);
    if (!WriteJpeg(file, pixel_array.GetItemArray(), Width, Height, it_is_blue_first, output_buffer,
                   row_buffer) &&
        !IsErrorPending())
        RaiseBadJpegFile(file);
}

void RASTER_JPEG_IMAGE_FORMAT::ReadFile(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &,
                                        PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    PRIMITIVE_UINT8_ARRAY file_bytes;
    file.ReadAllBytes(file_bytes);
    if (IsErrorPending())
        return;
    // The description and the pixels change only when the whole file decodes.
    RASTER_IMAGE_FORMAT description;
    description.CopyFrom(*this);
    PRIMITIVE_UINT8_ARRAY read_pixels;
    if (!ReadJpeg(file_bytes.GetItemArray(), file_bytes.GetItemCount(), description, read_pixels))
    {
        ClearPendingError();
        RaiseBadJpegFile(file);
        return;
    }
    CopyFrom(description);
    pixel_array.SwapItems(read_pixels);
    ItIsLoaded = true;
}

void RASTER_JPEG_IMAGE_FORMAT::RaiseBadJpegFile(const PERSISTENT_FILE &file)
{
    const PRIMITIVE_TEXT message =
        PRIMITIVE_TEXT::AddCharactersBefore("bad JPEG file : ", file.GetFilePath());
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(RASTER_JPEG_IMAGE_FORMAT)

void RASTER_JPEG_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_JPEG_IMAGE_FORMAT", sizeof(RASTER_JPEG_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}
