// «Заполнить период по циклу…»: the period, the cycle's first and last day (with the number of
// cycle days found shown as they are typed), the starting cycle day, five or six school days, the
// holidays and whether existing days are replaced. The window hands «Заполнить» to the plan
// command and shows its result here, a line per day; the dialog decides nothing itself.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/plan_commands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace menu::ui {

class DayField;

class PlanDialog final : public QDialog
{
    Q_OBJECT

  public:
    // `count_cycle` tells how many cycle days lie between two dates.
    PlanDialog(QWidget* parent, std::function<int(app::Date, app::Date)> count_cycle);

    // Fills the fields with what the editor proposes and clears the result.
    void propose(const app::PlanRequest& request);
    // What the fields hold now; nothing, and `problem` says why, when a date is not a date.
    std::optional<app::PlanRequest> request(std::string& problem) const;
    // The lines of the result, below the fields.
    void show_result(const std::vector<std::string>& lines);

    DayField* from() const { return from_; }
    DayField* to() const { return to_; }
    DayField* cycle_first() const { return cycle_first_; }
    DayField* cycle_last() const { return cycle_last_; }
    QLabel* cycle_found() const { return cycle_found_; }
    QSpinBox* start() const { return start_; }
    QCheckBox* six_days() const { return six_days_; }
    QLineEdit* holidays() const { return holidays_; }
    QCheckBox* replace() const { return replace_; }
    QPlainTextEdit* result() const { return result_; }
    QPushButton* fill_button() const { return fill_; }

  signals:
    // «Заполнить» was pressed.
    void fill_requested();

  private:
    void count_cycle_days();

    std::function<int(app::Date, app::Date)> count_cycle_;
    DayField* from_ = nullptr;
    DayField* to_ = nullptr;
    DayField* cycle_first_ = nullptr;
    DayField* cycle_last_ = nullptr;
    QLabel* cycle_found_ = nullptr;
    QSpinBox* start_ = nullptr;
    QCheckBox* six_days_ = nullptr;
    QLineEdit* holidays_ = nullptr;
    QCheckBox* replace_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QPushButton* fill_ = nullptr;
};

}  // namespace menu::ui
