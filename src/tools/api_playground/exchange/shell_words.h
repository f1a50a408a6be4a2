#pragma once

#include <QString>
#include <QStringList>

// Splits one pasted command line into words as a POSIX shell would, without
// running or expanding anything: blanks separate words; single quotes keep
// everything up to the next single quote; inside double quotes a backslash
// escapes only $ ` " \ and a line end; outside quotes a backslash makes the
// next character literal; backslash-newline (also before \r\n) joins lines.
// Bash's $'...' quoting, which browsers use when copying requests, is decoded
// too. An unquoted | ; & < > ends the command: the rest is given back in
// `rest` and never looked at.
class ShellWords {
  public:
    struct Result {
        QStringList words;
        QString rest;   // the text from the first unquoted operator on
        QString error;  // why the line cannot be split; empty when it can
    };

    static Result split(const QString& line);
};
