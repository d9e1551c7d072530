/*
 * Lets a person edit the nutrition norms as plain text in five tabs. The constructor builds the
 * tables, taking most row captions from the catalogue lists, so a row's position is also its index
 * in app::NormsTexts. show_texts() fills the fields from such a struct and texts() reads them back
 * into a new one; neither parses or checks a number. The save and defaults buttons only trigger
 * save_requested and defaults_requested, and the dialog closes itself here only on cancel.
 */
#include "ui/norms_dialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// Builds a grid with captions but no items, so a cell holds a null item until set_cell() or the
// person fills it. An empty rows list gives a table of zero rows. Column captions may hold line
// breaks, and the header is sized for them below.
QTableWidget* table(QWidget* parent, const QStringList& rows, const QStringList& cols)
{
    auto* widget = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(cols.size()), parent);
    widget->setVerticalHeaderLabels(rows);
    widget->setHorizontalHeaderLabels(cols);
    QHeaderView* header = widget->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    widget->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // No column narrower than its header's longest line: «12 лет и старше» is read whole.
    int widest = 0;
    // Each line of a caption is measured by itself, because a caption with a break is as wide as
    // its longest line, not as the whole string. The 16 pixels leave room around the text.
    for (const QString& col : cols)
        for (const QString& line : col.split(QLatin1Char('\n')))
            widest = std::max(widest, header->fontMetrics().horizontalAdvance(line) + 16);
    // One minimum serves every column of the table; the constructor later multiplies it by the
    // column count to find the dialog's width.
    header->setMinimumSectionSize(widest);
    const int lines = [&] {
        // A caption with one line break counts as 1 + 1 = 2 lines, and the tallest caption
        // decides. Starting from 1 keeps a height of one line for a table without columns.
        qsizetype most = 1;
        for (const QString& col : cols) most = std::max(most, col.count(QLatin1Char('\n')) + 1);
        return static_cast<int>(most);
    }();
    header->setMinimumHeight(lines * header->fontMetrics().lineSpacing() + 8);
    return widget;
}

// Keeps the order of the array, so caption r belongs to all[r]. The tables are indexed by that
// position, not by the enum value.
template <class Enum, std::size_t N>
QStringList names(const std::array<Enum, N>& all, std::string_view (*name_of)(Enum))
{
    QStringList list;
    for (const Enum value : all) list << text_of(std::string(name_of(value)));
    return list;
}

// A cell that was never filled has no item, and it reads as an empty string just like one that
// holds only spaces.
QString cell(const QTableWidget* widget, int row, int col)
{
    const QTableWidgetItem* item = widget->item(row, col);
    return item ? item->text().trimmed() : QString();
}

// Replaces the whole item; the table deletes the one it held before. The row must already exist,
// which is why show_texts() sets the row count of the words table first.
void set_cell(QTableWidget* widget, int row, int col, const std::string& text)
{
    widget->setItem(row, col, new QTableWidgetItem(text_of(text)));  // the table owns its items
}

}  // namespace

NormsDialog::NormsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Нормы питания"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);

    // Qt owns the widgets through their parent, the dialog.
    const QStringList ages = names(catalogue::kAgeGroups, catalogue::age_group_name);
    need_ = table(this, ages,
                  {QStringLiteral("ккал"), QStringLiteral("белки, г"), QStringLiteral("жиры, г"),
                   QStringLiteral("углеводы, г")});
    share_ = table(this, names(catalogue::kMeals, catalogue::meal_name),
                   {QStringLiteral("от, %"), QStringLiteral("до, %")});
    QStringList mass_cols;
    // Each age group takes two neighbouring columns: group a has its lower bound in column 2a and
    // its upper bound in 2a + 1, so the second group (a = 1) fills columns 2 and 3. texts.mass
    // uses the same flat order.
    for (const QString& age : ages)
        mass_cols << age + QStringLiteral("\nот, г") << age + QStringLiteral("\nдо, г");
    mass_ = table(this, names(catalogue::kCourses, catalogue::course_name), mass_cols);
    // The only table whose row count varies: it starts empty, and rows come from show_texts() or
    // the add button.
    words_ = table(this, {}, {QStringLiteral("слово в поле «Раздел» блюда"), QStringLiteral("блюдо")});
    words_->verticalHeader()->hide();

    QString codes;
    // Lists the accepted course codes for the label above the words table, since the second column
    // is typed by hand.
    for (const catalogue::Course course : catalogue::kCourses)
        codes += (codes.isEmpty() ? QString() : QStringLiteral(", ")) +
                 text_of(std::string(app::course_code(course)));
    auto* words_page = new QWidget(this);
    auto* add_word = new QPushButton(QStringLiteral("Добавить строку"), words_page);
    auto* words_layout = new QVBoxLayout(words_page);
    words_layout->addWidget(
        new QLabel(QStringLiteral("Блюдо узнаётся по первому слову таблицы, найденному в поле «Раздел».\n"
                                  "Блюдо: ") +
                       codes,
                   words_page));
    words_layout->addWidget(words_, 1);
    words_layout->addWidget(add_word, 0, Qt::AlignLeft);

    QStringList groups;
    for (const catalogue::FoodGroup& group : catalogue::food_groups())
        groups << text_of(std::string(group.name)) + QStringLiteral(", ") + text_of(std::string(group.unit));
    // These two captions are written out here rather than taken from the age group list, so a
    // change of the groups must be made here too.
    daily_set_ = table(this, groups, {QStringLiteral("7–11 лет"), QStringLiteral("12 лет и старше")});
    deviation_ = new QLineEdit(this);
    deviation_->setMaximumWidth(80);
    auto* set_page = new QWidget(this);
    auto* set_layout = new QVBoxLayout(set_page);
    set_layout->addWidget(
        new QLabel(QStringLiteral("Среднесуточный набор пищевой продукции нетто на ребёнка в день "
                                  "(яйцо — в штуках)\nдля ведомости контроля за рационом питания; "
                                  "норма вида меню — его доля по приёмам пищи."),
                   set_page));
    set_layout->addWidget(daily_set_, 1);
    auto* deviation_row = new QHBoxLayout;
    auto* deviation_label = new QLabel(QStringLiteral("Допустимое отклонение от нормы, ± %"), set_page);
    deviation_label->setBuddy(deviation_);
    deviation_row->addWidget(deviation_label);
    deviation_row->addWidget(deviation_);
    deviation_row->addStretch(1);
    set_layout->addLayout(deviation_row);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(need_, QStringLiteral("Суточная потребность"));
    tabs->addTab(share_, QStringLiteral("Доли приёмов пищи"));
    tabs->addTab(set_page, QStringLiteral("Суточный набор"));
    tabs->addTab(mass_, QStringLiteral("Масса порций"));
    tabs->addTab(words_page, QStringLiteral("Слова разделов"));

    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    defaults_ = buttons->addButton(QStringLiteral("По умолчанию"), QDialogButtonBox::ResetRole);
    defaults_->setToolTip(QStringLiteral("Вернуть нормы СанПиН 2.3/2.4.3590-20"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    // As wide as the widest table needs, so none of them scrolls or cuts a header.
    int needed = 0;
    // For example, row captions of 120 pixels, 4 columns of at least 90, a frame of 1 on both
    // sides and a scroll bar of 17 need 120 + 360 + 2 + 17 = 499. The minimum width is then 539,
    // while the dialog still opens at 900.
    for (const QTableWidget* widget : {need_, share_, mass_}) {
        const QHeaderView* header = widget->horizontalHeader();
        needed =
            std::max(needed, widget->verticalHeader()->sizeHint().width() +
                                 header->count() * header->minimumSectionSize() + 2 * widget->frameWidth() +
                                 widget->verticalScrollBar()->sizeHint().width());
    }
    setMinimumWidth(needed + 40);
    resize(std::max(900, needed + 40), 420);

    // The new row goes to the end and has no items yet; cell() reads it as empty until something
    // is typed.
    connect(add_word, &QPushButton::clicked, this, [this] { words_->insertRow(words_->rowCount()); });
    connect(save_, &QPushButton::clicked, this, &NormsDialog::save_requested);
    connect(defaults_, &QPushButton::clicked, this, &NormsDialog::defaults_requested);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Overwrites everything shown, including unsaved edits. The loops run over the tables' sizes, so
// the struct must hold at least as many rows and columns as the constructor built.
void NormsDialog::show_texts(const app::NormsTexts& texts)
{
    for (int r = 0; r < need_->rowCount(); ++r)
        for (int c = 0; c < need_->columnCount(); ++c)
            set_cell(need_, r, c, texts.need[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    for (int r = 0; r < share_->rowCount(); ++r)
        for (int c = 0; c < share_->columnCount(); ++c)
            set_cell(share_, r, c, texts.share[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    for (int r = 0; r < mass_->rowCount(); ++r)
        for (int c = 0; c < mass_->columnCount(); ++c)
            set_cell(mass_, r, c, texts.mass[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    for (int r = 0; r < daily_set_->rowCount(); ++r)
        for (int c = 0; c < daily_set_->columnCount(); ++c)
            set_cell(daily_set_, r, c,
                     texts.daily_set[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    deviation_->setText(text_of(texts.allowed_deviation));
    // Shrinking the table drops surplus rows, such as ones added by hand since the last call.
    words_->setRowCount(static_cast<int>(texts.words.size()));
    for (int r = 0; r < words_->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            set_cell(words_, r, c, texts.words[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

// Leaves the dialog unchanged and returns the trimmed text as typed, so any parsing is up to the
// caller.
app::NormsTexts NormsDialog::texts() const
{
    app::NormsTexts texts;
    for (int r = 0; r < need_->rowCount(); ++r)
        for (int c = 0; c < need_->columnCount(); ++c)
            texts.need[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = utf8_of(cell(need_, r, c));
    for (int r = 0; r < share_->rowCount(); ++r)
        for (int c = 0; c < share_->columnCount(); ++c)
            texts.share[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                utf8_of(cell(share_, r, c));
    for (int r = 0; r < mass_->rowCount(); ++r)
        for (int c = 0; c < mass_->columnCount(); ++c)
            texts.mass[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = utf8_of(cell(mass_, r, c));
    for (int r = 0; r < daily_set_->rowCount(); ++r)
        for (int c = 0; c < daily_set_->columnCount(); ++c)
            texts.daily_set[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                utf8_of(cell(daily_set_, r, c));
    texts.allowed_deviation = utf8_of(deviation_->text().trimmed());
    // Rows are appended in table order, which matters because the first matching word decides the
    // course. A row left blank is passed on too, as a pair of empty strings.
    for (int r = 0; r < words_->rowCount(); ++r)
        texts.words.push_back({utf8_of(cell(words_, r, 0)), utf8_of(cell(words_, r, 1))});
    return texts;
}

}  // namespace menu::ui
