// Shared enums and key codes of the platform layer.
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

// Key codes. A key that types a character arrives as that character (Unicode code point); the
// others as below, above 255. The key log keeps a code's low 8 bits, so the keypad block is
// 256 + the key's character and logs as that character.
enum {
    OF_KEY_BACKSPACE = 8,
    OF_KEY_TAB = 9,
    OF_KEY_RETURN = 13,  // also the keypad's Enter
    OF_KEY_ESC = 27,
    OF_KEY_DEL = 127,

    OF_KEY_F1 = 257, OF_KEY_F2, OF_KEY_F3, OF_KEY_F4, OF_KEY_F5, OF_KEY_F6,
    OF_KEY_F7, OF_KEY_F8, OF_KEY_F9, OF_KEY_F10, OF_KEY_F11, OF_KEY_F12,
    OF_KEY_F13, OF_KEY_F14, OF_KEY_F15, OF_KEY_F16, OF_KEY_F17, OF_KEY_F18,
    OF_KEY_F19, OF_KEY_F20, OF_KEY_F21, OF_KEY_F22, OF_KEY_F23, OF_KEY_F24,

    // Keypad keys that type nothing (Num Lock off); with Num Lock on they type their character.
    OF_KEY_KP_MULTIPLY = 256 + '*', OF_KEY_KP_ADD = 256 + '+', OF_KEY_KP_COMMA = 256 + ',',
    OF_KEY_KP_SUBTRACT = 256 + '-', OF_KEY_KP_DECIMAL = 256 + '.', OF_KEY_KP_DIVIDE = 256 + '/',
    OF_KEY_KP_0 = 256 + '0', OF_KEY_KP_1, OF_KEY_KP_2, OF_KEY_KP_3, OF_KEY_KP_4,
    OF_KEY_KP_5, OF_KEY_KP_6, OF_KEY_KP_7, OF_KEY_KP_8, OF_KEY_KP_9,
    OF_KEY_KP_EQUAL = 256 + '=',

    OF_KEY_LEFT = 356, OF_KEY_UP, OF_KEY_RIGHT, OF_KEY_DOWN,
    OF_KEY_PAGE_UP, OF_KEY_PAGE_DOWN, OF_KEY_HOME, OF_KEY_END, OF_KEY_INSERT,
    OF_KEY_NUM_LOCK = 365,
    OF_KEY_LEFT_SHIFT = 368, OF_KEY_RIGHT_SHIFT, OF_KEY_LEFT_CONTROL, OF_KEY_RIGHT_CONTROL,
    OF_KEY_LEFT_ALT, OF_KEY_RIGHT_ALT, OF_KEY_LEFT_SUPER, OF_KEY_RIGHT_SUPER,
    OF_KEY_CAPS_LOCK, OF_KEY_SCROLL_LOCK, OF_KEY_PRINT_SCREEN, OF_KEY_PAUSE, OF_KEY_MENU,

    // Any other key (media keys, national keys, ...): this base plus its SDL scancode (the
    // USB usage of its position). It lies beyond Unicode, so no character shares it.
    OF_KEY_SCANCODE_BASE = 0x110000
};
