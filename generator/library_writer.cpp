/*
 * Builds the text of the generated Dart library: the root's class first, then each class the plain
 * emitter has collected. Member classes go through the json_serializable or freezed emitter when
 * that style is chosen. Every other class, and every class in the plain style, is written by the
 * plain emitter. Both annotated emitters wrap that one plain emitter, so naming and collected
 * classes are shared by all three. Directives and equality helpers are added only when some option
 * is on.
 */
#include "generator/library_writer.h"

#include "common/dart_string_literal.h"
#include "generator/class_code_emitter.h"
#include "generator/freezed_emitter.h"
#include "generator/json_serializable_emitter.h"
#include "generator/value_methods.h"

namespace generator::internal {

std::string LibraryWriter::write() {
    ClassCodeEmitter plain(document_, console_, options_);
    JsonSerializableEmitter jsonSerializable(plain);
    FreezedEmitter freezed(plain);
    auto classCode = [&](const ValueDef& node) {
        // A list or empty class has no members to annotate: it is written by hand in every style.
        if (plain.shapeOf(node) == ClassCodeEmitter::Shape::MemberClass) {
            if (options_.style == ClassStyle::JsonSerializable) {
                return jsonSerializable.classCode(node);
            }
            if (options_.style == ClassStyle::Freezed) {
                return freezed.classCode(node);
            }
        }
        return plain.classCode(node);
    };

    const ValueDef& root = *document_.summarizeStruct();
    std::string classes = classCode(root);
    const std::vector<const ValueDef*>& collected = plain.allCustomObject();
    // A blank line goes between consecutive collected classes. The root's text is joined straight
    // to the first collected class.
    for (std::size_t i = 0; i < collected.size(); ++i) {
        if (i > 0) {
            classes += "\n\n";
        }
        classes += classCode(*collected[i]);
    }
    // With every option off, or with no class text at all, the classes are returned bare, with no
    // directives and no helper functions.
    if (!options_.anyOn() || classes.empty()) {
        return classes;
    }
    std::string text = directives(plain.naming().className(root)) + classes;
    // The helper functions are appended only when some emitted class used deep equality.
    if (plain.usesDeepEquality()) {
        text += "\n\n" + ValueMethods::helperFunctions();
    }
    return text;
}

std::string LibraryWriter::directives(const std::string& rootClassName) const {
    const std::string part = options_.partFileName(rootClassName);
    switch (options_.style) {
        case ClassStyle::JsonSerializable:
            return "import 'package:json_annotation/json_annotation.dart';\n\npart " +
                   common::dartSingleQuoted(part + ".g.dart") + ";\n\n";
        case ClassStyle::Freezed:
            return "import 'package:freezed_annotation/freezed_annotation.dart';\n\npart " +
                   common::dartSingleQuoted(part + ".freezed.dart") + ";\npart " +
                   common::dartSingleQuoted(part + ".g.dart") + ";\n\n";
        case ClassStyle::Plain:
            break;
    }
    return "";
}

}  // namespace generator::internal
