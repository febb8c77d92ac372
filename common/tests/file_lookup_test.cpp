#include "common/file_lookup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A fresh folder of its own, so that test runs side by side do not meet.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "file_lookup_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }
    void file(const std::string& name) const { std::ofstream(m_path / name) << "x"; }

private:
    fs::path m_path;
};

TEST(FileLookup, ExactNameFirstThenAnyCaseThenTheNameAsGiven) {
    ScratchFolder folder;
    folder.file("PARAM.TMP");
    folder.file("React.tmp");
    folder.file("REACT.TMP");
    const std::string dir = folder.path().string();
    EXPECT_EQ(dir + "/PARAM.TMP", findFileIgnoringCase(dir, "Param.tmp"));
    EXPECT_EQ(dir + "/React.tmp", findFileIgnoringCase(dir, "React.tmp"));
    EXPECT_EQ(dir + "/REACT.TMP", findFileIgnoringCase(dir, "REACT.TMP"));
    EXPECT_EQ(dir + "/Cross.tmp", findFileIgnoringCase(dir, "Cross.tmp"));
    // Of several spellings, neither the exact one: one of those that exist.
    const fs::path either = findFileIgnoringCase(dir, "react.TMP");
    EXPECT_TRUE(either == folder.path() / "React.tmp" || either == folder.path() / "REACT.TMP")
        << either;
}

// An entry of the exact name wins whatever it is; the caller refuses a folder.
TEST(FileLookup, ExactlyNamedFolderWinsOverAnotherSpelling) {
    ScratchFolder folder;
    fs::create_directory(folder.path() / "Ar.rc");
    folder.file("AR.RC");
    EXPECT_EQ(folder.path() / "Ar.rc", findFileIgnoringCase(folder.path(), "Ar.rc"));
}

TEST(FileLookup, OnlyAsciiLettersMatchInAnyCase) {
    ScratchFolder folder;
    folder.file("\xc3\x89lan.rc");  // "Élan.rc" in UTF-8
    folder.file("n2-x.rc");
    EXPECT_EQ(folder.path() / "\xc3\xa9LAN.rc",
              findFileIgnoringCase(folder.path(), "\xc3\xa9LAN.rc"));
    EXPECT_EQ(folder.path() / "\xc3\x89lan.rc",
              findFileIgnoringCase(folder.path(), "\xc3\x89LAN.RC"));
    EXPECT_EQ(folder.path() / "n2-x.rc", findFileIgnoringCase(folder.path(), "N2-X.RC"));
}

TEST(FileLookup, UnreadableFolderGivesTheNameAsGiven) {
    ScratchFolder folder;
    const fs::path missing = folder.path() / "gone";
    EXPECT_EQ(missing / "Gasnames.cnf", findFileIgnoringCase(missing, "Gasnames.cnf"));
    folder.file("plain");
    EXPECT_EQ(folder.path() / "plain" / "x", findFileIgnoringCase(folder.path() / "plain", "x"));
}

// Joined as text: the set-up's folders end with '/', the solver's do not; a name
// starting with '/' stays inside the folder.
TEST(FileLookup, PathsAreJoinedAsText) {
    ScratchFolder folder;
    folder.file("GASNAMES.CNF");
    const std::string dir = folder.path().string() + "/";
    EXPECT_EQ(dir + "GASNAMES.CNF", findFileIgnoringCase(dir, "Gasnames.cnf").string());
    EXPECT_EQ(dir + "/etc/x.rc", findFileIgnoringCase(dir, "/etc/x.rc").string());
}

TEST(FileLookup, EmptyFolderIsTheCurrentOne) {
    ScratchFolder folder;
    folder.file("GASNAMES.CNF");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    const fs::path found = findFileIgnoringCase("", "Gasnames.cnf");
    const fs::path missing = findFileIgnoringCase("", "Ar.rc");
    fs::current_path(before);
    EXPECT_EQ("GASNAMES.CNF", found.string());
    EXPECT_EQ("Ar.rc", missing.string());
}

}  // namespace
}  // namespace vorn
