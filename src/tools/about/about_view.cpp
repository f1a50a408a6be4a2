#include "tools/about/about_view.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "theme/app_colors.h"
#include "theme/app_fonts.h"
#include "theme/theme_providers.h"
#include "widgets/selectable_text.h"

namespace {

constexpr int kImageHeight = 120;

SelectableText* selectableText(const QString& text, int size, QWidget* parent) {
    return new SelectableText(text, AppFonts::text(size), parent);
}

// The picture at 120 logical pixels high, its width from its proportions,
// sharp on high-density screens. It is stored at 120 and 240 pixels high
// beside its 512-pixel source, so that the screen the app opens on decodes
// a small picture and scales nothing instead of decoding the source and
// scaling it down.
QPixmap scaledImage(qreal devicePixelRatio) {
    const int height = qRound(kImageHeight * devicePixelRatio);
    const QString& path = height <= 120   ? AboutView::smallImagePath
                          : height <= 240 ? AboutView::mediumImagePath
                                          : AboutView::imagePath;
    // Read as PNG by Qt's own reader: a reader left to detect the format
    // first loads every image format plugin installed to ask each of them.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap source = QPixmap::fromImage(reader.read());
    if (source.isNull()) {
        return source;
    }
    QPixmap scaled = source.height() == height
                         ? source
                         : source.scaledToHeight(height, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

}  // namespace

AboutView::AboutView(provider::ProviderContainer& container, QWidget* parent)
    : ConsumerWidget(container, parent),
      image_(new QLabel(this)),
      title_(selectableText(QStringLiteral("Quorvane"), 30, this)),
      tagline_(selectableText(
          QStringLiteral(
              "A Quorvane of tools for Flutter Devs.\nWith \U0001F499 in Flutter for Flutter"),
          20, this)),
      description_(selectableText(
          QStringLiteral(
              "This open-source Flutter application streamlines the process of making REST API "
              "calls by offering features such as automatic JSON-to-class conversion and container "
              "generation. By eliminating the need for tedious manual coding, users can focus on "
              "building their application's functionality and features. With this app, developers "
              "can save time and streamline their workflow, ultimately leading to faster, more "
              "efficient development."),
          16, this)) {
    setObjectName(QStringLiteral("AboutView"));
    image_->setObjectName(QStringLiteral("AboutImage"));
    title_->setObjectName(QStringLiteral("AboutTitle"));
    tagline_->setObjectName(QStringLiteral("AboutTagline"));
    description_->setObjectName(QStringLiteral("AboutDescription"));
    description_->setWordWrap(true);

    image_->setPixmap(scaledImage(devicePixelRatioF()));
    image_->setFixedHeight(kImageHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(60, 60, 60, 60);
    column->setSpacing(0);
    column->addWidget(image_, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(title_, 0, Qt::AlignLeft);
    column->addWidget(tagline_, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(description_);
    column->addStretch(1);

    rebuild();
}

void AboutView::build(provider::WidgetRef& ref) {
    const bool dark = ref.watch(themeStateProvider);
    const QColor color(dark ? AppColors::grey200 : AppColors::grey900);
    for (SelectableText* text : {title_, tagline_, description_}) {
        QPalette p = text->palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        text->setPalette(p);
    }
}
