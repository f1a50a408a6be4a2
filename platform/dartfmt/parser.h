#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "node_arena.h"
#include "token.h"
#include "token_stream.h"

namespace dartfmt {

// Recursive-descent parser for the subset of Dart this formatter handles: classes with fields,
// constructors and methods, top-level functions, variables and import/export directives, the
// statements block, expression, return, if, variable declaration and labels, and the expressions
// listed in NodeKind. Its sections live in parser_declarations.cpp, parser_statements.cpp and
// parser_expressions.cpp. Anything else, and anything that is not valid Dart, is refused by
// throwing FormatFailure with the position of the offending token, as soon as it is reached.
// Nodes live as long as the parser, or until releaseNodes().
class Parser {
  public:
    explicit Parser(TokenStream& tokens);

    // A compilation unit is read one top-level declaration at a time, so that each can be
    // formatted and its nodes released before the next is read: nextDeclaration() until it
    // gives null, then endOfUnit() for a unit node that holds the comments after the last
    // declaration. Each checks that every comment it read found a place.
    Node* nextDeclaration();
    Node* endOfUnit();
    Node* parseSingleStatement();

    // Index of the next token to read: a declaration or statement read spans the tokens from
    // the position before it up to the position after it.
    size_t position() const { return pos_; }

    // Frees every node made so far, and the texts they view that were joined from parts apart
    // in the source, and lets go of the tokens read. Pieces built from those nodes, and
    // comparisons over those tokens, must be done with by then.
    void releaseNodes();

  private:
    // Collects the items of one list on a stack shared with the lists read inside it, then
    // copies them to the arena. Going out of scope, also when a failed attempt unwinds, drops
    // what it collected from the stack.
    template <typename T>
    class Collector {
      public:
        Collector(std::vector<T>& stack, NodeArena& arena)
            : stack_(stack), arena_(arena), start_(stack.size()) {}
        Collector(const Collector&) = delete;
        Collector& operator=(const Collector&) = delete;
        ~Collector() { stack_.resize(start_); }
        void add(T item) { stack_.push_back(item); }
        size_t size() const { return stack_.size() - start_; }
        std::span<const T> finish() {
            return arena_.copy(std::span<const T>(stack_).subspan(start_));
        }

      private:
        std::vector<T>& stack_;
        NodeArena& arena_;
        size_t start_;
    };
    Collector<Node*> collectNodes() { return Collector<Node*>(nodeStack_, arena_); }
    Collector<std::string_view> collectWords() {
        return Collector<std::string_view>(wordStack_, arena_);
    }

    // Counts nesting on the way down, so that hostile input cannot exhaust the stack.
    struct DepthGuard {
        DepthGuard(int& depth, const Token& token);
        ~DepthGuard() { --depth_; }
        int& depth_;
    };

    // Token access.
    const Token& cur() const { return tokens_.at(pos_); }
    const Token& peekAt(size_t ahead) const;
    bool at(std::string_view text) const { return cur().is(text); }
    bool atAhead(size_t ahead, std::string_view text) const { return peekAt(ahead).is(text); }
    bool atIdentifier() const;
    bool atEof() const { return cur().kind == TokenKind::Eof; }
    const Token& next();
    const Token& expect(std::string_view text);
    std::string_view expectIdentifier(std::string_view what, bool allowBuiltIn = true);
    [[noreturn]] void fail(const Token& token, const std::string& message) const;
    [[noreturn]] void unsupported(const Token& token, const std::string& what) const;
    std::string describe(const Token& token) const;
    static std::string quoted(std::string_view text);
    Node* make(NodeKind kind, const Token& at);
    // The parts as one text: a stretch of the source when they stand side by side there, else a
    // copy kept as long as the parser.
    std::string_view join(std::initializer_list<std::string_view> parts);
    bool adjacent(size_t first) const;  // token first+1 starts right where token first ends

    // Comments and blank lines.
    void takeComments(Node* node, size_t tokenIndex, bool closing = false);
    // Refuses the first comment before the tokens [from, to) that no node took.
    void checkCommentsTaken(size_t from, size_t to);

    // Declarations.
    Node* parseTopLevel();
    // Annotations ("@name", "@prefix.name", either with arguments) up to the next other token.
    NodeList parseMetadata();
    Node* parseDirective();
    Node* parseClass();
    Node* parseMember(std::string_view className);
    Node* parseConstructor(Node* node);
    static bool isOperatorToken(const Token& token);
    Node* parseMethodRest(Node* node);
    Node* parseFieldRest(Node* node);
    Node* parseFunctionBody(bool allowRedirect);
    std::string_view parseAsyncMarker();
    Node* parseParameters();
    Node* parseParameter();
    Node* parseTypeParameters();
    Node* parseType(bool inExpression = false);
    Node* tryParseType();
    Node* parseTypeArguments();
    Node* tryParseTypeArgumentsBeforeParen();
    WordList parseModifiers(std::initializer_list<std::string_view> allowed);

    // Statements.
    Node* parseBlock();
    Node* parseStatement();
    bool looksLikeVariableDeclaration();
    Node* parseVariableStatement(Node* node);

    // Expressions.
    Node* parseExpression();
    Node* parseConditional();
    Node* parseBinary(int minPrecedence);
    int binaryOperator(std::string_view& op, size_t& tokenCount) const;
    Node* parseUnary();
    Node* parsePostfix();
    Node* parsePrimary();
    Node* parseArguments();
    Node* parseListLiteral(WordList words, Node* typeArgs, const Token& start);
    Node* parseSetOrMapLiteral(WordList words, Node* typeArgs, const Token& start);
    Node* parseFunctionExpression(Node* typeParams);
    bool isFunctionExpressionAhead() const;
    static bool isConstructorCall(const Node* node);

    // Lexes on as the parser looks ahead; a reference member, so that the const lookahead
    // functions may do so.
    TokenStream& tokens_;
    size_t pos_ = 0;
    // The current declaration's nodes and lists.
    NodeArena arena_;
    std::vector<Node*> nodeStack_;  // items of the lists being read (see Collector)
    std::vector<std::string_view> wordStack_;
    std::vector<size_t> commentsTaken_;  // tokens whose comments a node took, since the release
    std::deque<std::string> joinedTexts_;
    int depth_ = 0;  // nesting depth, bounded so that hostile input cannot exhaust the stack
};

}  // namespace dartfmt
