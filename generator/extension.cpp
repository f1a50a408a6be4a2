/*
 * Writes plain Dart classes for the summarized document and answers the name and type queries the
 * emitters share. Class lookup goes through a ClassCollection built lazily, and each lookup first
 * replays the collection's ios comparisons as console lines. Class names come from walking up the
 * parents, with caching per node address and affixes from the node's callback, and are then
 * numbered apart in collection order. Field names come from DartIdentifiers, with the class names
 * treated as taken. classCode assembles the fields, constructor, fromJson and toJson according to
 * the node's Shape.
 */
#include "generator/extension.h"

#include "generator/dart_identifiers.h"

namespace generator {

namespace {

constexpr std::string_view kIosLine = "ios檢查結果: ";
constexpr std::string_view kMissingClassLine = "尋找出錯: ";

// Wraps the key in single quotes after escaping it for a Dart literal.
std::string quoted(const std::string& key) {
    return "'" + DartIdentifiers::escapeSingleQuoted(key) + "'";
}

}  // namespace

ClassCodeEmitter::ClassCodeEmitter(const JsonDef& document, Console& console)
    : document_(document), console_(console) {}

// Built once, on first use, from the summarized root; every later query reuses it.
const ClassCollection& ClassCodeEmitter::collection() {
    if (!collection_) {
        collection_ = std::make_unique<ClassCollection>(*document_.summarizeStruct());
    }
    return *collection_;
}

// Each call replays every ios comparison result, repeated as many times as recorded. As a result,
// the console trace grows with every lookup and is held in check only by Console's cap.
const std::vector<const ValueDef*>& ClassCodeEmitter::allCustomObject() {
    const ClassCollection& classes = collection();
    for (const auto& [result, count] : classes.iosComparisons()) {
        console_.repeat(std::string(kIosLine) + (result ? "true" : "false"), count);
    }
    return classes.entries();
}

// allCustomObject is called here only for its console lines.
const ValueDef* ClassCodeEmitter::lookup(const ValueDef& node) {
    allCustomObject();
    return collection().find(node);
}

// Only field declarations of object members ask for the missing-class line, which carries the
// node's structure string.
std::string ClassCodeEmitter::lookupName(const ValueDef& node, bool reportMissing) {
    if (const ValueDef* found = lookup(node)) {
        return className(*found);
    }
    if (reportMissing) {
        console_.line(std::string(kMissingClassLine) + node.structString());
    }
    // No class of this structure is written; the node's own name at least reads sensibly.
    return naturalName(node);
}

// Cached per node address, so the nodes must outlive this emitter. A keyed node takes its parent's
// name followed by its camel-cased key. An unkeyed node inherits its parent's name, except that an
// object with no keyed ancestor at all adds "Value" (for example, an object element of the root
// list).
const std::string& ClassCodeEmitter::undecoratedName(const ValueDef& node) {
    auto cached = undecorated_.find(&node);
    if (cached != undecorated_.end()) {
        return cached->second;
    }
    std::string name;
    if (!node.parent) {
        name = node.rootClassName ? *node.rootClassName : std::string("Root");
    } else {
        const std::string parentCamel = StringExtension::upperCamel(undecoratedName(*node.parent));
        const ValueDef* keyed = &node;
        // Finds the nearest node, itself included, that carries a key.
        while (keyed && !keyed->key) {
            keyed = keyed->parent;
        }
        if (!keyed && node.type == ClassType::Object) {
            name = parentCamel + "Value";
        } else if (!node.key) {
            name = parentCamel;
        } else {
            name = parentCamel + StringExtension::upperCamel(*node.key);
        }
    }
    return undecorated_.emplace(&node, std::move(name)).first->second;
}

// The root never gets affixes; every other node gets the prefix and suffix that its callback
// returns for its undecorated name.
std::string ClassCodeEmitter::naturalName(const ValueDef& node) {
    const std::string& name = undecoratedName(node);
    if (!node.parent) {
        return name;
    }
    std::string prefix;
    std::string suffix;
    if (node.nameAffix && *node.nameAffix) {
        prefix = (*node.nameAffix)(name, true).value_or("");
        suffix = (*node.nameAffix)(name, false).value_or("");
    }
    return prefix + name + suffix;
}

// The root keeps its name; collected classes whose names coincide (different structures under
// keys that camel-case alike) are told apart by a number, in collection order.
void ClassCodeEmitter::assignClassNames() {
    // Runs only once; the root is always inserted, so the map is non-empty afterwards.
    if (!classNames_.empty()) {
        return;
    }
    const ValueDef& root = *document_.summarizeStruct();
    const std::string rootName = naturalName(root);
    classNames_.emplace(&root, rootName);
    classNameSet_.insert(rootName);
    // Names only ever get taken, so a base that was numbered before goes on from the number after
    // the one it got last (1 stands for the base itself).
    std::unordered_map<std::string, std::size_t> nextNumber;
    for (const ValueDef* entry : collection().entries()) {
        const std::string base = naturalName(*entry);
        // Example: two entries both named "RootItem" take "RootItem" and "RootItem2". If the root
        // is itself called "RootItem", they take "RootItem2" and "RootItem3" instead.
        std::size_t& n = nextNumber[base];
        if (n == 0) {
            n = 1;
        }
        std::string name = n == 1 ? base : base + std::to_string(n);
        while (classNameSet_.count(name) != 0) {
            name = base + std::to_string(++n);
        }
        ++n;
        classNameSet_.insert(name);
        classNames_.emplace(entry, std::move(name));
    }
}

const std::string& ClassCodeEmitter::className(const ValueDef& classNode) {
    assignClassNames();
    auto it = classNames_.find(&classNode);
    // A node outside the collection gets its natural name without numbering, and that name is
    // remembered.
    if (it == classNames_.end()) {
        it = classNames_.emplace(&classNode, naturalName(classNode)).first;
    }
    return it->second;
}

const std::vector<std::string>& ClassCodeEmitter::fieldNamesOf(const ValueDef& node) {
    auto cached = fieldNames_.find(&node);
    if (cached != fieldNames_.end()) {
        return cached->second;
    }
    assignClassNames();
    // Static, so the empty map outlives the call that uses it for nodes without members.
    static const MemberMap kNoMembers;
    const MemberMap* map = node.memberMap();
    return fieldNames_
        .emplace(&node, DartIdentifiers::fieldNames(map ? *map : kNoMembers, classNameSet_))
        .first->second;
}

// Only a root list is a ListClass. When its elements merged to Dynamic, it becomes a ListClass
// only if the list was empty in the document, and an EmptyClass otherwise.
ClassCodeEmitter::Shape ClassCodeEmitter::shapeOf(const ValueDef& node) const {
    if (node.memberMap()) {
        return Shape::MemberClass;
    }
    if (node.elements() && !node.parent) {
        if (node.listType != ClassType::Dynamic || document_.rootWasEmptyList()) {
            return Shape::ListClass;
        }
        return Shape::EmptyClass;
    }
    return Shape::None;
}

std::string ClassCodeEmitter::classCode(const ValueDef& node) {
    if (shapeOf(node) == Shape::None) {
        return "";
    }
    std::string text = "class " + className(node) + " {\n";
    text += fieldText(node);
    text += "\n\n";
    text += constructorText(node);
    text += "\n\n";
    text += fromJsonText(node);
    text += "\n\n";
    text += toJsonText(node);
    text += "\n}\n    ";
    return text;
}

// Nested lists recurse, and each level stays nullable: [[1]] gives "List<List<int>?>?". Object
// elements use their collected class name without reporting a missing one.
std::string ClassCodeEmitter::fieldType(const ValueDef& list) {
    const ClassType elementType = list.listType.value_or(ClassType::Dynamic);
    if (elementType == ClassType::Dynamic) {
        return "List<dynamic>?";
    }
    if (isPrimitive(elementType)) {
        return "List<" + std::string(typeName(elementType)) + ">?";
    }
    const ValueDef* element = list.firstElement();
    if (!element) {
        return "List<dynamic>?";
    }
    const std::string inner =
        element->type == ClassType::List ? fieldType(*element) : lookupName(*element, false);
    return "List<" + inner + ">?";
}

std::string ClassCodeEmitter::fieldText(const ValueDef& node) {
    switch (shapeOf(node)) {
        case Shape::ListClass:
            return fieldType(node) + " value;";
        case Shape::MemberClass:
            break;
        default:
            return "";
    }
    const std::vector<std::string>& fields = fieldNamesOf(node);
    const auto& members = node.memberMap()->members();
    std::string text;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const ValueDef& member = *members[i].node;
        const std::string& field = fields[i];
        // Dynamic members are declared without a trailing question mark.
        if (member.type == ClassType::List) {
            text += fieldType(member) + " " + field + ";";
        } else if (member.type == ClassType::Object) {
            text += lookupName(member, true) + "? " + field + ";";
        } else {
            text += typeName(member.type);
            if (member.type != ClassType::Dynamic) {
                text += "?";
            }
            text += " " + field + ";";
        }
    }
    return text;
}

std::string ClassCodeEmitter::constructorText(const ValueDef& node) {
    std::string parameters;
    const Shape shape = shapeOf(node);
    if (shape == Shape::ListClass) {
        parameters = "this.value";
    } else if (shape == Shape::MemberClass) {
        for (const std::string& field : fieldNamesOf(node)) {
            parameters += "this." + field + ",";
        }
    }
    // Every field becomes a comma-terminated named parameter; a class with no fields gets
    // "Name();".
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    return className(node) + "(" + parameters + ");";
}

// Descends through first elements to the innermost non-list type; an empty or Dynamic level yields
// dynamic.
ListInner ClassCodeEmitter::findInner(const ValueDef& node) {
    if (node.type == ClassType::List) {
        const ValueDef* element = node.firstElement();
        if (node.listType == ClassType::Dynamic || !element) {
            return {ClassType::Dynamic, "dynamic"};
        }
        return findInner(*element);
    }
    if (node.type == ClassType::Object) {
        return {ClassType::Object, lookupName(node, false)};
    }
    return {node.type, std::string(typeName(node.type))};
}

std::optional<ListInner> ClassCodeEmitter::listInnerType(const ValueDef& list) {
    if (!list.listType) {
        return std::nullopt;
    }
    return findInner(list);
}

// Layer 0 picks the source: the raw json for a list class, or the keyed member cast to List.
// Deeper layers chain map calls, and every one converts with the innermost type of the whole list.
// Example: an int list under "tags" becomes "(json['tags'] as List).map((e) => e as
// int).toList()", with <int> after map when int counts as primitive.
std::string ClassCodeEmitter::fromJsonList(const ValueDef& element, int layer, const ValueDef& list,
                                           const std::string& key, bool listClass) {
    if (layer == 0) {
        const std::string source = listClass ? "json" : "json[" + quoted(key) + "] as List";
        if (element.listType.value_or(ClassType::Dynamic) == ClassType::Dynamic ||
            !element.firstElement()) {
            return source;
        }
        return (listClass ? source : "(" + source + ")") +
               fromJsonList(*element.firstElement(), 1, list, key, listClass);
    }
    if (element.type != ClassType::List) {
        const ListInner inner = listInnerType(list).value_or(ListInner{ClassType::Null, "Null"});
        std::string conversion;
        std::string typeArgument;
        switch (inner.type) {
            case ClassType::Object:
                conversion = inner.name + ".fromJson(e)";
                break;
            case ClassType::Double:
                conversion = "e.toDouble()";
                break;
            case ClassType::String:
                conversion = "e.toString()";
                break;
            case ClassType::Int:
            case ClassType::Bool:
                conversion = "e as " + std::string(typeName(inner.type));
                break;
            case ClassType::Dynamic:
                conversion = "e";
                break;
            default:
                conversion = "未知";
        }
        if (isPrimitive(inner.type)) {
            typeArgument = "<" + std::string(typeName(inner.type)) + ">";
        }
        return ".map" + typeArgument + "((e) => " + conversion + ").toList()";
    }
    // An inner list with Dynamic or no elements is only cast and copied.
    if (element.listType.value_or(ClassType::Dynamic) == ClassType::Dynamic ||
        !element.firstElement()) {
        return ".map((e) => (e as List).toList()).toList()";
    }
    return ".map((e) => (e as List)" +
           fromJsonList(*element.firstElement(), layer + 1, list, key, listClass) + ").toList()";
}

// Members that may be null in the JSON are guarded: lists inside a null check, objects by a
// conditional, doubles and strings with ?., and other types assigned as read.
std::string ClassCodeEmitter::fromJsonText(const ValueDef& node) {
    const Shape shape = shapeOf(node);
    std::string parameter;
    std::string body;
    if (shape == Shape::ListClass) {
        parameter = "List<dynamic> json";
        body = "value = " + fromJsonList(node, 0, node, "", true) + ";";
    } else if (shape == Shape::MemberClass) {
        parameter = "Map<String, dynamic> json";
        const std::vector<std::string>& fields = fieldNamesOf(node);
        const auto& members = node.memberMap()->members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                body += "\n";
            }
            const ValueDef& member = *members[i].node;
            const std::string& key = *members[i].key;
            const std::string& field = fields[i];
            const std::string read = "json[" + quoted(key) + "]";
            switch (member.type) {
                case ClassType::List:
                    body += "if (" + read + " != null) {\n " + field + " = " +
                            fromJsonList(member, 0, member, key, false) + "; \n}";
                    break;
                case ClassType::Object:
                    body += field + " = " + read + " != null ?  " + lookupName(member, false) +
                            ".fromJson(" + read + ") : null;";
                    break;
                case ClassType::Double:
                    body += field + " = " + read + "?.toDouble();";
                    break;
                case ClassType::String:
                    body += field + " = " + read + "?.toString();";
                    break;
                default:
                    body += field + " = " + read + ";";
            }
        }
    }
    return className(node) + ".fromJson(" + parameter + ") {\n" + body + "\n}";
}

// Used only when the innermost type is an object. Each list level adds a map, and the innermost
// calls toJson. List<List<Item>> gives "value?.map((e) => e.map((e) =>
// e.toJson()).toList()).toList()".
std::string ClassCodeEmitter::toJsonList(const ValueDef& element, int layer,
                                         const std::string& name) {
    if (layer == 0) {
        const ValueDef* first = element.firstElement();
        return name + "?" + (first ? toJsonList(*first, 1, name) : std::string());
    }
    const ValueDef* first = element.firstElement();
    if (element.type != ClassType::List || !first) {
        return ".map((e) => e.toJson()).toList()";
    }
    return ".map((e) => e" + toJsonList(*first, layer + 1, name) + ").toList()";
}

// Lists of objects are converted element by element, object members through ?.toJson(), and
// everything else is returned as stored.
std::string ClassCodeEmitter::toJsonText(const ValueDef& node) {
    const Shape shape = shapeOf(node);
    std::string returnType;
    std::string body;
    if (shape == Shape::ListClass) {
        returnType = "List<dynamic>?";
        const std::optional<ListInner> inner = listInnerType(node);
        if (inner && inner->type == ClassType::Object) {
            body = "return " + toJsonList(node, 0, "value") + ";";
        } else {
            body = "return value;";
        }
    } else if (shape == Shape::MemberClass) {
        returnType = "Map<String, dynamic>";
        const std::vector<std::string>& fields = fieldNamesOf(node);
        const auto& members = node.memberMap()->members();
        std::string entries;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                entries += "\n";
            }
            const ValueDef& member = *members[i].node;
            const std::string& field = fields[i];
            entries += quoted(*members[i].key) + " : ";
            if (member.type == ClassType::List) {
                const std::optional<ListInner> inner = listInnerType(member);
                if (inner && inner->type == ClassType::Object) {
                    entries += toJsonList(member, 0, field) + ",";
                } else {
                    entries += field + ",";
                }
            } else if (member.type == ClassType::Object) {
                entries += field + "?.toJson(),";
            } else {
                entries += field + ",";
            }
        }
        body = "return {\n" + entries + "\n};";
    }
    return returnType + " toJson() {\n" + body + "\n}";
}

}  // namespace generator
