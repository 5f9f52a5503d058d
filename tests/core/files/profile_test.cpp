#include "core/files/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_dir.h"

namespace qm {
namespace {

using testing_support::TempDir;

TEST(Profile, ReadsWindowsLayouts) {
    const Profile p = Profile::Parse(
        "\xEF\xBB\xBF; settings\r\n"
        "[General]\r\n"
        "  Principal  =  $80,000.00  \r\n"
        "; Principal=ignored\r\n"
        "empty=\n"
        "novalue\n"
        "principal=second one loses\n"
        "[ Other ]\n"
        "key=a=b\n"
        "[general]\n"
        "Late=hidden by the first section\n");
    EXPECT_EQ(p.Get("GENERAL", "PRINCIPAL"), "$80,000.00");
    EXPECT_EQ(p.Get("general", "empty"), "");
    EXPECT_FALSE(p.Get("general", "novalue"));
    EXPECT_FALSE(p.Get("general", "missing"));
    EXPECT_FALSE(p.Get("nosuch", "key"));
    EXPECT_EQ(p.Get("other", "key"), "a=b");
    EXPECT_FALSE(p.Get("general", "Late"));
    EXPECT_EQ(p.GetString("general", "missing", "fallback"), "fallback");
    EXPECT_EQ(p.GetString("general", "empty", "fallback"), "");
}

TEST(Profile, WrittenTextReadsBackTheSame) {
    // Repeated byte-order marks once made the written file read back differently.
    const Profile p = Profile::Parse("\xEF\xBB\xBF\xEF\xBB\xBF[general]\nk=v\n");
    EXPECT_EQ(p.Get("general", "k"), "v");
    const std::string written = p.Serialize();
    EXPECT_EQ(Profile::Parse(written).Serialize(), written);
}

TEST(Profile, ValuesAreCutAtTheBuffer) {
    const Profile p = Profile::Parse("[s]\nlong=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(p.Get("s", "long")->size(), Profile::kValueBuffer - 1);
}

TEST(Profile, UpdateKeepsEverythingElse) {
    Profile p = Profile::Parse("[MAIN WINDOW]\nx=10\n; placement\n\n[PREFERENCES]\nMortgageName=a.mor\nKeep=1\n");
    p.Set("preferences", "mortgagename", "b.mor");
    p.Set("PREFERENCES", "New", "2");
    p.Set("Extra", "k", "v");
    EXPECT_EQ(p.Serialize(),
              "[MAIN WINDOW]\r\nx=10\r\n; placement\r\n\r\n"
              "[PREFERENCES]\r\nMortgageName=b.mor\r\nKeep=1\r\nNew=2\r\n\r\n"
              "[Extra]\r\nk=v\r\n");
    p.RemoveSection("main window");
    EXPECT_FALSE(p.HasSection("MAIN WINDOW"));
    EXPECT_EQ(p.Get("PREFERENCES", "Keep"), "1");
}

TEST(AtomicWrite, ReplacesWholeOrNotAtAll) {
    TempDir dir;
    const std::string target = dir.File("a.ini");
    ASSERT_TRUE(WriteFileAtomically(target, "first\r\n"));
    ASSERT_TRUE(WriteFileAtomically(target, "second\r\n"));
    EXPECT_EQ(dir.Read("a.ini"), "second\r\n");
    EXPECT_EQ(dir.EntryCount(), 1u);  // no temporary file left behind

    // The new bytes go to a new file that is renamed over the target, whoever runs the test:
    // a second link to the old file and a reader that had it open both keep the old bytes.
    std::filesystem::create_hard_link(target, dir.File("old.ini"));
    std::ifstream reader(target, std::ios::binary);
    ASSERT_TRUE(WriteFileAtomically(target, "third\r\n"));
    EXPECT_EQ(dir.Read("a.ini"), "third\r\n");
    EXPECT_EQ(dir.Read("old.ini"), "second\r\n");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "second\r\n");
    reader.close();
    std::filesystem::remove(dir.File("old.ini"));

    // A target that is a directory cannot be replaced: it stays, and nothing else is left.
    std::filesystem::create_directory(dir.File("sub"));
    const WriteResult failed = WriteFileAtomically(dir.File("sub"), "x");
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
    EXPECT_EQ(dir.EntryCount(), 2u);

    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/dir/a.ini"), "x").ok);
    EXPECT_FALSE(WriteFileAtomically("", "x").ok);
}

TEST(FileExists, OnlyReadableFiles) {
    TempDir dir;
    dir.Write("f", "x");
    EXPECT_TRUE(FileExists(dir.File("f")));
    EXPECT_FALSE(FileExists(dir.File("nope")));
    EXPECT_FALSE(FileExists(dir.Dir()));
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace qm
