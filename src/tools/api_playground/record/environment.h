#pragma once

#include <cstdint>
#include <optional>

#include <QList>
#include <QString>

// One variable of an environment (or of the globals): `{{name}}` in a
// request is replaced by its value at send time. A secret's value is shown
// masked, never printed, and kept in the system keyring when there is one.
struct EnvironmentVariable {
    QString name;
    QString value;
    bool secret = false;

    bool operator==(const EnvironmentVariable&) const = default;
};

using EnvironmentVariables = QList<EnvironmentVariable>;

// A named table of variables, such as "local" or "staging". The id is the
// store's, absent until the environment is first stored.
struct Environment {
    std::optional<std::int64_t> id;
    QString name;
    EnvironmentVariables variables;

    bool operator==(const Environment&) const = default;
};

// Every environment, in the order they were created, and the globals, which
// apply whichever environment is active (the active one's variables win).
struct Environments {
    QList<Environment> environments;
    EnvironmentVariables globals;

    bool operator==(const Environments&) const = default;

    // The environment with that id, or null.
    const Environment* find(std::int64_t id) const {
        for (const Environment& environment : environments) {
            if (environment.id == id) {
                return &environment;
            }
        }
        return nullptr;
    }
};
