#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace objectdb {

// Reads every stored object of a store and checks its form (see
// ObjectReader::checkForm) under the layout its collection keeps in the file,
// the longest one ever declared, so that objects written by a newer schema
// pass as well. Call inside a read transaction on a connection to a file
// whose tables are known to be there, so that collections and objects come
// from one snapshot. Returns why the first object that fails cannot be read
// (an object of an undeclared collection fails too), or nullopt. Throws
// SqliteFailure when the file cannot be read at all.
std::optional<std::string> findMalformedObject(sqlite3* db);

}  // namespace objectdb
