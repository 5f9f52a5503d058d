// Any bytes are an INI file: parsing, looking up, updating and writing must never fail, what
// is written must read back with the same values, and a file the program wrote is written
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/files/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qm::Profile profile = qm::Profile::Parse(text);
    (void)profile.Get("GENERAL", "Principal");
    (void)profile.GetString("PREFERENCES", "MortgageName", "default.mor");
    profile.Set("MAIN WINDOW", "Left", "10");
    const std::string written = profile.Serialize();
    const qm::Profile again = qm::Profile::Parse(written);
    if (again.Get("MAIN WINDOW", "Left") != profile.Get("MAIN WINDOW", "Left")) std::abort();
    const std::string rewritten = again.Serialize();
    if (qm::Profile::Parse(rewritten).Serialize() != rewritten) std::abort();
    return 0;
}
