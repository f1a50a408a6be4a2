/*
 * Reads and writes the generator options as seven QSettings keys, with a new QSettings object for
 * each call. load() gives off, the plain style or an empty part name for any key that is missing
 * or does not parse. save() writes all seven keys each time.
 */
#include "tools/class_generator/generator_options_repo.h"

#include <QSettings>

namespace {

const QString kFinal = QStringLiteral("GENERATOR_FINAL");
const QString kRequired = QStringLiteral("GENERATOR_REQUIRED");
const QString kCopyWith = QStringLiteral("GENERATOR_COPY_WITH");
const QString kEquality = QStringLiteral("GENERATOR_EQUALITY");
const QString kDates = QStringLiteral("GENERATOR_DATES");
const QString kStyle = QStringLiteral("GENERATOR_STYLE");
const QString kPartName = QStringLiteral("GENERATOR_PART_NAME");

QSettings optionsSettings() {
    return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

// QSettings' native format on Linux keeps booleans as the words "true" and
// "false"; anything else is off.
bool flag(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    // A value set in this session reads back as a real bool. One read from the file comes as text
    // and counts as on only when it is exactly "true".
    return value.typeId() == QMetaType::Bool ? value.toBool()
                                             : value.toString() == QLatin1String("true");
}

}  // namespace

generator::GeneratorOptions GeneratorOptionsRepo::load() const {
    const QSettings settings = optionsSettings();
    generator::GeneratorOptions options;
    options.finalFields = flag(settings, kFinal);
    options.requiredFields = flag(settings, kRequired);
    options.copyWith = flag(settings, kCopyWith);
    options.equality = flag(settings, kEquality);
    options.dates = flag(settings, kDates);
    // An empty or unknown style name gives styleFromName no value, and so the plain style.
    options.style = generator::styleFromName(settings.value(kStyle).toString().toStdString())
                        .value_or(generator::ClassStyle::Plain);
    // A missing key reads as an empty string: no part name, for which the panel shows the default
    // file name as its placeholder.
    options.partName = settings.value(kPartName).toString().toStdString();
    return options;
}

void GeneratorOptionsRepo::save(const generator::GeneratorOptions& options) const {
    QSettings settings = optionsSettings();
    settings.setValue(kFinal, options.finalFields);
    settings.setValue(kRequired, options.requiredFields);
    settings.setValue(kCopyWith, options.copyWith);
    settings.setValue(kEquality, options.equality);
    settings.setValue(kDates, options.dates);
    // The style is stored by its name, not by its enum number, and load() maps it back through
    // styleFromName.
    settings.setValue(kStyle, QString::fromUtf8(generator::styleName(options.style)));
    settings.setValue(kPartName, QString::fromStdString(options.partName));
}
