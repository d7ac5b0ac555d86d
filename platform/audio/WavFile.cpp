/*
 * Lays a clip out in memory as a complete WAV file, header first, and can save those bytes to
 * disk. EncodeWav works out the size up front and Writer then fills the buffer from front to back,
 * so the fields must be written in file order.
 */
#include "platform/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Little-endian fields written into a buffer of known size.
class Writer {
public:
    explicit Writer(std::size_t size) : bytes_(size) {}
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void U16(std::uint16_t v)
    {
        bytes_[at_++] = static_cast<std::uint8_t>(v);
        bytes_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    // The array size admits four-letter literals only; the closing zero is not written.
    void Tag(const char (&tag)[5])
    {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(tag[i]);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip)
{
    const auto samples = clip.samples();
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);

    Writer out(44 + std::size_t{dataBytes});
    out.Tag("RIFF");
    // The size leaves out this field and the tag before it, 8 bytes: 100 samples give 200 data
    // bytes, 236 here and a 244-byte file.
    out.U32(36 + dataBytes);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(channels);
    out.U32(rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    out.U32(rate * channels * 2);
    out.U16(static_cast<std::uint16_t>(channels * 2));
    out.U16(16);
    out.Tag("data");
    out.U32(dataBytes);
    for (std::int16_t s : samples) out.U16(static_cast<std::uint16_t>(s));
    return out.Take();
}

bool WriteWav(const std::filesystem::path& file, const AudioClip& clip)
{
    const auto bytes = EncodeWav(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the test below.
    if (out) out.close();
    if (!out) {
        Log::Error("WriteWav: cannot write \"" + file.string() + "\": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
