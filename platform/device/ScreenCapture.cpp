/*
 * Turns pixels from a registered provider into PNG files. SaveToDataFolder checks the name,
 * captures and encodes the whole PNG in memory before it touches the disk, so a refused name or an
 * empty capture leaves no folder or file behind. It then opens the folder once and creates the
 * file relative to that descriptor, trying numbered names until one is free. WritePng skips the
 * naming rules and hands stb the caller's path.
 */
#include "platform/device/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

namespace engine {
namespace {

// A screenshot name gets at most this many numbered tries before the folder counts as full.
constexpr int kMaxNumbered = 1000;

ScreenCapture::Provider& TheProvider()
{
    static ScreenCapture::Provider provider;
    return provider;
}

bool EndsWithPng(const std::string& name)
{
    // Keeps the subtraction below from wrapping round for a name shorter than the suffix.
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

std::vector<std::uint8_t> EncodePng(const Image& image)
{
    std::vector<std::uint8_t> bytes;
    // Appends, so the result is complete however many pieces stb delivers it in.
    const auto sink = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), first, first + size);
    };
    // The last argument is the row stride in bytes, with no padding between rows. A failure
    // empties the buffer, which is how the caller can tell.
    if (!stbi_write_png_to_func(sink, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4)) bytes.clear();
    return bytes;
}

bool HasPixels(const Image& image)
{
    // stb is given only a pointer and the dimensions, so a buffer of the wrong size must be
    // refused before encoding. A 2 by 3 image needs exactly 24 bytes.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// Closes a descriptor when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    // A write may take fewer bytes than asked, so the loop resumes at `done`. A call interrupted
    // by a signal is simply repeated.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string NumberedName(const std::string& name, int n)
{
    // Later tries put the number before the last four characters, so "Board.PNG" becomes
    // "Board-2.PNG". The name must have passed ProblemWithName, which guarantees those four
    // characters.
    if (n == 1) return name;
    return name.substr(0, name.size() - 4) + "-" + std::to_string(n) + name.substr(name.size() - 4);
}

}  // namespace

void ScreenCapture::SetProvider(Provider provider) { TheProvider() = std::move(provider); }
bool ScreenCapture::HasProvider() { return static_cast<bool>(TheProvider()); }

std::optional<Image> ScreenCapture::Capture()
{
    // Calling an empty std::function throws, so a missing provider is answered here.
    if (!TheProvider()) return std::nullopt;
    return TheProvider()();
}

std::string ScreenCapture::ProblemWithName(const std::string& fileName)
{
    if (fileName.empty()) return "needs a file name";
    // Cut to the limit, so an overlong name cannot flood the log line.
    const std::string quoted = "'" + fileName.substr(0, kMaxNameBytes) + (fileName.size() > kMaxNameBytes ? "...'" : "'");
    if (fileName.size() > kMaxNameBytes) return quoted + " is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    for (const char c : fileName) {
        if (c == '/' || c == '\\') return quoted + " names a folder: screenshots all go to the data folder's screenshots folder";
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return quoted + " holds a control character";
    }
    // This also refuses ".png" alone, which the suffix test below would accept.
    if (fileName.front() == '.') return quoted + " begins with a dot";
    if (!EndsWithPng(fileName)) return quoted + " does not end in .png";
    return {};
}

std::filesystem::path ScreenCapture::Folder() { return DataFolder::Current() / folderName; }

bool ScreenCapture::WritePng(const Image& image, const std::string& path)
{
    if (!HasPixels(image)) {
        Log::Error("Screen capture has no pixels; nothing written to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screen capture could not be written to " + path);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> ScreenCapture::SaveToDataFolder(const std::string& fileName)
{
    if (const std::string problem = ProblemWithName(fileName); !problem.empty()) {
        Log::Error("Screenshot not taken: the name " + problem);
        return std::nullopt;
    }
    const auto image = Capture();
    if (!image) {
        Log::Warning("Screenshot " + fileName + " not taken: this run has no screen to capture");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> png = HasPixels(*image) ? EncodePng(*image) : std::vector<std::uint8_t>{};
    if (png.empty()) {
        Log::Error("Screenshot " + fileName + " not taken: the capture has no pixels");
        return std::nullopt;
    }

    // The folder is opened without following a link, and every name inside it is created afresh,
    // so nothing outside it and nothing already in it is ever written over.
    const std::filesystem::path folder = Folder();
    // mkdir makes one level only, so the data folder must already exist. An existing entry of any
    // kind passes here; the open below decides whether it is a real folder.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        // Copied at once, because building the log text may change errno.
        const int error = errno;
        Log::Error("Screenshot " + fileName + " not saved: cannot create " + folder.string() + " (" + std::strerror(error) + ")");
        return std::nullopt;
    }
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (dir.fd < 0) {
        const int error = errno;
        Log::Error("Screenshot " + fileName + " not saved: " + folder.string() + " is not a folder of its own (" +
                   std::strerror(error) + ")");
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string name = NumberedName(fileName, n);
        // O_EXCL makes finding a free name and taking it one step, so two runs saving at once
        // cannot get the same file.
        Descriptor file{::openat(dir.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
        // Only a taken name moves on to the next number; any other failure ends the search.
        if (file.fd < 0 && errno == EEXIST) continue;
        const bool written = file.fd >= 0 && WriteAll(file.fd, png);
        const int error = errno;
        const std::filesystem::path path = folder / name;
        if (!written) {
            Log::Error("Screenshot could not be written to " + path.string() + " (" + std::strerror(error) + ")");
            // Removes the partial file, and only if this call created it, so no truncated PNG is
            // left under the name.
            if (file.fd >= 0) ::unlinkat(dir.fd, name.c_str(), 0);
            return std::nullopt;
        }
        Log::Info("Screenshot saved to " + path.string());
        return path;
    }
    Log::Error("Screenshot " + fileName + " not saved: " + std::to_string(kMaxNumbered) + " screenshots of that name are in " +
               folder.string() + " already");
    return std::nullopt;
}

}  // namespace engine
