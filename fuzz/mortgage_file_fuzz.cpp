// Any bytes are a .MOR file: the reader gives a mortgage within its limits or reports a bad
// date, and the engine and the writer then run on it without leaving the arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/engine/amortization.h"
#include "core/engine/text_forms.h"
#include "core/files/mortgage_file.h"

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
    (void)qm::MortgageFileText(mortgage);
    return 0;
}
