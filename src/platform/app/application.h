#pragma once

#include <string>

#include "platform/core/engine_context.h"

namespace engine {

// What the running program knows about itself: its product name and where its data lives. Empty paths until
// set (tests set their own; the executable takes the platform's).
class Application final : public EngineService {
public:
    explicit Application(EngineContext&) {}

    std::string productName = "Dartblink";
    // The folder of the program's own data: its installation folder on a desktop. On a phone it lies inside the
    // package and cannot be written.
    std::string dataPath;
    // A writable folder of the user's own for what the program keeps.
    std::string persistentDataPath;

    // Fills the program's folder from the platform; the caller chooses the writable one.
    void UseProgramFolder();
};

}  // namespace engine
