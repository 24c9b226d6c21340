#include "softbody/CAscReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Buffers of the label/count tokens and of the value tokens; longer tokens make the file
// malformed rather than being cut.
constexpr int labelTokenSize = 112;
constexpr int valueTokenSize = 24;

// The value tokens carry a two-character prefix ("X:", "A:") that is skipped unread.
constexpr int valuePrefixLength = 2;

bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Next token into buffer, NUL-terminated; false at the end of the file or if it does not fit.
bool readToken(FILE* file, char* buffer, int size) {
    int c = fgetc(file);
    while (c != EOF && isWhiteSpace(c)) c = fgetc(file);
    if (c == EOF) return false;
    int length = 0;
    while (c != EOF && !isWhiteSpace(c)) {
        if (length == size - 1) return false;
        buffer[length++] = static_cast<char>(c);
        c = fgetc(file);
    }
    buffer[length] = '\0';
    return true;
}

// Consumes tokens up to and including the first one equal to label.
bool findToken(FILE* file, const char* label) {
    char token[labelTokenSize];
    while (readToken(file, token, labelTokenSize)) {
        if (strcmp(token, label) == 0) return true;
    }
    return false;
}

// Integer value of text as atoi reads it (sign, then digits up to the first other character,
// 0 without digits); false when it does not fit an int.
bool toInt(const char* text, int& value) {
    errno = 0;
    long parsed = strtol(text, nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

// The count after label; a negative count is malformed.
bool readCount(FILE* file, const char* label, int& count) {
    char token[labelTokenSize];
    if (!findToken(file, label) || !readToken(file, token, labelTokenSize)) return false;
    return toInt(token, count) && count >= 0;
}

// Next value token, giving back the text after its prefix.
const char* readValue(FILE* file, char* token) {
    if (!readToken(file, token, valueTokenSize)) return nullptr;
    if (strlen(token) < valuePrefixLength) return nullptr;
    return token + valuePrefixLength;
}

bool findItemLabel(FILE* file, int item) {
    char label[16];
    snprintf(label, sizeof label, "%d:", item);
    return findToken(file, label);
}

void failToOpen(const char* path) {
    printf("Unable to open %s file.\n", path);
    exit(1);
}

// A malformed file is a failure like a missing one, so a launcher or script sees it as such.
void failMalformed() {
    printf("Error with object file! \n");
    exit(1);
}

}  // namespace

// The lists grow item by item, so a count the file cannot back never allocates more than the
// items actually present.
bool CAscReader::parseVertices(FILE* file) {
    coordinates.clear();
    if (!readCount(file, "Vertices:", vertexCount)) return false;
    if (!findToken(file, "Vertex") || !findToken(file, "List:")) return false;
    char token[valueTokenSize];
    for (int i = 0; i < vertexCount; i++) {
        if (!findItemLabel(file, i)) return false;
        for (int axis = 0; axis < 3; axis++) {
            const char* number = readValue(file, token);
            if (!number) return false;
            float value = static_cast<float>(atof(number));
            if (!std::isfinite(value)) return false;
            coordinates.push_back(value);
        }
    }
    return true;
}

bool CAscReader::parseFaces(FILE* file) {
    faceIndices.clear();
    if (!readCount(file, "Faces:", faceCount)) return false;
    if (!findToken(file, "Face") || !findToken(file, "list:")) return false;
    char token[valueTokenSize];
    for (int i = 0; i < faceCount; i++) {
        if (!findItemLabel(file, i)) return false;
        for (int corner = 0; corner < 3; corner++) {
            const char* number = readValue(file, token);
            int index = 0;
            if (!number || !toInt(number, index)) return false;
            if (index < 0 || index >= vertexCount) return false;
            faceIndices.push_back(index);
        }
    }
    return true;
}

void CAscReader::readVertices() {
    FILE* file = fopen(meshPath, "r");
    if (!file) failToOpen(meshPath);
    bool ok = parseVertices(file);
    fclose(file);
    if (!ok) failMalformed();
}

void CAscReader::readFaces() {
    FILE* file = fopen(meshPath, "r");
    if (!file) failToOpen(meshPath);
    bool ok = parseFaces(file);
    fclose(file);
    if (!ok) failMalformed();
}
