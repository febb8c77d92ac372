/*
 * Exercises replaceFile inside a temporary directory; it returns an empty text on success or a
 * message naming the path and its reason. The checks cover whole replacement, kept permissions and
 * writing through a symbolic link. They also cover failures that leave the old content and no
 * extra file behind.
 */
#include "viewer/output/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "viewer/output/tests/test_files.h"

namespace vorn::viewer::output {
namespace {

using test::FileSizeLimit;
using test::namesIn;
using test::readAll;
using test::TempDir;

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
    TempDir dir;
    const std::string path = dir.file("table.dat");
    EXPECT_EQ("", replaceFile(path, "1 2 \n"));
    EXPECT_EQ("1 2 \n", readAll(path));
    // A non-default mode is set here, so the check after the second write shows it survived the
    // replacement.
    chmod(path.c_str(), 0640);
    EXPECT_EQ("", replaceFile(path, "3 4 \n5 6 \n"));
    EXPECT_EQ("3 4 \n5 6 \n", readAll(path));
    struct stat st {};
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << "a file written over keeps its permissions";
    // Only the one name is left in the directory, so no temporary file stays beside it.
    EXPECT_EQ(std::vector<std::string>{"table.dat"}, namesIn(dir.file("")));
}

TEST(ReplaceFile, WritesThroughASymbolicLink) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    const std::string target = dir.file("real/chart.bmp"), link = dir.file("chart.bmp");
    std::ofstream(target) << "old";
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ("", replaceFile(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ("new", readAll(target));
    // The link stays a link and its target directory holds only the target.
    EXPECT_EQ(std::vector<std::string>{"chart.bmp"}, namesIn(dir.file("real")));
}

TEST(ReplaceFile, FailuresNameTheFileAndTheReasonAndLeaveNothing) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.pdf"), folder = dir.file("folder.jpg");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    std::filesystem::create_directory(folder);
    const std::string missing = dir.file("missing/table.dat");
    const struct {
        std::string path;
        std::string message;
    } rows[] = {
        {missing, "Cannot write the file " + missing + ": No such file or directory"},
        {fifo, "Cannot write the file " + fifo + ": it is not a regular file"},
        {folder, "Cannot write the file " + folder + ": it is not a regular file"},
    };
    // A missing folder reports the system's reason text, while a pipe and a directory are refused
    // as not regular files.
    for (const auto& row : rows) EXPECT_EQ(row.message, replaceFile(row.path, "bytes"));

    const std::string path = dir.file("big.dat");
    std::ofstream(path) << "old";
    {
        // While the limit object lives, the 10000-byte write is expected to fail with the system's
        // file-size message.
        const FileSizeLimit limit(4096);
        EXPECT_EQ("Cannot write the file " + path + ": File too large",
                  replaceFile(path, std::string(10000, 'x')));
    }
    // After the failure the old content and the directory listing must be unchanged.
    EXPECT_EQ("old", readAll(path));
    EXPECT_EQ((std::vector<std::string>{"big.dat", "folder.jpg", "pipe.pdf"}),
              namesIn(dir.file("")));
}

}  // namespace
}  // namespace vorn::viewer::output
