#include "core/files/profile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qm {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    const auto isWhite = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t first = 0;
    while (first < text.size() && isWhite(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && isWhite(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// A name for the temporary file that no other writer in this or another process picks.
std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto self = reinterpret_cast<std::uintptr_t>(&counter);
    return path + ".tmp" + std::to_string((ticks ^ self) % 1000000007ULL) + "-" + std::to_string(counter++);
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string contents;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return contents;
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view contents) {
    if (path.empty()) return {false, "no file name"};
    std::string temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = TemporaryNameFor(path);
        file = std::fopen(temporary.c_str(), "wbx");  // "x": never reuse an existing file
        if (file == nullptr && errno != EEXIST) break;
    }
    if (file == nullptr) return {false, "cannot create a file beside " + path};

    bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return {false, ec ? "cannot replace " + path + ": " + ec.message() : "cannot write " + path};
    }
    return {};
}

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
    Profile profile;
    // A byte-order mark may start the file (more than one, from careless tools).
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        const std::string_view line = TrimWhite(raw);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                TrimWhite(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            profile.sections_.push_back(Section{std::string(name), {}, {}});
            current = &profile.sections_.back();
            continue;
        }
        const std::size_t equals = line.find('=');
        const bool isEntry = current != nullptr && !line.empty() && line.front() != ';' &&
                             equals != std::string_view::npos && !TrimWhite(line.substr(0, equals)).empty();
        if (current == nullptr) {
            profile.preamble_.emplace_back(raw);
        } else if (isEntry) {
            current->lines.push_back(
                Line{std::string(TrimWhite(line.substr(0, equals))), std::string(TrimWhite(line.substr(equals + 1)))});
        } else {
            current->lines.push_back(Line{std::string(), std::string(raw)});
        }
    }
    profile.Reindex();
    return profile;
}

std::optional<Profile> Profile::Load(const std::string& path) {
    const auto contents = ReadWholeFile(path);
    if (!contents) return std::nullopt;
    return Parse(*contents);
}

void Profile::Reindex() {
    sectionIndex_.clear();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        Section& section = sections_[s];
        sectionIndex_.try_emplace(section.name, s);
        section.index.clear();
        section.index.reserve(section.lines.size());
        for (std::size_t i = 0; i < section.lines.size(); ++i) {
            if (!section.lines[i].key.empty()) section.index.try_emplace(section.lines[i].key, i);
        }
    }
}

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
    if (section == nullptr) return std::nullopt;
    const auto found = section->index.find(TrimWhite(key));
    if (found == section->index.end()) return std::nullopt;
    const std::string& value = section->lines[found->second].value;
    return value.size() < kValueBuffer ? value : value.substr(0, kValueBuffer - 1);
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return GetString(FindSection(section), key, fallback);
}

std::string Profile::GetString(SectionHandle section, std::string_view key, std::string_view fallback) const {
    auto value = Get(section, key);
    if (value) return *value;
    std::string text(fallback);
    if (text.size() >= kValueBuffer) text.resize(kValueBuffer - 1);
    return text;
}

void Profile::Set(std::string_view sectionName, std::string_view key, std::string_view value) {
    Section* section = FindMutableSection(sectionName);
    if (section == nullptr) {
        sections_.push_back(Section{std::string(TrimWhite(sectionName)), {}, {}});
        section = &sections_.back();
        sectionIndex_.try_emplace(section->name, sections_.size() - 1);
    }
    const std::string_view trimmedKey = TrimWhite(key);
    const auto found = section->index.find(trimmedKey);
    if (found != section->index.end()) {
        section->lines[found->second].value = std::string(value);
        return;
    }
    // New keys go after the section's last entry, before any trailing blank lines.
    std::size_t at = section->lines.size();
    while (at > 0 && section->lines[at - 1].key.empty() && TrimWhite(section->lines[at - 1].value).empty()) --at;
    section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(at),
                          Line{std::string(trimmedKey), std::string(value)});
    if (at + 1 == section->lines.size()) {
        section->index.emplace(std::string(trimmedKey), at);
    } else {
        Reindex();
    }
}

void Profile::RemoveSection(std::string_view name) {
    const std::string_view trimmed = TrimWhite(name);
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
    return WriteFileAtomically(path, Serialize());
}

}  // namespace qm
