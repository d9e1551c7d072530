/*
 * Shows the choice of colour scheme: three radio buttons, a swatch for each colour role, a painted
 * sample and a button that applies the choice. Clicks only run commands of the editor's settings
 * through the session; the widgets hold no colours of record. The way back is show_colours, which
 * copies the editor's state into the widgets and hands the swatch colours to the sample. It has to
 * run again after the state changes, since no click handler here calls it.
 */
#include "ui/colour_scheme_panel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/session.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// Captions of the swatches, in the order of the colour roles.
constexpr std::array<const char*, app::kColourRoles> kSwatchCaptions{
    "Заголовок", "Разделитель заголовка", "Нередактируемые столбцы", "Текст заголовка", "Строка", "Текст",
    "Кнопки",
};

// The dark outline keeps a swatch visible when its colour matches the button behind it. A
// one-pixel pen draws a rectangle one pixel wider and higher than its size, so the rectangle is
// shrunk to keep the right and bottom edges inside the picture.
QIcon swatch_icon(const QColor& colour)
{
    QPixmap picture(40, 18);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(QColor(Qt::darkGray));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

}  // namespace

SchemePreview::SchemePreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(sizeHint());
}

void SchemePreview::set_scheme(const ColourScheme& scheme)
{
    scheme_ = scheme;
    update();
}

QSize SchemePreview::sizeHint() const
{
    // Must agree with the painting below: four table rows, a gap of 8 and a button of one row plus
    // 4 make five rows plus 12, and 2 pixels are spare. With a font 16 high a row is 24 and the
    // height 134.
    return {240, 5 * (fontMetrics().height() + 8) + 14};
}

void SchemePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int row = fontMetrics().height() + 8;
    // The sample shrinks with a narrow widget but does not grow past its preferred width.
    const int width = std::min(this->width(), 240);
    // A wide name column and two narrow ones, the middle one not editable.
    const std::array<int, 4> at{0, width / 2, width * 3 / 4, width};
    painter.fillRect(QRect(0, 0, width, 4 * row), palette().base());
    painter.fillRect(QRect(0, 0, width, row), scheme_.header);
    painter.setPen(scheme_.header_text);
    const std::array<QString, 3> heads{QStringLiteral("Заголовок"), QStringLiteral("норма"),
                                       QStringLiteral("цена")};
    for (std::size_t c = 0; c < 3; ++c)
        painter.drawText(QRect(at[c], 0, at[c + 1] - at[c], row), Qt::AlignCenter, heads[c]);
    painter.setPen(scheme_.header_line);
    for (std::size_t c = 1; c < 3; ++c) painter.drawLine(at[c], 2, at[c], row - 3);
    const std::array<QString, 3> dishes{QStringLiteral("Каша"), QStringLiteral("Чай"),
                                        QStringLiteral("Хлеб")};
    for (int r = 1; r <= 3; ++r) {
        const QRect line(0, r * row, width, row);
        // The middle dish plays the chosen one, so plain rows stand above and below it for
        // comparison.
        const bool chosen = r == 2;
        if (chosen) painter.fillRect(line, scheme_.chosen_row);
        painter.setPen(chosen ? scheme_.chosen_text : palette().color(QPalette::Text));
        painter.drawText(QRect(6, r * row, at[1] - 6, row), Qt::AlignVCenter | Qt::AlignLeft,
                         dishes[static_cast<std::size_t>(r - 1)]);
        painter.setPen(QColor(Qt::lightGray));
        painter.drawLine(0, (r + 1) * row - 1, width, (r + 1) * row - 1);
    }
    // Drawn after the rows, or the chosen row's fill and the separators would cover the frame. No
    // brush is set yet, so the rectangle stays hollow; the button's brush must therefore come
    // later.
    painter.setPen(QPen(scheme_.non_editable, 2));
    painter.drawRect(QRect(at[1], row, at[2] - at[1], 3 * row - 1));
    // A sample of a command button.
    const QRect button(0, 4 * row + 8, width / 2, row + 4);
    painter.setPen(scheme_.buttons.darker(130));
    painter.setBrush(scheme_.buttons);
    painter.drawRoundedRect(button.adjusted(0, 0, -1, -1), 3, 3);
    painter.setPen(scheme_.button_text);
    painter.drawText(button, Qt::AlignCenter, QStringLiteral("Кнопки"));
}

ColourSchemePanel::ColourSchemePanel(app::Session& editor, QWidget* parent)
    : QGroupBox(QStringLiteral("Цветовая схема"), parent), editor_(editor)
{
    // Qt owns every widget below through its parent.
    blue_ = new QRadioButton(QStringLiteral("Синяя"), this);
    grey_ = new QRadioButton(QStringLiteral("Серая"), this);
    custom_ = new QRadioButton(QStringLiteral("Пользовательская"), this);
    custom_panel_ = new QWidget(this);
    auto* swatches = new QGridLayout(custom_panel_);
    swatches->setContentsMargins(0, 0, 0, 0);
    auto* chosen = new QLabel(QStringLiteral("Выбранные блюда"), custom_panel_);
    for (int role = 0; role < app::kColourRoles; ++role) {
        auto* swatch = new QToolButton(custom_panel_);
        // The role number makes the name unique, "swatch0" for the first, so a single swatch can
        // be found by name.
        swatch->setObjectName(QStringLiteral("swatch%1").arg(role));
        swatch->setIconSize(QSize(40, 18));
        swatch->setToolTip(QString::fromUtf8(kSwatchCaptions[static_cast<std::size_t>(role)]));
        auto* caption =
            new QLabel(QString::fromUtf8(kSwatchCaptions[static_cast<std::size_t>(role)]), custom_panel_);
        caption->setBuddy(swatch);
        swatches_[static_cast<std::size_t>(role)] = swatch;
        // The two colours of the chosen dishes stand under their own caption, the buttons last.
        const int line = role < app::kChosenRowColour ? role : role + 1;
        swatches->addWidget(swatch, line, 0);
        swatches->addWidget(caption, line, 1);
        // The role is captured by value: the loop variable is gone by the time a swatch is
        // clicked.
        connect(swatch, &QToolButton::clicked, this,
                [this, role] { editor_.run([this, role] { editor_.settings().pick_swatch_colour(role); }); });
    }
    // Fills the line the loop left free, across both the swatch and the caption column.
    swatches->addWidget(chosen, app::kChosenRowColour, 0, 1, 2);
    swatches->setColumnStretch(1, 1);
    QSizePolicy keep = custom_panel_->sizePolicy();
    // The panel is hidden and shown with the scheme; keeping its room stops the page from shifting
    // each time.
    keep.setRetainSizeWhenHidden(true);
    custom_panel_->setSizePolicy(keep);

    preview_ = new SchemePreview(this);
    apply_ = new QPushButton(QStringLiteral("Применить"), this);

    auto* schemes = new QVBoxLayout;
    schemes->addWidget(blue_);
    schemes->addWidget(grey_);
    schemes->addWidget(custom_);
    schemes->addSpacing(8);
    schemes->addWidget(preview_);
    schemes->addStretch(1);
    schemes->addWidget(apply_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(schemes);
    layout->addWidget(custom_panel_, 1);

    // clicked is emitted for the user's action and not by setChecked, so show_colours can set
    // these buttons without running a command in return.
    connect(blue_, &QRadioButton::clicked, this,
            [this] { editor_.run([this] { editor_.settings().choose_scheme(app::Scheme::blue); }); });
    connect(grey_, &QRadioButton::clicked, this,
            [this] { editor_.run([this] { editor_.settings().choose_scheme(app::Scheme::grey); }); });
    connect(custom_, &QRadioButton::clicked, this,
            [this] { editor_.run([this] { editor_.settings().choose_scheme(app::Scheme::custom); }); });
    connect(apply_, &QPushButton::clicked, this,
            [this] { editor_.run([this] { editor_.settings().apply_scheme(); }); });

    // Comes last because it touches the radio buttons, the swatches, their panel and the sample,
    // which must exist by then.
    show_colours();
}

// Gives the keyboard order: schemes, swatches by role, then the apply button. The swatches are
// listed even while their panel is hidden.
QList<QWidget*> ColourSchemePanel::tab_chain() const
{
    QList<QWidget*> chain{blue_, grey_, custom_};
    for (QToolButton* swatch : swatches_) chain << swatch;
    chain << apply_;
    return chain;
}

void ColourSchemePanel::show_colours()
{
    const app::ColourState& colours = editor_.settings_state().colours;
    // Buttons with one parent exclude each other, and Qt ignores unchecking the checked one. Going
    // from blue to grey, the first call does nothing and checking grey is what clears blue.
    blue_->setChecked(colours.scheme == app::Scheme::blue);
    grey_->setChecked(colours.scheme == app::Scheme::grey);
    custom_->setChecked(colours.scheme == app::Scheme::custom);
    custom_panel_->setVisible(colours.custom_panel_visible);
    for (int role = 0; role < app::kColourRoles; ++role)
        swatches_[static_cast<std::size_t>(role)]->setIcon(
            swatch_icon(colour_of(colours.swatches[static_cast<std::size_t>(role)])));
    // The sample gets the colours being edited, not the applied ones, so a choice can be seen
    // before it is applied.
    preview_->set_scheme(swatch_scheme(colours));
}

}  // namespace menu::ui
