// libFuzzer target over the class generator: any bytes as a JSON sample, raw emission.
//
// Besides crashes, leaks, undefined behaviour and timeouts it checks that the fast summarizing
// agrees with the step-by-step rules on small inputs, where the latter stays affordable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generator/dart_code_generator.h"
#include "generator/json_decoder.h"
#include "generator/summarizer.h"

namespace {

bool affordableStepByStep(std::string_view text) {
    if (text.size() > 256) {
        return false;
    }
    std::size_t lists = 0;
    for (char c : text) {
        lists += c == '[' ? 1 : 0;
    }
    return lists <= 10;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    generator::DartCodeGenerator generator("Fuzz", std::string("P"), std::string("S"));
    generator.setConsole([](std::string_view) {}, [](std::string_view) {});
    const generator::DartCodeGenerator::Result result = generator.run(text, false);
    if (result.status == generator::DartCodeGenerator::Result::Status::InvalidJson &&
        (!result.raw.empty() || result.message.empty())) {
        std::abort();
    }

    if (result.status != generator::DartCodeGenerator::Result::Status::InvalidJson &&
        affordableStepByStep(text)) {
        using namespace generator::internal;
        auto affix = std::make_shared<const NameAffix>();
        auto fast = JsonDecoder::decode(text, affix);
        auto literal = JsonDecoder::decode(text, affix, JsonDecoder::kMaxNesting, false);
        if (!fast.root || !literal.root) {
            std::abort();
        }
        const NodePtr a = summarizeTree(fast.root);
        const NodePtr b = summarizeTree(literal.root, {true});
        if (a->structString() != b->structString()) {
            std::abort();
        }
    }
    return 0;
}
