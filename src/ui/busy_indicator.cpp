#include "ui/busy_indicator.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "ui/pictures.h"

namespace menu::ui {

BusyIndicator::BusyIndicator()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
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
    recentre();
    show();
    raise();
    timer_.start();
}

void BusyIndicator::stop()
{
    timer_.stop();
    hide();
}

void BusyIndicator::recentre()
{
    QRect area;
    if (window_ && window_->isVisible())
        area = window_->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) move(area.center() - QPoint(kSize / 2, kSize / 2));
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
    painter.drawPixmap(0, 0, busy_frame(frame_, colour_, kSize));
}

}  // namespace menu::ui
