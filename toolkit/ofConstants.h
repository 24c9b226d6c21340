// Shared enums and key codes of the platform layer.
// Printable keys arrive as their character code; the special keys below sit above 255
// so that an application can tell them apart from characters.
#pragma once

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

enum ofLogLevel {
    OF_LOG_VERBOSE = 0,
    OF_LOG_NOTICE = 1,
    OF_LOG_WARNING = 2,
    OF_LOG_ERROR = 3,
    OF_LOG_FATAL_ERROR = 4,
    OF_LOG_SILENT = 5
};

enum ofPrimitiveMode {
    OF_PRIMITIVE_TRIANGLES = 0,
    OF_PRIMITIVE_TRIANGLE_STRIP,
    OF_PRIMITIVE_TRIANGLE_FAN,
    OF_PRIMITIVE_LINES,
    OF_PRIMITIVE_POINTS
};

enum ofPolyRenderMode { OF_MESH_POINTS = 0, OF_MESH_WIREFRAME, OF_MESH_FILL };

enum ofGradientMode { OF_GRADIENT_LINEAR = 0, OF_GRADIENT_CIRCULAR, OF_GRADIENT_BAR };

enum {
    OF_KEY_BACKSPACE = 8,
    OF_KEY_TAB = 9,
    OF_KEY_RETURN = 13,
    OF_KEY_ESC = 27,
    OF_KEY_DEL = 127,

    OF_KEY_F1 = 257, OF_KEY_F2, OF_KEY_F3, OF_KEY_F4, OF_KEY_F5, OF_KEY_F6,
    OF_KEY_F7, OF_KEY_F8, OF_KEY_F9, OF_KEY_F10, OF_KEY_F11, OF_KEY_F12,

    OF_KEY_LEFT = 356, OF_KEY_UP, OF_KEY_RIGHT, OF_KEY_DOWN,
    OF_KEY_PAGE_UP, OF_KEY_PAGE_DOWN, OF_KEY_HOME, OF_KEY_END, OF_KEY_INSERT
};
