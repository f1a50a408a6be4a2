/*
 * Writes the Dart source of one class for a summarized JSON node: its fields, a constructor,
 * fromJson, toJson and, when the options ask, copyWith and equality. The emitter summarizes the
 * document's structure once for the collection of custom objects and once for the naming, and the
 * naming works from the collection to give class and field names and lookups by structure. shapeOf
 * sorts each node into a member class, a list class, an empty class or no class, and every text
 * method branches on that shape. Each lookup first replays the collection's recorded trace onto
 * the console, and valueMethods sets usesDeepEquality_ when an equality body compares lists.
 */
#include "generator/class_code_emitter.h"

#include "common/dart_string_literal.h"
#include "generator/dart_identifiers.h"
#include "generator/value_methods.h"

namespace generator::internal {

namespace {

// Prefix of the console line for a member whose structure has no class in the collection; only
// fieldText asks for this report, through memberType.
constexpr std::string_view kMissingClassLine = "尋找出錯: ";

// Keys become Dart single-quoted literals, both in the json[...] reads and in the toJson map
// entries.
std::string quoted(const std::string& key) {
    return common::dartSingleQuoted(key);
}

// A nullable type without its last "?" ("List<List<int>?>?" gives "List<List<int>?>").
std::string nonNullable(std::string type) {
    // Only one trailing "?" is removed, so nullable element types inside stay as they are; an
    // empty string comes back empty.
    if (!type.empty() && type.back() == '?') {
        type.pop_back();
    }
    return type;
}

// Names the options give a meaning in every class, which no field may take.
std::unordered_set<std::string> reservedByOptions(const GeneratorOptions& options) {
    std::unordered_set<std::string> names;
    // The Freezed style reserves both sets of names even when the copyWith and equality options
    // are off.
    const bool freezed = options.style == ClassStyle::Freezed;
    if (options.copyWith || freezed) {
        names.insert("copyWith");
    }
    if (options.equality || freezed) {
        // The parameter of operator == and the function its body calls.
        names.insert({"other", "identical"});
    }
    return names;
}

}  // namespace

// naming_ is given collection_, so it relies on collection_ being declared before it in the class,
// because members are initialized in declaration order.
ClassCodeEmitter::ClassCodeEmitter(const JsonDef& document, Console& console,
                                   const GeneratorOptions& options)
    : document_(document),
      console_(console),
      options_(options),
      collection_(*document.summarizeStruct()),
      naming_(*document.summarizeStruct(), collection_, reservedByOptions(options)) {}

bool ClassCodeEmitter::isRequired(const ValueDef& member) const {
    // A member is required only when the option is on and the member is neither nullable, dynamic
    // nor null.
    return options_.requiredFields && !member.nullable && member.type != ClassType::Dynamic &&
           member.type != ClassType::Null;
}

bool ClassCodeEmitter::isDate(const ValueDef& member) const {
    // A string member becomes DateTime only when the dates option is on and the summary marked it
    // as a date time.
    return options_.dates && member.type == ClassType::String && member.dateTime;
}

// Every type is built nullable and loses its last "?" only when the member is required; dynamic
// returns early because it is never written with "?". Objects take the name of the class found for
// their structure.
std::string ClassCodeEmitter::memberType(const ValueDef& member, bool reportMissing) {
    std::string type;
    if (member.type == ClassType::List) {
        type = fieldType(member);
    } else if (member.type == ClassType::Object) {
        type = lookupName(member, reportMissing) + "?";
    } else if (member.type == ClassType::Dynamic) {
        return "dynamic";
    } else if (isDate(member)) {
        type = "DateTime?";
    } else {
        type = std::string(typeName(member.type)) + "?";
    }
    return isRequired(member) ? nonNullable(std::move(type)) : type;
}

std::string ClassCodeEmitter::listClassType(const ValueDef& node) {
    // The document's list is always there.
    return options_.requiredFields ? nonNullable(fieldType(node)) : fieldType(node);
}

// Name and type pairs for copyWith and equality. Types are looked up without reporting, so these
// never add missing-class lines. The result is empty for the empty and no-class shapes. fieldNames
// must give one name per member, in member order.
std::vector<std::pair<std::string, std::string>> ClassCodeEmitter::fieldsOf(const ValueDef& node) {
    std::vector<std::pair<std::string, std::string>> fields;
    const Shape shape = shapeOf(node);
    if (shape == Shape::ListClass) {
        fields.emplace_back("value", listClassType(node));
    } else if (shape == Shape::MemberClass) {
        const std::vector<std::string>& names = naming_.fieldNames(node);
        const auto& members = node.memberMap()->members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            fields.emplace_back(names[i], memberType(*members[i].node, false));
        }
    }
    return fields;
}

std::string ClassCodeEmitter::valueMethods(const ValueDef& node) {
    if (!options_.copyWith && !options_.equality) {
        return "";  // looks nothing up, so the console lines stay the templates'
    }
    const ValueMethods methods(naming_.className(node), fieldsOf(node));
    std::string text;
    if (options_.copyWith) {
        text += "\n\n" + methods.copyWith();
    }
    if (options_.equality) {
        text += "\n\n" + methods.equality();
        // Once set, the flag stays true for every later class written by this emitter.
        usesDeepEquality_ = usesDeepEquality_ || methods.comparesLists();
    }
    return text;
}

const std::vector<const ValueDef*>& ClassCodeEmitter::allCustomObject() {
    // The trace is replayed on each call, before the entries are returned; lookup calls this only
    // for that replay.
    collection_.iosTrace().replay(console_);
    return collection_.entries();
}

const ValueDef* ClassCodeEmitter::lookup(const ValueDef& node) {
    allCustomObject();
    return collection_.find(node);
}

std::string ClassCodeEmitter::lookupName(const ValueDef& node, bool reportMissing) {
    if (const ValueDef* found = lookup(node)) {
        return naming_.className(*found);
    }
    if (reportMissing) {
        console_.line(std::string(kMissingClassLine) + node.structString());
    }
    // No class of this structure is written; the node's own name at least reads sensibly.
    return naming_.naturalName(node);
}

ClassCodeEmitter::Shape ClassCodeEmitter::shapeOf(const ValueDef& node) const {
    // A node with a member map always takes a member class. A list only takes a class when it has
    // no parent. A root list whose element type is not dynamic, or one that was empty, takes a
    // list class. A nonempty root list of dynamic elements takes an empty class.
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
    // The no-class shape gives an empty string. Otherwise the parts are joined by blank lines, the
    // value methods bring their own leading "\n\n", and the closing brace is followed by a newline
    // and four spaces.
    if (shapeOf(node) == Shape::None) {
        return "";
    }
    std::string text = "class " + naming_.className(node) + " {\n";
    text += fieldText(node);
    text += "\n\n";
    text += constructorText(node);
    text += "\n\n";
    text += fromJsonText(node);
    text += "\n\n";
    text += toJsonText(node);
    text += valueMethods(node);
    text += "\n}\n    ";
    return text;
}

std::string ClassCodeEmitter::fieldType(const ValueDef& list) {
    // An element type that was never set counts as dynamic. A nested list recurses on its first
    // element, so each level is nullable, as in "List<List<int>?>?". A list of objects names the
    // class found for its first element.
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
    const std::string modifier = options_.finalFields ? "final " : "";
    switch (shapeOf(node)) {
        case Shape::ListClass:
            return modifier + listClassType(node) + " value;";
        case Shape::MemberClass:
            break;
        default:
            return "";
    }
    // Declarations are joined with no separator. Only these member types report missing classes to
    // the console.
    const std::vector<std::string>& fields = naming_.fieldNames(node);
    const auto& members = node.memberMap()->members();
    std::string text;
    for (std::size_t i = 0; i < members.size(); ++i) {
        text += modifier + memberType(*members[i].node, true) + " " + fields[i] + ";";
    }
    return text;
}

std::string ClassCodeEmitter::constructorText(const ValueDef& node) {
    // Parameters become named ones in braces, each member's followed by a comma. A shape with no
    // parameters, such as the empty class, gets "Name();".
    std::string parameters;
    const Shape shape = shapeOf(node);
    if (shape == Shape::ListClass) {
        parameters = options_.requiredFields ? "required this.value" : "this.value";
    } else if (shape == Shape::MemberClass) {
        const std::vector<std::string>& fields = naming_.fieldNames(node);
        const auto& members = node.memberMap()->members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            parameters += isRequired(*members[i].node) ? "required this." : "this.";
            parameters += fields[i] + ",";
        }
    }
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    return naming_.className(node) + "(" + parameters + ");";
}

ListInner ClassCodeEmitter::findInner(const ValueDef& node) {
    // Descends through first elements to the innermost value. A dynamic or empty list anywhere on
    // the way makes the whole inner type dynamic.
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
    // Gives nothing when the list's element type was never set; fromJsonList then treats the inner
    // type as Null.
    if (!list.listType) {
        return std::nullopt;
    }
    return findInner(list);
}

std::string ClassCodeEmitter::fromJsonList(const ValueDef& element, int layer, const ValueDef& list,
                                           const std::string& key, bool listClass) {
    // Layer 0 writes the source: the json parameter for a list class, or the member read cast to
    // List, which is wrapped in parentheses before a map is chained on it. Each deeper layer adds
    // one ".map(...).toList()" per nesting level. The innermost conversion comes from
    // listInnerType of the outermost list, not from the element at hand.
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
                // Null and any other inner type without its own case get this literal text as the
                // conversion.
                conversion = "未知";
        }
        if (isPrimitive(inner.type)) {
            typeArgument = "<" + std::string(typeName(inner.type)) + ">";
        }
        return ".map" + typeArgument + "((e) => " + conversion + ").toList()";
    }
    if (element.listType.value_or(ClassType::Dynamic) == ClassType::Dynamic ||
        !element.firstElement()) {
        return ".map((e) => (e as List).toList()).toList()";
    }
    return ".map((e) => (e as List)" +
           fromJsonList(*element.firstElement(), layer + 1, list, key, listClass) + ").toList()";
}

std::string ClassCodeEmitter::fromJsonText(const ValueDef& node) {
    const Shape shape = shapeOf(node);
    // With the factory form, every shape but the empty class is written by fromJsonFactory.
    // Otherwise fromJson is a constructor assigning fields in its body. For the empty class, the
    // parameter and body stay empty, which gives "Name.fromJson() {\n\n}".
    if (shape != Shape::EmptyClass && fromJsonIsFactory()) {
        return fromJsonFactory(node);
    }
    std::string parameter;
    std::string body;
    if (shape == Shape::ListClass) {
        parameter = "List<dynamic> json";
        body = "value = " + fromJsonList(node, 0, node, "", true) + ";";
    } else if (shape == Shape::MemberClass) {
        parameter = "Map<String, dynamic> json";
        const std::vector<std::string>& fields = naming_.fieldNames(node);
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
                    // A list member is only assigned when its key is present, so an absent key
                    // leaves the field unset.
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
                    body += isDate(member) ? field + " = " + readMember(member, key) + ";"
                                           : field + " = " + read + "?.toString();";
                    break;
                // Int, bool, dynamic and null members are assigned the raw value.
                default:
                    body += field + " = " + read + ";";
            }
        }
    }
    return naming_.className(node) + ".fromJson(" + parameter + ") {\n" + body + "\n}";
}

std::string ClassCodeEmitter::toJsonList(const ValueDef& element, int layer,
                                         const std::string& name, bool headNullable) {
    // The "?" after the name is added only at the outermost level. For example, a root list of
    // objects with headNullable set gives "value?.map((e) => e.toJson()).toList()": the first
    // element is not a list, so layer 1 ends the chain.
    if (layer == 0) {
        const ValueDef* first = element.firstElement();
        return name + (headNullable ? "?" : "") +
               (first ? toJsonList(*first, 1, name) : std::string());
    }
    const ValueDef* first = element.firstElement();
    // A non-list element, or an inner list without a first element, ends the chain by mapping each
    // element to its toJson.
    if (element.type != ClassType::List || !first) {
        return ".map((e) => e.toJson()).toList()";
    }
    // Inner lists are declared nullable ("List<List<X>?>"); the plain templates call map on them
    // regardless, which only the options' text mends.
    const std::string inner = options_.anyOn() ? "e?" : "e";
    return ".map((e) => " + inner + toJsonList(*first, layer + 1, name) + ").toList()";
}

std::string ClassCodeEmitter::toJsonText(const ValueDef& node) {
    const Shape shape = shapeOf(node);
    std::string returnType;
    std::string body;
    // A list class returns value unchanged unless the innermost type is an object. The "?" on
    // value is written only when requiredFields is off, because only then is value declared
    // nullable.
    if (shape == Shape::ListClass) {
        returnType = "List<dynamic>?";
        const std::optional<ListInner> inner = listInnerType(node);
        if (inner && inner->type == ClassType::Object) {
            body = "return " + toJsonList(node, 0, "value", !options_.requiredFields) + ";";
        } else {
            body = "return value;";
        }
    } else if (shape == Shape::MemberClass) {
        returnType = "Map<String, dynamic>";
        const std::vector<std::string>& fields = naming_.fieldNames(node);
        const auto& members = node.memberMap()->members();
        std::string entries;
        // Each member gives one "'key' : expression," entry, and writeMember chooses how the field
        // is written.
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) {
                entries += "\n";
            }
            entries +=
                quoted(*members[i].key) + " : " + writeMember(*members[i].node, fields[i]) + ",";
        }
        body = "return {\n" + entries + "\n};";
    }
    return returnType + " toJson() {\n" + body + "\n}";
}

}  // namespace generator::internal
