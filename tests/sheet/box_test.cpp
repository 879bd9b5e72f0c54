// Line characters drawn as strokes: which arms each one has, and that every
// arm reaches the cell's edge where the neighbouring cell's arm begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cp437.h"
#include "sheet/box_drawing.h"

namespace {

struct ArmCase {
    uint8_t byte;
    BoxArms arms;  // up, down, left, right
};

const ArmCase arm_cases[] = {
    {0xC4, {0, 0, 1, 1}},  // ─
    {0xB3, {1, 1, 0, 0}},  // │
    {0xCD, {0, 0, 2, 2}},  // ═
    {0xBA, {2, 2, 0, 0}},  // ║
    {0xC9, {0, 2, 0, 2}},  // ╔
    {0xBC, {2, 0, 2, 0}},  // ╝
    {0xD1, {0, 1, 2, 2}},  // ╤
    {0xD8, {1, 1, 2, 2}},  // ╪
    {0xC7, {2, 2, 0, 1}},  // ╟
    {0xB6, {2, 2, 1, 0}},  // ╢
    {0xC5, {1, 1, 1, 1}},  // ┼
    {0xD6, {0, 2, 0, 1}},  // ╓
    {0xDB, {0, 0, 0, 0}},  // █ is a glyph, not lines
    {'-', {0, 0, 0, 0}},
};

TEST(BoxDrawing, ArmsOfCodePage437Bytes) {
    for (const ArmCase& c : arm_cases)
        EXPECT_TRUE(box_arms(cp437_to_unicode(c.byte)) == c.arms) << "byte " << std::hex << int(c.byte);
}

// Every line character of the code page: 40 of them.
std::vector<uint8_t> line_bytes() {
    std::vector<uint8_t> out;
    for (int b = 0; b < 256; ++b)
        if (box_arms(cp437_to_unicode(static_cast<uint8_t>(b))) != BoxArms{}) out.push_back(static_cast<uint8_t>(b));
    return out;
}

TEST(BoxDrawing, CodePageHasFortyLineCharacters) { EXPECT_EQ(line_bytes().size(), 40u); }

// Where a cell's strokes meet one edge: the offsets from the edge's middle.
std::vector<double> edge_offsets(const std::vector<BoxSegment>& segs, bool vertical_edge, double at, double mid) {
    std::vector<double> out;
    auto touches = [&](double x, double y) {
        const double along = vertical_edge ? x : y, across = vertical_edge ? y : x;
        if (std::fabs(along - at) < 1e-9) out.push_back(across - mid);
    };
    for (const BoxSegment& s : segs) {
        touches(s.x0, s.y0);
        touches(s.x1, s.y1);
    }
    return out;
}

// The joining rule: an arm of weight 1 meets its edge once in the middle,
// of weight 2 twice at half the gap either side, and no stroke leaves the
// cell; so any two neighbours with matching arms draw one unbroken line.
TEST(BoxDrawing, ArmsMeetTheEdgesWhereNeighboursJoin) {
    const double w = 8, h = 12, gap = 2;  // exact in binary, so offsets compare equal
    for (uint8_t b : line_bytes()) {
        SCOPED_TRACE(testing::Message() << "byte " << std::hex << int(b));
        const BoxArms arms = box_arms(cp437_to_unicode(b));
        const std::vector<BoxSegment> segs = box_segments(arms, w, h, gap);
        for (const BoxSegment& s : segs)
            for (double x : {s.x0, s.x1}) EXPECT_TRUE(x >= 0 && x <= w);
        for (const BoxSegment& s : segs)
            for (double y : {s.y0, s.y1}) EXPECT_TRUE(y >= 0 && y <= h);
        auto expect_edge = [&](int weight, bool vertical_edge, double at, double mid) {
            std::vector<double> got = edge_offsets(segs, vertical_edge, at, mid);
            std::sort(got.begin(), got.end());
            const std::vector<double> want = weight == 0   ? std::vector<double>{}
                                             : weight == 1 ? std::vector<double>{0.0}
                                                           : std::vector<double>{-gap / 2, gap / 2};
            EXPECT_EQ(got, want) << "weight " << weight << " at " << at;
        };
        expect_edge(arms.left, true, 0, h / 2);
        expect_edge(arms.right, true, w, h / 2);
        expect_edge(arms.up, false, 0, w / 2);
        expect_edge(arms.down, false, h, w / 2);
    }
}

// Inner ends, for the corners and tees of the calendar's frame.
struct JoinCase {
    uint8_t byte;
    std::vector<BoxSegment> segments;  // as drawn in a 10 x 20 cell, gap 2
};

const JoinCase join_cases[] = {
    // ╔: the outer strokes meet at (4, 9), the inner ones at (6, 11).
    {0xC9, {{10, 9, 4, 9}, {10, 11, 6, 11}, {4, 20, 4, 9}, {6, 20, 6, 11}}},
    // ╤: the double line runs on, the single one hangs from the lower stroke.
    {0xD1, {{0, 9, 5, 9}, {0, 11, 5, 11}, {10, 9, 5, 9}, {10, 11, 5, 11}, {5, 20, 5, 11}}},
    // ╟: the single line stops at the right stroke of the double one.
    {0xC7, {{10, 10, 6, 10}, {4, 0, 4, 10}, {6, 0, 6, 10}, {4, 20, 4, 10}, {6, 20, 6, 10}}},
    // ╖: the single line runs to the far stroke.
    {0xB7, {{0, 10, 6, 10}, {4, 20, 4, 10}, {6, 20, 6, 10}}},
};

TEST(BoxDrawing, InnerJoins) {
    for (const JoinCase& c : join_cases) {
        const std::vector<BoxSegment> got = box_segments(box_arms(cp437_to_unicode(c.byte)), 10, 20, 2);
        ASSERT_EQ(got.size(), c.segments.size()) << "byte " << std::hex << int(c.byte);
        for (size_t i = 0; i < got.size(); ++i) {
            const BoxSegment &g = got[i], &e = c.segments[i];
            EXPECT_TRUE(g.x0 == e.x0 && g.y0 == e.y0 && g.x1 == e.x1 && g.y1 == e.y1)
                << "byte " << std::hex << int(c.byte) << std::dec << " segment " << i << ": " << g.x0 << "," << g.y0
                << " -> " << g.x1 << "," << g.y1;
        }
    }
}

}  // namespace
