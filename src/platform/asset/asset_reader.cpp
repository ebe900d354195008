#include "platform/asset/asset_reader.h"

namespace engine {

bool AssetReader::ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                            std::size_t) {
    bytes.clear();
    error = "cannot open '" + path + "'";
    return false;
}

bool AssetReader::ReadText(const std::string& path, std::string& text, std::string& error, std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    text.clear();
    if (!ReadBytes(path, bytes, error, limit)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool AssetReader::Exists(const std::string&) { return false; }

}  // namespace engine
