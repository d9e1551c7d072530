// Where the main window was when the program last closed: kept between starts in a small INI file
// of the user's configuration, and brought back inside the free area of the screen, whatever
// screen the program starts on now.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QMainWindow;

namespace menu::ui {

// The place of a window: its normal (not maximized) geometry, without the frame, in screen
// coordinates, and whether it was maximized.
struct Placement
{
    QRect normal;
    bool maximized = false;

    bool operator==(const Placement&) const = default;
};

// Room kept for the frame the desktop draws around a window: its title bar above, its borders.
inline constexpr int kFrameTop = 32;
inline constexpr int kFrameSide = 8;

// `wanted` moved, and shrunk where it is larger, so that it and its frame lie inside `room`.
QRect fit_inside(const QRect& wanted, const QRect& room);

// window.ini in the program's folder of the user's configuration (~/.config/menu-editor/).
QString placement_file();

// The placement kept in `file`; nothing when there is none or it is not whole.
std::optional<Placement> read_placement(const QString& file);
// Keeps the placement in `file`; false when it cannot be written (the next start then opens the
// window at its own size).
bool write_placement(const QString& file, const Placement& placement);

// Shows the window where it was last, inside the free area of the screen it is on now; the first
// time at its own size, or maximized on a screen too small for that (a laptop's 1366 × 768 less
// its panel).
void show_placed(QMainWindow& window, const QString& file);
// Keeps where the window is now, for the next start.
bool remember_placement(const QMainWindow& window, const QString& file);

}  // namespace menu::ui
