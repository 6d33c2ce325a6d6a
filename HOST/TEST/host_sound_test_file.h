#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

// Sound files made by the tests: RIFF WAVE PCM files of a sine tone, and an in-memory file
// set that the sound device reads through its callbacks, counting every call.

// Appends a little-endian field of byte_count bytes.
inline void AppendTestField(std::string &bytes, std::uint64_t value, int byte_count)
{
    for (int index = 0; index < byte_count; ++index)
        bytes += char((value >> (8 * index)) & 0xFF);
}

// A RIFF WAVE PCM file of a 440 Hz tone; extra_chunk, when given, is a whole chunk placed
// between the format and the data.
inline std::string MakeTestWave(int frequency, int channel_count, int bit_count, std::uint32_t frame_count,
                                const std::string &extra_chunk = std::string())
{
    const int frame_byte_count = channel_count * bit_count / 8;
    std::string data;
    data.reserve(size_t(frame_count) * size_t(frame_byte_count));
    for (std::uint32_t frame = 0; frame < frame_count; ++frame)
    {
        const double value = std::sin(2.0 * M_PI * 440.0 * frame / frequency) * 0.5;
        for (int channel = 0; channel < channel_count; ++channel)
        {
            // The right channel is silent, so a mix down halves the left.
            const double sample = channel == 0 ? value : 0.0;
            if (bit_count == 8)
                AppendTestField(data, std::uint64_t(128 + int(sample * 127)), 1);
            else
                AppendTestField(data, std::uint64_t(std::uint16_t(std::int16_t(sample * 32767))), 2);
        }
    }
    std::string wave = "RIFF";
    AppendTestField(wave, 4 + 24 + extra_chunk.size() + 8 + data.size(), 4);
    wave += "WAVEfmt ";
    AppendTestField(wave, 16, 4);
    AppendTestField(wave, 1, 2);
    AppendTestField(wave, std::uint64_t(channel_count), 2);
    AppendTestField(wave, std::uint64_t(frequency), 4);
    AppendTestField(wave, std::uint64_t(frequency * frame_byte_count), 4);
    AppendTestField(wave, std::uint64_t(frame_byte_count), 2);
    AppendTestField(wave, std::uint64_t(bit_count), 2);
    wave += extra_chunk;
    wave += "data";
    AppendTestField(wave, data.size(), 4);
    return wave + data;
}

// A set of files in memory, read through the five sound file callbacks; each call is counted.
class HOST_SOUND_TEST_FILES
{
public:
    struct COUNTS
    {
        int Open, Close, Read, Seek, Tell;
    };

    // The files by name.
    static std::map<std::string, std::string> &GetFiles()
    {
        static std::map<std::string, std::string> files;
        return files;
    }

    // The calls made so far.
    static COUNTS &GetCounts()
    {
        static COUNTS counts = {};
        return counts;
    }

    static void *Open(const char *name)
    {
        ++GetCounts().Open;
        const auto found = GetFiles().find(name);
        return found == GetFiles().end() ? nullptr : new HANDLE{&found->second, 0};
    }

    static void Close(void *handle)
    {
        ++GetCounts().Close;
        delete static_cast<HANDLE *>(handle);
    }

    static int Read(void *buffer, int byte_count, void *handle)
    {
        ++GetCounts().Read;
        HANDLE &file = *static_cast<HANDLE *>(handle);
        const size_t left = file.Position < file.Bytes->size() ? file.Bytes->size() - file.Position : 0;
        const size_t count = size_t(byte_count) < left ? size_t(byte_count) : left;
        // A position past the end, which a seek may leave, reads nothing.
        if (count == 0)
            return 0;
        file.Bytes->copy(static_cast<char *>(buffer), count, file.Position);
        file.Position += count;
        return int(count);
    }

    static int Seek(void *handle, int offset, int mode)
    {
        ++GetCounts().Seek;
        HANDLE &file = *static_cast<HANDLE *>(handle);
        const long base = mode == 0 ? 0 : mode == 1 ? long(file.Position) : long(file.Bytes->size());
        if (mode < 0 || mode > 2 || base + offset < 0)
            return -1;
        file.Position = size_t(base + offset);
        return 0;
    }

    static int Tell(void *handle)
    {
        ++GetCounts().Tell;
        return int(static_cast<HANDLE *>(handle)->Position);
    }

private:
    struct HANDLE
    {
        const std::string *Bytes;
        size_t Position;
    };
};
