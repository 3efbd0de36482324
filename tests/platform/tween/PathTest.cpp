// Paths: where they go and how they are measured.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Path.h"

namespace {
// Checks that a path maps progress from 0 to 1 onto positions by arc length. ProgressAt turns a
// point's index into progress, At turns progress into a position, and Length is the total both are
// measured against. The shared points repeat one position, so linear and curved paths must both
// cope with a segment of no length.
const std::vector<vec3> kPoints = {{0, 0, 0}, {2, 0, 0}, {2, 3, 1}, {-1, 4, 0}, {-1, 4, 0}, {0, 8, -2}};

TEST(Path, WalksThroughEveryPoint) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
        Path path(type, kPoints, 10);
        for (size_t i = 0; i < kPoints.size(); ++i) {
            const vec3 p = path.At(path.ProgressAt(static_cast<int>(i)));
            EXPECT_NEAR(glm::length(p - kPoints[i]), 0, 1e-4) << "point " << i;
        }
        EXPECT_EQ(path.At(0), kPoints.front());
        EXPECT_EQ(path.At(1), kPoints.back());
        // Progress outside 0..1 stays on the end points.
        EXPECT_EQ(path.At(-1), kPoints.front());
        EXPECT_EQ(path.At(2), kPoints.back());
    }
}

TEST(Path, EqualStepsCoverEqualLengths) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
        Path path(type, kPoints, 20);
        constexpr int kSteps = 100;
        constexpr int kFine = 10;
        const float expected = path.Length() / kSteps;
        for (int i = 0; i < kSteps; ++i) {
            // The arc of one step, measured on fine chords.
            float arc = 0;
            for (int k = 0; k < kFine; ++k) {
                // Both bounds come from integer counts over 1000, so one chord ends exactly where
                // the next begins.
                const float a = (i * kFine + k) / float(kSteps * kFine);
                const float b = (i * kFine + k + 1) / float(kSteps * kFine);
                arc += glm::length(path.At(b) - path.At(a));
            }
            // The slack covers chords that cut corners and curves measured in a finite number of
            // pieces.
            EXPECT_NEAR(arc, expected, expected * 0.05f) << "step " << i;
        }
    }
}

TEST(Path, LinearLengthIsExactAndCurvesGrowWithResolution) {
    Path straight(PathType::Linear, {{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}, 1);
    EXPECT_FLOAT_EQ(straight.Length(), 7);
    // The segments are 5 and 2 long, so the middle point sits at 5/7, not at 1/2.
    EXPECT_FLOAT_EQ(straight.ProgressAt(1), 5.0f / 7);
    const std::vector<vec3> bend = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const float coarse = Path(PathType::CatmullRom, bend, 2).Length();
    const float fine = Path(PathType::CatmullRom, bend, 50).Length();
    EXPECT_GT(fine, coarse);
    EXPECT_GT(fine, 2 * std::sqrt(2.0f));  // longer than the straight chords through the points
}

TEST(Path, DegenerateInputs) {
    Path none(PathType::CatmullRom, {}, 10);
    EXPECT_EQ(none.At(0.5f), vec3(0));
    Path one(PathType::CatmullRom, {{1, 2, 3}}, 10);
    EXPECT_EQ(one.At(0.5f), vec3(1, 2, 3));
    EXPECT_EQ(one.Length(), 0);
    // Zero total length and zero resolution together must still yield the point, not a division by
    // zero.
    Path still(PathType::Linear, {{1, 1, 1}, {1, 1, 1}}, 0);
    EXPECT_EQ(still.At(0.5f), vec3(1, 1, 1));
}
}  // namespace
