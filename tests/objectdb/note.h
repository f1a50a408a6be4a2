#pragma once

// A small record for exercising the store on its own: a count and a text,
// in two layouts (the first without the text) and one that clashes with both.

#include <cstdint>
#include <optional>

#include <QString>

#include "objectdb/collection_schema.h"

struct Note {
    std::optional<std::int64_t> id;
    std::int64_t count = 0;
    QString text;  // missing in the first layout

    bool operator==(const Note&) const = default;
};

inline constexpr std::int64_t kNoteCollectionId = 4242;

// Properties 0 "count" (long) and 1 "text" (string).
const objectdb::CollectionSchema<Note>& noteSchema();
// Only property 0 "count": the layout the collection had before "text".
const objectdb::CollectionSchema<Note>& noteSchemaV1();
// Property 0 "count" declared as a string: incompatible with the others.
const objectdb::CollectionSchema<Note>& noteSchemaClashing();
