#pragma once

#include <QByteArray>
#include <QString>

// A response shaped like a real API answer, of about `size` bytes: a page of
// records with nested objects, numbers, texts, booleans and nulls.
inline QByteArray sampleApiResponse(qsizetype size, int page = 1) {
    QByteArray s = R"({"page":)" + QByteArray::number(page) + R"(,"total":123456,"items":[)";
    int i = 0;
    while (s.size() < size) {
        s += QStringLiteral(
                 R"({"id":%1,"title":"Item number %1","price":%1.25,"in_stock":true,)"
                 R"("tags":["alpha","beta"],"owner":{"name":"Ada","since":2019},"rating":null},)")
                 .arg(i++)
                 .toUtf8();
    }
    s.chop(1);
    s += "]}";
    return s;
}
