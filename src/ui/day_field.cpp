#include "ui/day_field.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidgetAction>

namespace menu::ui {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

DayField::DayField(QWidget* parent) : QWidget(parent)
{
    line_ = new QLineEdit(this);
    line_->setMaxLength(10);
    line_->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    line_->setAccessibleName(QStringLiteral("День меню"));
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("▾"));
    button_->setToolTip(QStringLiteral("Выбрать день в календаре"));
    button_->setPopupMode(QToolButton::InstantPopup);
    popup_ = new QMenu(button_);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    auto* holder = new QWidgetAction(popup_);
    holder->setDefaultWidget(calendar_);
    popup_->addAction(holder);
    button_->setMenu(popup_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(line_, 1);
    layout->addWidget(button_);
    setFocusProxy(line_);

    connect(line_, &QLineEdit::editingFinished, this, &DayField::finish_typing);
    connect(popup_, &QMenu::aboutToShow, this, [this] {
        const QDate day = date();
        if (day.isValid()) calendar_->setSelectedDate(day);
    });
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        popup_->hide();
        line_->setText(day.toString(kFormat));
        finish_typing();
    });
}

QDate DayField::date() const
{
    return QDate::fromString(line_->text(), kFormat);
}

void DayField::setDate(const QDate& day)
{
    shown_ = day.toString(kFormat);
    line_->setText(shown_);
}

void DayField::finish_typing()
{
    // Leaving the field without a change hands nothing on; a changed text goes as it was typed,
    // eight digits read as a day with its dots left out.
    QString text = line_->text().trimmed();
    static const QRegularExpression kDigitsOnly(QStringLiteral("^\\d{8}$"));
    if (kDigitsOnly.match(text).hasMatch()) text = text.left(2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4);
    line_->setText(text);
    if (text == shown_) return;
    shown_ = text;
    emit typed(text);
}

void DayField::wheelEvent(QWheelEvent* event)
{
    // The wheel over the header scrolls nothing: a day never changes under a passing pointer.
    event->ignore();
}

}  // namespace menu::ui
