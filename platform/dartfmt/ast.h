#pragma once

#include <string_view>
#include <vector>

#include "token.h"

namespace dartfmt {

enum class NodeKind {
    // Declarations.
    CompilationUnit,   // list: directives and declarations
    Directive,         // text: "import"/"export", a: the URI string, text2: the import prefix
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

// One node of the syntax tree. The parser fills the slots below as the table above says; every
// other stage reads a node through the typed accessors, named for what the slot holds in the
// kinds listed beside each.
struct Node {
    // --- Texts.
    // Class, Constructor ("A" or "A.named"), Method, Function, Type, TypeParameter, Parameter,
    // VariableDeclarator, Initializer ("x", "this", "super.name"), NamedArgument, Identifier.
    std::string_view name() const { return text; }
    std::string_view op() const { return text; }            // Binary, Assignment, Prefix
    std::string_view source() const { return text; }        // Literal, Comment, Directive keyword
    std::string_view member() const { return text; }        // Selector: ".name", "?.name" or ""
    std::string_view asyncMarker() const { return text; }   // BlockBody, ExpressionBody
    std::string_view optionalOpen() const { return text; }  // Parameters: "[" or "{"
    int optionalStart() const { return optStart; }          // Parameters, or -1
    std::string_view propertyKeyword() const { return text2; }     // Method: "get", "set" or ""
    std::string_view nativeClause() const { return text2; }        // Class: "native ..." or ""
    bool isNullCheck() const { return text2 == "!"; }              // Selector
    bool isIndex() const { return text2 == "["; }                  // Selector
    bool isCall() const { return c != nullptr && text2.empty(); }  // Selector
    bool nullable() const { return flag; }       // Type; Parameter: "?" after its parameters
    bool isLineComment() const { return flag; }  // Comment
    const std::vector<std::string_view>& modifiers() const { return words; }

    // --- Children.
    const Node* uri() const { return a; }                    // Directive
    std::string_view importPrefix() const { return text2; }  // Directive: "" when none
    const Node* type() const {
        return a;
    }                                               // Field, TopLevelVariable, VariableStatement,
                                                    // Parameter; the return type of a Method
    const Node* bound() const { return a; }         // TypeParameter
    const Node* initializer() const { return a; }   // VariableDeclarator
    const Node* defaultValue() const { return b; }  // Parameter
    const Node* typeParameters() const { return kind == NodeKind::Class ? b : d; }
    // Constructor, Method, Function, FunctionExpression; a function-typed Parameter's own.
    const Node* parameters() const { return kind == NodeKind::Parameter ? c : b; }
    const Node* body() const { return c; }   // Constructor, Method, Function, FunctionExpression
    const Node* block() const { return a; }  // BlockBody
    const Node* redirectTarget() const { return a; }  // RedirectBody
    // ExpressionBody, ExpressionStatement, Return (or null), Paren, Prefix.
    const Node* expression() const { return a; }
    const Node* condition() const { return a; }      // If, Conditional
    const Node* thenBranch() const { return b; }     // If, Conditional
    const Node* elseBranch() const { return c; }     // If (or null), Conditional
    const Node* statement() const { return a; }      // Labeled
    const Node* left() const { return a; }           // Binary, Assignment
    const Node* right() const { return b; }          // Binary (a Type for "as"/"is"), Assignment
    const Node* target() const { return a; }         // Postfix: what the selectors apply to
    const Node* index() const { return a; }          // Selector
    const Node* typeArguments() const { return b; }  // Selector, ListLiteral, SetOrMapLiteral
    // Selector: the call's Arguments; Initializer: "this(...)"/"super(...)"'s (or null).
    const Node* arguments() const { return kind == NodeKind::Selector ? c : a; }
    // Initializer "x = value", NamedArgument, MapEntry.
    const Node* value() const { return kind == NodeKind::NamedArgument ? a : b; }
    const Node* key() const { return a; }  // MapEntry
    // CompilationUnit (declarations), Class (members), Field and the other variable kinds
    // (VariableDeclarator), Constructor (Initializer), Block (statements), Labeled (labels),
    // Postfix (Selector), Type (type arguments), Parameters, TypeParameters, TypeArguments,
    // Arguments, ListLiteral and SetOrMapLiteral (elements).
    const std::vector<Node*>& items() const { return list; }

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
