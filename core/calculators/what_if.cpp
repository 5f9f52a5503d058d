// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calculators/what_if.h"

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

// Works out one unknown of a loan from the other values and writes the results as dialog texts.
// Starting values come from a mortgage or from typed fields; CalculateWhatIf then overwrites the
// solved quantity in place, and the figure functions pair the texts with control numbers. A
// reading's refusal has to be looked at before calculating, because a refused reading only repeats
// the previous values. Nothing is kept between calls, so the caller holds the WhatIfValues.
WhatIfValues WhatIfFromMortgage(const Mortgage& mortgage) {
    WhatIfValues values;
    values.Principal = mortgage.Principal;
    values.RatePercent = AverageRate(mortgage, false);
    values.NumberPayments = mortgage.NumberPayments;
    values.AdjustedNumberPayments = mortgage.NumberPayments;
    const int made = PaymentsUntilZeroBalance(mortgage);
    // Extra principal of 6,000 over 60 payments made gives 100; the test keeps 0 out of the
    // divisor.
    values.ExtraToPrincipal = made > 0 ? TotalExtraPrincipal(mortgage) / made : 0.0;
    values.PaymentsPerYear = mortgage.PaymentsPerYear;
    // A count of 0 or less is passed as one payment so that the term is positive; NumberPayments
    // itself keeps the mortgage's count.
    values.Payment = PaymentAmount(values.Principal, values.RatePercent / 100.0, values.PaymentsPerYear,
                                   values.NumberPayments > 0 ? values.NumberPayments : 1);
    return values;
}

// Each case reads the other quantities and overwrites its own. The stored percentage is used as a
// fraction: 6 becomes r = 0.06. Outside the Term case AdjustedNumberPayments is left as it was.
void CalculateWhatIf(WhatIfValues& values, SolveFor solveFor) {
    const double r = values.RatePercent / 100.0;
    const int k = values.PaymentsPerYear;
    switch (solveFor) {
        case SolveFor::Payment:
            values.Payment = PaymentAmount(values.Principal, r, k, values.NumberPayments);
            break;
        case SolveFor::Term:
            values.NumberPayments = NumberOfPayments(values.Principal, r, values.Payment, k);
            // Repeats the count with the extra added, so a payment of 500 with 50 extra is counted
            // at 550 while Payment stays 500.
            values.AdjustedNumberPayments =
                NumberOfPayments(values.Principal, r, values.Payment + values.ExtraToPrincipal, k);
            break;
        case SolveFor::Principal:
            values.Principal = PrincipalFromPayment(values.Payment, r, k, values.NumberPayments);
            break;
        case SolveFor::Rate:
            // Stored unscaled, so SolveRate has to return a percentage, not a fraction like r.
            values.RatePercent = SolveRate(values.Principal, values.Payment, k, values.NumberPayments);
            break;
    }
}

std::string AdjustedTermText(const WhatIfValues& values) {
    // Terms of 360 and 300 give "(Adjusted 300)"; equal terms, two of -1 included, give nothing.
    if (values.AdjustedNumberPayments == values.NumberPayments) return std::string();
    return "(Adjusted " + FormatCount(values.AdjustedNumberPayments) + ")";
}

std::string WhatIfLogLine(const WhatIfValues& values) {
    return "Pri=" + FormatMoney(values.Principal) + "  #Pymts=" + FormatCount(values.NumberPayments) +
           "  Rate=" + FormatRate(values.RatePercent) + "  Pymts/Yr=" + FormatCount(values.PaymentsPerYear) +
           "  Pymt=" + FormatMoney(values.Payment) + "  +Pymt=" + FormatMoney(values.ExtraToPrincipal);
}

int SolveForIndex(const std::string& text) {
    // The comparison is exact, case included. The order of kSolveForNames has to follow the
    // SolveFor values: "Principal" gives 2. An unknown text ends up as 0, Payment.
    for (int i = 0; i < 4; ++i)
        if (text == kSolveForNames[i]) return i;
    return 0;
}

WhatIfReading ReadWhatIfFields(const WhatIfFields& fields, const WhatIfValues& previous) {
    WhatIfReading reading;
    WhatIfValues& v = reading.values;
    v = previous;
    const auto amountMessage = [](const char* what) {
        return ValidationMessage{"Bad Number!", std::string("Error in ") + what + " value ().", MessageIcon::Stop};
    };
    // CheckPrincipal and CheckRate get -1.0 only to obtain their messages, so both have to refuse
    // a negative. When several fields hold a decimal comma, the order here decides which is
    // reported.
    const std::pair<const std::string*, std::pair<int, ValidationMessage>> checked[] = {
        {&fields.principal, {whatif::kPrincipal, *CheckPrincipal(-1.0)}},
        {&fields.rate, {whatif::kRate, *CheckRate(-1.0)}},
        {&fields.payment, {whatif::kPayment, amountMessage("payment")}},
        {&fields.extra, {whatif::kExtra, amountMessage("extra principal")}},
        {&fields.numberPayments, {whatif::kNumberPayments, BadCountMessage("the number of payments")}},
    };
    for (const auto& [text, refusal] : checked) {
        if (!HasDecimalComma(*text)) continue;
        reading.refusedControl = refusal.first;
        reading.refusal = RefusedTextMessage(refusal.second, *text);
        return reading;
    }
    v.Principal = ReadMoneyField(fields.principal);
    v.ExtraToPrincipal = ReadMoneyField(fields.extra);
    const PaymentCountCheck count = CheckPaymentCount(ReadCountField(fields.numberPayments), fields.paymentsPerYear);
    reading.countMessage = count.message;
    v.PaymentsPerYear = static_cast<std::int16_t>(fields.paymentsPerYear);
    v.NumberPayments = static_cast<std::int16_t>(count.count);
    v.RatePercent = ReadRateField(fields.rate);
    v.Payment = ReadMoneyField(fields.payment);
    return reading;
}

Figures WhatIfFieldFigures(const WhatIfValues& values) {
    return {{whatif::kPrincipal, FormatMoney(values.Principal)},
            {whatif::kExtra, FormatMoney(values.ExtraToPrincipal)},
            {whatif::kNumberPayments, FormatCount(values.NumberPayments)},
            {whatif::kRate, FormatRate(values.RatePercent)},
            {whatif::kPayment, FormatMoney(values.Payment)}};
}

Figures WhatIfResultFigures(const WhatIfValues& values, SolveFor solveFor) {
    switch (solveFor) {
        case SolveFor::Payment:
            // Only the texts are reset: values is const here and keeps its ExtraToPrincipal.
            return {{whatif::kExtra, FormatMoney(0.0)},
                    {whatif::kPayment, FormatMoney(values.Payment)},
                    {whatif::kAdjusted, ""}};
        case SolveFor::Term:
            return {{whatif::kNumberPayments, FormatCount(values.NumberPayments)},
                    {whatif::kAdjusted, AdjustedTermText(values)}};
        case SolveFor::Principal:
            return {{whatif::kPrincipal, FormatMoney(values.Principal)}};
        case SolveFor::Rate:
            return {{whatif::kRate, FormatRate(values.RatePercent)}};
    }
    return {};
}

}  // namespace qm
