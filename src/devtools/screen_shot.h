#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"

// A developer tool (only in runs with --dev): a middle-button click saves a PNG of the screen into a folder
// named after the product and the screen resolution; the space key freezes time and the A key resumes it.
class ScreenShot : public engine::Behaviour {
public:
    // Middle-button capture allowed.
    bool usingSingleScreenShot = false;
    // While set the tool ignores all input.
    bool isShooting = false;

    // Saves one screenshot of the frame being drawn.
    void Shoot();
    // Writes "t---->" and `txt` to the debug log.
    void ShowTxt(std::string_view txt);

    // The folder for one resolution tag ("1080x1920") under a data path: the path with "/Assets" made "/",
    // then the product name, "_Screenshot/" and the tag.
    static std::string Folder(std::string_view dataPath, std::string_view productName, std::string_view resolution);
    // The resolution tag, "_", a new random identifier (8-4-4-4-12 lowercase hexadecimal digits) and ".png".
    static std::string NewFileName(std::string_view resolution);

protected:
    void OnFrame() override;
};
