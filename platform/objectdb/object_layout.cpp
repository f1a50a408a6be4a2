/*
 * Gives each property of a collection a slot in id order and keeps the result as a one-line
 * description, which fromDescription turns back into a layout and compatibleWith compares part by
 * part. fromDescription parses only ids, names and types, rebuilds the layout through the
 * constructor and accepts it when the rebuilt description matches the text exactly.
 */
#include "objectdb/object_layout.h"

#include <algorithm>
#include <string>

#include <QStringList>

#include "objectdb/object_db_error.h"

namespace objectdb {

namespace {

const char* typeName(PropertyType type) {
    switch (type) {
        case PropertyType::byte_:
            return "byte";
        case PropertyType::long_:
            return "long";
        case PropertyType::string:
            return "string";
    }
    return "?";
}

}  // namespace

ObjectLayout::ObjectLayout(const SchemaDescriptor& schema) {
    // Indexed by id: an id outside 0..n-1 or a repeated one throws, and n distinct ids in that
    // range leave no null entry for the loop below.
    std::vector<const PropertySchema*> byId(schema.properties.size(), nullptr);
    for (const PropertySchema& p : schema.properties) {
        if (p.id < 0 || static_cast<std::size_t>(p.id) >= byId.size() || byId[p.id] != nullptr) {
            throw ObjectDbError("collection " + schema.name.toStdString() +
                                ": property ids must be 0 to n-1 without gaps");
        }
        byId[p.id] = &p;
    }
    QStringList parts;
    int offset = 0;
    for (const PropertySchema* p : byId) {
        offsets_.push_back(offset);
        types_.push_back(p->type);
        // arg with two strings fills %2 and %3 in one pass, so a '%' inside a name is not taken as
        // a placeholder.
        parts << QStringLiteral("%1:%2:%3@%4")
                     .arg(p->id)
                     .arg(p->name, QString::fromLatin1(typeName(p->type)))
                     .arg(offset);
        offset += slotSize(p->type);
    }
    // The extra last offset is the fixed-part size that fixedSize() returns.
    offsets_.push_back(offset);
    description_ = parts.join(QLatin1Char(';'));
}

std::optional<ObjectLayout> ObjectLayout::fromDescription(const QString& description) {
    // Each part is "id:name:type@offset"; the name sits between the first
    // and the last colon.
    SchemaDescriptor schema;
    for (const QString& part : description.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype at = part.lastIndexOf(QLatin1Char('@'));
        // Example: "2:note:string@11" gives id "2", name "note" and type "string"; a part without
        // '@', without a colon, or with only one colon before '@' fails.
        const qsizetype nameStart = part.indexOf(QLatin1Char(':')) + 1;
        const qsizetype typeStart = part.lastIndexOf(QLatin1Char(':'), at) + 1;
        if (at < 0 || nameStart <= 0 || typeStart <= nameStart) {
            return std::nullopt;
        }
        bool numeric = false;
        // The number after '@' is not parsed; the rebuilt layout recomputes every offset and the
        // comparison below refuses any text whose offsets differ.
        const int id = part.left(nameStart - 1).toInt(&numeric);
        const QString type = part.mid(typeStart, at - typeStart);
        std::optional<PropertyType> known;
        for (PropertyType candidate :
             {PropertyType::byte_, PropertyType::long_, PropertyType::string}) {
            if (type == QLatin1String(typeName(candidate))) {
                known = candidate;
            }
        }
        if (!numeric || !known) {
            return std::nullopt;
        }
        schema.properties.push_back(
            PropertySchema{id, part.mid(nameStart, typeStart - 1 - nameStart), *known, {}});
    }
    try {
        ObjectLayout layout(schema);
        if (layout.description() == description) {
            return layout;
        }
    } catch (const ObjectDbError&) {
        // ids with gaps or repeats
    }
    return std::nullopt;
}

bool ObjectLayout::compatibleWith(const QString& otherDescription) const {
    const QStringList mine = description_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList other = otherDescription.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Offsets follow from ids and types, so one list must be a prefix of the other.
    const qsizetype common = std::min(mine.size(), other.size());
    return std::equal(mine.begin(), mine.begin() + common, other.begin());
}

}  // namespace objectdb
