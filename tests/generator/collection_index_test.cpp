// The class collection's structure index against a plain reading of the rules: every candidate
// compared with every entry in collection order, every lookup a scan of the whole collection.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "generator/class_collection.h"
#include "generator_test_support.h"

namespace generator::test {
namespace {

// The collection of `node` compared entry by entry; `ios` receives the result of every
// comparison with an entry keyed "ios" while the candidates come from a list's element.
std::vector<const ValueDef*> scanCollect(const ValueDef& node, std::vector<bool>& ios) {
    std::vector<const ValueDef*> candidates;
    bool fromListElement = false;
    if (node.type == ClassType::List && node.firstElement()) {
        candidates = scanCollect(*node.firstElement(), ios);
        fromListElement = true;
    } else if (const MemberMap* map = node.memberMap()) {
        for (const MemberMap::Member& member : map->members()) {
            std::vector<const ValueDef*> below = scanCollect(*member.node, ios);
            candidates.insert(candidates.end(), below.begin(), below.end());
        }
    }
    std::vector<const ValueDef*> collection;
    if (node.type == ClassType::Object && node.parent) {
        collection.push_back(&node);
    }
    for (const ValueDef* candidate : candidates) {
        bool found = false;
        for (const ValueDef* entry : collection) {
            const bool same = entry->isStructSame(*candidate);
            if (fromListElement && entry->key && *entry->key == "ios") {
                ios.push_back(same);
            }
            if (same) {
                found = true;
                break;
            }
        }
        if (!found) {
            collection.push_back(candidate);
        }
    }
    return collection;
}

const ValueDef* scanFind(const std::vector<const ValueDef*>& entries, const ValueDef& node) {
    for (const ValueDef* entry : entries) {
        if (node.isStructSame(*entry)) {
            return entry;
        }
    }
    return nullptr;
}

void allNodes(const ValueDef& node, std::vector<const ValueDef*>& out) {
    out.push_back(&node);
    if (const MemberMap* map = node.memberMap()) {
        for (const MemberMap::Member& member : map->members()) {
            allNodes(*member.node, out);
        }
    } else if (const ValueDef::Elements* elements = node.elements()) {
        for (const NodePtr& element : *elements) {
            allNodes(*element, out);
        }
    }
}

// Checks entries, "ios" comparisons and the lookup of every node below the root (in an order
// of `random`'s choosing, since the index grows its views as lookups come) against the scan.
void expectSameAsScan(const std::string& json, std::mt19937& random) {
    const NodePtr root = summarized(json);
    ASSERT_TRUE(root) << json;
    std::vector<bool> ios;
    const std::vector<const ValueDef*> expected = scanCollect(*root, ios);
    const ClassCollection collection(*root);
    ASSERT_EQ(collection.entries(), expected) << json;
    std::vector<bool> reported;
    for (const auto& [result, count] : collection.iosTrace().comparisons()) {
        reported.insert(reported.end(), count, result);
    }
    ASSERT_EQ(reported, ios) << json;
    std::vector<const ValueDef*> nodes;
    allNodes(*root, nodes);
    std::shuffle(nodes.begin(), nodes.end(), random);
    for (const ValueDef* node : nodes) {
        if (node->parent && (node->type == ClassType::Object || node->memberMap())) {
            ASSERT_EQ(collection.find(*node), scanFind(expected, *node))
                << json << "\nlooking up:\n"
                << node->structString();
        }
    }
}

// Values that match more than one structure (null, [], lists and objects that merge into
// "dynamic") at every depth, over few member names so that structures often coincide.
std::string randomValue(std::mt19937& random, int depth, const std::vector<std::string>& keys) {
    const unsigned pick = random() % (depth > 0 ? 12 : 6);
    auto key = [&] { return "\"" + keys[random() % keys.size()] + "\":"; };
    switch (pick) {
        case 0:
        case 1:
            return "null";
        case 2:
            return "[]";
        case 3:
            return std::to_string(random() % 2);
        case 4:
            return "\"s\"";
        case 5:
            return "[1]";
        case 6:
        case 7: {
            std::string out = "[";
            const unsigned count = random() % 3;
            for (unsigned i = 0; i < count; ++i) {
                out += (i ? "," : "") + randomValue(random, depth - 1, keys);
            }
            return out + "]";
        }
        case 8:
            // The member of the first element is an object, of the second a scalar: the merged
            // member turns "dynamic" and keeps the object's member map.
            return "[{" + key() + "{" + key() + randomValue(random, depth - 1, keys) + "}},{" +
                   key() + "5}]";
        default: {
            std::string out = "{";
            const unsigned count = random() % 4;
            for (unsigned i = 0; i < count; ++i) {
                out += (i ? "," : "") + key() + randomValue(random, depth - 1, keys);
            }
            return out + "}";
        }
    }
}

// Siblings with the same member names that differ further down; each holds something that
// matches more than one structure, at the top or deeper.
std::string siblings(std::mt19937& random, int count, int depth) {
    static const std::vector<std::string> kKeys = {"k0", "k1", "k2", "k3", "ios"};
    static const char* kOpen[] = {"null", "[]", "[1]", "[{\"x\":1}]", "{\"y\":null}", "[[]]"};
    std::string out = "{";
    for (int i = 0; i < count; ++i) {
        out += (i ? ",\"o" : "\"o") + std::to_string(i) + "\":{\"l\":" + kOpen[random() % 6] +
               ",\"m\":{\"" + kKeys[random() % kKeys.size()] +
               "\":" + randomValue(random, depth, kKeys) + "}}";
    }
    return out + "}";
}

struct RandomShape {
    const char* name;
    std::function<std::string(std::mt19937&)> make;
    friend void PrintTo(const RandomShape& shape, std::ostream* out) { *out << shape.name; }
};

class CollectionIndexTest : public testing::TestWithParam<RandomShape> {};

TEST_P(CollectionIndexTest, FindsWhatAScanOfTheRulesFinds) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        const std::string json = GetParam().make(random);
        ASSERT_NO_FATAL_FAILURE(expectSameAsScan(json, random));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CollectionIndexTest,
    testing::Values(
        RandomShape{"AnyDocument",
                    [](std::mt19937& random) {
                        return "{\"r\":" + randomValue(random, 5, {"a", "b", "c", "ios"}) + "}";
                    }},
        RandomShape{"SimilarSiblings",
                    [](std::mt19937& random) {
                        return siblings(random, 10 + static_cast<int>(random() % 30), 2);
                    }},
        RandomShape{"SimilarSiblingsInAList",
                    [](std::mt19937& random) {
                        return "[" + siblings(random, 10 + static_cast<int>(random() % 20), 2) +
                               "," + siblings(random, 5, 2) + "]";
                    }},
        RandomShape{"OpenAtManyPlaces",
                    [](std::mt19937& random) {
                        // Many siblings with one coarse shape, each open at its own places.
                        std::string out = "{";
                        const int count = 20 + static_cast<int>(random() % 40);
                        for (int i = 0; i < count; ++i) {
                            out += (i ? ",\"o" : "\"o") + std::to_string(i) + "\":{\"m\":{";
                            const unsigned members = 1 + random() % 3;
                            for (unsigned j = 0; j < members; ++j) {
                                out += (j ? ",\"k" : "\"k") + std::to_string(random() % 6) +
                                       "\":" + randomValue(random, 1, {"p", "q"});
                            }
                            out += "}}";
                        }
                        return out + "}";
                    }}),
    [](const testing::TestParamInfo<RandomShape>& info) { return std::string(info.param.name); });

// Large samples of the shapes that once made every candidate meet every entry.
struct LargeShape {
    const char* name;
    std::function<std::string(int)> sibling;  // the value of sibling i
    friend void PrintTo(const LargeShape& shape, std::ostream* out) { *out << shape.name; }
};

class CollectionIndexLargeTest : public testing::TestWithParam<LargeShape> {};

TEST_P(CollectionIndexLargeTest, ManySimilarSiblingsAgreeWithTheScan) {
    std::string json = "{";
    for (int i = 0; i < 1500; ++i) {
        json += (i ? ",\"o" : "\"o") + std::to_string(i) + "\":" + GetParam().sibling(i);
    }
    json += "}";
    std::mt19937 random(5);
    ASSERT_NO_FATAL_FAILURE(expectSameAsScan(json, random));
    // Each sibling's "m" differs from all others: one class per sibling, one per "m".
    const NodePtr root = summarized(json);
    EXPECT_EQ(ClassCollection(*root).entries().size(), 3000U);
}

std::string n(int i) {
    return std::to_string(i);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CollectionIndexLargeTest,
    testing::Values(LargeShape{"NullBeside",
                               [](int i) { return "{\"l\":null,\"m\":{\"k" + n(i) + "\":1}}"; }},
                    LargeShape{"EmptyOrFullListBeside",
                               [](int i) {
                                   return std::string(i % 2 ? "{\"l\":[1]," : "{\"l\":[],") +
                                          "\"m\":{\"k" + n(i) + "\":1}}";
                               }},
                    LargeShape{"NullAtAPlaceOfItsOwn",
                               [](int i) { return "{\"m\":{\"k" + n(i) + "\":null}}"; }},
                    LargeShape{"NullOrValueAtOnePlace",
                               [](int i) {
                                   return "{\"m\":{\"k" + n(i / 2) +
                                          "\":" + (i % 2 ? "null" : "1") +
                                          "},\"i\":" + (i % 2 ? "[]" : "[" + n(i) + "]") + "}";
                               }}),
    [](const testing::TestParamInfo<LargeShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace generator::test
