// Writes the soft bodies' mesh, "Objects/Objekt3.asc": a closed icosphere, every face wound
// counter-clockwise seen from outside, in the ASCII scene format the show's reader expects.
//
//   make_soft_mesh [output path] [subdivisions] [radius]
//
// The sphere is turned so that the x axis, along which the two bodies part, runs through the
// middles of two faces: the other body's centre then crosses this body's surface between
// vertices, not onto one, where its inverse-square pull would be at its steepest.
//
// Defaults: 3 subdivisions (642 vertices) look round at the drawn size and keep start-up
// short, the springs being deduplicated in quadratic time. Radius 2.5 (1.25 once the bodies
// are scaled by 0.5): the two bodies start as one ball half the camera's height and part to
// fill most of its width. Smaller balls pulse more, but below about 1.7 they stay caught in
// each other's pull, the other's centre stuck on their surface.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Point {
    double x, y, z;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point unit(Point a) { return a * (1 / std::sqrt(dot(a, a))); }

struct Face {
    int a, b, c;
};

struct Mesh {
    std::vector<Point> points;  // on the unit sphere
    std::vector<Face> faces;
};

Mesh icosahedron() {
    const double t = (1 + std::sqrt(5.0)) / 2;
    Mesh mesh;
    for (Point p : std::vector<Point>{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                      {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                      {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}})
        mesh.points.push_back(unit(p));
    mesh.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    return mesh;
}

// Each face into four, the new corners pushed out onto the sphere; shared edges share them.
Mesh subdivide(const Mesh& mesh) {
    Mesh finer;
    finer.points = mesh.points;
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int i, int j) {
        std::pair<int, int> key(std::min(i, j), std::max(i, j));
        auto found = middles.find(key);
        if (found != middles.end()) return found->second;
        finer.points.push_back(unit((mesh.points[i] + mesh.points[j]) * 0.5));
        int index = static_cast<int>(finer.points.size()) - 1;
        middles[key] = index;
        return index;
    };
    for (const Face& f : mesh.faces) {
        int ab = middle(f.a, f.b), bc = middle(f.b, f.c), ca = middle(f.c, f.a);
        finer.faces.push_back({f.a, ab, ca});
        finer.faces.push_back({f.b, bc, ab});
        finer.faces.push_back({f.c, ca, bc});
        finer.faces.push_back({ab, bc, ca});
    }
    return finer;
}

// Rotation taking the unit vector from onto the unit vector to (Rodrigues).
Point rotate(Point p, Point from, Point to) {
    Point axis = cross(from, to);
    double sine = std::sqrt(dot(axis, axis));
    double cosine = dot(from, to);
    if (sine == 0) return p;
    axis = axis * (1 / sine);
    return p * cosine + cross(axis, p) * sine + axis * (dot(axis, p) * (1 - cosine));
}

void write(const Mesh& mesh, double radius, FILE* out) {
    fprintf(out, "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\n\n");
    fprintf(out, "Named object: \"Objekt3\"\n");
    fprintf(out, "Tri-mesh, Vertices: %zu     Faces: %zu\n", mesh.points.size(), mesh.faces.size());
    fprintf(out, "Vertex List:\n");
    for (size_t i = 0; i < mesh.points.size(); i++) {
        Point p = mesh.points[i] * radius;
        fprintf(out, "Vertex %zu:  X:%.6f  Y:%.6f  Z:%.6f\n", i, p.x, p.y, p.z);
    }
    fprintf(out, "Face list:\n");
    for (size_t i = 0; i < mesh.faces.size(); i++) {
        const Face& f = mesh.faces[i];
        fprintf(out, "Face %zu:    A:%d B:%d C:%d AB:1 BC:1 CA:1\n", i, f.a, f.b, f.c);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "Objects/Objekt3.asc";
    int subdivisions = argc > 2 ? atoi(argv[2]) : 3;
    double radius = argc > 3 ? atof(argv[3]) : 2.5;

    Mesh mesh = icosahedron();
    // The middle of a face of the icosahedron stays the middle of a face when subdivided.
    const Face& first = mesh.faces.front();
    Point faceMiddle = unit(mesh.points[first.a] + mesh.points[first.b] + mesh.points[first.c]);
    for (int i = 0; i < subdivisions; i++) mesh = subdivide(mesh);
    for (Point& p : mesh.points) p = rotate(p, faceMiddle, {1, 0, 0});

    FILE* out = fopen(path, "w");
    if (!out) {
        fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    write(mesh, radius, out);
    fclose(out);
    printf("%s: %zu vertices, %zu faces, radius %g\n", path, mesh.points.size(), mesh.faces.size(),
           radius);
    return 0;
}
