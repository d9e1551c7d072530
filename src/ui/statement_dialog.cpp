/*
 * Asks for the period and menu kind of a statement, in one of two wordings picked by the
 * constructor's argument. The constructor builds and wires the widgets, propose() loads them with
 * starting values, and request() reads back whatever they hold at that moment. The fields
 * themselves are the only state, so propose() has to run before request() has a menu kind to
 * return. Pressing the make button only emits a signal; the receiver reads the request and closes
 * the dialog.
 */
#include "ui/statement_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/dates.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// Both ends of the period share these limits: the range keeps typed and picked dates alike between
// kFirstDay and kLastDay.
QDateEdit* date_field(QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setCalendarPopup(true);
    field->setDateRange(qdate_of(app::kFirstDay), qdate_of(app::kLastDay));
    return field;
}

}  // namespace

// The statement value changes only the caption and the hint; fields, buttons and signals are the
// same for both.
StatementDialog::StatementDialog(QWidget* parent, Statement statement) : QDialog(parent)
{
    const bool ration = statement == Statement::ration;
    setWindowTitle(ration ? QStringLiteral("Контроль рациона за период")
                          : QStringLiteral("Ведомость за период"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The rest of the window waits while the period is chosen, without a nested event loop.
    setWindowModality(Qt::ApplicationModal);

    // Qt owns the widgets through their parent, the dialog.
    from_ = date_field(this);
    to_ = date_field(this);
    kind_ = new QComboBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("С"), from_);
    form->addRow(QStringLiteral("по"), to_);
    form->addRow(QStringLiteral("Вид меню"), kind_);

    // The line breaks are part of the text, so the label's width follows from the longest line and
    // needs no word wrap.
    auto* hint = new QLabel(
        ration ? QStringLiteral("Ведомость контроля за рационом питания: сколько граммов нетто каждой\n"
                                "группы продуктов суточного набора получил ребёнок в каждый день с меню,\n"
                                "в среднем за период и с каким отклонением от нормы (не больше 31 дня).\n"
                                "Она составляется по сохранённым меню дней; несохранённые изменения\n"
                                "в неё не попадут.")
               : QStringLiteral("Накопительная ведомость отпуска продуктов: сколько продуктов\n"
                                "отпущено в каждый день периода и на какую сумму. Она составляется\n"
                                "по сохранённым меню дней; несохранённые изменения в неё не попадут."),
        this);

    auto* buttons = new QDialogButtonBox(this);
    make_ = buttons->addButton(QStringLiteral("Составить"), QDialogButtonBox::AcceptRole);
    make_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The click is forwarded without accept(), so the dialog stays open with its values while the
    // receiver works. Cancel goes straight to reject(), which hides it.
    connect(make_, &QPushButton::clicked, this, &StatementDialog::make_requested);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Clearing first lets the dialog be proposed to repeatedly without doubling the kinds. If
// request.kind is not among the kinds, findText() gives -1, nothing is selected, and request()
// then returns an empty kind.
void StatementDialog::propose(const app::StatementRequest& request, const std::vector<std::string>& kinds)
{
    from_->setDate(qdate_of(request.from));
    to_->setDate(qdate_of(request.to));
    kind_->clear();
    for (const std::string& kind : kinds) kind_->addItem(text_of(kind));
    kind_->setCurrentIndex(kind_->findText(text_of(request.kind)));
}

// The values go out as entered: the order of the two dates and the length of the period are not
// checked here.
app::StatementRequest StatementDialog::request() const
{
    return {date_of(from_->date()), date_of(to_->date()), utf8_of(kind_->currentText())};
}

}  // namespace menu::ui
