#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace desktop {

class WindowButton;

// Minimise, maximise/restore and close, side by side, acting on the window
// that contains them. The maximise button shows "restore" while the window is
// maximised. A FramelessWindow shows or hides them with its title bar style.
class WindowButtons : public QWidget {
    Q_OBJECT

  public:
    explicit WindowButtons(QWidget* parent = nullptr);

    void setForeground(const QColor& color);

    WindowButton* minimizeButton() const { return minimize_; }
    WindowButton* maximizeButton() const { return maximize_; }
    WindowButton* closeButton() const { return close_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followWindow();
    void syncMaximizeGlyph();

    WindowButton* minimize_;
    WindowButton* maximize_;
    WindowButton* close_;
    QPointer<QWidget> watchedWindow_;
};

}  // namespace desktop
