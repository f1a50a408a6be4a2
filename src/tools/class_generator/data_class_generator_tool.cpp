#include "tools/class_generator/data_class_generator_tool.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "codeview/read_only_document.h"
#include "common/run_aside.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/generated_classes.h"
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

// A generation made aside, with the result view's document when its text
// differs from the one shown.
struct GeneratedAside {
    GeneratedClasses classes;
    codeview::ReadOnlyDocument document;
};

}  // namespace

DataClassGeneratorTool::DataClassGeneratorTool(provider::ProviderContainer& container,
                                               QWidget* parent)
    : ConsumerWidget(container, parent),
      heading_(new QLabel(QStringLiteral("Data Class Generator"), this)),
      classNameField_(new QLineEdit(this)),
      output_(new OutputCodeField(container, this)),
      generationNumber_(std::make_shared<std::atomic<quint64>>(0)) {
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

DataClassGeneratorTool::~DataClassGeneratorTool() {
    generationNumber_->store(0);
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

    generate(rootClassName(record.className()), record.jsonInput());

    AppTheme::toolHeadingStyle(dark).applyTo(*heading_);
    QPalette palette = classNameField_->palette();
    palette.setColor(QPalette::Text, QColor(dark ? AppColors::grey300 : AppColors::grey900));
    palette.setColor(QPalette::PlaceholderText, QColor(AppColors::grey500));
    classNameField_->setPalette(palette);
}

void DataClassGeneratorTool::generate(const QString& rootName, const QString& json) {
    const quint64 number = ++*generationNumber_;
    if (json.size() < kGenerateAsideFromChars) {
        generating_ = false;
        showGenerated(GeneratedClasses::generate(rootName, json), codeview::ReadOnlyDocument());
        return;
    }
    // The worker holds only values. The text shown now is still the one
    // shown when the worker is done, if it is still the newest: only a
    // newer generation shows another.
    auto* watcher = common::runAside<GeneratedAside>(
        this,
        [rootName, json, shown = result_, format = output_->documentFormat(), viewThread = thread(),
         newest = generationNumber_, number](QPromise<GeneratedAside>& promise) {
            // Overtaken while it waited for a thread: the newer one follows.
            if (newest->load() != number) {
                return;
            }
            GeneratedAside generated{GeneratedClasses::generate(rootName, json), {}};
            if (newest->load() != number) {
                return;
            }
            if (generated.classes.text() != shown) {
                generated.document =
                    codeview::ReadOnlyDocument(generated.classes.text(), format, viewThread);
            }
            promise.addResult(std::move(generated));
        });
    connect(watcher, &QFutureWatcher<GeneratedAside>::finished, this, [this, watcher, number] {
        watcher->deleteLater();
        if (number != *generationNumber_) {
            return;  // a newer change is shown or on its way
        }
        generating_ = false;
        QFuture<GeneratedAside> future = watcher->future();
        if (future.resultCount() > 0) {
            GeneratedAside generated = future.takeResult();
            showGenerated(generated.classes, std::move(generated.document));
        }
    });
    generating_ = true;
}

void DataClassGeneratorTool::showGenerated(const GeneratedClasses& generated,
                                           codeview::ReadOnlyDocument document) {
    generated.print();
    result_ = generated.text();
    if (document.isNull()) {
        output_->setCode(result_);  // the same text as shown changes nothing
    } else {
        output_->showDocument(std::move(document));
    }
}
