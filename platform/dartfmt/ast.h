#pragma once

#include <string_view>
#include <vector>

#include "token.h"

namespace dartfmt {

enum class NodeKind {
    // Declarations.
    CompilationUnit,   // list: directives and declarations
    Directive,         // text: "import"/"export", a: the URI string
    Class,             // words: modifiers, text: name, b: type parameters, text2: "native
                       // ...", list: members
    Field,             // words: modifiers, a: type (or null), list: VariableDeclarator
    TopLevelVariable,  // as Field
    Constructor,       // words: const/factory/external, text: name, b: Parameters, list:
                       // initializers, c: body
    Method,            // words: modifiers, a: return type, text2: get/set/operator, text: name,
                       // d: type parameters, b: Parameters (null for getters), c: body
    Function,          // top-level function, as Method
    // Parts of declarations.
    Type,            // text: (prefixed) name, list: type arguments, flag: nullable
    TypeParameter,   // text: name, a: bound
    TypeParameters,  // list: TypeParameter
    TypeArguments,   // list: Type
    Parameters,      // list: Parameter, optStart: index of the first optional one, text: "[" or "{"
    Parameter,       // words: modifiers, a: type, text: name (with "this."/"super."), b: default,
                     // c: Parameters of a function-typed parameter, flag: "?" after those
    VariableDeclarator,  // text: name, a: initializer
    Initializer,         // text: "this"/"super"/"this.name"/"super.name" + a: Arguments, or
                         // text: field name + b: value
    BlockBody,           // text: "", "async", "async*", "sync*"; a: Block
    ExpressionBody,      // text: as BlockBody; a: expression
    EmptyBody,           // ";"
    RedirectBody,        // a: Type (the constructor redirected to)
    // Statements.
    Block,                // list: statements
    ExpressionStatement,  // a
    Return,               // a (or null)
    If,                   // a: condition, b: then, c: else (or null)
    VariableStatement,    // as Field
    EmptyStatement,
    Labeled,  // words: labels, a: statement
    // Expressions.
    Identifier,          // text
    Literal,             // text: number, bool, null, this, string
    Paren,               // a
    Binary,              // text: operator, a, b (for as/is, b is a Type)
    Conditional,         // a ? b : c
    Assignment,          // text: operator, a, b
    Prefix,              // text: operator ("-", "!", "~", "const", "await"), a
    Postfix,             // a: target, list: Selector nodes
    Selector,            // text: ".name", "?.name" or ""; b: TypeArguments; c: Arguments; a: index
                         // expression; text2: "!" for a null check, "[" for an index
    Arguments,           // list: arguments (expressions or NamedArgument)
    NamedArgument,       // text: name, a: value
    ListLiteral,         // words: "const", b: TypeArguments, list: elements
    SetOrMapLiteral,     // as ListLiteral; elements are MapEntry for a map
    MapEntry,            // a: b
    FunctionExpression,  // d: type parameters, b: Parameters, c: body
    Comment,             // text: the comment, flag: line comment
};

struct Node {
    NodeKind kind = NodeKind::Identifier;
    // Texts point into the source (or into the parser's few joined texts): the tree lives no
    // longer than the parser and the source.
    std::string_view text;
    std::string_view text2;
    std::vector<std::string_view> words;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    std::vector<Node*> list;
    bool flag = false;
    int optStart = -1;
    int line = 0;
    int column = 0;
    // Line breaks in the source before this node (its comments included); drives the blank
    // lines kept between members, statements and elements.
    int newlinesBefore = 0;
    // Comments on their own lines before this member or statement.
    std::vector<Node*> comments;
    // Comments on their own lines before the closing brace of a body (or the end of the file).
    std::vector<Node*> closingComments;
};

}  // namespace dartfmt
