// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// INI files with the semantics of the Windows private-profile functions: section and key
// names compared without regard to letter case, blanks around names and values ignored,
// ";" comments, LF, CR LF or CR-only lines, a UTF-8 byte-order mark and UTF-16 text with its
// byte-order mark accepted on reading. A file is read once into a Profile, changed in memory
// and written back once, so an update of one key keeps every other section, key and comment
// as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

/// What tells one version of a file from another: its size, the time it was last changed and
/// a checksum of its bytes (64-bit FNV-1a).
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;  // the time of its last change, in nanoseconds since 1970
    std::uint64_t checksum = 0;
    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the regular file at `path` as it is now; `exists` is false when there is no
/// such file or it cannot be read.
FileStamp StampFile(const std::string& path);

/// The outcome of writing a file; `error` says what went wrong when `ok` is false.
struct WriteResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// The largest file the readers take. A mortgage of 1,300 payments is about 31 KB; anything
/// near this size is not a file of this program.
inline constexpr std::size_t kMaxReadBytes = 1024 * 1024;

/// The outcome of reading a whole file.
struct ReadResult {
    enum Status {
        Ok,
        Missing,     // nothing by that name
        Unreadable,  // there is something, but not a regular file the program can read
    };
    Status status = Missing;
    std::string contents;  // the bytes, when Ok
    std::string error;     // why not ("Permission denied", "No such file or directory", ...)
    FileStamp stamp;       // of the bytes read, when Ok
};

/// A file's text as the readers take it: UTF-8 byte-order marks dropped, and text that starts with
/// a UTF-16 byte-order mark (little or big endian) in UTF-8.
std::string PlainText(std::string_view text);

/// Reads a whole regular file of at most kMaxReadBytes. A FIFO, a device or a directory is
/// refused without opening it for a blocking read.
ReadResult ReadFileContents(const std::string& path);

/// True when `path` names a regular file that can be opened for reading.
bool FileExists(const std::string& path);

/// Reads a whole file; nullopt when it cannot be read (see ReadFileContents).
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Replaces `path` with `contents` without ever leaving a half-written file: the bytes go to
/// a new file beside it, are flushed to the disk, and the new file is renamed over the old
/// one, after which the directory is flushed too. A symbolic link is followed: the file it
/// finally points to is replaced and the link stays. The new file takes the old one's
/// permissions (and owner, where the process may give it). A file without write permission
/// for its owner is refused. A file with several hard links is replaced under this name only;
/// its other names keep the old contents. On failure the old file is left as it was, no
/// temporary file remains, and the error names the system's reason. `stamp`, when given, gets
/// the stamp of the file written.
WriteResult WriteFileAtomically(const std::string& path, std::string_view contents, FileStamp* stamp = nullptr);

/// Appends `line` and CR LF to the file at `path` (created when missing). A failed append
/// takes back what it wrote: the file keeps its earlier bytes, and a file it created is
/// removed again. The error names the system's reason.
WriteResult AppendLogLine(const std::string& path, const std::string& line);

/// The lines of a log file without their line ends; nullopt when it cannot be read (or is
/// not a regular file). `error` gets the system's reason.
std::optional<std::vector<std::string>> ReadLogLines(const std::string& path, std::string* error = nullptr);

/// Removes the file at `path`; a file already gone counts as removed.
WriteResult RemoveFile(const std::string& path);

class Profile {
  public:
    /// Values are read as through a buffer of this many characters: at most one less is kept.
    static constexpr std::size_t kValueBuffer = 255;

    Profile() = default;

    /// Parses INI text. Lines before the first section and lines without "=" are kept for
    /// writing but hold no values. Of repeated sections or keys the first one counts.
    static Profile Parse(std::string_view text);

    /// The file's profile; nullopt when the file cannot be read.
    static std::optional<Profile> Load(const std::string& path);

    /// The profile of a file that is about to be updated: an empty profile when the file does
    /// not exist; nullopt, with the reason in `error`, when it exists but cannot be read, so
    /// that it is never replaced by a file that lost its contents.
    static std::optional<Profile> LoadForUpdate(const std::string& path, std::string& error);

    /// The value of a key, blanks around it removed and cut to kValueBuffer - 1 characters;
    /// nullopt when the section or the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    /// The value, or `fallback` when the key is missing (a key with an empty value gives "").
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;

    /// Sets a key, adding the section and the key at their ends when they are new. A line
    /// break in the section, key or value would change the file's layout: such a value is
    /// refused, the profile keeps the key as it was, and Save fails with the same error.
    WriteResult Set(std::string_view section, std::string_view key, std::string_view value);

    /// Appends `line` to the section as it is (a comment, or a key's line as a file wrote it),
    /// adding the section when it is new. The key of such a line is not looked up by Get or
    /// Set; it is written, and read again, as the file held it. A line break is refused as
    /// Set refuses it.
    WriteResult AddLine(std::string_view section, std::string_view line);

    /// Removes a whole section, if present.
    void RemoveSection(std::string_view section);

    bool HasSection(std::string_view section) const;

  private:
    struct Section;

  public:
    /// A section found once for many look-ups; null when the section is missing. Valid until
    /// the profile changes.
    using SectionHandle = const Section*;
    SectionHandle FindSection(std::string_view name) const;
    std::optional<std::string> Get(SectionHandle section, std::string_view key) const;
    std::string GetString(SectionHandle section, std::string_view key, std::string_view fallback) const;
    /// The section's lines in their order: a key's line as "key=value" (the value whole, blanks
    /// around the key and "=" dropped), any other line without blanks around it; empty lines
    /// left out.
    std::vector<std::string> SectionLines(SectionHandle section) const;

    /// The text of the file, every line ended by CR LF.
    std::string Serialize() const;

    /// Writes the profile over `path` (see WriteFileAtomically); fails without writing when a
    /// value was refused by Set.
    WriteResult Save(const std::string& path) const;

  private:
    // Names compared and hashed without regard to ASCII letter case, looked up by string_view.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, NameEqual>;

    struct Line {
        std::string key;    // empty for lines that hold no value
        std::string value;  // the value, or the whole raw line when key is empty
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        NameIndex index;  // key -> its first line
    };

    Section* FindMutableSection(std::string_view name);
    void Reindex();

    std::vector<std::string> preamble_;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;  // name -> its first section
    std::string refused_;     // the first value Set refused
};

/// Reads `path` for an update (Profile::LoadForUpdate), lets `change` update it and writes it
/// back. A file that exists but cannot be read is left alone and the failure reported.
template <typename Change>
WriteResult UpdateProfileFile(const std::string& path, Change&& change) {
    std::string error;
    std::optional<Profile> profile = Profile::LoadForUpdate(path, error);
    if (!profile) return {false, error};
    change(*profile);
    return profile->Save(path);
}

}  // namespace qm
