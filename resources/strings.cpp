/*
 * Holds the program's fixed help and prompt texts in one table built at compile time and finds a
 * text by its number. The table is kept in ascending order, the compiler checks that order, and
 * the lookup relies on it for a binary search. Nothing here changes at run time, so lookups need
 * no setup, no locking and no particular order of calls. A number without an entry is an ordinary
 * result, returned as an empty optional, and callers have to be ready for it.
 */
#include "resources/strings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

namespace {

// The text is a view of a string literal, so an entry owns no memory and its text lasts as long as
// the program runs. Some texts hold two parts with a line break between them, as 24310 does: a
// sentence, then the short label Exit. Several numbers share the same wording, for example 4602,
// 7012 and 7014, but each has its own copy, so an edit to one leaves the others as they were. The
// ranges quoted in the texts are plain words and do not follow the limits that the program
// enforces.
struct Entry {
    int id;
    std::string_view text;
};

// Kept sorted by number: LoadString searches it by halves.
constexpr std::array kStrings = std::to_array<Entry>({
    {1, "Accept all changes and close the dialog box"},
    {2, "Discard all changes and close the dialog box"},
    {114, "Call up the print function"},
    {115, "Select a default mortgage to automatically load from disk"},
    {117, "Save the displayed values as the new defaults"},
    {118, "Update the in-memory mortgage using these preferences"},
    {119, "Calculate and update values if required"},
    {120, "All done, close the dialog box and return"},
    {121, "Modify the interest rate/extra to principal using payment ranges"},
    {122, "Send the displayed values to the log file for later viewing"},
    {123, "Delete the \"What if?\" log file"},
    {124, "View the contents of the \"What if?\" log file"},
    {186, "Additional details on Quillmont"},
    {187, "View more details for the current mortgage"},
    {188, "Reload the preference file overwritting displayed values"},
    {189, "Show tax adjusted payments, squeeze the most out your mortgage"},
    {998, "Call up the help system"},
    {4600, "Start date for mortgage (MM/DD/YYYY) 01/01/1900 - 12/31/2100"},
    {4601, "1 to maximum payments (50 yr * 26/year = 1300, depends on selections)"},
    {4602, "Select the type of payments - monthly, 2 week, ..."},
    {7011, "Mortgage interest rate - between 0.100% and 50.000%"},
    {7012, "Select the type of payments - monthly, 2 week, ..."},
    {7014, "Select the type of payments - monthly, 2 week, ..."},
    {7031, "Mortgage principal - between $100.00 and $999,999,999.99"},
    {7042, "Yearly taxes, select percent or dollars per year"},
    {7043, "Use the tax value as percent per year"},
    {7044, "Use the tax value as dollars per year"},
    {7045, "Yearly insurance, select percent or dollars per year"},
    {7046, "Use the insurance value as percent per year"},
    {7047, "Use the insurance value as dollars per year"},
    {7048, "The taxable value of your home"},
    {7065, "Select the item to solve for then press the calculate button"},
    {7066, "Enter the additional amount to apply directly to the principal"},
    {7077, "The normal payment amount"},
    {7087, "Calculate mortgage pre-qualification ratios"},
    {7088, "Mortgage interest rate - between 0.100% and 50.000%"},
    {7089, "First tax bracket, used for tax adjusted payments (0.000% to 99.999%)"},
    {7090, "Second tax bracket, used for tax adjusted payments (0.000% to 99.999%)"},
    {7091, "Third tax bracket, used for tax adjusted payments (0.000% to 99.999%)"},
    {7092, "Insurance - Example $500.00 or 2.000% (use a $ or % in the number)"},
    {7093, "Taxes - Example $500.00 or 2.000% (use a $ or % in the number)"},
    {7094, "Adjust the number of payments for a term of 5 years"},
    {7095, "Adjust the number of payments for a term of 10 years"},
    {7096, "Adjust the number of payments for a term of 15 years"},
    {7097, "Adjust the number of payments for a term of 20 years"},
    {7098, "Adjust the number of payments for a term of 30 years"},
    {7099, "Adjust the number of payments for a term of 5 years"},
    {7100, "Adjust the number of payments for a term of 10 years"},
    {7101, "Adjust the number of payments for a term of 15 years"},
    {7102, "Adjust the number of payments for a term of 20 years"},
    {7103, "Adjust the number of payments for a term of 30 years"},
    {7104, "Apply the difference in payments to further reduce the new mortgage's principal"},
    {7105, "1 to maximum payments (50 yr * 26/year = 1300, depends on selections)"},
    {7106, "Select the type of payments - monthly, 2 week, ..."},
    {7107, "Start date for mortgage (MM/DD/YYYY) 01/01/1900 - 12/31/2100"},
    {7108, "Mortgage principal - between $100.00 and $999,999,999.99"},
    {7109, "Mortgage interest rate - between 0.100% and 50.000%"},
    {7110, "Update the current mortgage with a mortgage loaded using the Browse button"},
    {7111, "Update the new mortgage with a mortgage loaded using the Browse button"},
    {7116, "Shows the payment by payment status of the current mortgage"},
    {7117, "Shows the payment by payment status of the new mortgage"},
    {7118, "Print the results of the current mortgage listbox"},
    {7119, "Print the contents of the new mortgage listbox"},
    {7121, "Display a worksheet for refinance costs estimate"},
    {7122, "The principal amount to refinance"},
    {7123, "Number of points for the new mortgage"},
    {7125, "Origination fees charged by the lender"},
    {7126, "Cost for a title search to find existing liens"},
    {7127, "Legal costs associated with getting a new mortgage"},
    {7128, "Other costs #1 in addition to above areas"},
    {7129, "Other costs #2 in addition to above areas"},
    {7132, "Calculate the PITI for the housing ratio information"},
    {7133, "PITI value for the housing ratio"},
    {7134, "Gross monthly income to use for housing ratio"},
    {7135, "Calculate the PITI for the debt ratio information"},
    {7136, "PITI value for the debt ratio"},
    {7137, "Other monthly payments to factor in"},
    {7138, "Gross monthly income for debt ratio calculation"},
    {7139, "Reset the dialog box values to the initial global defaults"},
    {7248, "Check this box to enable smoother background operation"},
    {9001, "This edit field contains the \"What If?\" report that is ready for printing"},
    {24310, "Exit Quillmont\nExit"},
    {24335, "Generate a detailed amortization schedule\nAmortization Schedule"},
    {24336, "Show comparisons of principal/interest combinations\nMortgage Comparisons"},
    {24337, "Display the yearly principal and interest\nYearly P&&I"},
    {24338, "Shows yearly tax adjusted payments\nTax Savings"},
    {24339, "Help on commands"},
    {24350, "Modify Quillmont's default program values\nProgram Preferences"},
    {24381, "Help table of contents\nHelp"},
    {24382, "Help on using online Help"},
    {24389, "About Quillmont"},
    {25000, "Calculate the balance of your mortgage at any point in time"},
    {25001, "Calculate equity vs balance"},
    {25002, "Show the cost of a mortgage over its lifetime\nCost"},
    {25003, "Find total payment (principal, interest, taxes, and insurance)"},
    {25004, "Find the missing variable\nWhat if?"},
    {25005, "Calculate refinance options\nRefinance"},
    {25007, "Interest rate conversions\nRate Conversion"},
    {25020, "Create a new mortgage"},
    {25021, "Open an existing mortgage that has been previously saved to disk\nOpen Mortgage"},
    {25022, "Save the current mortgage to disk using its current name"},
    {25023, "Save the current mortgage to disk using a different name"},
    {25024, "Modify the in-memory mortgage for interest rates, extra to principal, ...\nModify Mortgage"},
    {25060, "Enter the complete path to the mortgage file (example - C:\\QM)"},
    {26201, "Refinance after this payment of the current mortgage - 1 to the payment before its payoff"},
    {26204, "New loan's interest rate - between 0.100% and 50.000%"},
    {26205, "Select the new loan's type of payments - monthly, 2 week, ..."},
    {26206, "New loan's number of payments - 1 to 50 years of payments (at most 1300)"},
    {26207, "Set the new loan's term to 10 years of payments"},
    {26208, "Set the new loan's term to 15 years of payments"},
    {26209, "Set the new loan's term to 20 years of payments"},
    {26210, "Set the new loan's term to 30 years of payments"},
    {26211, "Closing costs of the new loan - between $0.00 and $999,999,999.99"},
    {26212, "Display the worksheet to add up the closing costs and points"},
    {26213, "Points in percent of the balance plus cash out - between 0.000% and 50.000%"},
    {26214, "Pay the closing costs and points in cash at closing"},
    {26215, "Add the closing costs and points to the new loan's principal"},
    {26216, "Cash taken out with the new loan - between $0.00 and $999,999,999.99"},
    {26217, "Keep paying the current payment; the difference pays down the new loan (same frequency only)"},
    {26218, "Years you expect to stay with the loan - 1 to 50"},
    {26219, "Discount rate for present values, percent a year - between 0.000% and 50.000%"},
    {26244, "The advantage of refinancing over time: above zero the new loan is ahead"},
    {26246, "Show the results, or the graph of the advantage of refinancing over time"},
    {26300, "Compare the cost of keeping the current mortgage with refinancing it\nRefinance Cost"},
    {32501, "Enter only the mortgage file's name (example - MyMort.MOR)"},
});

// A new entry put in the wrong place, say 7013 after 7014, stops the build here instead of making
// some numbers impossible to find at run time. The check compares neighbours with less-than only,
// so it accepts two entries with the same number. The search would then stop at the first of them
// and the second would never be returned, so numbers must also be kept distinct by hand when
// entries are added.
static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }),
              "the string table must stay sorted by number");

}  // namespace

// Takes any int, including zero and negative numbers, and gives either the whole text or nothing.
// The view points into static storage, so the caller may keep it without copying. The text comes
// back exactly as stored: a line break between two parts is left for the caller to split, and the
// doubled ampersand in 24337 is not reduced to one. Wording changed here does not reach code that
// builds its own sentence, such as CheckTaxBracket, which words the messages of 7089 to 7091
// itself.
std::optional<std::string_view> LoadString(int id) {
    // Finds the first entry whose number is not below id. That is the wanted entry if it exists,
    // otherwise the next higher one: 116 lands on 117, and 0 lands on the entry numbered 1. An id
    // above 32501 runs off the end of the table. The comparison here must order entries the same
    // way as the compile-time check above.
    const auto it =
        std::lower_bound(kStrings.begin(), kStrings.end(), id, [](const Entry& e, int value) { return e.id < value; });
    // The end test has to come first, because reading the number through the end iterator would be
    // undefined. The second test turns away the near misses: for 116 the search stopped at 117,
    // the numbers differ, and the result is empty rather than a neighbour's text.
    if (it == kStrings.end() || it->id != id) return std::nullopt;
    // Copies only the view, not the characters.
    return it->text;
}

}  // namespace qm
