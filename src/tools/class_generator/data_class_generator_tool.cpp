#include "tools/class_generator/data_class_generator_tool.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "codeview/read_only_document.h"
#include "common/run_aside.h"
#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/theme_providers.h"
#include "tools/class_generator/data_class_providers.h"
#include "tools/class_generator/generated_classes.h"
#include "tools/class_generator/generator_options_panel.h"
#include "tools/class_generator/input_code_field.h"
#include "tools/class_generator/output_code_field.h"
#include "widgets/icon_button.h"

namespace {

constexpr int kGeneratorMargin = 20;
constexpr int kGeneratorGap = 20;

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
      optionsButton_(new IconButton(MaterialIcons::tune, 24, this)),
      optionsPanel_(new GeneratorOptionsPanel(container, this)),
      generationNumber_(std::make_shared<std::atomic<quint64>>(0)) {
    setObjectName(QStringLiteral("DataClassGeneratorTool"));
    heading_->setObjectName(QStringLiteral("DataClassGeneratorHeading"));
    classNameField_->setObjectName(QStringLiteral("ClassNameField"));
    classNameField_->setPlaceholderText(QStringLiteral("ClassName"));
    classNameField_->setAccessibleName(QStringLiteral("Class name"));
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
    row->addSpacing(kGeneratorGap);
    row->addWidget(output_, 1);

    optionsButton_->setObjectName(QStringLiteral("GeneratorOptionsButton"));
    optionsButton_->setToolTip(QStringLiteral("Generator options"));
    optionsButton_->setCheckable(true);
    connect(optionsButton_, &IconButton::clicked, this,
            [this] { setOptionsOpen(optionsPanel_->isHidden()); });
    optionsPanel_->hide();
    auto* shadow = new QGraphicsDropShadowEffect(optionsPanel_);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    optionsPanel_->setGraphicsEffect(shadow);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(8);
    nameRow->addWidget(classNameField_, 1);
    nameRow->addWidget(optionsButton_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kGeneratorMargin, kGeneratorMargin, kGeneratorMargin,
                               kGeneratorMargin);
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addLayout(nameRow);
    column->addSpacing(kGeneratorGap);
    column->addLayout(row, 1);
}

DataClassGeneratorTool::~DataClassGeneratorTool() {
    generationNumber_->store(0);
    qApp->removeEventFilter(this);
}

void DataClassGeneratorTool::setOptionsOpen(bool open) {
    optionsButton_->setChecked(open);
    if (!open) {
        // The keyboard goes back to the button that opened the card.
        if (optionsPanel_->isAncestorOf(QApplication::focusWidget())) {
            optionsButton_->setFocus(Qt::OtherFocusReason);
        }
        optionsPanel_->hide();
        qApp->removeEventFilter(this);
        return;
    }
    placeOptionsPanel();
    optionsPanel_->show();
    optionsPanel_->raise();
    qApp->installEventFilter(this);
}

void DataClassGeneratorTool::placeOptionsPanel() {
    // Below the button, its right edge on the button's.
    const QSize size = optionsPanel_->sizeHint();
    const QRect button = optionsButton_->geometry();
    optionsPanel_->setGeometry(button.right() + 1 - size.width(), button.bottom() + 5, size.width(),
                               size.height());
}

void DataClassGeneratorTool::resizeEvent(QResizeEvent* event) {
    ConsumerWidget::resizeEvent(event);
    if (!optionsPanel_->isHidden()) {
        placeOptionsPanel();
    }
}

bool DataClassGeneratorTool::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        setOptionsOpen(false);
        return true;
    }
    // A press reaches the window before the widget under it; only the widget
    // says where it was.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress && widget) {
        // The style list pops up in a window of its own, which belongs to the card.
        const bool inside = optionsPanel_->isAncestorOf(widget) || widget == optionsPanel_ ||
                            widget == optionsButton_ || widget->window() != window();
        if (!inside) {
            setOptionsOpen(false);
        }
    }
    return ConsumerWidget::eventFilter(watched, event);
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
    const generator::GeneratorOptions options = ref.watch(generatorOptionsProvider);

    generate(rootClassName(record.className()), record.jsonInput(), options);

    optionsButton_->setIconColor(options.anyOn()
                                     ? QColor(AppColors::blue)
                                     : QColor(dark ? AppColors::grey400 : AppColors::grey600));

    AppTheme::toolHeadingStyle(dark).applyTo(*heading_);
    QPalette palette = classNameField_->palette();
    palette.setColor(QPalette::Text, QColor(dark ? AppColors::grey300 : AppColors::grey900));
    palette.setColor(QPalette::PlaceholderText, QColor(AppColors::grey500));
    classNameField_->setPalette(palette);
}

void DataClassGeneratorTool::generate(const QString& rootName, const QString& json,
                                      const generator::GeneratorOptions& options) {
    const quint64 number = ++*generationNumber_;
    if (json.size() < kGenerateAsideFromChars) {
        generating_ = false;
        showGenerated(GeneratedClasses::generate(rootName, json, options),
                      codeview::ReadOnlyDocument());
        return;
    }
    // The worker holds only values. The text shown now is still the one
    // shown when the worker is done, if it is still the newest: only a
    // newer generation shows another.
    auto* watcher = common::runAside<GeneratedAside>(
        this, [rootName, json, options, shown = result_, format = output_->documentFormat(),
               viewThread = thread(), newest = generationNumber_,
               number](QPromise<GeneratedAside>& promise) {
            // Overtaken while it waited for a thread: the newer one follows.
            if (newest->load() != number) {
                return;
            }
            GeneratedAside generated{GeneratedClasses::generate(rootName, json, options), {}};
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
