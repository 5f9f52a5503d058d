// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The .MOR mortgage file: the inputs of one mortgage in INI layout, sections "GENERAL",
// "RATEBYPAYMENT" and "EXTRAPRINCIPALBYPAYMENT", and the lender's statement lines in
// "STATEMENTS" (written only when there are some, so a file without them keeps its old bytes;
// readers that know no such section pass it by). Nothing computed is stored; callers run the
// engine after every read.
#pragma once

#include <string>
#include <string_view>

#include "core/engine/mortgage.h"
#include "core/files/profile.h"

namespace qm {

enum class ReadOutcome {
    Success,
    MissingFile,   // there is no such file; nothing was changed
    Unreadable,    // there is one, but it is no regular file or cannot be read; nothing was changed
    NotAMortgage,  // the file holds no "GENERAL" section; nothing was changed
    BadStartDate,  // the values read before the start date stay in the mortgage
};

/// Caption the program shows when a mortgage file cannot be read or holds no mortgage.
inline constexpr const char* kCouldNotOpenCaption = "Couldn't Open!";
/// Why a file without a "GENERAL" section is refused.
inline constexpr const char* kNotAMortgageText = "The file holds no mortgage (it has no [GENERAL] section).";

/// Caption and text the program shows for ReadOutcome::BadStartDate.
inline constexpr const char* kBadDateInFileCaption = "Invalid Date in Mortgage File!";
inline constexpr const char* kBadDateInFileText = "Error in the date!  Please format as MM/DD/YYYY (ex: 01/25/1995).";

/// Directory and file name joined: directly when the directory ends in a separator, else
/// with "/" between them.
std::string FullMortgagePath(std::string_view directory, std::string_view fileName);

/// Reads the inputs of `mortgage` from the file `directory`/`fileName`. General values are
/// held within their limits without a message (principal 100.00 .. 999,999,999.99, locked
/// rate 0.1 .. 50, a frequency among the six, 1 .. 50 years of payments); per-payment values
/// are taken as they are. A key present with an empty value leaves its field as it was. Shows
/// nothing; the caller reports the outcome, for Unreadable and MissingFile with the reason
/// left in `error`.
/// A file without a "GENERAL" section is no mortgage and changes nothing; one with that
/// section, however sparse, reads with the defaults of the missing keys. The statement lines
/// are those of "Line1" .. "Line100" that read as lines, in date order, the first of a date
/// kept; a file without them leaves the mortgage with none. Every line of that section stays
/// in `mortgage.StatementsInFile` as written, with the count of those that gave no line.
/// `stamp`, when given, gets the stamp of the bytes read.
ReadOutcome ReadMortgageFile(std::string_view directory, std::string_view fileName, Mortgage& mortgage,
                             std::string* error = nullptr, FileStamp* stamp = nullptr);

/// The same from the text of a file.
ReadOutcome ReadMortgageText(std::string_view text, Mortgage& mortgage);
ReadOutcome ReadMortgageProfile(const Profile& profile, Mortgage& mortgage);

/// The file's text for the inputs of `mortgage`, lines ended by CR LF. The statement lines are
/// written as the file read held them while they are still the lines it gave.
std::string MortgageFileText(const Mortgage& mortgage);

/// Writes `mortgage` to `directory`/`fileName`, replacing any earlier file whole, so no key of
/// a longer earlier schedule survives. An empty file name writes nothing and fails. A failed
/// write leaves the earlier file as it was. `stamp`, when given, gets the stamp of the file
/// written.
WriteResult WriteMortgageFile(std::string_view directory, std::string_view fileName, const Mortgage& mortgage,
                              FileStamp* stamp = nullptr);

/// The frequency a file's "PaymentsPerYear" stands for: the value held within 1 .. 26, then
/// the largest of the six frequencies that does not exceed it.
int FrequencyFromFileValue(long value);

}  // namespace qm
