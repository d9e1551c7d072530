/*
 * Turns the editor's colour state into Qt colours, then into a palette and a style sheet that a
 * window puts on. One builder serves both the applied colours and the swatches still being edited,
 * so the window and the preview follow the same rules. Text and focus colours that must stay
 * legible are derived from the button colour instead of being chosen by the user.
 */
#include "ui/colour_scheme.h"

#include <QWidget>

#include "app/pages/settings_page.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

constexpr app::Rgb kWhite{0xFFFFFF};

// `chosen` matters beyond the colours: the grey scheme changes the frame of the non-editable
// columns and raises the headers whatever its set holds.
ColourScheme scheme_of(const app::ColourSet& set, app::Scheme chosen)
{
    const auto role = [&](app::ColourRole r) { return colour_of(set[static_cast<std::size_t>(r)]); };
    ColourScheme scheme;
    scheme.header = role(app::kHeaderColour);
    scheme.header_line = role(app::kHeaderLineColour);
    // The grey scheme frames the non-editable columns in its separator colour.
    scheme.non_editable =
        chosen == app::Scheme::grey ? role(app::kHeaderLineColour) : role(app::kNonEditableColour);
    scheme.header_text = role(app::kHeaderTextColour);
    scheme.chosen_row = role(app::kChosenRowColour);
    scheme.chosen_text = role(app::kChosenTextColour);
    scheme.buttons = role(app::kButtonColour);
    scheme.button_text = readable_on(scheme.buttons);
    // A white header would not stand out from a white grid by its fill, so it gets the raised
    // border too.
    scheme.raised_headers =
        chosen == app::Scheme::grey || set[static_cast<std::size_t>(app::kHeaderColour)] == kWhite;
    scheme.scheme = chosen;
    return scheme;
}

}  // namespace

ColourScheme applied_scheme(const app::ColourState& colours)
{
    return scheme_of(colours.applied, colours.applied_scheme);
}

ColourScheme swatch_scheme(const app::ColourState& colours)
{
    return scheme_of(colours.swatches, colours.scheme);
}

// The fallback is the header colour of the built-in blue scheme, since a white indicator would not
// show.
QColor busy_colour(const ColourScheme& scheme)
{
    return scheme.header == QColor(Qt::white) ? colour_of(app::kBlueScheme[app::kHeaderColour])
                                              : scheme.header;
}

QColor readable_on(const QColor& background)
{
    // Relative luminance by the sRGB weights; the middle grey of the grey scheme reads white.
    const double luminance =
        0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
    // Blue #0061B0 comes to about 0.32 and middle grey #808080 to 0.50, so both take white; yellow
    // #FFFF00 comes to 0.93 and takes black. The result is exactly one of these two colours, which
    // lets the style sheet compare against them.
    return luminance > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

QPalette scheme_palette(const QPalette& base, const ColourScheme& scheme)
{
    QPalette palette = base;
    palette.setColor(QPalette::Button, scheme.buttons);
    palette.setColor(QPalette::ButtonText, scheme.button_text);
    // Has to follow the line above, which sets the text for every colour group, the disabled one
    // included. In Qt a lighter() factor under 100 darkens, so white text turns grey here.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.button_text.lighter(60));
    return palette;
}

QString scheme_style_sheet(const ColourScheme& scheme)
{
    const QString header = scheme.header.name();
    const QString line = scheme.header_line.name();
    const QString text = scheme.header_text.name();
    const QString buttons = scheme.buttons.name();
    const QString button_text = scheme.button_text.name();
    // A whole declaration with its own semicolon, since it is dropped into the header rules as %3.
    const QString border = scheme.raised_headers
                               ? QStringLiteral("border: 1px outset %1;").arg(line)
                               : QStringLiteral("border: none; border-right: 1px solid %1;").arg(line);
    // The call with nine arguments fills %1 to %9 in one pass and leaves %10 to the second call.
    // Adding a placeholder means keeping that split and the order of the arguments. %6 is used
    // twice, as the border and as the pressed background, and %10 is the focus ring: amber on dark
    // buttons, blue on light ones.
    return QStringLiteral(
               "QHeaderView::section { background-color: %1; color: %2; %3 padding: 3px 6px; }\n"
               "QTableCornerButton::section { background-color: %1; %3 }\n"
               "QPushButton, QToolButton#command { background-color: %4; color: %5;"
               " border: 1px solid %6; border-radius: 3px; padding: 4px 12px; }\n"
               "QPushButton:hover, QToolButton#command:hover { background-color: %7; }\n"
               "QPushButton:pressed, QToolButton#command:pressed { background-color: %6; }\n"
               "QPushButton:disabled { background-color: %8; color: %9; }\n"
               "QPushButton:focus { border: 2px solid %10; }\n"
               "QToolBar { background-color: %4; border: none; }\n")
        .arg(header, text, border, buttons, button_text, scheme.buttons.darker(130).name(),
             scheme.buttons.lighter(115).name(), scheme.buttons.lighter(160).name(),
             readable_on(scheme.buttons.lighter(160)) == QColor(Qt::black) ? QStringLiteral("#606060")
                                                                           : QStringLiteral("#d0d0d0"))
        .arg(readable_on(scheme.buttons) == QColor(Qt::white) ? QStringLiteral("#ffd24d")
                                                              : QStringLiteral("#1d5fbf"));
}

void wear_scheme(QWidget& window, const ColourScheme& scheme)
{
    // The style sheet first: setting one re-polishes the window and would drop a palette set before.
    window.setStyleSheet(scheme_style_sheet(scheme));
    // Starts from the window's current palette, so only the button roles change and the scheme can
    // be worn again and again.
    window.setPalette(scheme_palette(window.palette(), scheme));
}

}  // namespace menu::ui
