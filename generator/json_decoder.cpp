#include "generator/json_decoder.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "common/json_reader.h"
#include "generator/date_time_text.h"
#include "generator/element_fold.h"

namespace generator::internal {

namespace {

// Builds nodes as the reader reports values; an explicit stack of open containers replaces
// recursion, so the depth of the document never reaches the call stack.
class TreeBuilder {
  public:
    TreeBuilder(std::shared_ptr<const NameAffix> nameAffix, std::size_t maxNesting,
                bool foldTopLists, bool detectDates)
        : nameAffix_(std::move(nameAffix)),
          maxNesting_(maxNesting),
          foldTopLists_(foldTopLists),
          detectDates_(detectDates) {}

    bool null() { return addScalar(ClassType::Null, ValueDef::Scalar(), true, true); }
    bool boolean(bool b) { return addScalar(ClassType::Bool, ValueDef::Scalar(b)); }
    // Numbers arrive as their validated text, of any length: an integer unless written with a
    // fraction or an exponent, or too large for 64 bits. Converting here keeps doubles
    // correctly rounded.
    bool number(std::string_view text) {
        const char* str = text.data();
        const char* end = str + text.size();
        const bool integral =
            std::find_if(str, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
        if (integral) {
            std::int64_t value = 0;
            const auto [ptr, ec] = std::from_chars(str, end, value);
            if (ec == std::errc() && ptr == end) {
                return addScalar(ClassType::Int, ValueDef::Scalar(value));
            }
        }
        double value = 0;
        if (std::from_chars(str, end, value).ec == std::errc::result_out_of_range) {
            // Beyond the range of doubles: the nearest, infinity or zero, keeping the sign.
            const bool negative = *str == '-';
            const bool tiny = isNegativeExponent(str, end);
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
            if (negative) {
                value = -value;
            }
        }
        return addScalar(ClassType::Double, ValueDef::Scalar(value));
    }
    bool string(std::string_view text) {
        return addScalar(ClassType::String, ValueDef::Scalar(std::string(text)), false,
                         detectDates_ && isDateTimeText(text));
    }
    bool startObject() { return open(ClassType::Object, ValueDef::Children(MemberMap())); }
    bool key(std::string_view name) {
        stack_.back().pendingKey = intern(name);
        return true;
    }
    bool endObject() { return close(); }
    bool startArray() { return open(ClassType::List, ValueDef::Children(ValueDef::Elements())); }
    bool endArray() { return close(); }

    NodePtr takeRoot() { return std::move(root_); }
    bool tooDeep() const { return tooDeep_; }

  private:
    static bool isNegativeExponent(const char* str, const char* end) {
        const char* e = std::find_if(str, end, [](char c) { return c == 'e' || c == 'E'; });
        return e != end && e + 1 != end && e[1] == '-';
    }

    struct Frame {
        NodePtr node;
        KeyPtr pendingKey;
        std::unique_ptr<ElementFold> fold;  // a list folded as its elements arrive
    };

    KeyPtr intern(std::string_view name) {
        auto it = keys_.find(name);
        if (it != keys_.end()) {
            return it->second;
        }
        auto key = std::make_shared<const std::string>(name);
        keys_.emplace(*key, key);
        return key;
    }

    // Puts a node into the open container (or makes it the root). A container element of a
    // folded list is handed to the fold when it closes, a scalar one at once.
    bool attach(const NodePtr& node, bool complete) {
        node->nameAffix = nameAffix_;
        if (stack_.empty()) {
            root_ = node;
            return true;
        }
        Frame& top = stack_.back();
        node->parent = top.node.get();
        if (top.fold) {
            if (complete) {
                top.fold->add(node);
            }
        } else if (top.node->type == ClassType::List) {
            top.node->elements()->push_back(node);
        } else {
            node->key = top.pendingKey;
            top.node->memberMap()->set(std::move(top.pendingKey), node);
        }
        return true;
    }

    // The marks are set before the node is attached: a folded list merges it at once.
    bool addScalar(ClassType type, ValueDef::Scalar value, bool nullable = false,
                   bool dateTime = false) {
        auto node = std::make_shared<ValueDef>();
        node->type = type;
        node->childrenDef = std::move(value);
        node->nullable = nullable;
        node->dateTime = dateTime;
        return attach(node, true);
    }

    bool open(ClassType type, ValueDef::Children content) {
        if (stack_.size() >= maxNesting_) {
            tooDeep_ = true;
            return false;
        }
        auto node = std::make_shared<ValueDef>();
        node->type = type;
        node->childrenDef = std::move(content);
        attach(node, false);
        Frame frame{std::move(node), nullptr, nullptr};
        if (type == ClassType::List) {
            if (foldTopLists_ && openLists_ == 0) {
                frame.fold = std::make_unique<ElementFold>();
            }
            ++openLists_;
        }
        stack_.push_back(std::move(frame));
        return true;
    }

    bool close() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        NodePtr node = std::move(frame.node);
        if (node->type == ClassType::List) {
            --openLists_;
        }
        if (frame.fold) {
            // The summarized list takes the raw list's place.
            NodePtr folded = frame.fold->finish(*node);
            folded->parent = node->parent;
            if (stack_.empty()) {
                root_ = folded;
            } else if (MemberMap* map = stack_.back().node->memberMap()) {
                map->set(node->key, folded);
            }
            node = std::move(folded);
        }
        if (!stack_.empty() && stack_.back().fold) {
            stack_.back().fold->add(node);
        }
        return true;
    }

    std::shared_ptr<const NameAffix> nameAffix_;
    std::size_t maxNesting_;
    std::vector<Frame> stack_;
    NodePtr root_;
    std::unordered_map<std::string_view, KeyPtr> keys_;
    bool tooDeep_ = false;
    bool foldTopLists_ = true;
    bool detectDates_ = false;
    std::size_t openLists_ = 0;
};

// "line L, column C" of a byte offset; columns count characters, not bytes.
std::string position(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ", offset " +
           std::to_string(offset);
}

std::string readError(bool tooDeep, rapidjson::ParseErrorCode code, std::string_view text,
                      std::size_t offset, std::size_t maxNesting) {
    if (tooDeep) {
        return "Nesting deeper than " + std::to_string(maxNesting) + " levels. (" +
               position(text, offset) + ")";
    }
    return std::string(rapidjson::GetParseError_En(code)) + " (" + position(text, offset) + ")";
}

}  // namespace

JsonDecoder::Result JsonDecoder::decode(std::string_view text,
                                        std::shared_ptr<const NameAffix> nameAffix,
                                        std::size_t maxNesting, bool foldTopLists,
                                        bool detectDates) {
    // The reader treats a NUL byte as the end of the input; JSON text never holds one.
    const void* nul = std::memchr(text.data(), 0, text.size());
    const std::size_t nulOffset =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();

    Result result;
    TreeBuilder builder(nameAffix, maxNesting, foldTopLists, detectDates);
    common::JsonReader<char> reader(text.substr(0, nulOffset));
    const rapidjson::ParseResult parsed = reader.read(builder);
    const bool several = parsed.IsError() &&
                         parsed.Code() == rapidjson::kParseErrorDocumentRootNotSingular &&
                         parsed.Offset() < nulOffset;
    if (several) {
        return decodeSamples(text.substr(0, nulOffset), nul != nullptr, nameAffix, maxNesting,
                             detectDates);
    }
    if (parsed.IsError() && (parsed.Offset() < nulOffset || !nul)) {
        result.error =
            readError(builder.tooDeep(), parsed.Code(), text, parsed.Offset(), maxNesting);
        return result;
    }
    if (nul) {
        result.error = "Invalid character NUL. (" + position(text, nulOffset) + ")";
        return result;
    }
    result.root = builder.takeRoot();
    return result;
}

JsonDecoder::Result JsonDecoder::decodeSamples(std::string_view text, bool nulFollows,
                                               std::shared_ptr<const NameAffix> nameAffix,
                                               std::size_t maxNesting, bool detectDates) {
    Result result;
    // The samples are read into one list, which takes one level of nesting of its own and is
    // always folded as it is read (the lists inside the samples are not, as in any list).
    TreeBuilder builder(std::move(nameAffix), maxNesting + 1, true, detectDates);
    builder.startArray();
    std::size_t offset = 0;
    while (true) {
        common::JsonReader<char> reader(text.substr(offset));
        const rapidjson::ParseResult parsed = reader.read(builder);
        if (!parsed.IsError()) {
            break;
        }
        if (parsed.Code() == rapidjson::kParseErrorDocumentRootNotSingular) {
            offset += parsed.Offset();  // where the next sample starts
            continue;
        }
        result.error =
            readError(builder.tooDeep(), parsed.Code(), text, offset + parsed.Offset(), maxNesting);
        return result;
    }
    if (nulFollows) {
        result.error = "Invalid character NUL. (" + position(text, text.size()) + ")";
        return result;
    }
    builder.endArray();
    NodePtr samples = builder.takeRoot();
    const ValueDef* merged = samples->firstElement();
    if (merged) {
        result.root = samples->elements()->front();
    } else {
        // Samples of different kinds merge into "dynamic", which holds no class.
        result.root = std::make_shared<ValueDef>();
        result.root->type = ClassType::Dynamic;
        result.root->nameAffix = samples->nameAffix;
    }
    result.root->parent = nullptr;
    result.root->key.reset();
    return result;
}

}  // namespace generator::internal
