// Where the GL tests find the show's own files (its shaders and data folder, from the source
// tree) and the small counting fields of the test fixtures.
#pragma once
#include <string>

inline const std::string showData = std::string(SHOW_SOURCE_DIR) + "/";
inline const std::string countingData = std::string(SHOW_TEST_FIXTURES) + "/fields/counting/";
