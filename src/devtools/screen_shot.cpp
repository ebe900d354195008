/*
 * Saves screenshots and switches the time scale from developer input. OnFrame reads the mouse and
 * keys; Shoot picks a writable base folder, makes the product and resolution folder below it, and
 * hands a fresh file name to the capture. Each step that fails ends the shot without a file, and
 * the success line is logged only after the capture has reported success.
 */
#include "devtools/screen_shot.h"

#include <unistd.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/app/application.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"

namespace {

constexpr std::string_view kAssets = "/Assets";

// Replaces each occurrence from left to right and resumes behind the inserted text, so a
// replacement is not searched again. The text looked for must not be empty, or the search would
// never end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The folder a screenshot folder is made in, for a data path.
std::string Base(std::string_view dataPath) {
    // "/proj/Assets" becomes "/proj/" and needs nothing more, while "/data/app" gains its closing
    // slash below, so a folder name can be appended directly. An empty path stays empty, which
    // WritableFolder refuses.
    std::string base = ReplaceAll(std::string(dataPath), kAssets, "/");
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

// The error_code form makes a missing or unreadable path answer false instead of throwing.
bool WritableFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec) && access(path.c_str(), W_OK) == 0;
}

// A version 4 identifier: 122 random bits, fresh in every run, so files of two runs never meet.
std::string RandomIdentifier() {
    // Seeded once, on the first call, from two 32-bit draws joined into 64 bits; later calls
    // continue the same sequence, so names within a run differ as well.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    std::uint64_t high = generator(), low = generator();
    // Bits 12 to 15 of the high half print as the 13th digit, which is therefore 4. The top two
    // bits of the low half are set to 10, so the 17th digit is 8, 9, a or b. These open the third
    // and fourth groups.
    high = (high & ~(0xFull << 12)) | (0x4ull << 12);  // version 4
    low = (low & ~(0x3ull << 62)) | (0x2ull << 62);    // variant 10
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Highest four bits first, 16 digits for each half, which gives the 32 digits cut into groups
    // below.
    for (std::uint64_t half : {high, low})
        for (int shift = 60; shift >= 0; shift -= 4) hex += kHex[(half >> shift) & 0xFu];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

std::string ScreenShot::Folder(std::string_view dataPath, std::string_view productName, std::string_view resolution) {
    // "/data/app", "Game" and "1080x1920" give "/data/app/Game_Screenshot/1080x1920". Nothing is
    // created here.
    return Base(dataPath) + std::string(productName) + "_Screenshot/" + std::string(resolution);
}

std::string ScreenShot::NewFileName(std::string_view resolution) {
    return std::string(resolution) + "_" + RandomIdentifier() + ".png";
}

void ScreenShot::OnFrame() {
    if (isShooting) return;
    const engine::Input& input = context().Service<engine::Input>();
    if (input.GetMouseButtonDown(2) && usingSingleScreenShot) Shoot();
    if (input.GetKeyDown(engine::KeyCode::Space)) context().time().SetTimeScale(0.0f);
    // Read after the space key, so when both go down in one frame time runs on.
    if (input.GetKeyDown(engine::KeyCode::A)) context().time().SetTimeScale(1.0f);
}

void ScreenShot::Shoot() {
    const engine::Screen& screen = context().Service<engine::Screen>();
    const std::string resolution = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    const engine::Application& app = context().Service<engine::Application>();
    // Where the program's own folder cannot be written (a phone's package), the user's data folder serves.
    std::string dataPath = app.dataPath;
    // The base is tested rather than the final folder, which may not exist before the first shot.
    if (!WritableFolder(Base(dataPath))) dataPath = app.persistentDataPath;
    if (!WritableFolder(Base(dataPath))) {
        engine::Debug::LogWarning("ScreenShot: no writable folder for screenshots (data path '" + app.dataPath +
                                  "', user folder '" + app.persistentDataPath + "')");
        return;
    }
    const std::string folder = Folder(dataPath, app.productName, resolution);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Folders that already exist are no error, so a second shot at the same resolution passes. A
    // creation error skips the second check and thus keeps its message for the log.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        engine::Debug::LogWarning("ScreenShot: cannot make the folder '" + folder + "'" +
                                  (ec ? ": " + ec.message() : std::string()));
        return;
    }
    const std::string fileName = NewFileName(resolution);
    // Where nothing is drawn (a headless run) the capture says why, and no screenshot is announced.
    if (!engine::ScreenCapture::CaptureScreenshot(context(), folder + "/" + fileName)) return;
    engine::Debug::Log("***Screenshot" + fileName + "***");
}

void ScreenShot::ShowTxt(std::string_view txt) { engine::Debug::Log("t---->" + std::string(txt)); }
