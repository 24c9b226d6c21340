#include "live_window.h"
#include "render_mode.h"

int liveWindowSamples(const std::string& renderer) {
    // The samples follow the renderer's kind alone, whatever is asked of the fields.
    return renderModeFor(rendererKindOf(renderer), FieldPathRequest::Auto).liveWindowSamples;
}
