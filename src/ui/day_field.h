// The day of the menu as the person types it or picks it in a calendar. A typed date is taken as
// it is typed, once Enter is pressed or the field is left: nothing is corrected on the way, so a
// day that does not exist reaches the editor as typed and is refused there with a word.
#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QCalendarWidget;
class QMenu;

namespace menu::ui {

class DayField final : public QWidget
{
    Q_OBJECT

  public:
    explicit DayField(QWidget* parent = nullptr);

    // The day shown; an invalid date while the text is not a whole date.
    QDate date() const;
    // Shows the day; the text typed so far is replaced.
    void setDate(const QDate& day);
    QLineEdit* line() const { return line_; }
    QToolButton* calendar_button() const { return button_; }

  signals:
    // A whole text was typed (Enter, or the field was left) or a day was picked in the calendar.
    void typed(const QString& text);

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void finish_typing();

    QLineEdit* line_ = nullptr;
    QToolButton* button_ = nullptr;
    QMenu* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QString shown_;  // the text of the day last shown or handed on
};

}  // namespace menu::ui
