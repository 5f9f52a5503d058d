#include "core/calculators/what_if.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/engine/finance.h"
#include "core/engine/text_forms.h"

namespace qm {

WhatIfValues WhatIfFromMortgage(const Mortgage& mortgage) {
    WhatIfValues values;
    values.Principal = mortgage.Principal;
    values.RatePercent = AverageRate(mortgage, false);
    values.NumberPayments = mortgage.NumberPayments;
    values.AdjustedNumberPayments = mortgage.NumberPayments;
    const int made = PaymentsUntilZeroBalance(mortgage);
    values.ExtraToPrincipal = made > 0 ? TotalExtraPrincipal(mortgage) / made : 0.0;
    values.PaymentsPerYear = mortgage.PaymentsPerYear;
    values.Payment = PaymentAmount(values.Principal, values.RatePercent / 100.0, values.PaymentsPerYear,
                                   values.NumberPayments > 0 ? values.NumberPayments : 1);
    return values;
}

void CalculateWhatIf(WhatIfValues& values, SolveFor solveFor) {
    const double r = values.RatePercent / 100.0;
    const int k = values.PaymentsPerYear;
    switch (solveFor) {
        case SolveFor::Payment:
            values.Payment = PaymentAmount(values.Principal, r, k, values.NumberPayments);
            break;
        case SolveFor::Term:
            values.NumberPayments = NumberOfPayments(values.Principal, r, values.Payment, k);
            values.AdjustedNumberPayments =
                NumberOfPayments(values.Principal, r, values.Payment + values.ExtraToPrincipal, k);
            break;
        case SolveFor::Principal:
            values.Principal = PrincipalFromPayment(values.Payment, r, k, values.NumberPayments);
            break;
        case SolveFor::Rate:
            values.RatePercent = SolveRate(values.Principal, values.Payment, k, values.NumberPayments);
            break;
    }
}

std::string AdjustedTermText(const WhatIfValues& values) {
    if (values.AdjustedNumberPayments == values.NumberPayments) return std::string();
    return "(Adjusted " + FormatCount(values.AdjustedNumberPayments) + ")";
}

std::string WhatIfLogLine(const WhatIfValues& values) {
    return "Pri=" + FormatMoney(values.Principal) + "  #Pymts=" + FormatCount(values.NumberPayments) +
           "  Rate=" + FormatRate(values.RatePercent) + "  Pymts/Yr=" + FormatCount(values.PaymentsPerYear) +
           "  Pymt=" + FormatMoney(values.Payment) + "  +Pymt=" + FormatMoney(values.ExtraToPrincipal);
}

int SolveForIndex(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kSolveForNames[i]) return i;
    return 0;
}

PaymentCountCheck CheckPaymentCount(long count, int paymentsPerYear, const ValidationMessage& tooMany) {
    const long longest = static_cast<long>(paymentsPerYear) * kMaxTermYears;
    if (count > longest) return {static_cast<int>(longest), tooMany};
    if (count < 1) return {1, TooFewPaymentsMessage()};
    return {static_cast<int>(count), std::nullopt};
}

WhatIfReading ReadWhatIfFields(const WhatIfFields& fields, const WhatIfValues& previous) {
    WhatIfReading reading;
    WhatIfValues& v = reading.values;
    v = previous;
    v.Principal = RoundToCents(ReadNumberField(fields.principal));
    v.ExtraToPrincipal = RoundToCents(ReadNumberField(fields.extra));
    const PaymentCountCheck count =
        CheckPaymentCount(ReadCountField(fields.numberPayments), fields.paymentsPerYear, TooManyPaymentsMessage());
    reading.countMessage = count.message;
    v.PaymentsPerYear = static_cast<std::int16_t>(fields.paymentsPerYear);
    v.NumberPayments = static_cast<std::int16_t>(count.count);
    v.RatePercent = RoundToThousandths(ReadNumberField(fields.rate));
    v.Payment = RoundToCents(ReadNumberField(fields.payment));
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

WriteResult AppendLogLine(const std::string& path, const std::string& line) {
    const auto failure = [](int error) { return WriteResult{false, std::strerror(error)}; };
    const auto notRegular = [&](mode_t mode) {
        if (S_ISDIR(mode)) return failure(EISDIR);
        return WriteResult{false, S_ISFIFO(mode) ? "it is a pipe, not a regular file" : "it is not a regular file"};
    };
    // Look before opening: opening a FIFO for writing waits for a reader, however long.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return notRegular(before.st_mode);
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    // Non-blocking all the same, should a FIFO have taken the name in between.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return failure(errno);
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        const int error = errno;
        const mode_t mode = before.st_mode;
        ::close(fd);
        return S_ISREG(mode) ? failure(error) : notRegular(mode);
    }
    const std::string bytes = line + "\r\n";
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (in.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return lines;
}

}  // namespace qm
