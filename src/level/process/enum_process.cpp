/*
 * Names the known ids; a value that matches no case leaves the switch and comes back as decimal
 * digits.
 */
#include "level/process/enum_process.h"

std::string EnumProcessName(int id) {
    switch (static_cast<EnumProcess>(id)) {
        case EnumProcess::None:
            return "None";
        case EnumProcess::Tutorial:
            return "Tutorial";
        case EnumProcess::Play:
            return "Play";
    }
    return std::to_string(id);
}
