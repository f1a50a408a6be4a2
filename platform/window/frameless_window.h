#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace desktop {

// A top-level window without the native title bar. It holds one content
// widget filling it, resizes from its edges (through the window manager when
// it can, by itself otherwise) and tells the WindowButtons inside its content
// whether to show.
class FramelessWindow : public QWidget {
    Q_OBJECT

  public:
    // Width of the band along each edge that resizes the window.
    static constexpr int resizeMargin = 5;

    explicit FramelessWindow(QWidget* parent = nullptr);

    // Takes ownership of `content` and lays it over the whole window.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    bool windowButtonsVisible() const { return windowButtonsVisible_; }
    void setWindowButtonsVisible(bool visible);

    // The edges that a press at `pos` (window coordinates) would resize; none
    // when the window is maximised or full screen.
    Qt::Edges edgesAt(QPoint pos) const;

    // The colour behind the content (seen where the content does not paint).
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);

    // Maximises a normal window and restores a maximised one.
    void toggleMaximized();

  signals:
    void windowButtonsVisibleChanged(bool visible);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void watchNativeWindow();
    void updateCursor(Qt::Edges edges);

    QWidget* content_ = nullptr;
    QColor background_;
    bool windowButtonsVisible_ = true;
    bool watchingNativeWindow_ = false;
    bool cursorOverridden_ = false;

    // Our own resize, when the window manager does not take it over.
    Qt::Edges resizeEdges_;
    QPoint resizeStartGlobal_;
    QRect resizeStartGeometry_;
};

}  // namespace desktop
