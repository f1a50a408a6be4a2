#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>

// The class generator screen's state: the JSON sample and the root class name
// as typed. A value: changes are made through copyWith. dartOutput is always
// empty; nothing sets it.
class DataClassGenerator {
  public:
    // toMap's result: keys and values in a fixed order.
    using Map = QList<std::pair<QString, QString>>;

    DataClassGenerator(QString jsonInput, QString className);

    // The record the screen starts with: a small sample and "QuorvaneClass".
    static DataClassGenerator initial();

    const QString& jsonInput() const { return jsonInput_; }
    const QString& dartOutput() const { return dartOutput_; }
    const QString& className() const { return className_; }

    DataClassGenerator copyWith(std::optional<QString> className = std::nullopt,
                                std::optional<QString> jsonInput = std::nullopt) const;

    // Equal sample and equal name.
    bool operator==(const DataClassGenerator& other) const;
    // The exclusive-or of the three texts' hashes; agrees with ==, since
    // dartOutput is always empty.
    std::size_t hashCode() const;

    // "jsonInput", "dartOutput", "className", in this order.
    Map toMap() const;
    // Compact JSON of toMap().
    QString toJson() const;
    // DataClassGenerator(jsonInput: ..., dartOutput: ..., className: ...)
    QString toString() const;

  private:
    QString jsonInput_;
    QString dartOutput_;
    QString className_;
};

template <>
struct std::hash<DataClassGenerator> {
    std::size_t operator()(const DataClassGenerator& g) const { return g.hashCode(); }
};
