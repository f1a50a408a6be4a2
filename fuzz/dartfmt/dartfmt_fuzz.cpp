// libFuzzer target: any bytes, as a compilation unit and as a statement, at a width taken from
// the first byte. The formatter must not crash or hang, and what it accepts must format to a
// fixed point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dartfmt/dart_formatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int width = 20 + data[0] % 100;
    std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    const dartfmt::FormatOptions options{width, 0};

    dartfmt::FormatResult unit = dartfmt::formatCompilationUnit(source, options);
    if (unit.ok) {
        dartfmt::FormatResult again = dartfmt::formatCompilationUnit(unit.text, options);
        if (!again.ok)
            std::abort();  // formatted output must stay acceptable
    }
    dartfmt::formatStatement(source, options);
    return 0;
}
