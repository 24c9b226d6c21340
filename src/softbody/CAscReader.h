// Reader of the mesh file in the ASCII scene format (".asc"): the vertex positions and the
// triangle indices of the first object. The file is treated as a stream of white-space
// separated tokens and searched for known labels; it is read twice, once per list.
//
// The show calls readVertices and then readFaces; both end the process with exit code 1 when
// the file is missing, not a regular file or malformed: the reader's own one-line message on
// standard output, and the path with what is wrong (and on which line) on standard error.
// parseVertices and parseFaces do the same passes over an open stream and report a malformed
// file instead (fuzzer, tests), with what is wrong in `fault`.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

class CAscReader {
public:
    explicit CAscReader(const char* meshPath) : meshPath(meshPath) {}

    const char* meshPath;            // not owned; opened relative to the working directory
    int vertexCount = 0;             // after "Vertices:"
    int faceCount = 0;               // after "Faces:"
    std::vector<float> coordinates;  // x, y, z of each vertex in file order
    std::vector<int> faceIndices;    // A, B, C of each face, vertex numbers from 0
    std::string fault;               // why the last pass failed, with the line; empty after success

    void readVertices();
    void readFaces();  // after readVertices: face indices are checked against vertexCount

    bool parseVertices(FILE* file);
    bool parseFaces(FILE* file);
};

// Ends the process as a malformed mesh file does, fault saying what is wrong with it.
[[noreturn]] void endWithObjectFileError(const char* meshPath, const std::string& fault);
