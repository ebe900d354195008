#pragma once

#include <cstddef>
#include <cstdint>

// The entry point of one fuzz target. Built with clang and -fsanitize=fuzzer it is driven by libFuzzer; built
// with any compiler it is linked into the replay driver, which feeds it every file of a corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
