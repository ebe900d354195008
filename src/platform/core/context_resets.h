#pragma once

#include <vector>

namespace engine {

// Process-wide state kept above the engine (a game's static records, tables and flags) that lives for the
// whole run of one context and must not leak into the next. Each registered reset runs whenever an
// EngineContext is made, before anything is in its scene, so a test or a restarted context starts clean.
// A context made while another lives takes that state over. Main thread only.
class ContextResets {
public:
    using Reset = void (*)();

    // Registers `reset`; answers true, so that a static initialiser can register it:
    //     const bool Thing::resetsWithContext = engine::ContextResets::Add(&Thing::ResetState);
    static bool Add(Reset reset);
    // Runs every registered reset, first registered first. EngineContext's constructor calls it.
    static void RunAll();

private:
    static std::vector<Reset>& Registered();
};

}  // namespace engine
