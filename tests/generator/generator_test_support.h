#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/dart_code_generator.h"
#include "generator/json_decoder.h"
#include "generator/json_def.h"

namespace generator::test {

// The tests look at the stages behind the public header.
using namespace generator::internal;

// One generation with its console lines and error text collected.
struct Generation {
    DartCodeGenerator::Result result;
    std::vector<std::string> console;
    std::string errors;
};

inline Generation generateRaw(std::string_view json, const std::string& root = "Root",
                              std::optional<std::string> prefix = std::nullopt,
                              std::optional<std::string> suffix = std::nullopt) {
    Generation generation;
    DartCodeGenerator generator(root, std::move(prefix), std::move(suffix));
    generator.setConsole([&](std::string_view line) { generation.console.emplace_back(line); },
                         [&](std::string_view text) { generation.errors += text; });
    generation.result = generator.run(json, false);
    return generation;
}

// The summarized tree of a JSON document (which must decode).
inline NodePtr summarized(std::string_view json, SummarizeOptions options = {},
                          const std::string& root = "Root") {
    auto affix = std::make_shared<const NameAffix>();
    // The step-by-step rules start from the complete raw tree.
    JsonDecoder::Result decoded =
        JsonDecoder::decode(json, affix, JsonDecoder::kMaxNesting, !options.literal);
    if (!decoded.root) {
        return nullptr;
    }
    JsonDef document(affix, decoded.root, root, options);
    return document.summarizeStruct();
}

inline const ValueDef& member(const ValueDef& node, std::string_view name) {
    static const ValueDef kMissing;
    const MemberMap* map = node.memberMap();
    const NodePtr* slot = map ? map->find(name) : nullptr;
    return slot ? **slot : kMissing;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace generator::test
