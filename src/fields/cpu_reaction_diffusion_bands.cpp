// The frame's passes several at a time: cut into chunks of at most maxFusedPasses, each chunk
// carried by every band through all its passes in one sweep (see cpu_reaction_diffusion.h).
#include "fields/cpu_reaction_diffusion.h"
#include "fields/flush_denormals.h"
#include <algorithm>
#include <cstring>

namespace {
int wrap(int i, int size) { return (i % size + size) % size; }
}  // namespace

// Passes [first, first + count) of the frame.
struct CpuReactionDiffusion::Chunk {
    const ReactionDiffusionPasses* run = nullptr;
    int first = 0, count = 0;
    bool last = false;  // the frame's last chunk: it paints and leaves the state before its last pass
    const float *u = nullptr, *v = nullptr;        // read by the first pass
    float *uOut = nullptr, *vOut = nullptr;        // written by the last pass
    float *uBefore = nullptr, *vBefore = nullptr;  // the other buffers, or null: left as they are
    bool copiesHalo = false;                       // some band writes over the rows the chunk reads
};

void CpuReactionDiffusion::run(const ReactionDiffusionPasses& passes, RowWorkers& workers, int maxFusedPasses) {
    const int total = passes.count();
    if (total <= 0) return;
    const int perChunk = std::max(maxFusedPasses, 1);
    const int chunks = (total + perChunk - 1) / perChunk;
    const int bandCount = std::min(workers.threadCount(), passes.height);
    if (static_cast<int>(bands_.size()) < bandCount) bands_.resize(bandCount);

    for (int c = 0; c < chunks; ++c) {
        Chunk chunk;
        chunk.run = &passes;
        chunk.first = static_cast<int>(static_cast<long>(total) * c / chunks);
        chunk.count = static_cast<int>(static_cast<long>(total) * (c + 1) / chunks) - chunk.first;
        chunk.last = c == chunks - 1;
        const int in = chunk.first % 2, out = (chunk.first + chunk.count) % 2;
        chunk.u = passes.u[in];
        chunk.v = passes.v[in];
        chunk.uOut = passes.u[out];
        chunk.vOut = passes.v[out];
        // With one pass the other buffers already hold the state before it.
        if (chunk.last && chunk.count > 1) {
            chunk.uBefore = passes.u[1 - out];
            chunk.vBefore = passes.v[1 - out];
        }
        chunk.copiesHalo = out == in || chunk.uBefore == chunk.u;

        const auto bandRows = [&](int band, int& begin, int& end) {
            begin = static_cast<int>(static_cast<long>(passes.height) * band / bandCount);
            end = static_cast<int>(static_cast<long>(passes.height) * (band + 1) / bandCount);
        };
        if (chunk.copiesHalo) {
            workers.run(bandCount, [&](int bandBegin, int bandEnd) {
                for (int b = bandBegin; b < bandEnd; ++b) {
                    int begin = 0, end = 0;
                    bandRows(b, begin, end);
                    copyHalo(chunk, bands_[b], begin, end);
                }
            });
        }
        workers.run(bandCount, [&](int bandBegin, int bandEnd) {
            const FlushDenormals flush;
            for (int b = bandBegin; b < bandEnd; ++b) {
                int begin = 0, end = 0;
                bandRows(b, begin, end);
                runBand(chunk, bands_[b], begin, end);
            }
        });
    }
}

// The chunk's first pass reads `count` rows beyond each edge of the band: rows [begin - count,
// begin) go to halo rows [0, count), rows [end, end + count) to [count, 2 count), U then V.
void CpuReactionDiffusion::copyHalo(const Chunk& chunk, Band& band, int begin, int end) const {
    const int width = chunk.run->width, height = chunk.run->height, k = chunk.count;
    band.halo.resize(static_cast<size_t>(2 * 2 * k) * width);
    for (int slot = 0; slot < 2 * k; ++slot) {
        const int row = wrap(slot < k ? begin - k + slot : end + slot - k, height);
        const size_t from = static_cast<size_t>(row) * width;
        std::memcpy(&band.halo[static_cast<size_t>(slot) * width], chunk.u + from, sizeof(float) * width);
        std::memcpy(&band.halo[static_cast<size_t>(2 * k + slot) * width], chunk.v + from, sizeof(float) * width);
    }
}

// Pass j (1 to k) computes the rows [begin - (k - j), end + (k - j)); the sweep's step f
// computes row f - j + 1 of every pass j, whose inputs pass j - 1 computed in steps up to f.
// Pass j keeps its rows r - 1, r, r + 1 in the rolling slots r mod 3 until pass j + 1 has
// used them; the last pass writes straight into the grid.
void CpuReactionDiffusion::runBand(const Chunk& chunk, Band& band, int begin, int end) const {
    const ReactionDiffusionPasses& run = *chunk.run;
    const int width = run.width, height = run.height, k = chunk.count;
    const size_t rowFloats = static_cast<size_t>(width);
    band.rolling.resize(static_cast<size_t>(2 * 3 * std::max(k - 1, 1)) * rowFloats);

    // Row r of pass j's result (j = 0: the chunk's input) in U (grid 0) or V (grid 1).
    const auto rowOf = [&](int j, int r, int grid) -> const float* {
        if (j == 0) {
            if (chunk.copiesHalo && (r < begin || r >= end)) {
                const int slot = r < begin ? r - (begin - k) : k + r - end;
                return &band.halo[static_cast<size_t>(grid * 2 * k + slot) * rowFloats];
            }
            return (grid == 0 ? chunk.u : chunk.v) + static_cast<size_t>(wrap(r, height)) * rowFloats;
        }
        return &band.rolling[static_cast<size_t>(((j - 1) * 3 + wrap(r, 3)) * 2 + grid) * rowFloats];
    };

    ReactionDiffusionRow row;
    row.width = width;
    row.constants = run.constants;
    for (int f = begin - k + 1; f < end + k - 1; ++f) {
        for (int j = 1; j <= k; ++j) {
            const int r = f - j + 1;
            if (r < begin - (k - j) || r >= end + (k - j)) continue;
            for (int i = 0; i < 3; ++i) {
                row.u[i] = rowOf(j - 1, r - 1 + i, 0);
                row.v[i] = rowOf(j - 1, r - 1 + i, 1);
            }
            const int y = wrap(r, height);
            const size_t cells = static_cast<size_t>(y) * rowFloats;
            if (j < k) {
                row.uNext = const_cast<float*>(rowOf(j, r, 0));
                row.vNext = const_cast<float*>(rowOf(j, r, 1));
            } else {
                row.uNext = chunk.uOut + cells;
                row.vNext = chunk.vOut + cells;
            }
            row.floppyInk = run.floppy.rowInked[y] ? run.floppy.ink + cells : nullptr;
            row.imprintInk = run.imprint.rowInked[y] ? run.imprint.ink + cells : nullptr;
            row.paint = chunk.last && j == k && run.paint ? run.paint + cells : nullptr;
            row.dt = run.dt(chunk.first + j - 1);
            reactionDiffusionRow(row);
            flushStoredDenormals(row.uNext, rowFloats);
            flushStoredDenormals(row.vNext, rowFloats);
            if (chunk.uBefore && j == k - 1 && r >= begin && r < end) {
                std::memcpy(chunk.uBefore + cells, row.uNext, sizeof(float) * rowFloats);
                std::memcpy(chunk.vBefore + cells, row.vNext, sizeof(float) * rowFloats);
            }
        }
    }
}
