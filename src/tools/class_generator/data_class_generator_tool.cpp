#include "tools/class_generator/data_class_generator_tool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>

#include "common/debug_print.h"
#include "generator/dart_code_generator.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 20;

// The class name field: a dense Material text field with an underline, which
// turns blue and thicker while the field has the focus. Its colours come from
// the palette, set on each build.
const QString kFieldStyle = QStringLiteral(
    "QLineEdit { background: transparent; border: none;"
    " border-bottom: 1px solid #43474E; padding: 8px 0px 7px 0px; }"
    "QLineEdit:focus { border-bottom: 2px solid #2196F3; padding-bottom: 6px; }");

// Generates the classes for a sample. The generator guards only the decoding
// of the sample; anything else that stops it is shown in the result view
// instead of ending the application.
QString generate(const QString& rootName, const QString& json) {
    try {
        const generator::DartCodeGenerator generator(rootName.toStdString());
        return QString::fromStdString(generator.generate(json.toStdString()));
    } catch (const std::exception& e) {
        return QStringLiteral("// Could not generate the classes: ") + QString::fromUtf8(e.what()) +
               u'\n';
    }
}

}  // namespace

DataClassGeneratorTool::DataClassGeneratorTool(provider::ProviderContainer& container,
                                               QWidget* parent)
    : ConsumerWidget(container, parent),
      heading_(new QLabel(QStringLiteral("Data Class Generator"), this)),
      classNameField_(new QLineEdit(this)),
      output_(new OutputCodeField(container, this)) {
    setObjectName(QStringLiteral("DataClassGeneratorTool"));
    heading_->setObjectName(QStringLiteral("DataClassGeneratorHeading"));
    classNameField_->setObjectName(QStringLiteral("ClassNameField"));
    classNameField_->setPlaceholderText(QStringLiteral("ClassName"));
    classNameField_->setFont(AppFonts::text(16));
    classNameField_->setStyleSheet(kFieldStyle);

    // The field starts from the name in use; from then on it keeps what the
    // user types, and every change goes into the state exactly as typed.
    classNameField_->setText(rootClassName(container.read(dataClassStateProvider).className()));
    connect(classNameField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        this->container()
            .notifier(dataClassStateProvider)
            .update([&](const DataClassGenerator& old) { return old.copyWith(text); });
    });

    // The screen builds (and prints its result) before the JSON editor inside
    // it is made and prints its mode line.
    rebuild();
    input_ = new InputCodeField(container, this);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(input_, 1);
    row->addSpacing(kGap);
    row->addWidget(output_, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addWidget(classNameField_);
    column->addSpacing(kGap);
    column->addLayout(row, 1);
}

QString DataClassGeneratorTool::rootClassName(const QString& typed) {
    if (typed.isEmpty() || typed.contains(u' ')) {
        return defaultClassName;
    }
    return typed;
}

void DataClassGeneratorTool::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const DataClassGenerator record = ref.watch(dataClassStateProvider);

    result_ = generate(rootClassName(record.className()), record.jsonInput());
    // One console line per line of the result; an empty result prints an empty line.
    for (const QString& line : result_.split(u'\n')) {
        common::debugPrint(line);
    }

    AppTheme::toolHeadingStyle(dark).applyTo(*heading_);
    QPalette palette = classNameField_->palette();
    palette.setColor(QPalette::Text, QColor(dark ? AppColors::grey300 : AppColors::grey900));
    palette.setColor(QPalette::PlaceholderText, QColor(AppColors::grey500));
    classNameField_->setPalette(palette);

    output_->setCode(result_);
}
