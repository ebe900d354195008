#pragma once

namespace testing_support {

// Keeps the system's OpenGL driver libraries loaded for the whole test process, so that their own leaks at
// exit are attributed to them (and suppressed in tests/lsan.supp) instead of to an unknown unloaded module; and
// turns off Mesa's shader cache for the process (call it before the first GL context).
void PinGlDrivers();

}  // namespace testing_support
