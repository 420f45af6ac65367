// Floats as the shortest decimal text that reads back to the same float. Rule: the desktop uses
// the C++ library's shortest form (std::to_chars); a library without floating-point <charconv>
// (the browser's) searches the digit counts instead, which gives the same text except, rarely, a
// longer text that still reads back to the same float.
#pragma once

namespace platform {

class FloatText {
public:
    /// The double nearest to the float's shortest decimal text (0.1f gives 0.1, not 0.100000001).
    static double ShortestAsDouble(float value);
};

}  // namespace platform
