#pragma once

#include <QString>
#include <stdexcept>

// Why a request failed. Every kind fails the send alike; the kind is for
// tests and diagnostics.
class HttpFailure : public std::runtime_error {
  public:
    enum class Kind {
        unusableUrl,  // not a valid http or https URL (file:, qrc:, data: and the rest refused)
        transport,    // no response: refused, reset, unknown host, aborted, too large
        status,       // a status outside 200 to 299
        brokenJson,   // a JSON content type whose body does not decode
    };

    HttpFailure(Kind kind, const QString& what)
        : std::runtime_error(what.toStdString()), kind_(kind) {}

    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};
