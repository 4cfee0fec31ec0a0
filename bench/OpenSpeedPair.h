#pragma once
// One timing of opening a ROM (identifyRom, as every command and the
// window do it) right after plain block reads of the same file from the
// page cache, so that the ratio of the two stays meaningful while the
// machine's speed drifts. The files are code-like noise with 30 marts.

#include <cstddef>

#include "support/SyntheticRom.h"

namespace velmora::bench {

// The ROM of that many MiB, written once for the whole run so that it
// stays in the page cache.
const test::WrittenRom& noiseRomOf(std::size_t mebibytes);

struct OpenAndRead {
    double openSeconds = 0;
    double readSeconds = 0;  // the floor: the whole file through one 128 KiB buffer, as cat does
    bool martsFound = false;
};

OpenAndRead timeOpenAgainstRead(const test::WrittenRom& rom);

}  // namespace velmora::bench
