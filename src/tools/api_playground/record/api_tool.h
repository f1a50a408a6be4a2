#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QVariant>

#include "tools/api_playground/record/request_type.h"

// One request tab, as kept in the "ApiTool" collection of the store. A value:
// changes are made through copyWith; only the store sets the id (on insert).
class ApiTool {
  public:
    // toMap's result: keys and values in a fixed order.
    using Map = QList<std::pair<QString, QVariant>>;

    ApiTool(std::optional<std::int64_t> id, QString title, QString url, std::int64_t index,
            QString reqestBody, RequestType type, QString response);

    // A tab as it is first created: no id, "New", "url", 0, "", get, "response".
    static ApiTool newTab();

    const std::optional<std::int64_t>& id() const { return id_; }
    const QString& title() const { return title_; }
    const QString& url() const { return url_; }
    std::int64_t index() const { return index_; }
    const QString& reqestBody() const { return reqestBody_; }
    RequestType type() const { return type_; }
    const QString& response() const { return response_; }

    // Only for the store, which attaches the id it assigned.
    void setId(std::int64_t id) { id_ = id; }

    ApiTool copyWith(std::optional<QString> reqestBody = std::nullopt,
                     std::optional<RequestType> type = std::nullopt) const;

    bool operator==(const ApiTool& other) const = default;

    // The exclusive-or of the seven fields' hashes; agrees with ==.
    std::size_t hashCode() const;

    // "id" (null when absent), "title", "url", "index", "reqestBody",
    // "type" (the display text, e.g. "GET"), "response", in this order.
    Map toMap() const;
    // Compact JSON of toMap().
    QString toJson() const;
    // ApiTool(id: 3, title: New, url: url, index: 0, reqestBody: , type: RequestType.get, response:
    // response)
    QString toString() const;

  private:
    std::optional<std::int64_t> id_;
    QString title_;
    QString url_;
    std::int64_t index_;
    QString reqestBody_;
    RequestType type_;
    QString response_;
};

template <>
struct std::hash<ApiTool> {
    std::size_t operator()(const ApiTool& tool) const noexcept { return tool.hashCode(); }
};

inline std::size_t qHash(const ApiTool& tool, std::size_t seed = 0) noexcept {
    return tool.hashCode() ^ seed;
}
