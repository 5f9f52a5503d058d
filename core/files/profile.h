// INI files with the semantics of the Windows private-profile functions: section and key
// names compared without regard to letter case, blanks around names and values ignored,
// ";" comments, LF or CRLF lines and a UTF-8 byte-order mark accepted on reading. A file is
// read once into a Profile, changed in memory and written back once, so an update of one key
// keeps every other section, key and comment as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

/// The outcome of writing a file; `error` says what went wrong when `ok` is false.
struct WriteResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// True when `path` names a file that can be opened for reading (a directory is not one).
bool FileExists(const std::string& path);

/// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Replaces `path` with `contents` without ever leaving a half-written file: the bytes go to
/// a new file beside it, which is renamed over the target only once everything was written.
/// On failure the old file is left as it was and no temporary file remains.
WriteResult WriteFileAtomically(const std::string& path, std::string_view contents);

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

    /// The value of a key, blanks around it removed and cut to kValueBuffer - 1 characters;
    /// nullopt when the section or the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    /// The value, or `fallback` when the key is missing (a key with an empty value gives "").
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;

    /// Sets a key, adding the section and the key at their ends when they are new.
    void Set(std::string_view section, std::string_view key, std::string_view value);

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

    /// The text of the file, every line ended by CR LF.
    std::string Serialize() const;

    /// Writes the profile over `path` (see WriteFileAtomically).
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
};

}  // namespace qm
