/*
 * Writes a Dart class annotated for json_serializable for one object node: a field and a
 * this.-parameter per member, factories that hand over to the generated functions, and the value
 * methods ClassCodeEmitter adds. Names, types, requiredness and options come from the shared
 * ClassCodeEmitter.
 */
#include "generator/json_serializable_emitter.h"

#include "common/dart_string_literal.h"

namespace generator::internal {

std::string JsonSerializableEmitter::jsonKey(const std::string& key, const std::string& field) {
    // For key "user_id" and field "userId" this gives "@JsonKey(name: 'user_id') " with its
    // trailing space; equal names give "".
    return key == field ? "" : "@JsonKey(name: " + common::dartSingleQuoted(key) + ") ";
}

bool JsonSerializableEmitter::holdsClasses(const ValueDef& node) {
    for (const MemberMap::Member& member : node.memberMap()->members()) {
        if (member.node->type == ClassType::Object) {
            return true;
        }
        // A list counts when its inner element type is an object, so List<Foo> needs
        // explicitToJson just as Foo does.
        if (member.node->type == ClassType::List) {
            const std::optional<ListInner> inner = plain_.listInnerType(*member.node);
            if (inner && inner->type == ClassType::Object) {
                return true;
            }
        }
    }
    return false;
}

std::string JsonSerializableEmitter::classCode(const ValueDef& node) {
    const std::string& name = plain_.naming().className(node);
    const std::vector<std::string>& fields = plain_.naming().fieldNames(node);
    const auto& members = node.memberMap()->members();
    const std::string modifier = plain_.options().finalFields ? "final " : "";
    std::string declarations;
    std::string parameters;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const ValueDef& member = *members[i].node;
        std::string annotation = jsonKey(*members[i].key, fields[i]);
        if (!annotation.empty()) {
            // The annotation's trailing space becomes a newline, so it stands on its own line
            // above the field.
            annotation.back() = '\n';
        }
        declarations +=
            annotation + modifier + plain_.memberType(member, true) + " " + fields[i] + ";\n";
        // Parameters are named; only members isRequired accepts get "required".
        parameters += (plain_.isRequired(member) ? "required this." : "this.") + fields[i] + ",";
    }
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    // With explicitToJson the generated toJson calls toJson on nested class members instead of
    // storing the objects themselves.
    return std::string(holdsClasses(node) ? "@JsonSerializable(explicitToJson: true)\n"
                                          : "@JsonSerializable()\n") +
           "class " + name + " {\n" + declarations + "\n" + name + "(" + parameters + ");\n\n" +
           "factory " + name + ".fromJson(Map<String, dynamic> json) => _$" + name +
           "FromJson(json);\n\n" + "Map<String, dynamic> toJson() => _$" + name + "ToJson(this);" +
           plain_.valueMethods(node) + "\n}\n";
}

}  // namespace generator::internal
