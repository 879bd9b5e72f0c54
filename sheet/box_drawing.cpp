#include "box_drawing.h"

#include <algorithm>

namespace {

// Up, down, left, right for U+2500..U+256C; the code points that code page
// 437 does not have stay all zero.
struct ArmRow {
    char32_t cp;
    BoxArms arms;
};

constexpr ArmRow arm_table[] = {
    {U'─', {0, 0, 1, 1}}, {U'│', {1, 1, 0, 0}}, {U'┌', {0, 1, 0, 1}}, {U'┐', {0, 1, 1, 0}}, {U'└', {1, 0, 0, 1}},
    {U'┘', {1, 0, 1, 0}}, {U'├', {1, 1, 0, 1}}, {U'┤', {1, 1, 1, 0}}, {U'┬', {0, 1, 1, 1}}, {U'┴', {1, 0, 1, 1}},
    {U'┼', {1, 1, 1, 1}}, {U'═', {0, 0, 2, 2}}, {U'║', {2, 2, 0, 0}}, {U'╒', {0, 1, 0, 2}}, {U'╓', {0, 2, 0, 1}},
    {U'╔', {0, 2, 0, 2}}, {U'╕', {0, 1, 2, 0}}, {U'╖', {0, 2, 1, 0}}, {U'╗', {0, 2, 2, 0}}, {U'╘', {1, 0, 0, 2}},
    {U'╙', {2, 0, 0, 1}}, {U'╚', {2, 0, 0, 2}}, {U'╛', {1, 0, 2, 0}}, {U'╜', {2, 0, 1, 0}}, {U'╝', {2, 0, 2, 0}},
    {U'╞', {1, 1, 0, 2}}, {U'╟', {2, 2, 0, 1}}, {U'╠', {2, 2, 0, 2}}, {U'╡', {1, 1, 2, 0}}, {U'╢', {2, 2, 1, 0}},
    {U'╣', {2, 2, 2, 0}}, {U'╤', {0, 1, 2, 2}}, {U'╥', {0, 2, 1, 1}}, {U'╦', {0, 2, 2, 2}}, {U'╧', {1, 0, 2, 2}},
    {U'╨', {2, 0, 1, 1}}, {U'╩', {2, 0, 2, 2}}, {U'╪', {1, 1, 2, 2}}, {U'╫', {2, 2, 1, 1}}, {U'╬', {2, 2, 2, 2}},
};

// How far past the cell's centre one line of an arm runs (negative: it stops
// short). near/far are the crossing arms on the line's own side and on the
// other side, opposite the arm straight across.
double line_reach(int weight, int near, int far, int opposite, double half_gap) {
    auto width_of = [half_gap](int w) { return w == 2 ? half_gap : 0.0; };
    if (weight == 2) {
        if (near) return -width_of(near);  // inner corner or a tee's inner side
        if (opposite) return 0.0;          // runs straight on
        if (far) return width_of(far);     // outer corner
        return 0.0;
    }
    if (near && far) return -width_of(std::max(near, far));  // meets a crossing line
    if (opposite) return 0.0;
    if (near || far) return width_of(std::max(near, far));  // a corner
    return 0.0;
}

}  // namespace

BoxArms box_arms(char32_t cp) {
    for (const ArmRow& row : arm_table)
        if (row.cp == cp) return row.arms;
    return {};
}

std::vector<BoxSegment> box_segments(BoxArms arms, double w, double h, double gap) {
    std::vector<BoxSegment> out;
    const double cx = w / 2, cy = h / 2, d = gap / 2;
    // For a horizontal arm the line at a negative offset lies on the up side;
    // for a vertical arm, on the left side.
    auto add_arm = [&](int weight, int neg_side, int pos_side, int opposite, auto segment) {
        if (!weight) return;
        if (weight == 1) {
            segment(0.0, line_reach(1, neg_side, pos_side, opposite, d));
            return;
        }
        segment(-d, line_reach(2, neg_side, pos_side, opposite, d));
        segment(d, line_reach(2, pos_side, neg_side, opposite, d));
    };
    add_arm(arms.left, arms.up, arms.down, arms.right, [&](double o, double e) {
        out.push_back({0, cy + o, cx + e, cy + o});
    });
    add_arm(arms.right, arms.up, arms.down, arms.left, [&](double o, double e) {
        out.push_back({w, cy + o, cx - e, cy + o});
    });
    add_arm(arms.up, arms.left, arms.right, arms.down, [&](double o, double e) {
        out.push_back({cx + o, 0, cx + o, cy + e});
    });
    add_arm(arms.down, arms.left, arms.right, arms.up, [&](double o, double e) {
        out.push_back({cx + o, h, cx + o, cy - e});
    });
    return out;
}
