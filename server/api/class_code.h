#pragma once
// New class codes for `admin class new`; what a code looks like is in core/class_code.h.
#include <string>

#include "core/class_code.h"

namespace server {

// A fresh code drawn evenly from the alphabet with the operating system's random source.
// Throws std::runtime_error when that source cannot be read.
std::string newClassCode();

}  // namespace server
