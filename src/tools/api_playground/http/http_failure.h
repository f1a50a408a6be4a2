#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "tools/api_playground/http/response_details.h"

// Why a request failed. Every kind fails the send alike; the kind is for
// tests and diagnostics. A failure after a response arrived (a status
// outside 200 to 299, a broken JSON body, a body cut off) carries that
// response's details.
class HttpFailure : public std::runtime_error {
  public:
    enum class Kind {
        unusableUrl,     // not a valid http or https URL (file:, qrc:, data: and the rest refused)
        transport,       // no response: refused, reset, unknown host, aborted
        status,          // a status outside 200 to 299
        brokenJson,      // a JSON content type whose body does not decode
        refusedHeaders,  // a header block the HTTP client would not read
        tooLarge,        // a body past the client's cap, given up on
    };

    HttpFailure(Kind kind, const QString& what,
                std::optional<ResponseDetails> details = std::nullopt,
                std::optional<QString> body = std::nullopt)
        : std::runtime_error(what.toStdString()),
          kind_(kind),
          details_(std::move(details)),
          body_(std::move(body)) {}

    Kind kind() const { return kind_; }
    // Whether what() is worth telling the user: it names a cause they
    // could not guess from "Error requesting".
    bool explainsItself() const { return kind_ == Kind::refusedHeaders || kind_ == Kind::tooLarge; }
    const std::optional<ResponseDetails>& details() const { return details_; }
    // The answer's body as text (decoded by its charset) for a failed answer
    // that came whole: a status outside 200 to 299 or a broken JSON body.
    const std::optional<QString>& body() const { return body_; }

  private:
    Kind kind_;
    std::optional<ResponseDetails> details_;
    std::optional<QString> body_;
};
