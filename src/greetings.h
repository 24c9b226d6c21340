// The 22 greeting pictures, named once. The picture table loads each as "data/<name>.png" right
// after the white picture, in this order, so that a greeting's value is its place in the table;
// the imprint schedule names its windows' pictures by these values.
#pragma once

#define SHOW_GREETINGS(X)                                                                            \
    X(greet1) X(greet2) X(greet3) X(greet4) X(greet5) X(greet6) X(greet7) X(greet8) X(greet9)          \
    X(greet10) X(greet11b) X(greet12) X(greet13) X(greet14) X(greet15) X(greet16) X(greet17) X(greet18) \
    X(greet19b) X(greet20) X(greet21) X(greet22h)

enum Greeting : int {
    beforeTheGreetings = 0,  // the white picture's place
#define SHOW_GREETING_VALUE(name) name,
    SHOW_GREETINGS(SHOW_GREETING_VALUE)
#undef SHOW_GREETING_VALUE
    afterTheGreetings,
};
constexpr int greetingCount = afterTheGreetings - 1;
