// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace qm {

namespace {

// Folds just the letters A to Z. Bytes of multi-byte UTF-8 characters pass through, so names that
// differ in an accented letter's case stay different.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    // Folding never changes a length, so unequal sizes settle the answer early.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    // A fixed list instead of std::isspace: the result does not depend on the locale, and a
    // negative char is no problem.
    const auto isWhite = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t first = 0;
    while (first < text.size() && isWhite(text[first])) ++first;
    // The scan from the end stops at `first`, so text of blanks alone gives an empty view. The
    // result points into the caller's text and lives no longer than that text.
    std::size_t last = text.size();
    while (last > first && isWhite(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string SizeText(std::size_t bytes) {
    // 1048576 gives "1 MB", while 1048577 gives "1048577 bytes", so a rounded figure is never
    // shown.
    return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MB"
                                      : std::to_string(bytes) + " bytes";
}

// Why something that is there is no regular file to read or replace.
std::string NotRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return Reason(EISDIR);
    if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

// A short name, unlikely to be taken, for a new file in `directory` ("" for the current one).
std::string TemporaryNameIn(const std::string& directory) {
    // Shared by all threads. Two calls in the same clock tick still get different names, because
    // multiplying the counter by an odd number keeps the low 32 bits distinct.
    static std::atomic<unsigned> counter{0};
    // Drawn once per process, so that two processes at the same tick and count are unlikely to
    // pick the same name.
    static const unsigned seed = std::random_device{}();
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long mixed = (ticks * 0x9E3779B97F4A7C15ULL) ^ seed ^ (counter++ * 0xBF58476D1CE4E5B9ULL);
    // The name takes 3 + 8 + 4 = 15 characters and a terminator. It is not reserved here: the
    // caller has to create it with O_EXCL and try again when it is taken.
    char name[24];
    std::snprintf(name, sizeof name, ".qm%08llx.tmp", mixed & 0xFFFFFFFFULL);
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a/b" gives "a", "/a" gives "/", and a bare "a" gives "", which callers treat as the current
    // directory.
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links finally names (the path itself when it is no link).
std::optional<std::string> FinalTarget(const std::string& path, std::string& error) {
    std::string target = path;
    // The limit ends a loop such as a -> b -> a, which would otherwise be followed forever; it is
    // then reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        // A failed lstat ends the walk too. A link to a file that does not exist therefore gives
        // that file's name, and a write creates it there; other errors surface at the caller's own
        // stat.
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) {
            error = Reason(errno);
            return std::nullopt;
        }
        // readlink does not terminate what it writes, so the string is built from the returned
        // length.
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        const std::string directory = DirectoryOf(target);
        // A relative link counts from the directory that holds the link, not from the current one:
        // "/etc/a" pointing to "b/c" becomes "/etc/b/c".
        target = link.front() == '/' || directory.empty() ? link : directory + "/" + link;
    }
    error = Reason(ELOOP);
    return std::nullopt;
}

// write may take fewer bytes than offered, so the view shrinks by what was taken until nothing is
// left. On failure errno still holds the reason, and the caller must read it before any other
// system call.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Spreads the code point over a lead byte and continuation bytes of 6 bits each: U+20AC becomes E2
// 82 AC. Surrogates must be dealt with before the call, as FromUtf16 does, because they are not
// checked here.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Text that starts with a UTF-16 byte-order mark (little or big endian), as UTF-8 without the
// mark; nullopt for any other text. Broken surrogates become U+FFFD.
std::optional<std::string> FromUtf16(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // The step through unsigned char matters where char is signed: 0xFF would otherwise widen to
    // 0xFFFFFFFF and never match the mark.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(text[i])); };
    bool little = false;
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        little = true;
    else if (byte(0) != 0xFE || byte(1) != 0xFF)
        return std::nullopt;
    // Reads bytes i and i + 1, so callers check that both exist. The bytes 41 00 give 0x41 in
    // little-endian text.
    const auto unit = [&](std::size_t i) {
        return little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1);
    };
    std::string out;
    out.reserve(text.size() / 2 + 4);
    // Starts behind the two bytes of the mark. The bound drops an odd byte at the end, which is no
    // whole unit.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        unsigned codePoint = unit(i);
        // A high surrogate counts only with a low one right behind it; the i + 3 test makes sure
        // that the second unit is there before it is read.
        if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 3 < text.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 then
            // skips the second unit.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (codePoint >= 0xD800 && codePoint < 0xE000) {
            // Just this one unit is replaced. The next is decoded on its own, so a good character
            // after a lone surrogate survives.
            codePoint = 0xFFFD;
        }
        AppendUtf8(out, codePoint);
    }
    return out;
}

// Looks for CR as well as LF because Profile::Parse ends a line at either; Set and AddLine rely on
// this to keep one entry on one line.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string PlainText(std::string_view text) {
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The decoded text may itself start with a UTF-8 mark, hence the second pass. It goes no
    // deeper: AppendUtf8 never produces a byte FF or FE, so decoded text cannot look like UTF-16
    // again.
    if (std::optional<std::string> decoded = FromUtf16(text)) return PlainText(*decoded);
    return std::string(text);
}

namespace {

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : bytes) {
        // Without the cast a negative char would flip the upper bits as well, and the checksum
        // would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Size and checksum both come from `bytes`, so they describe the same content even if the file's
// length has changed since `info` was taken. A time of 2 s and 5 ns becomes 2000000005.
FileStamp StampOf(const struct stat& info, std::string_view bytes) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = bytes.size();
    stamp.changedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.checksum = Checksum(bytes);
    return stamp;
}

}  // namespace

// The status starts as Missing and changes at a refusal or at the very end, so each early return
// leaves `contents` and `stamp` empty. An empty path counts as Missing, with no error text.
ReadResult ReadFileContents(const std::string& path) {
    ReadResult result;
    if (path.empty()) return result;
    auto unreadable = [&](std::string why) {
        result.status = ReadResult::Unreadable;
        result.error = std::move(why);
        return result;
    };
    // Look before opening: opening a device or a FIFO may block or have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a part of the path is a plain file, so nothing can exist below it.
        // The difference matters to LoadForUpdate, which starts an empty profile for Missing but
        // refuses Unreadable.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.error = Reason(errno);
            return result;
        }
        return unreadable(Reason(errno));
    }
    if (!S_ISREG(info.st_mode)) return unreadable(NotRegularReason(info.st_mode));
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable(Reason(errno));
    // The name may have been replaced in between: check what was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return unreadable(S_ISREG(info.st_mode) ? Reason(error) : NotRegularReason(info.st_mode));
    }
    const std::string tooLarge = "the file is larger than " + SizeText(kMaxReadBytes);
    // Tested before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<unsigned long long>(info.st_size) > kMaxReadBytes) {
        ::close(fd);
        return unreadable(tooLarge);
    }
    // Read straight into the string, sized for the file and one byte more, so that the usual
    // read takes it all and the next one finds the end.
    std::string contents(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        // A file of 100 bytes gets a buffer of 101: the first read fills 100, the second finds the
        // end in the spare byte, and no resize is needed.
        if (size == contents.size()) contents.resize(size + 65536);  // it grew since the stat
        const ssize_t got = ::read(fd, contents.data() + size, contents.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return unreadable(Reason(error));
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        // Exactly kMaxReadBytes is still accepted; one byte more is refused.
        if (size > kMaxReadBytes) {  // it grew while being read
            ::close(fd);
            return unreadable(tooLarge);
        }
    }
    ::close(fd);
    // Drops the spare bytes. This has to come before StampOf, which takes size and checksum from
    // the whole string.
    contents.resize(size);
    result.stamp = StampOf(info, contents);
    result.status = ReadResult::Ok;
    result.contents = std::move(contents);
    return result;
}

FileStamp StampFile(const std::string& path) {
    // Reads the whole file for its checksum. Missing and unreadable files both give the default
    // stamp and so compare equal.
    ReadResult read = ReadFileContents(path);
    return read.status == ReadResult::Ok ? read.stamp : FileStamp{};
}

bool FileExists(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Opening is the test of read permission. Size plays no part: a file above kMaxReadBytes
    // exists here, although ReadFileContents refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    ReadResult read = ReadFileContents(path);
    if (read.status != ReadResult::Ok) return std::nullopt;
    return std::move(read.contents);
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view contents, FileStamp* stamp) {
    if (path.empty()) return {false, "no file name"};
    std::string error;
    // The link is resolved first because rename would replace the link itself. From here on
    // `target` is what gets worked on, and `path` serves the messages.
    const std::optional<std::string> found = FinalTarget(path, error);
    if (!found) return {false, "cannot write " + path + ": " + error};
    const std::string& target = *found;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return {false, "cannot write " + path + ": " + Reason(errno)};
    if (exists) {
        if (!S_ISREG(old.st_mode)) return {false, "cannot replace " + path + ": " + NotRegularReason(old.st_mode)};
        // Even where the process could write it anyway (root), a file its owner made
        // read-only is not replaced.
        if ((old.st_mode & S_IWUSR) == 0)
            return {false, "cannot replace " + path + ": the file is read-only (" + Reason(EACCES) + ")"};
        // rename asks for write permission on the directory, not on the file, so without this
        // check a file closed to this process could still be replaced.
        if (::access(target.c_str(), W_OK) != 0) return {false, "cannot replace " + path + ": " + Reason(errno)};
    }

    // The temporary file has to be in the target's own directory, since rename cannot cross file
    // systems.
    const std::string directory = DirectoryOf(target);
    std::string temporary;
    int fd = -1;
    // O_EXCL makes the open fail on a name already taken, and only that failure is worth another
    // name. Any other error ends the loop with errno kept for the message.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = TemporaryNameIn(directory);
        // A new file gets the usual permissions (the umask applies); a replacement starts
        // private and takes the old file's permissions below.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return {false,
                "cannot create a file in " + (directory.empty() ? std::string(".") : directory) + ": " + Reason(errno)};

    // Holds the first error. Later steps run only while it is 0, so the message names the original
    // cause and not what followed from it.
    int failure = 0;
    std::string doing = "cannot write " + path;
    if (exists) {
        // The owner first: changing it clears set-id bits, which the mode then puts back.
        struct stat mine {};
        if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                // Allowed only to some processes; the file is then this process's own.
            }
        // 07777 carries the set-id and sticky bits along with the ordinary permissions.
        if (::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
    }
    if (failure == 0 && !WriteAll(fd, contents)) failure = errno;
    // The bytes must be on the disk before the rename; otherwise a crash could leave the new name
    // on a file without its contents.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    struct stat written {};
    // Taken after the last write, so the stamp carries the file's final change time, which the
    // rename leaves alone.
    if (failure == 0 && ::fstat(fd, &written) != 0) failure = errno;
    // close stands left of && so that the descriptor is released even after an earlier failure.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    // The switch is a single step: another process opening the name finds the old file or the
    // complete new one.
    if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
        doing = "cannot replace " + path;
    }
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return {false, doing + ": " + Reason(failure)};
    }
    // The new name is on the disk only once its directory is.
    const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file has already been replaced, so a directory that cannot be opened or flushed does not
    // turn the result into a failure.
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    // Set on success only; after a failure the caller's stamp keeps its old value.
    if (stamp != nullptr) *stamp = StampOf(written, contents);
    return {};
}

WriteResult AppendLogLine(const std::string& path, const std::string& line) {
    const auto failure = [](int error) { return WriteResult{false, std::strerror(error)}; };
    // Look before opening: opening a FIFO for writing waits for a reader, however long.
    struct stat before {};
    // A failed stat is no error yet: the open below creates a missing file or reports the reason.
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return WriteResult{false, NotRegularReason(before.st_mode)};
    // Has to be asked before the open, which creates the file; the answer decides whether a failed
    // append removes it.
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    // Non-blocking all the same, should a FIFO have taken the name in between.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return failure(errno);
    // Fills `before` again from the open file, since its size is the length to cut back to if the
    // append fails.
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        const int error = errno;
        const mode_t mode = before.st_mode;
        ::close(fd);
        return S_ISREG(mode) ? failure(error) : WriteResult{false, NotRegularReason(mode)};
    }
    const std::string bytes = line + "\r\n";
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands in for it, and the loop cannot spin
            // without progress.
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // EINVAL means that this kind of file does not support flushing, which does not make the
    // append a failure.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (error != 0) {
        // Take back the part of the line that made it: the earlier lines stay as they were.
        [[maybe_unused]] const int restored = ::ftruncate(fd, before.st_size);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        if (!existed) ::unlink(path.c_str());
        return failure(error);
    }
    return {};
}

// Takes the log whole; kMaxReadBytes does not apply here.
std::optional<std::vector<std::string>> ReadLogLines(const std::string& path, std::string* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "not a regular file";
        return std::nullopt;
    }
    // Plain reads rather than a file stream: a stream brings the whole locale machinery of
    // the C++ library into every program that links this file, the command-line tool too.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            if (error) *error = "read error";
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Lines end in LF; a CR before it goes too, and a last line needs no end.
    std::vector<std::string> lines;
    // "a\r\nb" gives "a" and "b", "a\n" gives just "a", and "a\n\nb" keeps the empty line in the
    // middle. Empty text gives an empty list, not a failure.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

WriteResult RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return WriteResult{false, std::strerror(errno)};
    return {};
}

// Must fold case exactly as NameEqual does: "Path" and "PATH" are equal there, so they have to
// hash alike or the index would miss one of them.
std::size_t Profile::NameHash::operator()(std::string_view name) const noexcept {
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a over the lower-case bytes
    for (char c : name) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool Profile::NameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return SameName(a, b);
}

Profile Profile::Parse(std::string_view text) {
    // A byte-order mark may start the file (more than one, from careless tools).
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Text saved as UTF-16 is read as the same text in UTF-8.
    if (const std::optional<std::string> decoded = FromUtf16(text)) return Parse(*decoded);
    Profile profile;
    // Points into `sections_`, whose elements may move when it grows, so it is set again after
    // each push_back.
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines end in LF, CR LF or a CR alone.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Takes CR LF as one break; otherwise each such line would be followed by an extra empty
        // one.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;

        const std::string_view line = TrimWhite(raw);
        if (!line.empty() && line.front() == '[') {
            // "[ A ] x" names the section "A"; without a "]" the rest of the line is the name.
            const std::size_t close = line.find(']');
            const std::string_view name =
                TrimWhite(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            // A repeated header gets a section of its own, so its lines are written back where
            // they stood, while look-ups go to the first one.
            profile.sections_.push_back(Section{std::string(name), {}, {}});
            current = &profile.sections_.back();
            continue;
        }
        // The first "=" splits the line: "a=b=c" is the key "a" with the value "b=c". A line such
        // as "=x" has no key and is kept as raw text.
        const std::size_t equals = line.find('=');
        const bool isEntry = current != nullptr && !line.empty() && line.front() != ';' &&
                             equals != std::string_view::npos && !TrimWhite(line.substr(0, equals)).empty();
        if (current == nullptr) {
            profile.preamble_.emplace_back(raw);
        } else if (isEntry) {
            current->lines.push_back(
                Line{std::string(TrimWhite(line.substr(0, equals))), std::string(TrimWhite(line.substr(equals + 1)))});
        } else {
            // Stored untrimmed under an empty key, so that comments and odd lines are written back
            // with their blanks.
            current->lines.push_back(Line{std::string(), std::string(raw)});
        }
    }
    profile.Reindex();
    return profile;
}

std::optional<Profile> Profile::Load(const std::string& path) {
    // Missing and unreadable look the same here; a caller that means to write the file back needs
    // LoadForUpdate.
    const auto contents = ReadWholeFile(path);
    if (!contents) return std::nullopt;
    return Parse(*contents);
}

std::optional<Profile> Profile::LoadForUpdate(const std::string& path, std::string& error) {
    const ReadResult read = ReadFileContents(path);
    if (read.status == ReadResult::Missing) return Profile();
    if (read.status == ReadResult::Unreadable) {
        error = "cannot read " + path + ": " + read.error + "; the file was left as it is";
        return std::nullopt;
    }
    return Parse(read.contents);
}

// Rebuilds both levels of index from scratch. The indexes hold positions, so this must follow any
// insertion or removal that shifts sections or lines.
void Profile::Reindex() {
    sectionIndex_.clear();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        Section& section = sections_[s];
        // try_emplace leaves an existing entry alone, which is what makes the first of repeated
        // names count; the same holds for the keys below.
        sectionIndex_.try_emplace(section.name, s);
        section.index.clear();
        section.index.reserve(section.lines.size());
        for (std::size_t i = 0; i < section.lines.size(); ++i) {
            if (!section.lines[i].key.empty()) section.index.try_emplace(section.lines[i].key, i);
        }
    }
}

// The pointer is good until `sections_` next grows or shrinks.
Profile::Section* Profile::FindMutableSection(std::string_view name) {
    const auto found = sectionIndex_.find(TrimWhite(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

Profile::SectionHandle Profile::FindSection(std::string_view name) const {
    const auto found = sectionIndex_.find(TrimWhite(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

bool Profile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::optional<std::string> Profile::Get(std::string_view sectionName, std::string_view key) const {
    return Get(FindSection(sectionName), key);
}

std::optional<std::string> Profile::Get(SectionHandle section, std::string_view key) const {
    // Accepts the null that FindSection gives for a missing section, so the two calls can be
    // chained without a check.
    if (section == nullptr) return std::nullopt;
    const auto found = section->index.find(TrimWhite(key));
    if (found == section->index.end()) return std::nullopt;
    // Trimmed as a read of the written file would trim it, so a value set in memory reads the
    // same before and after a save.
    const std::string_view value = TrimWhite(section->lines[found->second].value);
    // The cut affects the returned copy only: of 300 bytes the first 254 come back, while the
    // stored line, and so Serialize, keeps all 300.
    return std::string(value.substr(0, kValueBuffer - 1));
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return GetString(FindSection(section), key, fallback);
}

std::string Profile::GetString(SectionHandle section, std::string_view key, std::string_view fallback) const {
    auto value = Get(section, key);
    if (value) return *value;
    std::string text(fallback);
    // The fallback is cut to the same 254 bytes as a stored value, though its blanks are not
    // trimmed.
    if (text.size() >= kValueBuffer) text.resize(kValueBuffer - 1);
    return text;
}

std::vector<std::string> Profile::SectionLines(SectionHandle section) const {
    std::vector<std::string> lines;
    if (section == nullptr) return lines;
    // Walks the lines, not the index, so repeated keys all appear although Get sees just the
    // first.
    for (const Line& line : section->lines) {
        if (!line.key.empty()) {
            lines.push_back(line.key + "=" + line.value);
        } else if (const std::string_view text = TrimWhite(line.value); !text.empty()) {
            lines.emplace_back(text);
        }
    }
    return lines;
}

WriteResult Profile::AddLine(std::string_view sectionName, std::string_view line) {
    if (HasLineBreak(sectionName) || HasLineBreak(line)) {
        WriteResult refused{false, "a line of [" + std::string(TrimWhite(sectionName)) +
                                       "] holds a line break, which a settings file cannot hold"};
        // The first refusal is kept and nothing clears it, so Save goes on failing for this
        // profile even if a later Set of the same key succeeds.
        if (refused_.empty()) refused_ = refused.error;
        return refused;
    }
    Section* section = FindMutableSection(sectionName);
    if (section == nullptr) {
        sections_.push_back(Section{std::string(TrimWhite(sectionName)), {}, {}});
        section = &sections_.back();
        // A section added at the end shifts no other position, so one new entry is enough and
        // Reindex is not needed.
        sectionIndex_.try_emplace(section->name, sections_.size() - 1);
    }
    // The empty key keeps the line out of the index. Once saved and parsed again, a line such as
    // "a=1" becomes an ordinary entry.
    section->lines.push_back(Line{std::string(), std::string(line)});
    return {};
}

WriteResult Profile::Set(std::string_view sectionName, std::string_view key, std::string_view value) {
    if (HasLineBreak(sectionName) || HasLineBreak(key) || HasLineBreak(value)) {
        WriteResult refused{false, "the value of " + std::string(TrimWhite(key)) +
                                       " holds a line break, which a settings file cannot hold"};
        if (refused_.empty()) refused_ = refused.error;
        return refused;
    }
    Section* section = FindMutableSection(sectionName);
    if (section == nullptr) {
        sections_.push_back(Section{std::string(TrimWhite(sectionName)), {}, {}});
        section = &sections_.back();
        sectionIndex_.try_emplace(section->name, sections_.size() - 1);
    }
    const std::string_view trimmedKey = TrimWhite(key);
    const auto found = section->index.find(trimmedKey);
    if (found != section->index.end()) {
        // Changes the first line with this key in place, so the order of lines and any repeats
        // stay. The value is stored with its blanks, and Get trims them.
        section->lines[found->second].value = std::string(value);
        return {};
    }
    // New keys go after the section's last entry, before any trailing blank lines.
    std::size_t at = section->lines.size();
    while (at > 0 && section->lines[at - 1].key.empty() && TrimWhite(section->lines[at - 1].value).empty()) --at;
    // With the lines "a=1", "" and "", `at` drops from 3 to 1 and the new key lands right below
    // "a=1". A comment at the end is not blank, so the key goes after it.
    section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(at),
                          Line{std::string(trimmedKey), std::string(value)});
    // At the very end nothing has moved and one index entry will do; anywhere else the lines
    // behind it have shifted by one.
    if (at + 1 == section->lines.size()) {
        section->index.emplace(std::string(trimmedKey), at);
    } else {
        Reindex();
    }
    return {};
}

void Profile::RemoveSection(std::string_view name) {
    const std::string_view trimmed = TrimWhite(name);
    // Removes every section of that name; if just the first went, Reindex would bring a repeated
    // one to light in its place.
    std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, trimmed); });
    Reindex();
}

std::string Profile::Serialize() const {
    std::string text;
    for (const std::string& line : preamble_) text += line + "\r\n";
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        // A section that follows other lines is set off by an empty line, as the system's
        // writer does, unless the file already has one there.
        const bool endsWithEmptyLine = text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0;
        // "[A]" with x=1 followed by "[B]" gets an empty line between them. When that text is
        // parsed, the empty line belongs to A, so the next save finds it there and adds no second
        // one.
        if (!text.empty() && !endsWithEmptyLine && !(s == 0 && preamble_.empty())) text += "\r\n";
        text += "[" + section.name + "]\r\n";
        for (const Line& line : section.lines) {
            if (line.key.empty())
                text += line.value + "\r\n";
            else
                text += line.key + "=" + line.value + "\r\n";
        }
    }
    return text;
}

WriteResult Profile::Save(const std::string& path) const {
    // Checked before the file is touched, so a profile that lacks a refused change never replaces
    // the file.
    if (!refused_.empty()) return {false, refused_};
    return WriteFileAtomically(path, Serialize());
}

}  // namespace qm
