/*
 * The class generator's value record. Each change goes through copyWith, which returns a new
 * record and leaves the old one as it is. Equality compares only the sample and the name, while
 * hashCode, toMap, toJson and toString also include dartOutput.
 */
#include "tools/class_generator/class_generator.h"

#include <QHashFunctions>
#include "common/compact_json.h"

DataClassGenerator::DataClassGenerator(QString jsonInput, QString className)
    : jsonInput_(std::move(jsonInput)), className_(std::move(className)) {}

DataClassGenerator DataClassGenerator::initial() {
    return DataClassGenerator(QStringLiteral("{\n \"id\":0,\n \"name\":\"quorvane\"\n }"),
                              QStringLiteral("QuorvaneClass"));
}

DataClassGenerator DataClassGenerator::copyWith(std::optional<QString> className,
                                                std::optional<QString> jsonInput) const {
    // An empty optional keeps the current field. Because className is the first parameter,
    // copyWith("A") changes only the name.
    return DataClassGenerator(jsonInput ? std::move(*jsonInput) : jsonInput_,
                              className ? std::move(*className) : className_);
}

bool DataClassGenerator::operator==(const DataClassGenerator& other) const {
    // The address check skips both string compares when a record is compared with itself.
    return this == &other || (jsonInput_ == other.jsonInput_ && className_ == other.className_);
}

std::size_t DataClassGenerator::hashCode() const {
    // Seed 0: stable within and across runs.
    return qHash(jsonInput_, 0) ^ qHash(dartOutput_, 0) ^ qHash(className_, 0);
}

DataClassGenerator::Map DataClassGenerator::toMap() const {
    return {
        {QStringLiteral("jsonInput"), jsonInput_},
        {QStringLiteral("dartOutput"), dartOutput_},
        {QStringLiteral("className"), className_},
    };
}

QString DataClassGenerator::toJson() const {
    QList<std::pair<QString, QVariant>> map;
    // Copies the pairs into a list of variant pairs for compactJson, keeping toMap's key order.
    for (const auto& [key, value] : toMap()) {
        map.append({key, value});
    }
    return common::compactJson(map);
}

QString DataClassGenerator::toString() const {
    return QStringLiteral("DataClassGenerator(jsonInput: ") + jsonInput_ +
           QStringLiteral(", dartOutput: ") + dartOutput_ + QStringLiteral(", className: ") +
           className_ + u')';
}
