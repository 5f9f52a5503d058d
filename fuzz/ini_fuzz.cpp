// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes are an INI file and a value to write into it: parsing, looking up, updating and
// writing must never fail, a value holding a line break is refused and changes nothing, any
// other value reads back as written (blanks around it removed, cut at the buffer), and a file
// the program wrote is written back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/files/profile.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const char* white = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(white);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(white) - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says how many of the following bytes are the value; the rest is the file.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view value = "10";
    if (!input.empty()) {
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(input[0]), input.size() - 1);
        value = input.substr(1, length);
        input.remove_prefix(1 + length);
    }
    qm::Profile profile = qm::Profile::Parse(input);
    (void)profile.Get("GENERAL", "Principal");
    (void)profile.GetString("PREFERENCES", "MortgageName", "default.mor");
    const auto before = profile.Get("MAIN WINDOW", "Left");
    const bool lineBreak = value.find_first_of("\r\n") != std::string_view::npos;
    const qm::WriteResult set = profile.Set("MAIN WINDOW", "Left", value);
    if (set.ok == lineBreak) std::abort();
    if (lineBreak && profile.Get("MAIN WINDOW", "Left") != before) std::abort();
    if (lineBreak && profile.Save("/nonexistent/never-written.ini").ok) std::abort();

    const std::string written = profile.Serialize();
    const qm::Profile again = qm::Profile::Parse(written);
    if (again.Get("MAIN WINDOW", "Left") != profile.Get("MAIN WINDOW", "Left")) std::abort();
    if (!lineBreak) {
        std::string expected(Trimmed(value));
        if (expected.size() >= qm::Profile::kValueBuffer) expected.resize(qm::Profile::kValueBuffer - 1);
        if (again.Get("MAIN WINDOW", "Left") != expected) std::abort();
    }
    const std::string rewritten = again.Serialize();
    if (qm::Profile::Parse(rewritten).Serialize() != rewritten) std::abort();
    return 0;
}
