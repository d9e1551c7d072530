/*
 * Asks for the period to fill, the cycle of days to repeat and the rules for doing so, and hands
 * them over as an app::PlanRequest. The owner calls propose to set the fields; the fill button
 * only emits fill_requested, after which request reads and checks the fields and show_result lists
 * the outcome in the same open window. While the cycle's dates are edited, the count_cycle
 * function given to the constructor keeps the number of days found up to date. The dialog itself
 * changes no menu.
 */
#include "ui/plan_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ui/dates.h"
#include "ui/day_field.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

DayField* day_field(QWidget* parent, const QString& name)
{
    auto* field = new DayField(parent);
    // The name goes on the inner line edit, since that is where the text is typed and a screen
    // reader needs it.
    field->line()->setAccessibleName(name);
    return field;
}

// Two day fields side by side: «с … по …».
QLayout* range_row(DayField* first, DayField* last)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    // The label has no parent here; it gets the dialog as its parent once the row's form joins the
    // dialog's layout.
    row->addWidget(new QLabel(QStringLiteral("по")));
    row->addWidget(last);
    row->addStretch(1);
    return row;
}

}  // namespace

// count_cycle may be empty, in which case the count shows as none found. It is kept and called on
// later edits, so whatever it refers to must live as long as the dialog.
PlanDialog::PlanDialog(QWidget* parent, std::function<int(app::Date, app::Date)> count_cycle)
    : QDialog(parent), count_cycle_(std::move(count_cycle))
{
    setWindowTitle(QStringLiteral("Заполнить период по циклу"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The rest of the window waits while the plan is set, without a nested event loop.
    setWindowModality(Qt::ApplicationModal);

    // Qt owns the widgets through their parent, the dialog.
    from_ = day_field(this, QStringLiteral("Первый день периода"));
    to_ = day_field(this, QStringLiteral("Последний день периода"));
    cycle_first_ = day_field(this, QStringLiteral("Первый день цикла"));
    cycle_last_ = day_field(this, QStringLiteral("Последний день цикла"));
    cycle_found_ = new QLabel(this);
    start_ = new QSpinBox(this);
    // The spin box enforces the limits itself: a value outside them passed by propose is moved to
    // the nearest one, and request needs no check of its own.
    start_->setRange(1, app::kMaxPlanDays);
    start_->setMaximumWidth(start_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 3);
    six_days_ = new QCheckBox(QStringLiteral("Шестидневная неделя (суббота — учебный день)"), this);
    holidays_ = new QLineEdit(this);
    holidays_->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ, ДД.ММ.ГГГГ, …"));
    holidays_->setAccessibleName(QStringLiteral("Праздничные дни"));
    replace_ = new QCheckBox(QStringLiteral("Заменять существующие дни"), this);
    replace_->setToolTip(
        QStringLiteral("Без отметки день, для которого меню уже есть, остаётся как есть.\n"
                       "Дни самого цикла не заменяются никогда."));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Период с"), range_row(from_, to_));
    form->addRow(QStringLiteral("Цикл с"), range_row(cycle_first_, cycle_last_));
    form->addRow(QString(), cycle_found_);
    form->addRow(QStringLiteral("Начать с дня цикла"), start_);
    form->addRow(QString(), six_days_);
    form->addRow(QStringLiteral("Праздничные дни"), holidays_);
    form->addRow(QString(), replace_);

    auto* hint = new QLabel(
        QStringLiteral("Цикл — это дни с меню между первым и последним днём цикла, по порядку дат.\n"
                       "Каждый учебный день периода получает следующий день цикла: меню создаётся\n"
                       "из общей базы (сегодняшние цены и нормы), в нём выбираются блюда дня цикла\n"
                       "с его количеством порций, виды меню пересчитываются, день сохраняется."),
        this);

    result_ = new QPlainTextEdit(this);
    result_->setReadOnly(true);
    result_->setPlaceholderText(QStringLiteral("Здесь появится, что сделано с каждым днём периода."));
    result_->setMinimumHeight(160);

    auto* buttons = new QDialogButtonBox(this);
    fill_ = buttons->addButton(QStringLiteral("Заполнить"), QDialogButtonBox::AcceptRole);
    // Enter then starts the filling.
    fill_->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(hint);
    layout->addLayout(form);
    // The stretch of 1 gives the extra height of an enlarged window to the report.
    layout->addWidget(result_, 1);
    layout->addWidget(buttons);

    // The button is not connected to accept, so the window stays open and the report can be read
    // after filling.
    connect(fill_, &QPushButton::clicked, this, &PlanDialog::fill_requested);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Either end of the cycle changes the count, so both are watched, whether typed into or set
    // from code.
    for (DayField* field : {cycle_first_, cycle_last_})
        connect(field->line(), &QLineEdit::textChanged, this, &PlanDialog::count_cycle_days);
}

void PlanDialog::propose(const app::PlanRequest& request)
{
    from_->setDate(qdate_of(request.from));
    to_->setDate(qdate_of(request.to));
    cycle_first_->setDate(qdate_of(request.cycle_first));
    cycle_last_->setDate(qdate_of(request.cycle_last));
    start_->setValue(request.start);
    six_days_->setChecked(request.six_days);
    holidays_->clear();
    replace_->setChecked(request.replace);
    result_->clear();
    // textChanged fires only when a text really changes, so proposing the same cycle again would
    // keep an old count. Setting the two dates one after the other also counts a mixed pair in
    // between; this last call settles the result.
    count_cycle_days();
}

// Returns the request, or nullopt with a message for the user in problem. The first wrong field
// ends the reading, so one error is reported at a time; on success problem is left as it was.
std::optional<app::PlanRequest> PlanDialog::request(std::string& problem) const
{
    app::PlanRequest request;
    // Ties each field to the member it fills and to its name in the error message, so the four
    // dates share one check. The pointers lead into the local request, which is complete before it
    // is returned.
    const struct
    {
        DayField* field;
        app::Date* date;
        const char* name;
    } dates[] = {{from_, &request.from, "первый день периода"},
                 {to_, &request.to, "последний день периода"},
                 {cycle_first_, &request.cycle_first, "первый день цикла"},
                 {cycle_last_, &request.cycle_last, "последний день цикла"}};
    for (const auto& d : dates) {
        const auto parsed = app::parse_date_text(utf8_of(d.field->line()->text().trimmed()));
        if (!parsed) {
            problem =
                "Неверная дата: " + utf8_of(d.field->line()->text()) + " (" + d.name + ", нужно ДД.ММ.ГГГГ)";
            return std::nullopt;
        }
        *d.date = *parsed;
    }
    // Empty parts are dropped, so an empty field means no holidays and a trailing comma does no
    // harm. A part holding only spaces is not empty to split and still goes to the parser, as an
    // empty text after trimming.
    for (const QString& item : holidays_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto parsed = app::parse_date_text(utf8_of(item.trimmed()));
        if (!parsed) {
            problem = "Неверная дата праздничного дня: " + utf8_of(item.trimmed()) +
                      " (нужно ДД.ММ.ГГГГ через запятую)";
            return std::nullopt;
        }
        request.holidays.push_back(*parsed);
    }
    request.start = start_->value();
    request.six_days = six_days_->isChecked();
    request.replace = replace_->isChecked();
    return request;
}

// Replaces the previous report instead of adding to it; an empty list clears the box and brings
// its placeholder back.
void PlanDialog::show_result(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) text += text_of(line) + QLatin1Char('\n');
    result_->setPlainText(text);
}

// Runs on each edit, so half-typed dates are normal here and lead to a hint in the label, not to
// an error.
void PlanDialog::count_cycle_days()
{
    const auto first = app::parse_date_text(utf8_of(cycle_first_->line()->text().trimmed()));
    const auto last = app::parse_date_text(utf8_of(cycle_last_->line()->text().trimmed()));
    if (!first || !last) {
        cycle_found_->setText(QStringLiteral("Введите первый и последний день цикла"));
        return;
    }
    // Both dates become day counts before they are compared. Equal days pass, as a cycle may be a
    // single day.
    if (std::chrono::sys_days{*first} > std::chrono::sys_days{*last}) {
        cycle_found_->setText(QStringLiteral("Первый день цикла позже последнего"));
        return;
    }
    // Called only with two valid dates in order.
    const int found = count_cycle_ ? count_cycle_(*first, *last) : 0;
    cycle_found_->setText(found == 0 ? QStringLiteral("В эти дни нет ни одного меню")
                                     : text_of("Дней цикла найдено: " + std::to_string(found)));
}

}  // namespace menu::ui
