// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // A value set with blanks around it reads as the written file will read: trimmed.
    Profile set = Profile::Parse("");
    ASSERT_TRUE(set.Set("s", "k", " \t10\v\f ").ok);
    EXPECT_EQ(set.Get("s", "k"), "10");
    EXPECT_EQ(Profile::Parse(set.Serialize()).Get("s", "k"), set.Get("s", "k"));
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

// The same text as UTF-16 with its byte-order mark.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(Profile, EveryLineEndAndUtf16ReadAsTheirLfTwin) {
    const std::string lf = "; caf\xC3\xA9 \xF0\x9F\x8F\xA0\n[GENERAL]\nPrincipal=$1,000.00\n\n[Other]\nk=v\n";
    const std::u16string wide = u"; caf\u00E9 \U0001F3E0\r\n[GENERAL]\r\nPrincipal=$1,000.00\r\n\r\n[Other]\r\nk=v\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR only", "; caf\xC3\xA9 \xF0\x9F\x8F\xA0\r[GENERAL]\rPrincipal=$1,000.00\r\r[Other]\rk=v\r"},
        {"CR LF", "; caf\xC3\xA9 \xF0\x9F\x8F\xA0\r\n[GENERAL]\r\nPrincipal=$1,000.00\r\n\r\n[Other]\r\nk=v\r\n"},
        {"UTF-16 LE", Utf16(wide, true)},
        {"UTF-16 BE", Utf16(wide, false)},
    };
    const std::string expected = Profile::Parse(lf).Serialize();
    for (const Case& c : cases) {
        const Profile p = Profile::Parse(c.bytes);
        EXPECT_EQ(p.Serialize(), expected) << c.name;
        EXPECT_EQ(p.Get("general", "principal"), "$1,000.00") << c.name;
        EXPECT_EQ(p.Get("other", "k"), "v") << c.name;
    }
}

TEST(Profile, ValueWithALineBreakIsRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::string before = "[PREFERENCES]\r\nMortgageName=a.mor\r\n";
    dir.Write("QM.INI", before);
    Profile p = *Profile::Load(dir.File("QM.INI"));
    for (const char* value : {"x\n[MAIN WINDOW]\nLeft=1", "x\r", "\ny"}) {
        const WriteResult set = p.Set("PREFERENCES", "MortgageName", value);
        EXPECT_FALSE(set.ok) << value;
        EXPECT_NE(set.error.find("line break"), std::string::npos) << set.error;
    }
    EXPECT_EQ(p.Get("PREFERENCES", "MortgageName"), "a.mor");
    EXPECT_FALSE(p.Set("PREFERENCES\n[X]", "k", "v").ok);
    EXPECT_TRUE(p.Set("PREFERENCES", "Other", "fine"));
    const WriteResult saved = p.Save(dir.File("QM.INI"));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("MortgageName"), std::string::npos) << saved.error;
    EXPECT_EQ(dir.Read("QM.INI"), before);
}

// Files that are no regular file, or too large for any file of the program, are refused at
// once (a FIFO without a writer would block an ordinary open).
TEST(ReadFile, OnlyRegularFilesOfBoundedSize) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    dir.Write("big", std::string(kMaxReadBytes + 1, '\n'));
    dir.Write("fits", std::string(kMaxReadBytes, '\n'));
    struct Case {
        std::string path;
        ReadResult::Status status;
        std::string reason;
    };
    const Case cases[] = {
        {dir.File("fifo"), ReadResult::Unreadable, "pipe"},
        {dir.Dir(), ReadResult::Unreadable, "Is a directory"},
        {"/dev/zero", ReadResult::Unreadable, "device"},
        {dir.File("big"), ReadResult::Unreadable, "larger than 1 MB"},
        {dir.File("fits"), ReadResult::Ok, ""},
        {dir.File("missing"), ReadResult::Missing, ""},
        {dir.File("fits/below"), ReadResult::Missing, ""},
    };
    for (const Case& c : cases) {
        const ReadResult read = ReadFileContents(c.path);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.path << ": " << read.error;
        EXPECT_EQ(FileExists(c.path), c.status == ReadResult::Ok || c.path == dir.File("big")) << c.path;
    }
    EXPECT_EQ(ReadFileContents(dir.File("fits")).contents.size(), kMaxReadBytes);

    // A file about to be updated that cannot be read is not replaced; a missing one is new.
    std::string error;
    EXPECT_FALSE(Profile::LoadForUpdate(dir.File("big"), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_TRUE(Profile::LoadForUpdate(dir.File("missing"), error));
    const WriteResult updated =
        UpdateProfileFile(dir.File("big"), [](Profile& p) { p.Set("MAIN WINDOW", "Left", "1"); });
    EXPECT_FALSE(updated.ok);
    EXPECT_EQ(dir.Read("big"), std::string(kMaxReadBytes + 1, '\n'));
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(AtomicWrite, ThroughSymbolicLinksTheTargetIsReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    dir.Write("real/a.mor", "old");
    // A relative link to a relative link: the chain is followed to the file.
    std::filesystem::create_symlink("real/a.mor", dir.File("link1"));
    std::filesystem::create_symlink("link1", dir.File("link2"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("link2"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link1")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link2")));
    EXPECT_EQ(dir.Read("real/a.mor"), "new");
    // The new file was made beside the target, and nothing else stays there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("real")), {}), 1);
    EXPECT_EQ(dir.EntryCount(), 3u);

    // A link to a file not yet there creates it.
    std::filesystem::create_symlink(dir.File("real/b.mor"), dir.File("dangling"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("dangling"), "b"));
    EXPECT_EQ(dir.Read("real/b.mor"), "b");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling")));
}

TEST(AtomicWrite, KeepsTheModeAndRefusesReadOnlyFiles) {
    TempDir dir;
    for (mode_t mode : {0600, 0640, 0664}) {
        const std::string path = dir.File("m" + std::to_string(mode));
        dir.Write("m" + std::to_string(mode), "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "new")) << mode;
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(dir.Read("m" + std::to_string(mode)), "new");
    }
    // Refused even where the process could write it (root).
    const std::string locked = dir.File("locked");
    dir.Write("locked", "keep");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const WriteResult refused = WriteFileAtomically(locked, "new");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("read-only (Permission denied)"), std::string::npos) << refused.error;
    EXPECT_EQ(dir.Read("locked"), "keep");
    EXPECT_EQ(ModeOf(locked), 0444u);
    EXPECT_EQ(dir.EntryCount(), 4u);
}

TEST(AtomicWrite, LongNamesHardLinksAndReasons) {
    TempDir dir;
    // The longest names a directory takes still save: the temporary name is short.
    const std::string longName = std::string(246, 'n') + ".MOR";
    ASSERT_TRUE(WriteFileAtomically(dir.File(longName), "x")) << WriteFileAtomically(dir.File(longName), "x").error;
    EXPECT_EQ(dir.Read(longName), "x");

    // A file with a second name is replaced under the name given; the other keeps the old text.
    dir.Write("first", "old");
    std::filesystem::create_hard_link(dir.File("first"), dir.File("second"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("first"), "new"));
    EXPECT_EQ(dir.Read("first"), "new");
    EXPECT_EQ(dir.Read("second"), "old");

    // Failures say why, in the system's words.
    EXPECT_NE(WriteFileAtomically(dir.File("no/dir/a.mor"), "x").error.find("No such file or directory"),
              std::string::npos);
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_NE(WriteFileAtomically(dir.File("fifo"), "x").error.find("not a regular file"), std::string::npos);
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
