#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "token.h"

namespace dartfmt {

// The kinds of syntax node, with what each holds (by the accessor names of Node).
enum class NodeKind : std::uint8_t {
    // Declarations.
    CompilationUnit,   // closingComments: the comments after the last declaration
    Directive,         // source: "import"/"export", uri, importPrefix
    Class,             // modifiers, name, typeParameters, nativeClause, mixin, items: members
    Field,             // modifiers, type (or null), items: VariableDeclarator
    TopLevelVariable,  // as Field
    Constructor,       // modifiers: const/factory/external, name, parameters, items: Initializer,
                       // body
    Method,            // modifiers, type: the return type, propertyKeyword: get/set, name,
                       // typeParameters, parameters (null for getters), body
    Function,          // top-level or local function, as Method
    // Parts of declarations.
    Type,            // name: (prefixed) name, items: type arguments, nullable
    TypeParameter,   // name, bound
    TypeParameters,  // items: TypeParameter
    TypeArguments,   // items: Type
    Parameters,      // items: Parameter, optionalStart, optionalOpen: "[" or "{"
    Parameter,       // modifiers, type, name (with "this."/"super."), defaultValue; parameters
                     // and typeParameters of a function-typed parameter, nullable: "?" after those
    VariableDeclarator,  // name, initializer
    Initializer,         // name: "this"/"super"/"this.name"/"super.name" and arguments, or
                         // name: the field and value
    BlockBody,           // asyncMarker: "", "async", "async*", "sync*"; block
    ExpressionBody,      // asyncMarker as BlockBody; expression
    EmptyBody,           // ";"
    RedirectBody,        // redirectTarget: the Type of the constructor redirected to
    // Statements.
    Block,                // items: statements
    ExpressionStatement,  // expression
    Return,               // expression (or null)
    If,                   // condition, thenBranch, elseBranch (or null)
    VariableStatement,    // as Field
    EmptyStatement,
    Labeled,  // items: Identifier labels, statement
    // Expressions.
    Identifier,          // name
    Literal,             // source: number, bool, null, this, string
    Paren,               // expression
    Binary,              // op, left, right (a Type for as/is)
    Conditional,         // condition ? thenBranch : elseBranch
    Assignment,          // op, left, right
    Prefix,              // op ("-", "!", "~", "const", "await"), expression
    Postfix,             // target, items: Selector
    Selector,            // member: ".name", "?.name" or ""; typeArguments; arguments; index;
                         // isNullCheck, isIndex, isCall
    Arguments,           // items: arguments (expressions or NamedArgument)
    NamedArgument,       // name, value
    ListLiteral,         // modifiers: "const", typeArguments, items: elements
    SetOrMapLiteral,     // as ListLiteral; elements are MapEntry for a map
    MapEntry,            // key: value
    FunctionExpression,  // typeParameters, parameters, body
    Comment,             // source: the comment, isLineComment
    Annotation,          // name: "@name" or "@prefix.name", arguments (or null)
};

class Node;
using NodeList = std::span<Node* const>;
using WordList = std::span<const std::string_view>;

// One node of the syntax tree. Every stage reads and the parser writes a node through the typed
// accessors and setters below, named for what a slot holds in the kinds listed beside each; how
// the kinds share the few slots stays inside this class. Lists and texts view memory the parser
// keeps (the source, its arena, its joined texts): the tree lives no longer than the parser's
// current declaration and the source. A node holds nothing to free, so the parser releases a
// whole declaration's nodes at once.
class Node {
  public:
    Node(NodeKind nodeKind, int lineNumber, int columnNumber, int newlines)
        : kind(nodeKind), line(lineNumber), column(columnNumber), newlinesBefore(newlines) {}

    // --- Texts.
    // Class, Constructor ("A" or "A.named"), Method, Function, Type, TypeParameter, Parameter,
    // VariableDeclarator, Initializer ("x", "this", "super.name"), NamedArgument, Identifier.
    std::string_view name() const { return text_; }
    std::string_view op() const { return text_; }            // Binary, Assignment, Prefix
    std::string_view source() const { return text_; }        // Literal, Comment, Directive keyword
    std::string_view member() const { return text_; }        // Selector: ".name", "?.name" or ""
    std::string_view asyncMarker() const { return text_; }   // BlockBody, ExpressionBody
    std::string_view optionalOpen() const { return text_; }  // Parameters: "[" or "{"
    int optionalStart() const { return optionalStart_; }     // Parameters, or -1
    std::string_view propertyKeyword() const { return text2_; }      // Method: "get", "set" or ""
    std::string_view nativeClause() const { return text2_; }         // Class: "native ..." or ""
    std::string_view importPrefix() const { return text2_; }         // Directive: "" when none
    bool isNullCheck() const { return text2_ == "!"; }               // Selector
    bool isIndex() const { return text2_ == "["; }                   // Selector
    bool isCall() const { return c_ != nullptr && text2_.empty(); }  // Selector
    bool nullable() const { return flag_; }       // Type; Parameter: "?" after its parameters
    bool isLineComment() const { return flag_; }  // Comment
    // Comment: line breaks between it and the next comment or token.
    int newlinesAfter() const { return optionalStart_; }
    // Class, Field and the other variable kinds, Constructor, Method, Function, Parameter;
    // ListLiteral and SetOrMapLiteral ("const").
    WordList modifiers() const { return words_; }

    // --- Children.
    const Node* uri() const { return a_; }    // Directive
    const Node* mixin() const { return c_; }  // Class: the one Type after "with" (or null)
    // Field, TopLevelVariable, VariableStatement, Parameter; the return type of a Method.
    const Node* type() const { return a_; }
    const Node* bound() const { return a_; }         // TypeParameter
    const Node* initializer() const { return a_; }   // VariableDeclarator
    const Node* defaultValue() const { return b_; }  // Parameter
    // Class, Method, Function, FunctionExpression; a function-typed Parameter's own.
    const Node* typeParameters() const { return kind == NodeKind::Class ? b_ : d_; }
    // Constructor, Method, Function, FunctionExpression; a function-typed Parameter's own.
    const Node* parameters() const { return kind == NodeKind::Parameter ? c_ : b_; }
    const Node* body() const { return c_; }   // Constructor, Method, Function, FunctionExpression
    const Node* block() const { return a_; }  // BlockBody
    const Node* redirectTarget() const { return a_; }  // RedirectBody
    // ExpressionBody, ExpressionStatement, Return (or null), Paren, Prefix.
    const Node* expression() const { return a_; }
    const Node* condition() const { return a_; }      // If, Conditional
    const Node* thenBranch() const { return b_; }     // If, Conditional
    const Node* elseBranch() const { return c_; }     // If (or null), Conditional
    const Node* statement() const { return a_; }      // Labeled
    const Node* left() const { return a_; }           // Binary, Assignment
    const Node* right() const { return b_; }          // Binary (a Type for "as"/"is"), Assignment
    const Node* target() const { return a_; }         // Postfix: what the selectors apply to
    const Node* index() const { return a_; }          // Selector
    const Node* typeArguments() const { return b_; }  // Selector, ListLiteral, SetOrMapLiteral
    // Selector: the call's Arguments; Initializer: "this(...)"/"super(...)"'s and Annotation's
    // (or null).
    const Node* arguments() const { return kind == NodeKind::Selector ? c_ : a_; }
    // Initializer "x = value", NamedArgument, MapEntry.
    const Node* value() const { return kind == NodeKind::NamedArgument ? a_ : b_; }
    const Node* key() const { return a_; }  // MapEntry
    // CompilationUnit (declarations), Class (members), Field and the other variable kinds
    // (VariableDeclarator), Constructor (Initializer), Block (statements), Labeled (labels),
    // Postfix (Selector), Type (type arguments), Parameters, TypeParameters, TypeArguments,
    // Arguments, ListLiteral and SetOrMapLiteral (elements).
    NodeList items() const { return items_; }
    // Comments on their own lines before this member or statement.
    NodeList comments() const { return comments_; }
    // Annotations before a declaration, member or parameter, in source order.
    NodeList metadata() const { return metadata_; }
    // Comments on their own lines before the closing brace of a body (or the end of the file).
    NodeList closingComments() const { return closingComments_; }

    // --- Setters, one for each accessor above.
    void setName(std::string_view name) { text_ = name; }
    void setOp(std::string_view op) { text_ = op; }
    void setSource(std::string_view source) { text_ = source; }
    void setMember(std::string_view member) { text_ = member; }
    void setAsyncMarker(std::string_view marker) { text_ = marker; }
    // Parameters: the bracket of the optional group and the index of its first parameter.
    void setOptionalGroup(std::string_view open, int start) {
        text_ = open;
        optionalStart_ = start;
    }
    void setPropertyKeyword(std::string_view keyword) { text2_ = keyword; }
    void setNativeClause(std::string_view clause) { text2_ = clause; }
    void setImportPrefix(std::string_view prefix) { text2_ = prefix; }
    void setNullCheck() { text2_ = "!"; }
    void setIndex(Node* index) {
        text2_ = "[";
        a_ = index;
    }
    void setNullable(bool nullable) { flag_ = nullable; }
    void setLineComment(bool line) { flag_ = line; }
    void setNewlinesAfter(int newlines) { optionalStart_ = newlines; }
    void setModifiers(WordList words) { words_ = words; }
    void setUri(Node* uri) { a_ = uri; }
    void setMixin(Node* type) { c_ = type; }
    void setType(Node* type) { a_ = type; }
    void setBound(Node* bound) { a_ = bound; }
    void setInitializer(Node* initializer) { a_ = initializer; }
    void setDefaultValue(Node* value) { b_ = value; }
    void setTypeParameters(Node* params) { (kind == NodeKind::Class ? b_ : d_) = params; }
    void setParameters(Node* params) { (kind == NodeKind::Parameter ? c_ : b_) = params; }
    void setBody(Node* body) { c_ = body; }
    void setBlock(Node* block) { a_ = block; }
    void setRedirectTarget(Node* target) { a_ = target; }
    void setExpression(Node* expression) { a_ = expression; }
    void setCondition(Node* condition) { a_ = condition; }
    void setThenBranch(Node* branch) { b_ = branch; }
    void setElseBranch(Node* branch) { c_ = branch; }
    void setStatement(Node* statement) { a_ = statement; }
    void setLeft(Node* left) { a_ = left; }
    void setRight(Node* right) { b_ = right; }
    void setTarget(Node* target) { a_ = target; }
    void setTypeArguments(Node* args) { b_ = args; }
    void setArguments(Node* args) { (kind == NodeKind::Selector ? c_ : a_) = args; }
    void setValue(Node* value) { (kind == NodeKind::NamedArgument ? a_ : b_) = value; }
    void setKey(Node* key) { a_ = key; }
    void setItems(NodeList items) { items_ = items; }
    void setComments(NodeList comments) { comments_ = comments; }
    void setMetadata(NodeList annotations) { metadata_ = annotations; }
    void setClosingComments(NodeList comments) { closingComments_ = comments; }

    NodeKind kind;
    int line;
    int column;
    // Line breaks in the source before this node (its comments included); drives the blank
    // lines kept between members, statements and elements.
    int newlinesBefore;

  private:
    std::string_view text_;
    std::string_view text2_;
    WordList words_;
    Node* a_ = nullptr;
    Node* b_ = nullptr;
    Node* c_ = nullptr;
    Node* d_ = nullptr;
    NodeList items_;
    NodeList comments_;
    NodeList closingComments_;
    NodeList metadata_;
    int optionalStart_ = -1;
    bool flag_ = false;
};

}  // namespace dartfmt
