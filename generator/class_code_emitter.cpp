#include "generator/class_code_emitter.h"

#include "common/dart_string_literal.h"
#include "generator/dart_identifiers.h"

namespace generator::internal {

namespace {

constexpr std::string_view kMissingClassLine = "尋找出錯: ";

std::string quoted(const std::string& key) {
    return common::dartSingleQuoted(key);
}

}  // namespace

ClassCodeEmitter::ClassCodeEmitter(const JsonDef& document, Console& console)
    : document_(document),
      console_(console),
      collection_(*document.summarizeStruct()),
      naming_(*document.summarizeStruct(), collection_) {}

const std::vector<const ValueDef*>& ClassCodeEmitter::allCustomObject() {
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
    std::string text = "class " + naming_.className(node) + " {\n";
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
    const std::vector<std::string>& fields = naming_.fieldNames(node);
    const auto& members = node.memberMap()->members();
    std::string text;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const ValueDef& member = *members[i].node;
        const std::string& field = fields[i];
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
        for (const std::string& field : naming_.fieldNames(node)) {
            parameters += "this." + field + ",";
        }
    }
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    return naming_.className(node) + "(" + parameters + ");";
}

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
    if (element.listType.value_or(ClassType::Dynamic) == ClassType::Dynamic ||
        !element.firstElement()) {
        return ".map((e) => (e as List).toList()).toList()";
    }
    return ".map((e) => (e as List)" +
           fromJsonList(*element.firstElement(), layer + 1, list, key, listClass) + ").toList()";
}

std::string ClassCodeEmitter::fromJsonText(const ValueDef& node) {
    const Shape shape = shapeOf(node);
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
    return naming_.className(node) + ".fromJson(" + parameter + ") {\n" + body + "\n}";
}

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
        const std::vector<std::string>& fields = naming_.fieldNames(node);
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

}  // namespace generator::internal
