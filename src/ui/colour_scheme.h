// The colour scheme of the settings page as Qt colours, and how the window wears it: header bars,
// buttons and the toolbar, the rows of the chosen dishes, the busy indicator. The scheme lives in
// the editor's state; this only turns it into colours, a palette and a style sheet.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "app/page_state.h"

class QWidget;

namespace menu::ui {

struct ColourScheme
{
    QColor header;        // "Заголовок": background of the header bars
    QColor header_line;   // "Разделитель заголовка": lines inside the header bars
    QColor non_editable;  // frame of the non-editable grid columns
    QColor header_text;   // "Текст заголовка"
    QColor chosen_row;    // "Строка" of the chosen dishes
    QColor chosen_text;   // "Текст" of the chosen dishes
    QColor buttons;       // "Кнопки": command buttons and the toolbar
    QColor button_text;   // readable on `buttons`
    bool raised_headers = false;
    app::Scheme scheme = app::Scheme::blue;
};

// The colours the window wears now (what "Применить" or the load of a base applied).
ColourScheme applied_scheme(const app::ColourState& colours);
// The colours of the swatches, as the preview shows them before "Применить".
ColourScheme swatch_scheme(const app::ColourState& colours);

// The colour of the busy indicator: the header colour, a white header gives the blue one.
QColor busy_colour(const ColourScheme& scheme);

// Black or white, whichever reads better on `background`.
QColor readable_on(const QColor& background);

// The palette of a window in the scheme: buttons take "Кнопки".
QPalette scheme_palette(const QPalette& base, const ColourScheme& scheme);
// The style sheet of a window in the scheme: header bars, buttons and toolbars.
QString scheme_style_sheet(const ColourScheme& scheme);
// Dresses a window (and every widget in it) in the scheme.
void wear_scheme(QWidget& window, const ColourScheme& scheme);

}  // namespace menu::ui
