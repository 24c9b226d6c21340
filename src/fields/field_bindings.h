// Where the field shaders find their data, and which buffer of each pair a pass reads. The
// shader path binds the storage buffers and pictures here; the processor twins read the same
// pairs by the same index, so either path steps the very same ping-pong.
#pragma once

// Storage bindings: the U pair's read and write buffers, then the V pair's.
constexpr unsigned uReadBinding = 0;
constexpr unsigned uWriteBinding = 1;
constexpr unsigned vReadBinding = 2;
constexpr unsigned vWriteBinding = 3;
// Image units: the painted field, a spare field texture, the floppy and the imprint picture.
constexpr unsigned fieldImageUnit = 4;
constexpr unsigned spareFieldImageUnit = 5;
constexpr unsigned floppyImageUnit = 6;
constexpr unsigned imprintImageUnit = 7;

// The four field buffers: U in 0 and 2, V in 1 and 3. A pass at ping-pong index 0 reads 0 and
// 1 and writes 2 and 3; at index 1 the other way round. Every pass flips the index.
struct FieldPair {
    int readU, writeU, readV, writeV;
};
inline FieldPair fieldPairAt(int pingPong) {
    const int u = pingPong ? 2 : 0;
    return {u, 2 - u, u + 1, 3 - u};
}
inline int nextPingPong(int pingPong) { return 1 - pingPong; }
