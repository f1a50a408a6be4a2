#pragma once

#include <QList>
#include <QString>

// One header row of a request: sent when enabled. Rows keep their order and
// a name may repeat (several Cookie or Accept rows are sent as given).
struct RequestHeader {
    QString name;
    QString value;
    bool enabled = true;

    bool operator==(const RequestHeader&) const = default;
};

using RequestHeaders = QList<RequestHeader>;
