/*
 * Keeps the two picture rows filtered last, so successive target rows that blend the same ones
 * only pay for the vertical blend; rows with dt != 0 bypass the cache.
 */
#include "render/linear_texel_rows.h"
#include <algorithm>

void LinearTexelRows::texels(const LinearRow& row, int first, int count, uint32_t* out) {
    if (row.dt != 0 || count <= 0) {
        linearTexelsAlongRow(row, first, count, out);
        return;
    }
    const BlendedRows blended = blendedRowsOf(row);
    const int ya = blended.first, yb = blended.second;
    const Span span{row.rgba, row.width, first, count, row.s0, row.ds};
    Filtered* a = find(span, ya);
    Filtered* b = find(span, yb);
    // Fills the slot the other row does not occupy. Holding rows 4 and 5 and asked for 5 and 6, it
    // keeps 5 and overwrites 4.
    if (!a) a = &fill(b == &rows_[0] ? rows_[1] : rows_[0], row, span, ya);
    // Clamping at an edge can make both rows equal; one slot then serves twice.
    if (!b) b = ya == yb ? a : &fill(a == &rows_[0] ? rows_[1] : rows_[0], row, span, yb);
    blendFilteredRows(a->planes.data(), b->planes.data(), count, blended.weight, out);
}

LinearTexelRows::Filtered* LinearTexelRows::find(const Span& span, int pictureRow) {
    for (Filtered& f : rows_)
        if (f.pictureRow == pictureRow && f.span == span) return &f;
    return nullptr;
}

LinearTexelRows::Filtered& LinearTexelRows::fill(Filtered& f, const LinearRow& row, const Span& span, int pictureRow) {
    f.span = span;
    f.pictureRow = pictureRow;
    f.planes.resize(static_cast<size_t>(span.count) * 4);
    filterPictureRow(row, pictureRow, span.first, span.count, f.planes.data());
    return f;
}
