# mpg123's CMake port calls check_type_size on this path without including its module.
include(CheckTypeSize)
