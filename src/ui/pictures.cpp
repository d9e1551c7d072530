/*
 * Draws the program's pictures with QPainter, with no image files. Small helpers such as a sheet,
 * a badge or a plate each set their own pen and brush and leave them on the painter, so what
 * follows must set its own again. Commands, the mode picture and the program icon are composed on
 * a 32-unit canvas that begin_canvas scales to the wanted size; the two animations have their own
 * scaling. An animation frame depends only on its arguments, so a caller may ask for frames in any
 * order. Later shapes cover earlier ones, which makes the drawing order part of each picture.
 */
#include "ui/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace menu::ui {

namespace {

const QColor kInk(0x3b, 0x4a, 0x5a);
const QColor kPaper(0xfd, 0xfa, 0xf2);
const QColor kBlue(0x2e, 0x6d, 0xb4);
const QColor kGreen(0x2e, 0x9e, 0x5b);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kAmber(0xe6, 0x9b, 0x22);

QPixmap transparent(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap holds undefined pixels until it is filled, and the drawings leave much of
    // their background untouched.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Drawings are made on a 32 × 32 canvas and scaled to the size asked for.
void begin_canvas(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The division is in floating point: size 16 gives a factor of 0.5, where whole numbers would
    // give 0 and an empty picture. The scale multiplies whatever transform the painter has, so
    // this is called once per painter.
    painter.scale(size / 32.0, size / 32.0);
}

// The base of paper, calendars and menu cards. The outline is centred on the edge of r, so it
// reaches 0.7 units beyond it.
void sheet(QPainter& p, const QRectF& r, const QColor& fill = kPaper)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(fill);
    p.drawRoundedRect(r, 2, 2);
}

// Rows of imitation text, with every second row 3 units shorter. For a top of 3 and a right edge
// of 20 the rows lie at y = 7, 11.5, 16 and 20.5 and end at x = 17, 14, 17 and 14. Nothing clips
// them to r, so the caller picks a count for which 4 + (count - 1) * 4.5 stays below the height.
void lines(QPainter& p, const QRectF& r, int count)
{
    p.setPen(QPen(kInk.lighter(170), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 4 + i * 4.5;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3 - (i % 2) * 3, y));
    }
}

void calendar(QPainter& p, const QRectF& r)
{
    sheet(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 6), 2, 2);
    p.setBrush(kInk.lighter(160));
    // The columns share the width left after a margin of 3 on each side: a 22-unit sheet gives a
    // step of 4, that is a 3-unit square and a gap of 1. The first row starts at 9 to clear the
    // red band, which is 6 high.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(r.left() + 3 + col * (r.width() - 6) / 4, r.top() + 9 + row * 5, 3, 3));
}

// A coloured disc on which the caller then draws a white sign. With half of its outline it reaches
// 7.75 units from the centre, so a centre at 24 still fits the canvas, ending at 31.75.
void badge(QPainter& p, const QPointF& centre, const QColor& colour)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    p.drawEllipse(centre, 7, 7);
}

void plus(QPainter& p, const QPointF& c)
{
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
    p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 3.5));
}

void cross(QPainter& p, const QPointF& c)
{
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
}

// The pencil is drawn lying along the x axis with its point at the origin, then moved to tip and
// turned so that it rises to the right. With the tip at (14, 29) and a length of 20 the far end
// lands near (28.1, 14.9). The first 5 units are the sharpened point, so length must be well above
// that.
void pencil(QPainter& p, const QPointF& tip, double length)
{
    // The move and the turn would otherwise apply to everything the caller draws afterwards.
    p.save();
    p.translate(tip);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(5, -2.6);
    body.lineTo(length, -2.6);
    body.lineTo(length, 2.6);
    body.lineTo(5, 2.6);
    body.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kAmber);
    p.drawPath(body);
    // The cone is painted over the front of the finished body, keeping the same outline pen.
    p.setBrush(QColor(0xf1, 0xd3, 0xa4));
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(5, -2.6);
    wood.lineTo(5, 2.6);
    wood.closeSubpath();
    p.drawPath(wood);
    p.setBrush(kRed);
    p.drawRect(QRectF(length - 3, -2.6, 3, 5.2));
    p.restore();
}

void globe(QPainter& p, const QPointF& c, double r)
{
    p.setPen(QPen(kBlue.darker(130), 1.4));
    p.setBrush(QColor(0xd6, 0xe8, 0xf7));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse inside the circle reads as a meridian; the brush is off so that it does
    // not cover the fill.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
}

// Expects a fresh painter already scaled to the 32-unit canvas. There is no default branch, so a
// new CommandPicture value needs its own case here, or its icon stays blank.
void paint_command(QPainter& p, CommandPicture picture)
{
    switch (picture) {
        case CommandPicture::new_day:
            calendar(p, QRectF(3, 4, 22, 22));
            badge(p, QPointF(23, 23), kGreen);
            plus(p, QPointF(23, 23));
            break;
        case CommandPicture::copy_day:
            sheet(p, QRectF(3, 3, 17, 21));
            lines(p, QRectF(3, 3, 17, 21), 4);
            calendar(p, QRectF(11, 9, 18, 20));
            break;
        case CommandPicture::fill_period: {
            calendar(p, QRectF(3, 4, 22, 22));
            badge(p, QPointF(23, 23), kBlue);
            // A round arrow: the cycle that starts again.
            p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // This arc starts at the top and covers 270 degrees, leaving the upper right quarter
            // open; the arrowhead sits at its top end and points right, so the eye follows it
            // clockwise.
            p.drawArc(QRectF(19.5, 19.5, 7, 7), 90 * 16, 270 * 16);
            p.drawPolyline(QPolygonF({QPointF(21.5, 18), QPointF(23.5, 19.5), QPointF(21.5, 21.5)}));
            break;
        }
        case CommandPicture::edit_day:
            calendar(p, QRectF(3, 4, 22, 22));
            pencil(p, QPointF(14, 29), 20);
            break;
        case CommandPicture::save: {
            p.setPen(QPen(kBlue.darker(140), 1.4));
            p.setBrush(kBlue);
            QPainterPath disk;
            disk.moveTo(4, 4);
            disk.lineTo(24, 4);
            disk.lineTo(28, 8);
            disk.lineTo(28, 28);
            disk.lineTo(4, 28);
            disk.closeSubpath();
            p.drawPath(disk);
            p.setBrush(kPaper);
            // The label ends at y = 28, flush with the bottom edge of the disk.
            p.drawRect(QRectF(8, 16, 16, 12));
            p.setBrush(QColor(0xcf, 0xd8, 0xe3));
            p.drawRect(QRectF(9, 4, 12, 8));
            p.setBrush(kInk);
            p.drawRect(QRectF(17, 5.5, 2.5, 5));
            break;
        }
        case CommandPicture::make_forms:
            sheet(p, QRectF(6, 3, 20, 26));
            lines(p, QRectF(6, 3, 20, 26), 5);
            badge(p, QPointF(24, 24), kBlue);
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(20.5, 24), QPointF(23, 26.5), QPointF(27.5, 21.5)}));
            break;
        case CommandPicture::print:
            // The order builds the depth: the feed paper goes first so that the printer body hides
            // its lower end, and the printed sheet goes last so that it lies over the body.
            sheet(p, QRectF(9, 3, 14, 10));
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(QColor(0x9a, 0xa8, 0xb8));
            p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
            sheet(p, QRectF(8, 18, 16, 11));
            lines(p, QRectF(8, 18, 16, 11), 2);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
            break;
        case CommandPicture::publish:
            globe(p, QPointF(14, 17), 11);
            badge(p, QPointF(24, 9), kGreen);
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(20.5, 10), QPointF(24, 6), QPointF(27.5, 10)}));
            p.drawLine(QPointF(24, 6.5), QPointF(24, 13));
            break;
        case CommandPicture::withdraw:
            globe(p, QPointF(14, 17), 11);
            badge(p, QPointF(24, 9), kRed);
            cross(p, QPointF(24, 9));
            break;
        case CommandPicture::leave: {
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(QColor(0xb9, 0x83, 0x4f));
            p.drawRect(QRectF(14, 3, 14, 26));
            p.setBrush(kAmber);
            p.drawEllipse(QPointF(17.5, 16), 1.3, 1.3);
            p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(4, 16), QPointF(12, 16));
            p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(3.5, 16), QPointF(7.5, 20)}));
            break;
        }
        case CommandPicture::add:
            badge(p, QPointF(16, 16), kGreen);
            plus(p, QPointF(16, 16));
            break;
        case CommandPicture::undo:
        case CommandPicture::redo: {
            // Drawn for undo; redo is its mirror image.
            if (picture == CommandPicture::redo) {
                // Moving by 32 and then flipping maps x to 32 - x, so the arrow's point at x = 7
                // lands at 25. The flip stays on the painter, which is harmless because
                // command_icon makes a new one for each pixmap.
                p.translate(32, 0);
                p.scale(-1, 1);
            }
            // A light arrow with a dark edge, plain on the toolbar's blue and greyed when there
            // is nothing to take back.
            QPainterPath arrow;
            arrow.moveTo(8, 12);
            arrow.lineTo(19, 12);
            arrow.cubicTo(QPointF(30, 12), QPointF(30, 27), QPointF(19, 27));
            arrow.lineTo(12, 27);
            // A second moveTo starts a separate stroke for the head, while both strokes stay in
            // one path and are painted together.
            arrow.moveTo(13, 6);
            arrow.lineTo(7, 12);
            arrow.lineTo(13, 18);
            // drawPath fills even open shapes, so a brush left on would colour the inside of the
            // bend.
            p.setBrush(Qt::NoBrush);
            // The same path is stroked twice: 5.4 wide in dark, then 3.0 in amber, which leaves a
            // dark edge of 1.2 on each side.
            p.setPen(QPen(kInk, 5.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(arrow);
            p.setPen(QPen(kAmber, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(arrow);
            break;
        }
    }
}

// A plate seen from above.
void plate(QPainter& p, const QPointF& c, double r)
{
    // The rim's width follows the radius, because the plate is drawn both on the 32-unit canvas
    // and directly in pixels.
    p.setPen(QPen(kInk.lighter(130), r * 0.08));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0xee, 0xf3, 0xf8));
    p.drawEllipse(c, r * 0.62, r * 0.62);
}

}  // namespace

QIcon command_icon(CommandPicture picture)
{
    QIcon icon;
    // Each size is drawn afresh rather than shrunk from a larger bitmap, so QIcon has a sharp
    // picture for the usual sizes.
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap = transparent(size, size);
        QPainter painter(&pixmap);
        begin_canvas(painter, size);
        paint_command(painter, picture);
        // Painting must end before the icon takes the pixmap, as Qt does not expect a pixmap to be
        // copied while a painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap mode_picture(bool editing, int size)
{
    QPixmap pixmap = transparent(size, size);
    QPainter p(&pixmap);
    begin_canvas(p, size);
    // An open menu book.
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(editing ? QColor(0x2e, 0x9e, 0x5b) : kBlue);
    p.drawRoundedRect(QRectF(2, 7, 28, 20), 2, 2);
    p.setBrush(kPaper);
    // The pages leave one unit between x = 15.5 and 16.5 where the cover shows as the spine, and
    // they start one unit above the cover.
    p.drawRect(QRectF(4, 6, 11.5, 19));
    p.drawRect(QRectF(16.5, 6, 11.5, 19));
    lines(p, QRectF(4, 6, 11.5, 19), 3);
    lines(p, QRectF(16.5, 6, 11.5, 19), 3);
    if (editing) {
        pencil(p, QPointF(15, 27), 19);
    } else {
        // A fork and a knife across the pages.
        p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 19), QPointF(9, 30));
        p.drawLine(QPointF(7, 17), QPointF(7, 21));
        p.drawLine(QPointF(11, 17), QPointF(11, 21));
        p.drawLine(QPointF(7, 21), QPointF(11, 21));
        p.setBrush(QColor(0xc8, 0xd0, 0xd8));
        p.drawRoundedRect(QRectF(21.5, 16, 3, 14), 1.5, 1.5);
    }
    return pixmap;
}

// Works in fractions of size, in pixels, instead of the 32-unit canvas. The dots reach at most
// 0.405 of size from the centre, inside the backing's 0.48, and the plate's 0.17 stays clear of
// them.
QPixmap busy_frame(int frame, const QColor& colour, int size)
{
    QPixmap pixmap = transparent(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    // A soft round backing, so the indicator reads on any background.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(centre, size * 0.48, size * 0.48);
    const double ring = size * 0.32;
    for (int i = 0; i < kBusyFrames; ++i) {
        // Subtracting 90 degrees puts dot 0 at the top; as y grows downwards, higher numbers
        // follow clockwise.
        const double angle = qDegreesToRadians(360.0 * i / kBusyFrames - 90.0);
        const QPointF at = centre + QPointF(std::cos(angle) * ring, std::sin(angle) * ring);
        // The lead dot is full, the ones behind it fade out.
        const int behind = (frame - i + kBusyFrames) % kBusyFrames;
        QColor dot = colour;
        // Opacity falls from 1.0 at the lead to 0.23 at seven places behind, and replaces any
        // opacity the given colour had.
        dot.setAlphaF(1.0 - behind * 0.11);
        p.setBrush(dot);
        p.drawEllipse(at, size * (behind == 0 ? 0.085 : 0.07), size * (behind == 0 ? 0.085 : 0.07));
    }
    plate(p, centre, size * 0.17);
    return pixmap;
}

QPixmap cook_frame(int frame, int width, int height)
{
    QPixmap pixmap = transparent(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on 110 by 150 units. The two factors are independent, so another
    // ratio of width to height stretches the cook.
    p.scale(width / 110.0, height / 150.0);
    // One run is a full stir: the ladle goes round and the cook nods with it.
    const double t = 2.0 * M_PI * frame / kCookFrames;
    const double nod = std::sin(t) * 2.0;

    // The pot with steam.
    p.setPen(QPen(kInk, 1.5));
    QLinearGradient metal(20, 0, 95, 0);
    metal.setColorAt(0, QColor(0x8c, 0x99, 0xa6));
    metal.setColorAt(0.5, QColor(0xd5, 0xdc, 0xe3));
    metal.setColorAt(1, QColor(0x7b, 0x88, 0x95));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(22, 112, 72, 34), 6, 6);
    p.drawRoundedRect(QRectF(18, 108, 80, 8), 3, 3);
    p.setPen(QPen(QColor(0xb0, 0xbe, 0xcc, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double x = 38 + i * 18;
        const double sway = std::sin(t + i) * 3;
        QPainterPath steam;
        steam.moveTo(x, 104);
        // The foot of the plume stays fixed while its bends and its top sway; adding i to the
        // angle keeps the three plumes out of step.
        steam.cubicTo(x - 5 + sway, 98, x + 5 + sway, 92, x + sway, 86);
        p.drawPath(steam);
    }

    // The body in a white jacket.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    QPainterPath body;
    body.moveTo(30, 108);
    body.cubicTo(30, 80, 40, 66, 56, 66);
    body.cubicTo(72, 66, 82, 80, 82, 108);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kInk);
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(56, 76 + i * 9), 1.5, 1.5);
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({QPointF(50, 66), QPointF(62, 66), QPointF(56, 74)}));

    // The head, nodding.
    p.save();
    p.translate(0, nod);
    p.setBrush(QColor(0xf6, 0xd2, 0xb3));
    p.drawEllipse(QPointF(56, 50), 15, 16);
    p.setBrush(kInk);
    // The eyes close for single frames, 0, 26 and 52 of the 78.
    const bool blink = frame % 26 == 0;
    if (blink) {
        p.drawLine(QPointF(49, 48), QPointF(53, 48));
        p.drawLine(QPointF(59, 48), QPointF(63, 48));
    } else {
        p.drawEllipse(QPointF(51, 48), 1.8, 1.8);
        p.drawEllipse(QPointF(61, 48), 1.8, 1.8);
    }
    p.setBrush(Qt::NoBrush);
    // From 200 degrees through the bottom of the ellipse to 340, which gives a smile.
    p.drawArc(QRectF(50, 51, 12, 8), 200 * 16, 140 * 16);
    p.setBrush(QColor(0x6b, 0x4a, 0x2b));
    p.drawEllipse(QRectF(49.5, 54, 6, 3));
    p.drawEllipse(QRectF(56.5, 54, 6, 3));
    // The tall hat.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(44, 30, 24, 8));
    QPainterPath hat;
    hat.moveTo(44, 31);
    hat.cubicTo(30, 28, 34, 6, 46, 10);
    hat.cubicTo(48, 0, 64, 0, 66, 10);
    hat.cubicTo(78, 6, 82, 28, 68, 31);
    hat.closeSubpath();
    p.drawPath(hat);
    p.restore();

    // The ladle, going round in the pot.
    const QPointF hand(70 + std::cos(t) * 10, 100 + std::sin(t) * 3);
    p.setPen(QPen(QColor(0x7a, 0x55, 0x30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand, QPointF(58 + std::cos(t) * 14, 122));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawLine(QPointF(76, 84), hand);
    // The hand comes last to cover the ends of the ladle and of the sleeve.
    p.drawEllipse(hand, 5, 5);
    return pixmap;
}

QIcon program_icon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap = transparent(size, size);
        QPainter p(&pixmap);
        begin_canvas(p, size);
        sheet(p, QRectF(2, 1, 17, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(5, 4, 11, 2), 1, 1);
        // This rectangle starts 4 units below the sheet's top, so the first row falls at y = 9,
        // under the red heading.
        lines(p, QRectF(2, 5, 17, 18), 3);
        plate(p, QPointF(19, 21), 9);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace menu::ui
