/*
 * Keeps the main window's geometry in an INI file and restores it at the next start.
 * remember_placement() writes the normal geometry and the maximized flag; show_placed() reads them
 * back, chooses a screen and passes the rectangle through fit_inside() before showing the window.
 * Both must be given the same file, for which placement_file() supplies the path.
 */
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace menu::ui {

namespace {

const QString kGroup = QStringLiteral("window");

}  // namespace

// For a room of 1366 × 768 at (0, 0) the inner area starts at (8, 32) and measures 1350 × 728. A
// wanted 1400 × 700 at (100, 50) becomes 1350 wide and moves left to 8, while its top stays at 50.
// A room too small for the frame returns the wanted rectangle unchanged.
QRect fit_inside(const QRect& wanted, const QRect& room)
{
    const QRect inner = room.adjusted(kFrameSide, kFrameTop, -kFrameSide, -kFrameSide);
    if (!inner.isValid()) return wanted;
    QRect fitted = wanted;
    // The size is cut before the position is clamped: only then is the upper bound not below the
    // lower one, which std::clamp requires.
    fitted.setWidth(std::min(wanted.width(), inner.width()));
    fitted.setHeight(std::min(wanted.height(), inner.height()));
    // QRect::right() is left + width - 1, hence the + 1 here and for bottom().
    fitted.moveLeft(std::clamp(wanted.left(), inner.left(), inner.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(wanted.top(), inner.top(), inner.bottom() - fitted.height() + 1));
    return fitted;
}

QString placement_file()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/menu-editor/window.ini");
}

// A missing file simply yields invalid values. All four numbers must be present and parse as
// integers, and the size must be positive; x and y may be negative, as on a screen left of the
// primary one. A missing maximized key counts as false.
std::optional<Placement> read_placement(const QString& file)
{
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant x = settings.value(kGroup + QStringLiteral("/x"));
    const QVariant y = settings.value(kGroup + QStringLiteral("/y"));
    const QVariant width = settings.value(kGroup + QStringLiteral("/width"));
    const QVariant height = settings.value(kGroup + QStringLiteral("/height"));
    bool whole = x.isValid() && y.isValid() && width.isValid() && height.isValid();
    Placement placement;
    if (whole) {
        bool read[4] = {};
        placement.normal =
            QRect(x.toInt(&read[0]), y.toInt(&read[1]), width.toInt(&read[2]), height.toInt(&read[3]));
        whole = read[0] && read[1] && read[2] && read[3] && placement.normal.width() > 0 &&
                placement.normal.height() > 0;
    }
    if (!whole) return std::nullopt;
    placement.maximized = settings.value(kGroup + QStringLiteral("/maximized")).toBool();
    return placement;
}

bool write_placement(const QString& file, const Placement& placement)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kGroup + QStringLiteral("/x"), placement.normal.x());
    settings.setValue(kGroup + QStringLiteral("/y"), placement.normal.y());
    settings.setValue(kGroup + QStringLiteral("/width"), placement.normal.width());
    settings.setValue(kGroup + QStringLiteral("/height"), placement.normal.height());
    settings.setValue(kGroup + QStringLiteral("/maximized"), placement.maximized);
    // QSettings writes lazily; syncing now makes a write failure visible in status() before the
    // result is returned.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void show_placed(QMainWindow& window, const QString& file)
{
    const std::optional<Placement> kept = read_placement(file);
    // The screen the window was on, if it is still there; else the one it starts on.
    QScreen* screen = kept ? QGuiApplication::screenAt(kept->normal.center()) : nullptr;
    // The stored centre may lie on no present screen, for instance after a monitor was unplugged.
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    if (kept && room.isValid()) {
        // The normal geometry is set even for a maximized window, so that restoring it down
        // returns to this rectangle.
        window.setGeometry(fit_inside(kept->normal, room));
        if (kept->maximized)
            window.showMaximized();
        else
            window.show();
        return;
    }
    // Without a kept placement the window's own size plus its frame has to fit. In a free height
    // of 728 a window of up to 688 is centred, and a taller one is maximized.
    if (room.isValid() && (room.width() < window.width() + 2 * kFrameSide ||
                           room.height() < window.height() + kFrameTop + kFrameSide)) {
        window.showMaximized();
        return;
    }
    if (room.isValid()) window.move(room.center() - window.rect().center());
    window.show();
}

// normalGeometry() gives the size from before maximizing, so the full-screen extent is not stored
// as the normal one.
bool remember_placement(const QMainWindow& window, const QString& file)
{
    return write_placement(file, {window.normalGeometry(), window.isMaximized()});
}

}  // namespace menu::ui
