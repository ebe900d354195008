#pragma once

#include <string>
#include <utility>

#include "platform/core/component.h"

// On every object the level builder makes from an entry of a level file: the entry's "id" (its own, or the
// default "<template>#<n>", n counting that template's entries in the file from 1), for the event log.
class LevelEntryId final : public engine::Component {
public:
    LevelEntryId(std::string entryId, std::string entryTemplate)
        : id(std::move(entryId)), templateName(std::move(entryTemplate)) {}

    std::string id;
    std::string templateName;
};
