#include "softbody/CAscReader.h"

#include <sys/stat.h>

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

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

// The file as white-space separated tokens, counting lines so that a fault can say where it is.
class Tokens {
public:
    explicit Tokens(FILE* file) : file(file) {}

    // Next token into buffer, NUL-terminated; false at the end of the file or on a token that
    // does not fit (noted as the fault).
    bool next(char* buffer, int size) {
        int c = nextCharacter();
        while (c != EOF && isWhiteSpace(c)) c = nextCharacter();
        if (c == EOF) return false;
        tokenLine = line;
        int length = 0;
        while (c != EOF && !isWhiteSpace(c)) {
            if (length == size - 1) return failAt("a token longer than " + std::to_string(size - 1) + " characters");
            buffer[length++] = static_cast<char>(c);
            c = nextCharacter();
        }
        buffer[length] = '\0';
        return true;
    }

    // Consumes tokens up to and including the first one equal to label; what names the label
    // in the fault when the file ends first.
    bool find(const char* label, const std::string& what) {
        char token[labelTokenSize];
        while (next(token, labelTokenSize)) {
            if (strcmp(token, label) == 0) return true;
        }
        return fault.empty() ? fail("the file ends before " + what) : false;
    }
    bool find(const char* label) { return find(label, quoted(label)); }

    bool fail(const std::string& why) {
        fault = why;
        return false;
    }
    // A fault in the token just read.
    bool failAt(const std::string& why) { return fail("line " + std::to_string(tokenLine) + ": " + why); }

    std::string fault;

private:
    int nextCharacter() {
        int c = fgetc(file);
        if (c == '\n') ++line;
        return c;
    }

    FILE* file;
    int line = 1;
    int tokenLine = 1;
};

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
bool readCount(Tokens& tokens, const char* label, int& count) {
    char token[labelTokenSize];
    if (!tokens.find(label)) return false;
    if (!tokens.next(token, labelTokenSize))
        return tokens.fault.empty() ? tokens.fail("the file ends after " + quoted(label) + ", before its count") : false;
    if (!toInt(token, count)) return tokens.failAt("the count " + quoted(token) + " does not fit an int");
    if (count < 0) return tokens.failAt("the count " + std::to_string(count) + " is negative");
    return true;
}

// Next value token of item, giving back the text after its prefix.
const char* readValue(Tokens& tokens, char* token, const std::string& item) {
    if (!tokens.next(token, valueTokenSize)) {
        if (tokens.fault.empty()) tokens.fail("the file ends inside " + item);
        return nullptr;
    }
    if (strlen(token) < valuePrefixLength) {
        tokens.failAt(item + "'s value " + quoted(token) + " is shorter than its two-character prefix");
        return nullptr;
    }
    return token + valuePrefixLength;
}

// The label "i:" of item i of the count announced.
bool findItemLabel(Tokens& tokens, const char* kind, int item, int count) {
    char label[16];
    snprintf(label, sizeof label, "%d:", item);
    return tokens.find(label, std::string(kind) + " " + std::to_string(item) + " of the " + std::to_string(count) +
                                  " announced (" + quoted(label) + ")");
}

std::string itemName(const char* kind, int item) { return std::string(kind) + " " + std::to_string(item); }

const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Standard output carries the reader's own message, standard error what is wrong and where.
[[noreturn]] void failToOpen(const char* path, const std::string& why) {
    printf("Unable to open %s file.\n", path);
    fflush(stdout);
    fprintf(stderr, "%s: %s\n", path, why.c_str());
    exit(1);
}

// Anything but a regular file is refused before it is opened: opening a FIFO waits for a writer.
FILE* openMesh(const char* path) {
    struct stat status;
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode))
        failToOpen(path, std::string("not a regular file but ") + fileKind(status.st_mode));
    FILE* file = fopen(path, "r");
    if (!file) failToOpen(path, std::string("cannot open: ") + strerror(errno));
    return file;
}

}  // namespace

// A malformed file is a failure like a missing one, so a launcher or script sees it as such.
void endWithObjectFileError(const char* meshPath, const std::string& fault) {
    printf("Error with object file! \n");
    fflush(stdout);
    fprintf(stderr, "%s: %s\n", meshPath, fault.c_str());
    exit(1);
}

// The lists grow item by item, so a count the file cannot back never allocates more than the
// items actually present.
bool CAscReader::parseVertices(FILE* file) {
    coordinates.clear();
    Tokens tokens(file);
    bool read = readCount(tokens, "Vertices:", vertexCount) && tokens.find("Vertex") && tokens.find("List:");
    char token[valueTokenSize];
    for (int i = 0; read && i < vertexCount; i++) {
        read = findItemLabel(tokens, "vertex", i, vertexCount);
        for (int axis = 0; read && axis < 3; axis++) {
            const char* number = readValue(tokens, token, itemName("vertex", i));
            float value = number ? static_cast<float>(atof(number)) : 0;
            if (number && !std::isfinite(value))
                tokens.failAt(itemName("vertex", i) + "'s coordinate " + quoted(token) + " is not a finite float");
            read = number && std::isfinite(value);
            if (read) coordinates.push_back(value);
        }
    }
    fault = tokens.fault;
    return read;
}

bool CAscReader::parseFaces(FILE* file) {
    faceIndices.clear();
    Tokens tokens(file);
    bool read = readCount(tokens, "Faces:", faceCount) && tokens.find("Face") && tokens.find("list:");
    char token[valueTokenSize];
    for (int i = 0; read && i < faceCount; i++) {
        read = findItemLabel(tokens, "face", i, faceCount);
        for (int corner = 0; read && corner < 3; corner++) {
            const char* number = readValue(tokens, token, itemName("face", i));
            int index = 0;
            if (number && !toInt(number, index)) {
                tokens.failAt(itemName("face", i) + "'s corner " + quoted(token) + " does not fit an int");
            } else if (number && (index < 0 || index >= vertexCount)) {
                tokens.failAt(itemName("face", i) + "'s corner " + quoted(token) + " is not a vertex: there are " +
                              std::to_string(vertexCount) + ", numbered from 0");
            }
            read = tokens.fault.empty();
            if (read) faceIndices.push_back(index);
        }
    }
    fault = tokens.fault;
    return read;
}

void CAscReader::readVertices() {
    FILE* file = openMesh(meshPath);
    bool ok = parseVertices(file);
    fclose(file);
    if (!ok) endWithObjectFileError(meshPath, fault);
}

void CAscReader::readFaces() {
    FILE* file = openMesh(meshPath);
    bool ok = parseFaces(file);
    fclose(file);
    if (!ok) endWithObjectFileError(meshPath, fault);
}
