// Compares a frame the page rendered with the one bin/capture rendered at the same moment:
//   web_frame_compare PAGE.png NATIVE.png LEVELS SHARE
// A pixel agrees when none of its channels is more than LEVELS apart; the frames agree when at
// least SHARE (0 to 1) of their pixels do. Prints the byte-identical pixels, those beyond LEVELS
// and the widest gap; exits 1 when the frames differ in size or agree on too few pixels.
#include <stb/stb_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct Frame {
    int width = 0, height = 0;
    unsigned char* rgb = nullptr;
    explicit Frame(const char* path) {
        int channels = 0;
        rgb = stbi_load(path, &width, &height, &channels, 3);
        if (!rgb) {
            std::printf("FAIL: cannot read %s (%s)\n", path, stbi_failure_reason());
            std::exit(1);
        }
    }
    ~Frame() { stbi_image_free(rgb); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::printf("usage: web_frame_compare PAGE.png NATIVE.png LEVELS SHARE\n");
        return 2;
    }
    const Frame page(argv[1]), native(argv[2]);
    const int levels = std::atoi(argv[3]);
    const double share = std::atof(argv[4]);
    if (page.width != native.width || page.height != native.height) {
        std::printf("FAIL: %dx%d against %dx%d\n", page.width, page.height, native.width, native.height);
        return 1;
    }
    const long pixels = static_cast<long>(page.width) * page.height;
    long identical = 0, beyond = 0;
    int widest = 0;
    for (long i = 0; i < pixels; ++i) {
        const unsigned char* a = page.rgb + i * 3;
        const unsigned char* b = native.rgb + i * 3;
        int gap = 0;
        for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(a[c] - b[c]));
        identical += gap == 0;
        beyond += gap > levels;
        widest = std::max(widest, gap);
    }
    const double agreeing = static_cast<double>(pixels - beyond) / static_cast<double>(pixels);
    std::printf("%s: %ld of %ld pixels byte-identical, %ld more than %d levels apart (%.4f %% agree), widest gap %d\n",
                agreeing >= share ? "ok" : "FAIL", identical, pixels, beyond, levels, 100 * agreeing, widest);
    return agreeing >= share ? 0 : 1;
}
