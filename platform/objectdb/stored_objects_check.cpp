/*
 * Checks every stored object of a store against the layout its collection keeps in the file. It
 * first loads each collection's layout from the collections table into a map keyed by collection
 * id, then walks the objects table and reads each object's bytes under that layout. It returns a
 * message naming the first object that fails, or nullopt when all pass.
 */
#include "objectdb/stored_objects_check.h"

#include <climits>
#include <map>

#include <QString>

#include "objectdb/object_db_error.h"
#include "objectdb/object_layout.h"
#include "objectdb/object_reader.h"
#include "objectdb/sqlite_statement.h"

namespace objectdb {

std::optional<std::string> findMalformedObject(sqlite3* db) {
    struct Declared {
        std::string name;
        ObjectLayout layout;
    };
    std::map<std::int64_t, Declared> declared;
    SqliteStatement collections(db, "SELECT id, name, layout FROM collections");
    while (collections.step()) {
        std::optional<ObjectLayout> layout =
            ObjectLayout::fromDescription(QString::fromStdString(collections.text(2)));
        if (!layout) {
            return "the layout of the collection " + collections.text(1) + " cannot be read";
        }
        // emplace keeps the first row if two rows share an id.
        declared.emplace(collections.int64(0), Declared{collections.text(1), std::move(*layout)});
    }
    SqliteStatement objects(db, "SELECT collection, id, fixed_size, data FROM objects");
    while (objects.step()) {
        const auto collection = declared.find(objects.int64(0));
        const std::string object =
            "object " + std::to_string(objects.int64(1)) + " of " +
            (collection == declared.end() ? "collection " + std::to_string(objects.int64(0))
                                          : collection->second.name);
        if (collection == declared.end()) {
            return object + " belongs to no declared collection";
        }
        const std::int64_t fixedSize = objects.int64(2);
        // The column is 64-bit but ObjectReader takes an int, so a negative size or one past
        // INT_MAX is reported here instead of going through the cast.
        if (fixedSize < 0 || fixedSize > INT_MAX) {
            return object + " claims a fixed part of " + std::to_string(fixedSize) + " bytes";
        }
        try {
            ObjectReader(objects.blob(3), static_cast<int>(fixedSize))
                .checkForm(collection->second.layout);
        } catch (const ObjectDbError& e) {
            return object + " cannot be read: " + e.what();
        }
    }
    return std::nullopt;
}

}  // namespace objectdb
