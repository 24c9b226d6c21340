// The show in a browser page (toolkit/web/). Without arguments it plays live once the viewer
// has clicked; with bin/capture's options (the page's capture mode, scripts/web-capture.sh) it
// renders the same frames on the same virtual clock and hands each to the page as a PNG.
// The page has no compute shaders: its fields run on the processor.
#include "capture/capture_options.h"
#include "capture/capture_window.h"
#include "live_window.h"
#include "ofApp.h"
#include "ofClock.h"
#include "ofRgbaToRgb.h"
#include "softbody/show_bodies.h"
#include "web/ofWebPage.h"
#include <emscripten.h>
#include <stb/stb_image_write.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// The frame's PNG to the page, which names it as bin/capture does (frame-000000.png, ...).
void handFrameToPage(int index, const unsigned char* rgb, int width, int height) {
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(context);
            bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &png, width, height, 3, rgb, width * 3);
    EM_ASM({ Module.onCapturedFrame($0, HEAPU8.slice($1, $1 + $2)); }, index, png.data(), static_cast<int>(png.size()));
}

void capture(std::shared_ptr<ofApp> app, const CapturePlan& plan) {
    ofClockUseVirtualTime(1.0 / plan.fps);
    auto window = ofCreateWindow(captureWindowSettings(plan.width, plan.height));
    ofApp& show = *app;
    show.requestFieldPath(FieldPathRequest::Cpu);
    ofRunApp(window, std::move(app));
    static int frame = 0;
    static std::vector<unsigned char> rgb;
    rgb.resize(static_cast<size_t>(plan.width) * plan.height * 3);
    ofWebRunShow([&show, plan] { show.startAt(plan.showClockStart()); },
                 [&show, plan] {
                     const int index = frame++ - plan.runInFrames();
                     if (index < 0) return;
                     if (const unsigned char* rgba = show.composedFrame())
                         ofCopyRgbaToRgb(rgba, rgb.data(), static_cast<size_t>(plan.width) * plan.height);
                     else
                         ofReadFramePixels(rgb.data());
                     handFrameToPage(index, rgb.data(), plan.width, plan.height);
                     if (index + 1 >= plan.frameCount) ofWebEndShow();
                 });
}
}  // namespace

int main(int argc, char** argv) {
    // The page's files lie as beside bin/: the mesh in /bin/Objects, the rest in /data.
    if (chdir("/bin") != 0) {
        ofWebShowProblem("the page's data did not arrive");
        return 1;
    }
    auto app = std::make_shared<ofApp>(readBodyMesh(showMeshFile));
    ofSetDataPathRoot("../");
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        auto window = ofCreateWindow(liveWindowSettings());
        app->requestFieldPath(FieldPathRequest::Cpu);
        app->echoKeyLogTo(stdout);
        ofRunApp(window, std::move(app));
        ofWebRunShow({}, {});
        return 0;
    }
    const CapturePlanResult parsed = parseCaptureOptions(args);
    if (!parsed.error.empty()) {
        ofWebShowProblem(parsed.error.c_str());
        return 2;
    }
    if (parsed.plan.fields == FieldPathRequest::Gpu) {
        ofWebShowProblem("--fields gpu: the page has no fragment-pass fields yet; it runs them on the processor");
        return 2;
    }
    capture(app, parsed.plan);
    return 0;
}
