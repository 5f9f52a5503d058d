// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any text through the date parser and the number readers: no crash, and an accepted date is
// one the program can show and lay payments from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/engine/calendar.h"
#include "core/engine/text_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t month = 0, day = 0, year = 0;
    if (qm::ParseDate(text, month, day, year)) {
        if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 2100) std::abort();
        (void)qm::FormatDate(qm::DateToDayNumber(year, month, day));
    }
    std::string filtered = text;
    qm::KeepDigitsAndSlash(filtered);
    (void)qm::ParseDate(filtered, month, day, year);
    (void)qm::TextToDouble(text);
    (void)qm::TextToInteger(text);
    (void)qm::ReadNumberField(text);
    std::string centred = text.substr(0, 300);
    qm::CenterText(centred, 80);
    return 0;
}
