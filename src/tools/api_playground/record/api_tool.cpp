/*
 * Builds, copies, hashes and serialises the request-tab record. newTab supplies the starting field
 * values, copyWith returns a copy with a new body and/or method, hashCode combines per-field
 * hashes using a fixed seed, and toMap gives the keyed form that toJson encodes, while toString
 * prints the same fields as readable text.
 */
#include "tools/api_playground/record/api_tool.h"

#include "common/compact_json.h"

#include <QHashFunctions>

ApiTool::ApiTool(std::optional<std::int64_t> id, QString title, QString url, std::int64_t index,
                 QString reqestBody, RequestType type, QString response)
    : id_(id),
      title_(std::move(title)),
      url_(std::move(url)),
      index_(index),
      reqestBody_(std::move(reqestBody)),
      type_(type),
      response_(std::move(response)) {}

ApiTool ApiTool::newTab() {
    return ApiTool(std::nullopt, QStringLiteral("New"), QStringLiteral("url"), 0, QString(),
                   RequestType::get, QStringLiteral("response"));
}

ApiTool ApiTool::copyWith(std::optional<QString> reqestBody,
                          std::optional<RequestType> type) const {
    // The copy keeps the id, so storing it replaces the same tab instead of adding one.
    ApiTool copy = *this;
    if (reqestBody) {
        copy.reqestBody_ = std::move(*reqestBody);
    }
    if (type) {
        copy.type_ = *type;
    }
    return copy;
}

std::size_t ApiTool::hashCode() const {
    // Seed 0: stable within and across runs (Qt's per-process seed applies
    // only inside QHash).
    const std::size_t idHash = id_ ? qHash(static_cast<qint64>(*id_), 0) : 0;
    // index and type are cast to qint64 and uint so that each picks a fixed qHash overload; a
    // missing id adds 0 to the result.
    return idHash ^ qHash(title_, 0) ^ qHash(url_, 0) ^ qHash(static_cast<qint64>(index_), 0) ^
           qHash(reqestBody_, 0) ^ qHash(static_cast<uint>(type_), 0) ^ qHash(response_, 0);
}

ApiTool::Map ApiTool::toMap() const {
    return {
        {QStringLiteral("id"), id_ ? QVariant(static_cast<qint64>(*id_)) : QVariant()},
        {QStringLiteral("title"), title_},
        {QStringLiteral("url"), url_},
        {QStringLiteral("index"), QVariant(static_cast<qint64>(index_))},
        {QStringLiteral("reqestBody"), reqestBody_},
        {QStringLiteral("type"), requestTypeText(type_)},
        {QStringLiteral("response"), response_},
    };
}

QString ApiTool::toJson() const {
    return common::compactJson(toMap());
}

QString ApiTool::toString() const {
    return QStringLiteral(
               "ApiTool(id: %1, title: %2, url: %3, index: %4, reqestBody: %5, type: %6, "
               "response: %7)")
        .arg(id_ ? QString::number(*id_) : QStringLiteral("null"), title_, url_,
             QString::number(index_), reqestBody_, ::toString(type_), response_);
}
