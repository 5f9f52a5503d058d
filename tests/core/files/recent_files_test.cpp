// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/recent_files.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace qm {
namespace {

using testing_support::TempDir;
using List = std::vector<std::string>;

// Exercises the list of recently used files, first as a plain list and then as stored in the
// settings file. WithRecentFile and WithoutRecentFile return a new list, StoreRecentFiles and
// LoadRecentFiles move it into and out of a Profile, and UpdateRecentFiles applies a function to
// the list stored on disk. A path is listed only if it would survive being written and read again.
TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostFour) {
    List list;
    // The second /b.mor moves the entry to the front: c, b, a becomes b, c, a.
    for (const char* path : {"/a.mor", "/b.mor", "/c.mor", "/b.mor"}) list = WithRecentFile(list, path);
    EXPECT_EQ(list, (List{"/b.mor", "/c.mor", "/a.mor"}));
    // Adding /d.mor fills the fourth place, so /e.mor pushes out the oldest entry, /a.mor.
    for (const char* path : {"/d.mor", "/e.mor"}) list = WithRecentFile(list, path);
    EXPECT_EQ(list, (List{"/e.mor", "/d.mor", "/b.mor", "/c.mor"}));
    EXPECT_EQ(WithoutRecentFile(list, "/d.mor"), (List{"/e.mor", "/b.mor", "/c.mor"}));
}

TEST(RecentFiles, OnlyPathsThatReadBackUnchangedAreListed) {
    struct Case {
        const char* name;
        std::string path;
        bool listed;
    };
    const Case cases[] = {
        {"plain", "/home/u/loan.mor", true},
        {"blanks inside", "/home/u/my loan.mor", true},
        {"254 characters", "/" + std::string(253, 'x'), true},
        {"255 characters would be cut on reading", "/" + std::string(254, 'x'), false},
        {"line break would start a new line", "/home/u/a\n[PREFERENCES]\n.mor", false},
        {"blank at the end would be trimmed", "/home/u/loan.mor ", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanListRecentFile(c.path), c.listed);
        // One entry is there beforehand: a listed path makes two, a refused one leaves the old
        // list as it was.
        EXPECT_EQ(WithRecentFile({"/old.mor"}, c.path).size(), c.listed ? 2u : 1u);
        if (!c.listed) continue;
        Profile profile;
        StoreRecentFiles(profile, {c.path});
        // Going through the serialized text, not just the Profile in memory, is what shows that
        // the path survives a file.
        EXPECT_EQ(LoadRecentFiles(Profile::Parse(profile.Serialize())), List{c.path});
    }
}

TEST(RecentFiles, ReadingSkipsGapsRepeatsAndKeysPastFour) {
    // The number in the key sets the order, not the position in the text: FILE1 comes second here
    // but is first in the list. The empty File3 is a gap, File4 repeats File1 and File5 is past
    // the limit.
    const Profile profile =
        Profile::Parse("[Recent Files]\nfile2=/b.mor\nFILE1=/a.mor\nFile3=\nFile4=/a.mor\nFile5=/e.mor\n");
    EXPECT_EQ(LoadRecentFiles(profile), (List{"/a.mor", "/b.mor"}));
    EXPECT_TRUE(LoadRecentFiles(Profile::Parse("[PREFERENCES]\nFile1=/x.mor\n")).empty());
}

TEST(RecentFiles, UpdateKeepsTheOtherSectionsOfTheSettingsFile) {
    TempDir dir;
    const std::string before =
        "; settings\r\n[PREFERENCES]\r\nMortgageName=home.mor\r\nTaxBracket1=20.000%\r\n\r\n"
        "[MAIN WINDOW]\r\nLeft=30\r\nTop=40\r\n";
    dir.Write("QM.INI", before);
    const std::string path = dir.File("QM.INI");
    auto add = [](const std::string& file) {
        // The path is captured by value, so the returned function does not depend on how long the
        // argument lives.
        return [file](List list) { return WithRecentFile(std::move(list), file); };
    };
    ASSERT_TRUE(UpdateRecentFiles(path, add("/a.mor")));
    ASSERT_TRUE(UpdateRecentFiles(path, add("/b.mor")));
    EXPECT_EQ(ReadRecentFiles(path), (List{"/b.mor", "/a.mor"}));
    // The other sections as the INI layer writes them, then the list.
    const std::string layout = Profile::Parse(before).Serialize();
    // All four keys are written even when the list is shorter, the unused ones empty, so that no
    // path from an earlier, longer list remains.
    EXPECT_EQ(dir.Read("QM.INI"),
              layout + "\r\n[RECENT FILES]\r\nFile1=/b.mor\r\nFile2=/a.mor\r\nFile3=\r\nFile4=\r\n");

    // Clearing the list keeps the section with four empty keys, which read back as no entries.
    ASSERT_TRUE(UpdateRecentFiles(path, [](List) { return List{}; }));
    EXPECT_EQ(dir.Read("QM.INI"), layout + "\r\n[RECENT FILES]\r\nFile1=\r\nFile2=\r\nFile3=\r\nFile4=\r\n");
    EXPECT_TRUE(ReadRecentFiles(path).empty());
}

TEST(RecentFiles, ASettingsFileThatCannotBeReadIsLeftAlone) {
    TempDir dir;
    // Larger than the readers take: it exists, and no user can read it.
    const std::string settings = "[PREFERENCES]\r\nTaxBracket1=20.000%\r\n" + std::string(kMaxReadBytes, ';');
    dir.Write("QM.INI", settings);
    const WriteResult result =
        UpdateRecentFiles(dir.File("QM.INI"), [](List list) { return WithRecentFile(std::move(list), "/a.mor"); });
    EXPECT_FALSE(result);
    // Compared inside EXPECT_TRUE so that a failure does not print both texts, each about a
    // megabyte long.
    EXPECT_TRUE(dir.Read("QM.INI") == settings);
    EXPECT_EQ(dir.EntryCount(), 1u);
    // For a reader the unreadable file simply gives an empty list; only the update reports a
    // failure.
    EXPECT_TRUE(ReadRecentFiles(dir.File("QM.INI")).empty());
}

}  // namespace
}  // namespace qm
