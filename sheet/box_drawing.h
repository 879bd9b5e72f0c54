// Box-drawing characters as lines of their own, so that frames join across
// cells whatever the font: each character has up to four arms (up, down,
// left, right), single or double, and the arms meet as a printer's would.
#pragma once

#include <cstdint>
#include <vector>

// Weight of one arm: 0 none, 1 single line, 2 double line.
struct BoxArms {
    uint8_t up = 0, down = 0, left = 0, right = 0;
    bool operator==(const BoxArms&) const = default;
};

// The arms of a code point; all zero when it is not a line character.
BoxArms box_arms(char32_t cp);

// One straight stroke, in the cell's own coordinates (0,0 top left).
struct BoxSegment {
    double x0, y0, x1, y1;
};

// The strokes that draw a character with these arms in a cell of width w and
// height h, where the two lines of a double arm lie gap apart.
std::vector<BoxSegment> box_segments(BoxArms arms, double w, double h, double gap);
