#pragma once
// Random version 4 UUIDs ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"): the key a won result
// carries to the ranking server, so that a second send of the same result is a repeat.
#include <string>
#include <string_view>

namespace core {

// From the system's entropy. Not from the engine's generator: that one is seeded for
// reproducible matches, and the same key drawn again by another run (or another device)
// would be taken by the server as a repeat.
std::string newUuid();

// Whether `text` is one, in the lower-case form `newUuid` writes.
bool isUuid(std::string_view text);

}  // namespace core
