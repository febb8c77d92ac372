#include "common/graph_file_layout.h"

#include <gtest/gtest.h>

namespace vorn::graph_file {
namespace {

TEST(GraphFileLayoutTest, StrideAndPointCount) {
    struct Row {
        int mesh, stride, points;
    };
    for (const Row& r : {Row{2000, 2, 1001}, Row{20000, 20, 1001}, Row{100, 1, 101},
                         Row{1001, 2, 501}, Row{1000, 1, 1001}}) {
        EXPECT_EQ(r.stride, pointStride(r.mesh)) << r.mesh;
        EXPECT_EQ(r.points, pointCount(r.mesh)) << r.mesh;
    }
}

TEST(GraphFileLayoutTest, EveryGridTheSetUpOffersFitsTheWrittenAndTheReadPoints) {
    for (int mesh = limits::kMinMeshIntervals; mesh <= limits::kMaxMeshIntervals; ++mesh) {
        const int stride = pointStride(mesh), points = pointCount(mesh);
        ASSERT_LE(points, kMaxPointsWritten) << mesh;
        ASSERT_LE(points, limits::kMaxGraphPoints) << mesh;
        // The last point written lies on the grid (points 0 .. mesh), and no further one would.
        ASSERT_LE((points - 1) * stride, mesh) << mesh;
        ASSERT_GT(points * stride, mesh) << mesh;
    }
}

TEST(GraphFileLayoutTest, LineCountsOfWholeFiles) {
    struct Row {
        int processes, fieldValues, cases, points;
        long long lines;
    };
    const Row rows[] = {
        // 8 + 2 + 4 + 3 header, 3 blocks of 2 x 101, 1 + 3 x 15 case table, 3 + 3 trailer
        {2, 3, 3, 101, 675},
        // the committed non-converged default run: 1 case of 1001 points, 2 processes
        {2, 1, 1, 1001, 2037},
        // no process: 13 header, 1002 block, 1 + 11 case table, 4 trailer
        {0, 1, 1, 501, 1031},
        // stopped after 2 of 5 field values, 5 processes: 22 + 4004 + 1 + 42 + 5
        {5, 5, 2, 1001, 4074},
        // the header, the NC line of a run that computed no case, and the trailer
        {2, 3, 0, 101, 21},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.lines, fileLineCount(r.processes, r.fieldValues, r.cases, r.points))
            << r.processes << " " << r.fieldValues << " " << r.cases << " " << r.points;
    }
    EXPECT_EQ(17, headerLineCount(2, 3));
    EXPECT_EQ(1 + 3 * (1 + 4 + 4 + 6), caseTableLineCount(2, 3));
}

}  // namespace
}  // namespace vorn::graph_file
