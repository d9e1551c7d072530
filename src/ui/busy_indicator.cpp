/*
 * Draws a turning picture, with an optional line of text below it, in a small window of its own. A
 * timer started and stopped with the window advances the frame, and the same tick moves the window
 * back over the one it follows. Changing the text changes the window's size, so each such change
 * ends in a new centring.
 */
#include "ui/busy_indicator.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "ui/pictures.h"

namespace menu::ui {

// With no parent this is a window of its own, and it refuses focus so that typing stays where it
// was.
BusyIndicator::BusyIndicator()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      colour_(0x00, 0x61, 0xB0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSize, kSize);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &BusyIndicator::tick);
}

void BusyIndicator::set_colour(const QColor& colour)
{
    colour_ = colour == QColor(Qt::white) ? QColor(0x00, 0x61, 0xB0) : colour;
    update();
}

void BusyIndicator::start()
{
    // Placed before it is shown, so it does not appear elsewhere and jump.
    recentre();
    show();
    raise();
    timer_.start();
}

void BusyIndicator::stop()
{
    timer_.stop();
    hide();
    set_text({});
}

void BusyIndicator::set_text(const QString& text)
{
    if (text == text_) return;
    text_ = text;
    // The text gets 12 pixels of margin on each side: one 100 wide gives a window 124 wide, one 30
    // wide stays at 80.
    const int width = text_.isEmpty() ? kSize : std::max(kSize, fontMetrics().horizontalAdvance(text_) + 24);
    setFixedSize(width, text_.isEmpty() ? kSize : kSize + fontMetrics().height() + 12);
    recentre();
    update();
}

void BusyIndicator::recentre()
{
    QRect area;
    if (window_ && window_->isVisible())
        area = window_->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither a visible window nor a screen the rectangle is invalid and the indicator stays
    // where it is.
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void BusyIndicator::tick()
{
    frame_ = (frame_ + 1) % kBusyFrames;
    recentre();
    raise();
    update();
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap((width() - kSize) / 2, 0, busy_frame(frame_, colour_, kSize));
    if (text_.isEmpty()) return;
    const QRect line(0, kSize + 2, width(), height() - kSize - 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(line, 6, 6);
    painter.setPen(colour_);
    painter.drawText(line, Qt::AlignCenter, text_);
}

}  // namespace menu::ui
