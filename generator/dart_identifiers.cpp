#include "generator/dart_identifiers.h"

#include <unordered_map>

#include "dartfmt/dart_reserved_words.h"
#include "generator/string_extension.h"

namespace generator::internal {

namespace {

bool startsWithDigit(const std::string& name) {
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

}  // namespace

bool DartIdentifiers::isReserved(std::string_view name) {
    static const std::unordered_set<std::string_view> kReserved = [] {
        std::unordered_set<std::string_view> words(dartfmt::reservedWords().begin(),
                                                   dartfmt::reservedWords().end());
        words.insert(
            {// Not usable in asynchronous or generator code; read as statements by some tools.
             "await", "yield",
             // Members of every class; a field of that name clashes with them or with
             // fromJson/toJson.
             "toJson", "fromJson", "hashCode", "runtimeType", "toString", "noSuchMethod",
             // Type names the generated declarations use: a field of that name would shadow the
             // type.
             "int", "double", "bool", "dynamic",
             // The parameter of fromJson: `json = json['json'];` would assign the parameter to
             // itself.
             "json"});
        return words;
    }();
    return kReserved.count(name) != 0;
}

std::vector<std::string> DartIdentifiers::fieldNames(
    const MemberMap& members, const std::unordered_set<std::string>& classNames,
    const std::unordered_set<std::string>& alsoReserved) {
    const std::size_t count = members.size();
    std::vector<std::string> names(count);
    std::vector<std::string> natural(count);
    std::unordered_set<std::string> used;
    std::vector<std::size_t> pending;
    std::unordered_map<std::string, std::size_t> nextNumber;
    auto usable = [&](const std::string& name) {
        return !name.empty() && !startsWithDigit(name) && !isReserved(name) &&
               classNames.count(name) == 0 && alsoReserved.count(name) == 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        natural[i] = StringExtension::lowerCamel(*members.members()[i].key);
        if (usable(natural[i]) && used.insert(natural[i]).second) {
            names[i] = natural[i];
        } else {
            pending.push_back(i);
        }
    }
    for (std::size_t i : pending) {
        const std::string& name = natural[i];
        std::string base;
        if (name.empty()) {
            base = "empty";
        } else if (startsWithDigit(name)) {
            base = "the" + StringExtension::upperCamel(name);
        } else if (isReserved(name) || classNames.count(name) != 0 ||
                   alsoReserved.count(name) != 0) {
            base = name + "Value";
        } else {
            base = name;  // taken by an earlier member
        }
        // Names only ever get taken, so a base that was numbered before goes on from the number
        // after the one it got last (1 stands for the base itself).
        std::size_t& n = nextNumber[base];
        if (n == 0) {
            n = 1;
        }
        std::string candidate = n == 1 ? base : base + std::to_string(n);
        while (!usable(candidate) || used.count(candidate) != 0) {
            candidate = base + std::to_string(++n);
        }
        ++n;
        used.insert(candidate);
        names[i] = std::move(candidate);
    }
    return names;
}

}  // namespace generator::internal
