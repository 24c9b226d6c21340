// Bilinear texels for target rows taken in order, each picture row filtered once. Where a
// picture lies along the target's rows (unturned, dt == 0), every pixel of a target row
// blends the same two picture rows, and the next target rows mostly fall on those again: an
// enlarged field or a halved slide filters each picture row across once and keeps it, rather
// than sampling four texels a pixel. The same values as linearTexelsAlongRow, which takes the
// rows that do not lie along the target's.
// Use: one per row worker's band; rows.texels(quad.along(picture, y), first, count, out) for y in order.
#pragma once
#include "render/cpu_compositor_rows.h"
#include <vector>

class LinearTexelRows {
public:
    void texels(const LinearRow& row, int first, int count, uint32_t* out);

private:
    // What a filtered row holds: a picture's texels across pixels [first, first + count) of a
    // target row, at s = s0 + ds (x + 0.5).
    struct Span {
        const uint8_t* rgba = nullptr;
        int width = 0, first = 0, count = 0;
        float s0 = 0, ds = 0;
        bool operator==(const Span& o) const {
            return rgba == o.rgba && width == o.width && first == o.first && count == o.count && s0 == o.s0 &&
                   ds == o.ds;
        }
    };
    struct Filtered {
        Span span;
        int pictureRow = -1;
        std::vector<float> planes;
    };
    Filtered* find(const Span& span, int pictureRow);
    Filtered& fill(Filtered& f, const LinearRow& row, const Span& span, int pictureRow);

    Filtered rows_[2];
};
