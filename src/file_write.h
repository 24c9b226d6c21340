// Writing a file with every failure seen: each write(2), a short one included, and the close.
// A full disk, a read-only folder or a link to /dev/full then reads as the reason the system
// gave, not as a file that quietly came out short.
// Use: std::string why; if (!writeFileBytes("out/a.png", bytes, size, FileWrite::Replace, why)) ...
#pragma once
#include <cstddef>
#include <string>

enum class FileWrite { Replace, Append };

// False with the system's reason ("No space left on device") in `reason` when any step failed;
// what was written by then stays (the caller decides whether to remove it).
bool writeFileBytes(const std::string& path, const void* bytes, size_t size, FileWrite mode, std::string& reason);
