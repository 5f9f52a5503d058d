// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes are a .MOR file: the reader gives a mortgage within its limits or reports a bad
// date, and the engine and the writer then run on it without leaving the arrays. Its statement
// lines are at most 100, in date order, written back as they were read, and match with the
// schedule without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"
#include "core/reports/statement_match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static qm::Mortgage mortgage;
    qm::SetNewMortgage(mortgage);
    (void)qm::ReadMortgageText(text, mortgage);
    if (mortgage.NumberPayments < 1 || mortgage.NumberPayments > qm::kMaxPayments) std::abort();
    if (!qm::IsValidFrequency(mortgage.PaymentsPerYear)) std::abort();
    if (mortgage.NumberPayments > qm::LongestTerm(mortgage.PaymentsPerYear)) std::abort();
    if (!(mortgage.Principal >= qm::kMinPrincipal && mortgage.Principal <= qm::kMaxPrincipal)) std::abort();
    qm::ComputeSchedule(mortgage);
    (void)qm::FormatMoney(mortgage.LastPayment);
    const std::string written = qm::MortgageFileText(mortgage);
    const auto& lines = mortgage.Statements;
    if (lines.size() > static_cast<std::size_t>(qm::kMaxStatementLines)) std::abort();
    for (std::size_t k = 1; k < lines.size(); ++k)
        if (!(lines[k - 1].date < lines[k].date)) std::abort();
    if (!lines.empty() || !mortgage.StatementsInFile.text.empty()) {
        static qm::Mortgage again;
        qm::SetNewMortgage(again);
        (void)qm::ReadMortgageText(written, again);
        if (again.Statements != lines) std::abort();
        // The statement section is written back as it was read, lines that did not read too.
        if (again.StatementsInFile != mortgage.StatementsInFile) std::abort();
        // Matching tries the engine at every payment up to the first drifting line; a short
        // loan keeps the runs quick while reaching every path.
        if (mortgage.NumberPayments <= 60 && !lines.empty()) (void)qm::MatchStatements(mortgage, lines);
    }
    return 0;
}
