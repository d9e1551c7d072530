// The busy indicator: a small borderless window over the main window while a long command runs.
// Every 80 ms it turns one frame, re-centres itself over the window it follows and stays on top.
#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace menu::ui {

class BusyIndicator final : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kSize = 80;
    static constexpr int kTickMs = 80;

    BusyIndicator();

    // The window to centre over; the screen's centre while there is none.
    void follow(QWidget* window) { window_ = window; }
    // The header colour of the colour scheme; white would vanish, so it turns blue.
    void set_colour(const QColor& colour);
    void start();
    // Stops and hides the indicator; its text goes with it.
    void stop();
    // A line under the plates, how far a long command has come; empty for none.
    void set_text(const QString& text);
    const QString& text() const { return text_; }
    void recentre();
    int frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void tick();

    QPointer<QWidget> window_;
    QColor colour_;
    QTimer timer_;
    int frame_ = 0;
    QString text_;
};

}  // namespace menu::ui
