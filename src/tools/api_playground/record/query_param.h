#pragma once

#include <QList>
#include <QString>

// One "Params" row of a request: on/off, name and value. The enabled rows
// are the URL's query, in order; a disabled row is kept in the rows only.
struct QueryParam {
    QString name;
    QString value;
    bool enabled = true;

    bool operator==(const QueryParam&) const = default;
};

using QueryParams = QList<QueryParam>;
