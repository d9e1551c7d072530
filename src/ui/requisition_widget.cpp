/*
 * Draws the requisition page as an editable grid with totals, a product entry, food-group fields
 * and a small cook animation. Cells, labels and the selected cell live in the editor's requisition
 * page; the widgets send keys, edits and commands to it and redraw from its state. Typing goes
 * from the cell editor through the delegate's commitData to the model and on to edit_cell, and
 * changes come back through changed() and show_labels(). View and page both hold a current cell:
 * show_selected_cell() carries the page's choice to the view, currentChanged() the user's choice
 * to the page.
 */
#include "ui/requisition_widget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include "app/session.h"
#include "catalogue/food_groups.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui/text_grid_model.h"

namespace menu::ui {

using app::RequisitionPage;

namespace {

// Properties of a cell editor: the cell it types in.
constexpr const char* kEditedColumn = "editedColumn";
// Both are set in createEditor and read back in closeEditor, where a missing column property means
// the editor was not one of the line edits prepared there.
constexpr const char* kEditedRow = "editedRow";

// The frame of a cell: not editable, or the empty row of an empty product list.
bool framed_cell(app::Session& editor, int col, int row)
{
    // A cell without a look counts as not framed. The delegate's shade and the model's editable
    // rule both ask here, so what is shaded and what refuses typing agree.
    const auto look = editor.requisition().cell_look(col, row);
    return look && look->framed;
}

}  // namespace

QString requisition_header(int col)
{
    // A column outside the header table gives an empty title instead of reading past the array.
    if (col < 0 || col >= static_cast<int>(app::kRequisitionHeader.size())) return {};
    const auto& lines = app::kRequisitionHeader[static_cast<std::size_t>(col)];
    QString upper = text_of(std::string(lines[0]));
    // The form breaks «Корреспондирующий» in two; on the screen the break shows its hyphen.
    upper.replace(QStringLiteral("Корреспонди рующий"), QStringLiteral("Корреспонди\u00ADрующий"));
    QString lower = text_of(std::string(lines[1]));
    lower.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The two header lines become one text with a line break between them; without an upper line
    // the lower one stands alone, with no blank line above it.
    return upper.isEmpty() ? lower : upper + QLatin1Char('\n') + lower;
}

// --- the cook ------------------------------------------------------------------------------------

CookPicture::CookPicture(QWidget* parent) : QLabel(parent)
{
    // With tracking on, moves arrive without a pressed button, so passing the pointer over the
    // cook is enough to start it.
    setMouseTracking(true);
    // The size is fixed before show_frame(0) below, which asks for a picture of exactly width() by
    // height().
    setFixedSize(110, 150);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &CookPicture::advance);
    show_frame(0);
}

void CookPicture::start()
{
    // A running animation is left to finish; otherwise each mouse move over the picture would
    // throw it back to the first frame.
    if (timer_.isActive()) return;
    tick_ = 0;
    timer_.start();
}

void CookPicture::mouseMoveEvent(QMouseEvent* event)
{
    start();
    QLabel::mouseMoveEvent(event);
}

void CookPicture::advance()
{
    // The frames run forward and then back, with the last one shown twice. With 4 frames, ticks 0
    // to 7 would show 0, 1, 2, 3, 3, 2, 1, 0: tick 4 gives 2 * 3 + 1 - 4 = 3, and tick 7 gives 0.
    show_frame(tick_ <= kCookFrames - 1 ? tick_ : 2 * (kCookFrames - 1) + 1 - tick_);
    if (on_tick_) on_tick_();
    // The tick just shown is compared before it is counted up, so the frame of kLastTick is still
    // drawn before the timer stops. start() sets the count back to 0.
    if (tick_++ >= kLastTick) timer_.stop();
}

void CookPicture::show_frame(int frame)
{
    setPixmap(cook_frame(frame, width(), height()));
}

// --- the delegate --------------------------------------------------------------------------------

GridDelegate::GridDelegate(Framed framed, FrameColour colour, QObject* parent)
    : QStyledItemDelegate(parent), framed_(std::move(framed)), colour_(std::move(colour))
{
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Every key typed reaches the editor at once, so sums and totals follow the typing.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setAlignment(Qt::AlignCenter);
        // The cell it types in, for the check when it is left.
        line->setProperty(kEditedColumn, index.column());
        line->setProperty(kEditedRow, index.row());
        // textEdited fires for the user's typing only, so the setText in setEditorData does not
        // commit again. The const_cast is needed because createEditor is const while the
        // commitData signal is not.
        connect(line, &QLineEdit::textEdited, this,
                [this, line] { emit const_cast<GridDelegate*>(this)->commitData(line); });
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // Each key is committed at once, and the changed cell can come straight back to the open
        // editor. Setting an equal text would send the cursor to the end in the middle of typing.
        if (line->text() != text) line->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // A cell that cannot be typed in is shaded, not framed: a frame would make it look like a field.
    if (framed_(index.column(), index.row())) painter->fillRect(option.rect, shade_of(colour_()));
    // Painted after the shade, so the text of the cell lies over the colour and not under it.
    QStyledItemDelegate::paint(painter, option, index);
}

// --- the view ------------------------------------------------------------------------------------

RequisitionView::RequisitionView(app::Session& editor, QWidget* parent) : QTableView(parent), editor_(editor)
{
    // Lets mouseMoveEvent report the row under the pointer while no button is held; the page's
    // commands for the product under the pointer depend on it.
    setMouseTracking(true);
    setTabKeyNavigation(false);  // Tab leaves the grid for the product entry
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
}

bool RequisitionView::selectable(const QModelIndex& index) const
{
    // Whether a cell can be edited is asked of the model's flags, so the cursor and the keys
    // follow the same rule as the cell editors.
    return index.isValid() && (model()->flags(index) & Qt::ItemIsEditable);
}

// Keeps keyboard moves on editable cells. Left, right, next and previous search along the row
// here; the other moves take the base class's target and stay put if it cannot be edited.
QModelIndex RequisitionView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    int step = 0;
    if (action == MoveRight || action == MoveNext) step = 1;
    if (action == MoveLeft || action == MovePrevious) step = -1;
    if (step == 0 || !current.isValid()) {
        const QModelIndex next = QTableView::moveCursor(action, modifiers);
        // With no current cell the base class's target is taken as it is, so the keyboard can
        // still enter the grid.
        return selectable(next) || !current.isValid() ? next : current;
    }
    // Left and right pass over the columns that cannot be edited.
    for (int col = current.column() + step; col >= 0 && col < model()->columnCount(); col += step) {
        // Hidden columns are passed over as well. From column 3, with column 4 not editable, a
        // step right lands on column 5.
        const QModelIndex next = model()->index(current.row(), col);
        if (!isColumnHidden(col) && selectable(next)) return next;
    }
    // At the end of the row the cursor stays where it is; it does not wrap to the next row.
    return current;
}

void RequisitionView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The page learns of a new current cell only when the user moved there. While placing_ is set,
    // the page itself chose the cell and must not be told it back.
    if (!placing_ && current.isValid()) editor_.requisition().select_cell(current.column(), current.row());
}

void RequisitionView::show_selected_cell()
{
    const app::RequisitionState& state = editor_.requisition().state();
    const QModelIndex cell = model()->index(state.selected_row, state.selected_col);
    // Nothing happens when the page's cell lies outside the model or is already current.
    if (!cell.isValid() || cell == currentIndex()) return;
    // setCurrentIndex calls currentChanged before it returns, so the flag has to cover just this
    // one call.
    placing_ = true;
    setCurrentIndex(cell);
    placing_ = false;
}

void RequisitionView::enter_down()
{
    // The page decides which cell Enter leads to; the view only shows the outcome.
    editor_.requisition().press_key(RequisitionPage::Key::enter);
    show_selected_cell();
}

// Closes a cell editor, has the page check the cell that was left, gives the keyboard back to the
// grid and, after Enter, moves on. The order matters: the check must come before enter_down()
// changes the selected cell.
void RequisitionView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Asked before the base class closes the editor, as afterwards the editor no longer has the
    // focus.
    const bool had_keyboard = editor && focusWidget() == editor;
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    // A figure left as no figure is refused now, once, and the stored one comes back.
    if (editor && editor->property(kEditedColumn).isValid()) {
        // The cell comes from the editor's own properties and not from currentIndex(), because a
        // hint such as EditNextItem may already have moved the current cell in the base class.
        const int col = editor->property(kEditedColumn).toInt();
        const int row = editor->property(kEditedRow).toInt();
        editor_.run([&] { editor_.requisition().leave_cell(col, row); });
    }
    // The grid takes the keyboard back from the closed editor, so the next key opens a new one.
    if (had_keyboard) setFocus(Qt::OtherFocusReason);
    // Qt's delegate closes with SubmitModelCache when Enter is pressed. The base class was given
    // NoHint in its place, and the step down is made here.
    if (hint == QAbstractItemDelegate::SubmitModelCache) enter_down();
}

void RequisitionView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // Enter and Delete get their own meaning only on an editable cell with no editor open. Other
    // keys go to the base class, which opens an editor for typed characters.
    if (state() != EditingState && selectable(current)) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            enter_down();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            editor_.run([&] {
                // commit_cell takes no cell, so the page's selection is first set to the view's
                // current cell.
                editor_.requisition().select_cell(current.column(), current.row());
                editor_.requisition().commit_cell(RequisitionPage::Key::del);
            });
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void RequisitionView::mouseMoveEvent(QMouseEvent* event)
{
    // Only the height counts, so the space to the right of the last column still belongs to its
    // row. Below the last row rowAt gives -1.
    emit pointer_row(rowAt(event->position().toPoint().y()));
    QTableView::mouseMoveEvent(event);
}

void RequisitionView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press outside the cells reports -1, which stands for no row.
    emit pointer_row(at.isValid() ? at.row() : -1);
    // A cell that cannot be edited still becomes the current one, so a key typed next goes
    // nowhere instead of into the cell chosen before.
    QTableView::mousePressEvent(event);
}

// --- the page ------------------------------------------------------------------------------------

RequisitionWidget::RequisitionWidget(app::Session& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    RequisitionPage& page = editor_.requisition();
    TextGridModel::Behaviour behaviour;
    // Hands out a reference to the page's own grid, so the page has to outlive the model.
    behaviour.grid = [&page]() -> const app::TextGrid& { return page.state().grid; };
    behaviour.editable = [this](int col, int row) {
        // The position column is never editable, whatever its look says; it is hidden further down
        // as well.
        return col != app::kReqPosition && !framed_cell(editor_, col, row);
    };
    behaviour.edit = [this](int col, int row, const std::string& text) {
        // The result of run goes back to the model, which learns from it whether the edit was
        // taken.
        return editor_.run([&] { editor_.requisition().edit_cell(col, row, text); });
    };
    behaviour.left = [this](int col, int row) {
        const auto look = editor_.requisition().cell_look(col, row);
        return look && look->left;
    };
    for (int col = 0; col < app::kReqCols; ++col) behaviour.headers << requisition_header(col);
    behaviour.named_col = app::kReqName;
    // Qt owns the widgets and the model through their parents.
    model_ = new TextGridModel(std::move(behaviour), this);

    view_ = new RequisitionView(editor_, this);
    view_->setModel(model_);
    view_->setItemDelegate(
        new GridDelegate([this](int col, int row) { return framed_cell(editor_, col, row); },
                         [this] { return colour_of(editor_.settings_state().colours.frame_colour); }, view_));
    view_->verticalHeader()->hide();
    // Never under 20 pixels: a font 10 high would give 18 and gets 20, one 16 high gets 24.
    const int row_height = std::max(20, view_->fontMetrics().height() + 8);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(row_height);
    QHeaderView* header = view_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter | static_cast<Qt::AlignmentFlag>(Qt::TextWordWrap));
    // Room for six lines of header text and a margin of 10: at a line spacing of 15 that is 100
    // pixels.
    header->setFixedHeight(header->fontMetrics().lineSpacing() * 6 + 10);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(100);
    // Each column is as wide as the longest word of its header (a word broken at its soft hyphen
    // counts in its parts, each with the hyphen), so the header wraps between words and never
    // clips one.
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    for (int col = 0; col < model_->columnCount(); ++col) {
        int widest = 0;
        const QString title = model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const QString& word : title.split(kBlanks, Qt::SkipEmptyParts))
            for (const QString& part : word.split(QChar(0x00AD)))
                widest = std::max(widest, header->fontMetrics().horizontalAdvance(part + QLatin1Char('-')));
        // Adds 14 pixels around the widest part and never goes below 100: a part 70 wide gives
        // 100, one 120 wide gives 134.
        header->resizeSection(col, std::max(100, widest + 14));
    }
    // Set after the loop, because the name column takes whatever width the others leave and its
    // measured width no longer counts.
    header->setSectionResizeMode(app::kReqName, QHeaderView::Stretch);
    header->setMinimumSectionSize(60);
    view_->setColumnHidden(app::kReqPosition, true);
    header->setHighlightSections(false);

    cook_ = new CookPicture(this);
    cook_->setToolTip(QStringLiteral("Повар"));

    count_ = show_as_plain_text(new QLabel(this));
    total_ = show_as_plain_text(new QLabel(this));
    per_child_ = show_as_plain_text(new QLabel(this));
    entry_ = new QLineEdit(this);
    entry_->setPlaceholderText(QStringLiteral("Наименование нового продукта"));
    add_ = new QPushButton(command_icon(CommandPicture::add), QStringLiteral("Добавить продукт"), this);
    auto* entry_label = new QLabel(QStringLiteral("Материальная ценность"), this);
    entry_label->setBuddy(entry_);

    auto* grid_row = new QHBoxLayout;
    grid_row->addWidget(view_, 1);
    auto* cook_column = new QVBoxLayout;
    cook_column->addWidget(cook_);
    cook_column->addStretch(1);
    grid_row->addLayout(cook_column);

    auto* totals = new QHBoxLayout;
    auto* count_caption = new QLabel(QStringLiteral("Всего наименований:"), this);
    auto* total_caption = new QLabel(QStringLiteral("Итого:"), this);
    QFont bold = total_->font();
    bold.setBold(true);
    count_->setFont(bold);
    total_->setFont(bold);
    totals->addWidget(count_caption);
    totals->addWidget(count_);
    totals->addSpacing(24);
    totals->addWidget(total_caption);
    totals->addWidget(total_);
    totals->addSpacing(24);
    totals->addWidget(per_child_);
    totals->addStretch(1);

    auto* entry_row = new QHBoxLayout;
    entry_row->addWidget(entry_label);
    entry_row->addWidget(entry_, 1);
    entry_row->addWidget(add_);

    // The product of the current row: its group of the daily set and its waste.
    food_group_ = new WheelDeafComboBox(this);
    // The first entry carries an empty group as its data, so choosing it sends an empty group to
    // the page.
    food_group_->addItem(QStringLiteral("нет"), QString());
    for (const catalogue::FoodGroup& group : catalogue::food_groups())
        food_group_->addItem(text_of(std::string(group.name)), text_of(std::string(group.name)));
    waste_ = new QLineEdit(this);
    waste_->setMaximumWidth(60);
    set_food_ = new QPushButton(QStringLiteral("Записать"), this);
    without_group_ = new QCheckBox(QStringLiteral("Только без группы"), this);
    auto* group_label = new QLabel(QStringLiteral("Группа суточного набора"), this);
    group_label->setBuddy(food_group_);
    auto* waste_label = new QLabel(QStringLiteral("Отход, %"), this);
    waste_label->setBuddy(waste_);
    auto* food_row = new QHBoxLayout;
    food_row->addWidget(group_label);
    food_row->addWidget(food_group_);
    food_row->addSpacing(12);
    food_row->addWidget(waste_label);
    food_row->addWidget(waste_);
    food_row->addWidget(set_food_);
    food_row->addSpacing(24);
    food_row->addWidget(without_group_);
    food_row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(grid_row, 1);
    layout->addLayout(totals);
    layout->addLayout(food_row);
    layout->addLayout(entry_row);

    menu_ = new QMenu(this);
    // Builds a menu entry from a caption and a page method without arguments. The handler is
    // called through command(), so it runs under editor_.run like the other commands.
    const auto item = [this](const char* caption, void (RequisitionPage::*handler)()) {
        menu_->addAction(QString::fromUtf8(caption), this, [this, handler] {
            command([this, handler] { (editor_.requisition().*handler)(); });
        });
    };
    item("Переименовать", &RequisitionPage::rename_product_under_pointer);
    item("Счет по порядку", &RequisitionPage::number_accounts);
    item("Сортировать по алфавиту", &RequisitionPage::sort_products_by_name);
    item("Отменить выбор блюд", &RequisitionPage::unchoose_all_dishes_of_kind);
    item("Неиспользуемые продукты", &RequisitionPage::list_unused_products);
    item("Убрать наценку", &RequisitionPage::clear_markups);
    item("Удалить продукт", &RequisitionPage::delete_product_under_pointer);

    connect(view_, &QWidget::customContextMenuRequested, this, &RequisitionWidget::show_menu);
    connect(view_, &RequisitionView::pointer_row, this,
            [this](int row) { editor_.requisition().point_at_row(row); });
    // The page hears of each typed change, which is why add_product below needs no text passed to
    // it.
    connect(entry_, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.requisition().type_product_entry(utf8_of(text)); });
    const auto add = [this] { command([this] { editor_.requisition().add_product(); }); };
    connect(entry_, &QLineEdit::returnPressed, this, add);
    connect(add_, &QPushButton::clicked, this, add);

    // Connected after setModel, which gives the view its selection model; a later setModel would
    // bring a new one and leave this connection behind.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { show_food(); });
    connect(set_food_, &QPushButton::clicked, this, [this] {
        const std::string group = utf8_of(food_group_->currentData().toString());
        const std::string waste = utf8_of(waste_->text().trimmed());
        // Refused, the fields keep what was typed, to be mended.
        if (editor_.run(
                [this, &group, &waste] { editor_.requisition().set_selected_product_food(group, waste); })) {
            show_food();
            // A product that has just been given a group has to drop out of the list while the
            // filter is on.
            show_filter();
        }
    });
    connect(without_group_, &QCheckBox::toggled, this, [this] { show_filter(); });

    // Tab goes from the grid through the group, the waste, its button and the filter before it
    // reaches the product entry and its button.
    setTabOrder(view_, food_group_);
    setTabOrder(food_group_, waste_);
    setTabOrder(waste_, set_food_);
    setTabOrder(set_food_, without_group_);
    setTabOrder(without_group_, entry_);
    setTabOrder(entry_, add_);
    show_labels();

    // The widget follows the grid and the labels of the editor's requisition page.
    const app::RequisitionPage::Parts& parts = page.parts();
    // The returned followings are kept in a member, next to the widget they call back into.
    followings_.push_back(
        parts.requisition_grid.follow([this](const app::Change& change) { changed(change); }));
    followings_.push_back(parts.requisition_labels.follow([this](const app::Change&) { show_labels(); },
                                                          [this](const app::Event& event) {
                                                              if (event.kind ==
                                                                  app::Event::Kind::focus_product_entry)
                                                                  focus_entry();
                                                              if (event.kind == app::Event::Kind::start_cook)
                                                                  start_cook();
                                                          }));
}

void RequisitionWidget::command(const std::function<void()>& run)
{
    // The result of run is dropped here; a caller that must know whether the command was refused
    // calls editor_.run itself, as the «Записать» button does.
    editor_.run(run);
}

void RequisitionWidget::show_menu(const QPoint& at)
{
    // The commands act on the row under the pointer, as it was when the menu opened.
    const int row = view_->rowAt(at.y());
    // A menu opened below the last row acts on the current row instead, since rowAt gave -1 there.
    editor_.requisition().point_at_row(row >= 0 ? row : view_->currentIndex().row());
    menu_->popup(view_->viewport()->mapToGlobal(at));
}

void RequisitionWidget::show_grid()
{
    // The model is brought up to date first, because the selected cell is looked up in it and may
    // lie in a row it did not have before.
    model_->follow();
    view_->show_selected_cell();
}

// Carries a change of the page's grid into the model, then moves the cursor, then renews the
// filter and the food fields. The later steps read the model's rows, so the model has to come
// first.
void RequisitionWidget::changed(const app::Change& change)
{
    switch (change.kind) {
        case app::Change::Kind::reset:
            model_->reset();
            break;
        case app::Change::Kind::cells:
            model_->cells(change.first_row, change.last_row, change.first_col, change.last_col);
            return;  // the current cell stays, and an edit open in it
        case app::Change::Kind::inserted:
            model_->inserted(change.first_row, change.last_row);
            break;
        case app::Change::Kind::removed:
            model_->removed(change.first_row, change.last_row);
            break;
        case app::Change::Kind::current:
            break;
    }
    view_->show_selected_cell();
    // Rows came or went, or the products were read anew: the filter and the fields follow.
    if (change.kind != app::Change::Kind::current) {
        // The filter is worked out again for all rows, since a row that came in may be one the
        // filter hides.
        show_filter();
        show_food();
    }
}

void RequisitionWidget::show_food(bool again)
{
    const auto food = editor_.requisition().selected_product_food();
    // The same product keeps what is typed for it, a refused waste among it, to be mended.
    const std::string product = food ? food->product : std::string();
    // Leaves early only for a product that is already shown. With no product selected it always
    // goes on, so the fields are emptied and switched off.
    if (!again && product == food_product_ && food) return;
    food_product_ = product;
    food_group_->setEnabled(food.has_value());
    waste_->setEnabled(food.has_value());
    set_food_->setEnabled(food.has_value());
    if (!food) {
        food_group_->setCurrentIndex(0);
        waste_->clear();
        return;
    }
    // findData gives -1 for a group that is not in the list; the maximum turns that into entry 0,
    // «нет».
    food_group_->setCurrentIndex(std::max(0, food_group_->findData(text_of(food->group))));
    waste_->setText(text_of(food->waste));
}

void RequisitionWidget::show_filter()
{
    const std::vector<bool> without = editor_.requisition().rows_without_group();
    const bool filtered = without_group_->isChecked();
    // Without the filter each row is shown. With it, a row beyond the end of the page's list
    // counts as having a group and is hidden: for {true, false} and three rows, only row 0 stays.
    for (int row = 0; row < model_->rowCount(); ++row)
        view_->setRowHidden(row, filtered && !(static_cast<std::size_t>(row) < without.size() &&
                                               without[static_cast<std::size_t>(row)]));
}

void RequisitionWidget::show_labels()
{
    const app::RequisitionState& state = editor_.requisition().state();
    count_->setText(text_of(state.count));
    total_->setText(text_of(state.total));
    per_child_->setText(text_of(state.per_child));
    // Over the budget in red; otherwise the label's own colour.
    QPalette palette = per_child_->parentWidget()->palette();
    // The palette is taken from the parent on each call, so the red goes away by itself once the
    // state is no longer over budget.
    if (state.over_budget) palette.setColor(QPalette::WindowText, QColor(0xc6, 0x28, 0x28));
    per_child_->setPalette(palette);
    const QString entry = text_of(state.product_entry);
    // An equal text is not set again, which would move the cursor to the end while a product name
    // is being typed.
    if (entry_->text() != entry) entry_->setText(entry);
}

void RequisitionWidget::focus_entry()
{
    entry_->setFocus(Qt::OtherFocusReason);
}

}  // namespace menu::ui
