// libFuzzer target for the mesh reader, the one parser of outside data: both passes over
// arbitrary bytes must end in success or a clean "malformed", never read or write out of
// bounds, and on success give lists the soft body can index without checking.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "softbody/CAscReader.h"

namespace {

void require(bool condition) {
    if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!file) return 0;
    CAscReader reader("fuzz input");
    if (reader.parseVertices(file)) {
        require(reader.vertexCount >= 0);
        require(reader.coordinates.size() == 3 * size_t(reader.vertexCount));
        for (float value : reader.coordinates) require(std::isfinite(value));
        rewind(file);
        if (reader.parseFaces(file)) {
            require(reader.faceIndices.size() == 3 * size_t(reader.faceCount));
            for (int index : reader.faceIndices) require(index >= 0 && index < reader.vertexCount);
        }
    }
    fclose(file);
    return 0;
}
