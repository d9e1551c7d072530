/*
 * Shows the nutrition lines of a DishPageState as a grid of labels, a bold caption followed by its
 * figures, with a note underneath. Labels form a pool in lines_ that grows on demand and never
 * shrinks: show_state() hides the surplus and reuses the rest. figure() looks into the same pool
 * and skips what is hidden, so it answers for the last state shown.
 */
#include "ui/nutrition_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace menu::ui {

namespace {

const QColor kWithin(0x1b, 0x7a, 0x3d);
const QColor kOutside(0xc6, 0x28, 0x28);

}  // namespace

NutritionPanel::NutritionPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nutrition"));
    // Qt owns the layouts and labels through their parent, the panel.
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(2);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    // Plain text keeps characters such as < from being taken for markup.
    note_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    // grid_ was made without a parent; this call hands it to the panel's layout.
    layout->addLayout(grid_);
    layout->addWidget(note_);
}

void NutritionPanel::show_state(const app::DishPageState& state)
{
    // Labels no longer needed are hidden, the others only change their texts: hiding and showing
    // them all again would lay the page out anew on every tick.
    for (std::size_t l = 0; l < lines_.size(); ++l)
        for (std::size_t f = 0; f < lines_[l].size(); ++f) {
            // The comparison is <= because index 0 is the caption: a line with 2 figures keeps
            // labels 0 to 2. The test of l comes first and guards the access to nutrition[l].
            const bool needed = l < state.nutrition.size() && f <= state.nutrition[l].figures.size();
            if (!needed && !lines_[l][f]->isHidden()) lines_[l][f]->hide();
        }
    while (lines_.size() < state.nutrition.size()) lines_.emplace_back();
    for (std::size_t l = 0; l < state.nutrition.size(); ++l) {
        const app::NutritionLine& line = state.nutrition[l];
        // The reference stays valid because lines_ has already grown to its full size above.
        std::vector<QLabel*>& labels = lines_[l];
        while (labels.size() < line.figures.size() + 1) {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            if (labels.empty()) {
                QFont bold = label->font();
                bold.setBold(true);
                label->setFont(bold);
            }
            // The label is not in the vector yet, so its size is the next free column: 0 for the
            // caption, 1 for the first figure.
            grid_->addWidget(label, static_cast<int>(l), static_cast<int>(labels.size()),
                             labels.empty() ? Qt::AlignLeft : Qt::AlignRight);
            labels.push_back(label);
        }
        labels[0]->setText(text_of(line.caption + ":"));
        // isHidden() tells the label's own state; isVisible() would also be false whenever the
        // panel is off screen.
        if (labels[0]->isHidden()) labels[0]->show();
        for (std::size_t f = 0; f < line.figures.size(); ++f) {
            const app::NutritionFigure& figure = line.figures[f];
            QLabel* label = labels[f + 1];
            label->setText(text_of(figure.text));
            label->setToolTip(text_of(figure.hint));
            // A palette, not a style sheet: a tick repaints two labels, not the page's style.
            if (label->property("within").isNull() || label->property("within").toBool() != figure.within) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, figure.within ? kWithin : kOutside);
                label->setPalette(palette);
                // Remembers the colour in use. A new label lacks this property, so its first
                // figure is coloured whichever side it falls on.
                label->setProperty("within", figure.within);
            }
            if (label->isHidden()) label->show();
        }
    }
    note_->setText(text_of(state.nutrition_note));
    if (note_->isHidden() != state.nutrition_note.empty()) note_->setVisible(!state.nutrition_note.empty());
}

// Figure 0 is labels[1], after the caption. isVisibleTo() asks whether the label would show if the
// panel did, so this works before the panel is on screen.
QLabel* NutritionPanel::figure(int line, int figure) const
{
    if (line < 0 || line >= static_cast<int>(lines_.size())) return nullptr;
    const auto& labels = lines_[static_cast<std::size_t>(line)];
    if (figure < 0 || figure + 1 >= static_cast<int>(labels.size())) return nullptr;
    QLabel* label = labels[static_cast<std::size_t>(figure) + 1];
    return label->isVisibleTo(const_cast<NutritionPanel*>(this)) ? label : nullptr;
}

}  // namespace menu::ui
