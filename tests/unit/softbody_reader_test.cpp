/*
 * Checks how a mesh text file becomes vertex coordinates and face corner indices, and how a bad
 * file is refused. Tests of parsing edit one small valid text in memory, run the vertex pass and
 * then the face pass over it, and compare the reader's fields or its fault text. Tests of refusal
 * run the reader in a forked child, because there a failure ends the whole process; the parent
 * compares exit code, standard output and standard error. The vertex pass has to come first, as
 * face corners are checked against the vertex count it leaves in the reader.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "softbody/CAscReader.h"
#include "softbody_fixtures.h"

namespace {

const char* const minimalText =
    "Vertices: 3     Faces: 1\n"
    "Vertex List:\n"
    "Vertex 0:  X:0.0  Y:0.0  Z:0.0\n"
    "Vertex 1:  X:1.0  Y:0.0  Z:0.0\n"
    "Vertex 2:  X:0.0  Y:1.0  Z:0.0\n"
    "Face list:\n"
    "Face 0:    A:0 B:1 C:2\n";

// Here faces stays false both when the face pass fails and when it never ran; vertices tells the
// two apart. The reader is kept so that tests can look at its data and its fault.
struct Passes {
    bool vertices = false;
    bool faces = false;
    CAscReader reader{"in memory"};
};

// Both passes over the text, each from its start, as the show reads a file.
Passes parse(const std::string& text) {
    Passes passes;
    // fmemopen takes a writable buffer and reads from it in place, so the copy has to live until
    // fclose. Its size leaves out the terminating null, so the stream ends at the last character
    // of the text.
    std::string copy = text;
    FILE* file = fmemopen(&copy[0], copy.size(), "r");
    passes.vertices = passes.reader.parseVertices(file);
    // After a failed vertex pass the face pass is skipped, so the fault left in the reader is that
    // of the pass that failed.
    if (passes.vertices) {
        rewind(file);
        passes.faces = passes.reader.parseFaces(file);
    }
    fclose(file);
    return passes;
}

// Changes the first match only, and returns the text as it was when there is none. A case
// therefore needs a pattern whose first match is the intended place: "X:1.0" is found in vertex 1
// alone, while "Z:0.0" needs "\nVertex 1" after it to pick out vertex 0.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// An exitCode of -1 means that the pipes could not be made or that the child did not exit
// normally, for example when a signal ended it.
struct ChildOutcome {
    int exitCode;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Reads until the end of the pipe, which comes only when every copy of its write end is closed,
// then closes the descriptor it was given.
std::string readAll(int descriptor) {
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    close(descriptor);
    return text;
}

// Runs body in a child process and collects what it printed and how it ended. Its messages are
// short, so reading one output to its end before the other cannot stall the child.
template <class Body>
ChildOutcome runInChild(Body body) {
    // Text still buffered at the fork would exist in both processes, and the child would write its
    // copy into the pipe, where it would look like output of the body.
    fflush(stdout);
    fflush(stderr);
    int outputEnds[2], errorEnds[2];
    if (pipe(outputEnds) != 0 || pipe(errorEnds) != 0) return {-1, "", ""};
    pid_t child = fork();
    if (child == 0) {
        close(outputEnds[0]);
        close(errorEnds[0]);
        dup2(outputEnds[1], STDOUT_FILENO);
        dup2(errorEnds[1], STDERR_FILENO);
        close(outputEnds[1]);
        close(errorEnds[1]);
        // The bodies that expect a refusal do not come back from here, as the reader ends the
        // process with code 1.
        body();
        fflush(stdout);
        // Code 99 shows that the body returned, which no test expects. _exit keeps the child from
        // running the rest of the test program and its exit handlers; since it does not flush
        // stdio either, standard output is flushed just before.
        _exit(99);
    }
    // The parent has to drop its own write ends, or readAll would wait forever for an end that its
    // own process holds back.
    close(outputEnds[1]);
    close(errorEnds[1]);
    // Both pipes are drained before waitpid, so the child is never waited for while it still has
    // output to deliver. The braces fix the order: standard output first, then standard error.
    ChildOutcome outcome{-1, readAll(outputEnds[0]), readAll(errorEnds[0])};
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

void readBothPasses(const std::string& path) {
    CAscReader reader(path.c_str());
    reader.readVertices();
    reader.readFaces();
}

// The same line goes to standard output for every malformed file; the path and the reason go to
// standard error.
const char* const malformedMessage = "Error with object file! \n";

TEST(CAscReader, ReadsTheMinimalFile) {
    Passes passes = parse(minimalText);
    ASSERT_TRUE(passes.vertices);
    ASSERT_TRUE(passes.faces);
    EXPECT_EQ(passes.reader.vertexCount, 3);
    EXPECT_EQ(passes.reader.coordinates, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(passes.reader.faceCount, 1);
    EXPECT_EQ(passes.reader.faceIndices, (std::vector<int>{0, 1, 2}));
}

// Runs in the test process itself, so a refusal here would end the whole test program rather than
// fail one test.
TEST(CAscReader, ReadsTheMinimalFileFromDisk) {
    std::string path = softbodyFixture("minimal.asc");
    CAscReader reader(path.c_str());
    reader.readVertices();
    reader.readFaces();
    EXPECT_EQ(reader.coordinates.size(), 9u);
    EXPECT_EQ(reader.faceIndices, (std::vector<int>{0, 1, 2}));
}

TEST(CAscReader, ConvertsValueTokensAfterTheirTwoCharacterPrefix) {
    // Each case replaces one piece of the minimal text and lists the whole of vertex 1 and face 0
    // afterwards, so a change that spills into a neighbouring value shows too. "X:2.5e1" loses
    // "X:" and gives 25; "Q:2" gives corner 2 whatever its letter.
    struct Case {
        const char* name;
        std::string from, to;
        std::vector<float> vertex1;
        std::vector<int> face0;
    } cases[] = {
        {"exponent", "X:1.0", "X:2.5e1", {25, 0, 0}, {0, 1, 2}},
        {"prefix never examined", "A:0", "Q:2", {1, 0, 0}, {2, 1, 2}},
        {"prefix alone is zero", "X:1.0", "X:", {0, 0, 0}, {0, 1, 2}},
        // The spaces shift the tokens: x from "X:", y from "1.0" less two characters, z from "Y:".
        {"spaced values", "X:1.0  Y:0.0  Z:0.0", "X: 1.0 Y: 2.0 Z: 3.0", {0, 0, 0}, {0, 1, 2}},
        {"trailing face flags", "C:2", "C:2 AB:1 BC:1 CA:1", {1, 0, 0}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Passes passes = parse(replaced(minimalText, c.from, c.to));
        ASSERT_TRUE(passes.vertices && passes.faces) << c.name;
        // Three floats a vertex, so vertex 1 lies at offsets 3 to 5.
        std::vector<float> vertex1(passes.reader.coordinates.begin() + 3,
                                   passes.reader.coordinates.begin() + 6);
        EXPECT_EQ(vertex1, c.vertex1) << c.name;
        EXPECT_EQ(passes.reader.faceIndices, c.face0) << c.name;
    }
}

TEST(CAscReader, CountWithoutDigitsReadsNoItemsButNeedsTheHeaders) {
    Passes passes = parse(replaced(minimalText, "Vertices: 3", "Vertices: none"));
    ASSERT_TRUE(passes.vertices);
    EXPECT_EQ(passes.reader.vertexCount, 0);
    EXPECT_TRUE(passes.reader.coordinates.empty());
    // ... and the faces then point outside the empty vertex list.
    EXPECT_FALSE(passes.faces);

    // With no items to read the header is still sought, and "Listing:" does not pass for "List:".
    EXPECT_FALSE(parse(replaced(replaced(minimalText, "Vertices: 3", "Vertices: x"), "Vertex List:",
                                "Vertex Listing:"))
                     .vertices);
}

TEST(CAscReader, OnlyTheFirstObjectCounts) {
    std::string twoObjects = std::string(minimalText) +
                             "Vertices: 1 Faces: 1\nVertex List:\nVertex 0: X:9 Y:9 Z:9\n"
                             "Face list:\nFace 0: A:0 B:0 C:0\n";
    Passes passes = parse(twoObjects);
    ASSERT_TRUE(passes.vertices && passes.faces);
    EXPECT_EQ(passes.reader.vertexCount, 3);
    EXPECT_EQ(passes.reader.faceCount, 1);
}

TEST(CAscReader, RejectsMalformedFilesWithoutReadingPastThemAndSaysWhy) {
    // Each is one character over its limit: 112 against 111 for a label, and 2 + 22 = 24 against
    // 23 for a value.
    const std::string longLabel(112, 'L');
    const std::string longValue = "X:" + std::string(22, '1');
    // Where vertexPassSucceeds is true the fault comes from the face pass, because every case has
    // to fail in one of the two.
    struct Case {
        const char* name;
        std::string text;
        bool vertexPassSucceeds;
        std::string fault;  // of the pass that fails
    } cases[] = {
        {"vertex header with a small l", replaced(minimalText, "Vertex List:", "Vertex list:"), false,
         "the file ends before \"List:\""},
        {"face header with a capital L", replaced(minimalText, "Face list:", "Face List:"), true,
         "the file ends before \"list:\""},
        {"no vertex count label", replaced(minimalText, "Vertices:", "Vertices"), false,
         "the file ends before \"Vertices:\""},
        {"count at the end of the file", "Vertices:", false, "the file ends after \"Vertices:\", before its count"},
        {"truncated face list", replaced(minimalText, "Faces: 1", "Faces: 2"), true,
         "the file ends before face 1 of the 2 announced (\"1:\")"},
        {"truncated vertex line", replaced(minimalText, "Y:1.0  Z:0.0\nFace list:\nFace 0:    A:0 B:1 C:2\n", "Y:1.0"), false,
         "the file ends inside vertex 2"},
        {"label token over 111 characters", replaced(minimalText, "Vertex List:", "Vertex " + longLabel + " List:"), false,
         "line 2: a token longer than 111 characters"},
        {"value token over 23 characters", replaced(minimalText, "X:1.0", longValue), false,
         "line 4: a token longer than 23 characters"},
        {"value token of one character", replaced(minimalText, "X:1.0", "X"), false,
         "line 4: vertex 1's value \"X\" is shorter than its two-character prefix"},
        {"negative vertex count", replaced(minimalText, "Vertices: 3", "Vertices: -3"), false,
         "line 1: the count -3 is negative"},
        {"negative face count", replaced(minimalText, "Faces: 1", "Faces: -1"), true,
         "line 1: the count -1 is negative"},
        {"count beyond int", replaced(minimalText, "Vertices: 3", "Vertices: 99999999999"), false,
         "line 1: the count \"99999999999\" does not fit an int"},
        {"count the file cannot hold", replaced(minimalText, "Vertices: 3", "Vertices: 2000000000"), false,
         "the file ends before vertex 3 of the 2000000000 announced (\"3:\")"},
        {"face index past the vertices", replaced(minimalText, "C:2", "C:3"), true,
         "line 7: face 0's corner \"C:3\" is not a vertex: there are 3, numbered from 0"},
        {"negative face index", replaced(minimalText, "B:1", "B:-1"), true,
         "line 7: face 0's corner \"B:-1\" is not a vertex: there are 3, numbered from 0"},
        {"face index beyond int", replaced(minimalText, "B:1", "B:4294967297"), true,
         "line 7: face 0's corner \"B:4294967297\" does not fit an int"},
        {"infinite coordinate", replaced(minimalText, "Z:0.0\nVertex 1", "Z:1e39\nVertex 1"), false,
         "line 3: vertex 0's coordinate \"Z:1e39\" is not a finite float"},
        {"coordinate not a number", replaced(minimalText, "X:1.0", "X:nan"), false,
         "line 4: vertex 1's coordinate \"X:nan\" is not a finite float"},
    };
    // The three vertices of the base text need 9 floats, so a capacity of at most 16 shows that
    // the announced 2000000000 vertices reserved nothing ahead of reading.
    for (const Case& c : cases) {
        Passes passes = parse(c.text);
        EXPECT_EQ(passes.vertices, c.vertexPassSucceeds) << c.name;
        EXPECT_FALSE(passes.faces) << c.name;
        EXPECT_EQ(passes.reader.fault, c.fault) << c.name;
        // Nothing is allocated for items the file does not hold.
        EXPECT_LE(passes.reader.coordinates.capacity(), 16u) << c.name;
    }
}

TEST(CAscReaderProcess, MissingFileEndsTheProgramWithItsPathAndCode1) {
    // mkdtemp writes the chosen name over the X's, so this has to be an array and not a pointer to
    // a literal.
    char directory[] = "/tmp/softbody_reader_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    ChildOutcome outcome = runInChild([&] {
        // Only the child changes directory, so the other tests keep theirs. Code 98 marks a failed
        // setup, apart from the reader's 1 and the 99 of a body that returned.
        if (chdir(directory) != 0) _exit(98);
        readBothPasses(showMeshFile);
    });
    rmdir(directory);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.output, "Unable to open " + std::string(showMeshFile) + " file.\n");
    EXPECT_EQ(outcome.errors, std::string(showMeshFile) + ": cannot open: No such file or directory\n");
}

// What cannot be read is refused with the reader's own line on standard output and, on standard
// error, the path and the reason; anything but a regular file before it is opened, as opening a
// FIFO would wait for a writer that never comes.
TEST(CAscReaderProcess, RefusesWhatItCannotReadNamingThePathAndTheReason) {
    char directory[] = "/tmp/softbody_reader_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string folder = directory;
    const std::string mesh = folder + "/mesh.asc";
    struct Case {
        const char* name;
        // An ASSERT inside such a function leaves only that function; the test goes on to run the
        // child.
        std::function<void()> make;  // puts the case at mesh
        bool asNobody;               // read by an unprivileged user, for whom permissions count
        std::string reason;
    } cases[] = {
        {"a folder", [&] { ASSERT_EQ(mkdir(mesh.c_str(), 0755), 0); }, false, "not a regular file but a folder"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(mesh.c_str(), 0644), 0); }, false, "not a regular file but a FIFO"},
        {"a link to a character device", [&] { ASSERT_EQ(symlink("/dev/null", mesh.c_str()), 0); }, false,
         "not a regular file but a character device"},
        {"a file nobody may read",
         [&] {
             ASSERT_TRUE(std::filesystem::copy_file(softbodyFixture("minimal.asc"), mesh));
             ASSERT_EQ(chmod(mesh.c_str(), 0), 0);
         },
         true, "cannot open: Permission denied"},
    };
    for (const Case& c : cases) {
        c.make();
        ChildOutcome outcome = runInChild([&] {
            // Root may read a file whatever its mode, so a child running as root becomes user
            // 65534 first. mkdtemp makes the directory for its owner alone; it is opened up before
            // the change of user, so that the refusal comes from the file's mode and not from the
            // directory's.
            if (c.asNobody && geteuid() == 0 && (chmod(directory, 0755) != 0 || setuid(65534) != 0)) _exit(98);
            readBothPasses(mesh);
        });
        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        EXPECT_EQ(outcome.output, "Unable to open " + mesh + " file.\n") << c.name;
        EXPECT_EQ(outcome.errors, mesh + ": " + c.reason + "\n") << c.name;
        // Frees the path for the next case. Of a link this removes the link itself, not the device
        // it points to.
        std::filesystem::remove(mesh);
    }
    rmdir(directory);
}

TEST(CAscReaderProcess, MalformedFileEndsTheProgramWithCode1) {
    struct Case {
        const char* fixture;
        std::string fault;
    } cases[] = {{"vertex_list_lowercase.asc", "the file ends before \"List:\""},
                 {"face_list_capital.asc", "the file ends before \"list:\""},
                 {"truncated_faces.asc", "the file ends before face 1 of the 2 announced (\"1:\")"}};
    for (const Case& c : cases) {
        ChildOutcome outcome = runInChild([&] { readBothPasses(softbodyFixture(c.fixture)); });
        EXPECT_EQ(outcome.exitCode, 1) << c.fixture;
        EXPECT_EQ(outcome.output, malformedMessage) << c.fixture;
        EXPECT_EQ(outcome.errors, softbodyFixture(c.fixture) + ": " + c.fault + "\n") << c.fixture;
    }
}

TEST(CAscReaderProcess, FacePassFailsAfterTheVertexPassSucceeded) {
    // The printed count proves that the vertex pass came through: its line has to stand before the
    // refusal in the same output.
    ChildOutcome outcome = runInChild([&] {
        CAscReader reader(nullptr);
        std::string path = softbodyFixture("truncated_faces.asc");
        reader.meshPath = path.c_str();
        reader.readVertices();
        printf("vertices %d\n", reader.vertexCount);
        reader.readFaces();
    });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.output, std::string("vertices 3\n") + malformedMessage);
}

TEST(CAscReaderProcess, BuildingABodyFromAMissingFileEndsTheProgram) {
    // The mesh is read while the body is being constructed, so the constructor itself does not
    // return.
    ChildOutcome outcome = runInChild([] { MeshBody body(softbodyFixture("no_such_mesh.asc")); });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.output, "Unable to open " + softbodyFixture("no_such_mesh.asc") + " file.\n");
}

}  // namespace
