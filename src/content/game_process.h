#pragma once

#include <string_view>

#include "level/process/base_process.h"

// A stage of play with nothing of its own beyond what every process does on entry and exit.
class GameProcess : public BaseProcess {
public:
    static constexpr std::string_view kClassName = "GameProcess";
    std::string_view ClassName() const override { return kClassName; }
};
