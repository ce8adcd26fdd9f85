// MemoryLimit.h
// Runs a piece of a test in a child process whose address space is limited,
// so that an allocation sized from damaged input fails there instead of
// taking the machine's memory.
#pragma once

#include <functional>

// Runs check in a forked child limited to limitBytes of address space; true
// when the child returned true from check without dying. Under
// AddressSanitizer, which reserves far more address space for itself, check
// runs in the child without the limit.
bool passesUnderMemoryLimit(const std::function<bool()>& check, unsigned long long limitBytes = 1ull << 30);
