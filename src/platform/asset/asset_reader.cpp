/*
 * Reads whole files into memory through SDL streams, within a size limit. A stream that knows its
 * size is checked and read into a buffer of that size; one that does not is gathered piece by
 * piece. Reading text goes through the byte reader and so shares its limit and its error
 * sentences.
 */
#include "platform/asset/asset_reader.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Closes the stream when the read ends, however it ends.
struct StreamCloser {
    // Owned: every return after the closer is made, early or not, closes the stream once.
    SDL_RWops* stream;
    ~StreamCloser() { SDL_RWclose(stream); }
};

}  // namespace

bool AssetReader::ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                            std::size_t limit) {
    bytes.clear();
    error.clear();
    if (path.empty()) {
        error = "no file was named";
        return false;
    }
#ifndef __ANDROID__
    // A folder opens as a stream on some systems and reads as garbage or nothing; say what it is instead.
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = "'" + path + "' is a folder, not a file";
        return false;
    }
#endif
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        error = "cannot open '" + path + "': " + SDL_GetError();
        return false;
    }
    // Made only after the null check, since its destructor closes the stream unconditionally.
    const StreamCloser closer{stream};
    const Sint64 size = SDL_RWsize(stream);
    if (size >= 0) {
        // Checked before the buffer is sized, so an oversized file costs no memory. A file of
        // exactly `limit` bytes is still read.
        if (static_cast<std::uint64_t>(size) > limit) {
            error = "'" + path + "' is " + Bytes(static_cast<std::uint64_t>(size)) + " long; at most " + Bytes(limit) +
                    " are read";
            return false;
        }
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A read may bring fewer bytes than asked for, so it goes on from `done` until the
            // buffer is full or nothing more comes. An empty file skips the loop and succeeds with
            // no bytes.
            const std::size_t got = SDL_RWread(stream, bytes.data() + done, 1, bytes.size() - done);
            if (got == 0) break;
            done += got;
        }
        if (done != bytes.size()) {
            bytes.clear();
            error = "'" + path + "' could not be read to its end (" + std::to_string(done) + " of " +
                    std::to_string(size) + " bytes)";
            return false;
        }
        return true;
    }
    // A stream that does not know its size is read in pieces, up to one byte past the limit.
    std::uint8_t piece[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(stream, piece, 1, sizeof piece);
        if (got == 0) break;
        // Tested before appending, so `bytes` never grows past the limit. With a limit of 20000, a
        // first piece of 16384 leaves room for 3616 more.
        if (bytes.size() + got > limit) {
            bytes.clear();
            error = "'" + path + "' is longer than " + Bytes(limit) + ", the most that is read";
            return false;
        }
        bytes.insert(bytes.end(), piece, piece + got);
    }
    return true;
}

bool AssetReader::ReadText(const std::string& path, std::string& text, std::string& error, std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    // Cleared before the read, so that a failure leaves no old text behind.
    text.clear();
    if (!ReadBytes(path, bytes, error, limit)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool AssetReader::Exists(const std::string& path) {
    if (path.empty()) return false;
#ifndef __ANDROID__
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) return false;
#endif
    // Opening is the whole test: the size is not looked at, so ReadBytes can still refuse this
    // file for its length.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) return false;
    SDL_RWclose(stream);
    return true;
}

}  // namespace engine
