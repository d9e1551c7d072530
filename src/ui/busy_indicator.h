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
    void stop();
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
};

}  // namespace menu::ui
