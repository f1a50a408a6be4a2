/*
 * Writes the Dart source of a @freezed class for one object node, turning each member into a named
 * factory parameter; class and field names, types and requiredness all come from the shared
 * ClassCodeEmitter.
 */
#include "generator/freezed_emitter.h"

#include "generator/json_serializable_emitter.h"

namespace generator::internal {

std::string FreezedEmitter::classCode(const ValueDef& node) {
    const std::string& name = plain_.naming().className(node);
    const std::vector<std::string>& fields = plain_.naming().fieldNames(node);
    const auto& members = node.memberMap()->members();
    std::string parameters;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const ValueDef& member = *members[i].node;
        // fields[i] is the Dart name of members[i], so both must run in the same order; jsonKey's
        // trailing space separates any annotation from what follows.
        parameters += JsonSerializableEmitter::jsonKey(*members[i].key, fields[i]) +
                      (plain_.isRequired(member) ? "required " : "") +
                      plain_.memberType(member, true) + " " + fields[i] + ",";
    }
    // A class without members gets an empty parameter list "()" rather than braces.
    if (!parameters.empty()) {
        parameters = "{" + parameters + "}";
    }
    return "@freezed\nabstract class " + name + " with _$" + name + " {\nconst factory " + name +
           "(" + parameters + ") = _" + name + ";\n\nfactory " + name +
           ".fromJson(Map<String, dynamic> json) => _$" + name + "FromJson(json);\n}\n";
}

}  // namespace generator::internal
