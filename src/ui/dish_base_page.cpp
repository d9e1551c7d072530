/*
 * Lays out the dish page as two sides of a splitter, list and figures on the left and dish editor
 * on the right, and keeps the widgets in step with the session's dish state. Input travels one
 * way: widget signals become calls on `editor_.dishes()`, mostly wrapped in `command()`. State
 * travels back the other way: followed page parts call the `*_changed` methods, which copy it into
 * models and fields. Those methods raise the shared `syncing_` flag while they copy, so that
 * signals set off by the copying aren't taken for a person's input. The widgets must be built
 * before they are connected, and models must be refreshed before selections are placed in them.
 */
#include "ui/dish_base_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "app/session.h"
#include "ui/composition_model.h"
#include "ui/composition_view.h"
#include "ui/dish_list_model.h"
#include "ui/dish_list_view.h"
#include "ui/nutrition_panel.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// The name field keeps line breaks as the base's texts do (CR LF); Qt's editor uses LF.
std::string name_from_field(const QString& text)
{
    // `replace` works in place, so it is given a copy. The text must hold bare LF, as
    // `toPlainText()` returns it; an existing CR LF would come out as CR CR LF.
    return utf8_of(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// The inverse of `name_from_field` for names that break lines with CR LF. A lone LF in a stored
// name passes through here unchanged, but would come back from the field as CR LF.
QString name_for_field(const std::string& name)
{
    return text_of(name).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Writes to the field only when the text differs. `setText` moves the caret to the end and drops
// the selection and undo history, so an unconditional write would disturb a person typing in the
// middle of a field whose state is echoed back.
void set_if_changed(QLineEdit* field, const std::string& text)
{
    const QString shown = text_of(text);
    if (field->text() != shown) field->setText(shown);
}

// Selects the whole field on a click, so a new number replaces the old one.
class SelectAllOnClick final : public QObject
{
  public:
    using QObject::QObject;

  protected:
    // Watches the event without consuming it: the result comes from the base class, so the field
    // still handles the click itself.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The filter runs before the field has handled the release, so the selection waits for the
        // next turn of the event loop. With the field as the timer's context, nothing runs if the
        // field is gone by then.
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* field = qobject_cast<QLineEdit*>(object))
                QTimer::singleShot(0, field, &QLineEdit::selectAll);
        return QObject::eventFilter(object, event);
    }
};

}  // namespace

// The order matters. `connect_fields()` uses the widgets and the selection models that `build()`
// sets up, and the closing `sync()` fills the page from the present state, as the followings are
// there for later changes.
DishBasePage::DishBasePage(app::Session& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    build();
    connect_fields();
    follow_the_page();
    sync();
}

// Passes a change to `Session::run` instead of calling it directly. Plain typing into most fields,
// moving the grid's cursor and pointing at a row bypass this and call the dish page at once.
void DishBasePage::command(const std::function<void()>& run)
{
    editor_.run(run);
}

// --- building -----------------------------------------------------------------------------------

void DishBasePage::build()
{
    // Qt owns every widget, model and menu through its parent.
    list_model_ = new DishListModel(editor_, this);
    composition_model_ = new CompositionModel(editor_, this);

    // The dish list, its search and the section's figures.
    auto* left = new QWidget(this);
    list_ = new DishListView(left);
    list_->setObjectName(QStringLiteral("dishList"));
    // Setting a model gives the view a new selection model, so this has to come before
    // `connect_fields()` attaches to `selectionModel()`.
    list_->setModel(list_model_);
    QHeaderView* list_header = list_->header();
    // The name column takes the spare width, so the last column must not stretch as well.
    list_header->setStretchLastSection(false);
    list_header->setSectionResizeMode(DishListModel::name, QHeaderView::Stretch);
    list_header->setMinimumSectionSize(40);
    // Column widths follow the font, with a floor in pixels. If the sample text is 50 wide, this
    // is 66: the price gets max(60, 66) = 66, portions and yield max(50, 56) = 56 each.
    const int figure_width = list_->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 16;
    list_header->resizeSection(DishListModel::price, std::max(60, figure_width));
    list_header->resizeSection(DishListModel::portions, std::max(50, figure_width - 10));
    list_header->resizeSection(DishListModel::yield, std::max(50, figure_width - 10));
    list_->setMinimumWidth(360);
    // The check asks the dish page each time it is called, so the answer follows the current state
    // and not the state at building.
    list_->set_drop_check([this](int row) { return editor_.dishes().can_drop_on(row); });

    search_ = new QLineEdit(left);
    search_->setObjectName(QStringLiteral("dishSearch"));
    search_->setClearButtonEnabled(true);
    count_ = new QLabel(left);
    count_->setObjectName(QStringLiteral("dishCount"));
    day_cost_ = new QLabel(left);
    day_cost_->setObjectName(QStringLiteral("dayCost"));
    deviation_caption_ = new QLabel(text_of("Погрешность:"), left);
    deviation_ = new QLabel(left);
    deviation_->setObjectName(QStringLiteral("deviation"));
    for (QLabel* figure : {count_, day_cost_, deviation_}) {
        show_as_plain_text(figure);
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    figures->addRow(text_of("Найти:"), search_);
    figures->addRow(text_of("Всего наименований:"), count_);
    figures->addRow(text_of("Стоимость одного дня:"), day_cost_);
    figures->addRow(deviation_caption_, deviation_);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(list_, 1);
    left_layout->addLayout(figures);
    nutrition_ = new NutritionPanel(left);
    // Room for the longest line of the check, which is filled in only once a kind is shown.
    nutrition_->setMinimumWidth(
        nutrition_->fontMetrics().horizontalAdvance(
            QStringLiteral("За день:   9999 ккал   белки 999,9 г   жиры 999,9 г   углеводы 999,9 г")) +
        24);
    left_layout->addWidget(nutrition_);

    // The dish editor above its dish-composition grid.
    auto* right = new QWidget(this);
    name_ = new QPlainTextEdit(right);
    name_->setObjectName(QStringLiteral("dishName"));
    // Without this, Tab would type a tab character into the name and the tab order set below would
    // stop here.
    name_->setTabChangesFocus(true);
    // Room for two lines of text. With a line spacing of 17 and a frame of 1 that is 34 + 2 + 10 =
    // 46 pixels.
    name_->setFixedHeight(name_->fontMetrics().lineSpacing() * 2 + 2 * name_->frameWidth() + 10);
    auto field = [right](const char* name) {
        auto* edit = new QLineEdit(right);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    portions_ = field("dishPortions");
    yield_ = field("dishYield");
    calories_ = field("dishCalories");
    proteins_ = field("dishProteins");
    fats_ = field("dishFats");
    carbohydrates_ = field("dishCarbohydrates");
    section_ = field("dishSection");
    recipe_ = field("dishRecipe");
    // The filter is a child of the field it watches, so both go together.
    portions_->installEventFilter(new SelectAllOnClick(portions_));
    // The number fields share one width measured from the font. They may grow to three times that
    // width, so a wide window doesn't stretch them without limit.
    const int number_width = portions_->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 12;
    for (QLineEdit* number : {portions_, yield_, calories_, proteins_, fats_, carbohydrates_}) {
        number->setMinimumWidth(number_width);
        number->setMaximumWidth(3 * number_width);
    }

    store_ = new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), text_of("Добавить блюдо"), right);
    store_->setObjectName(QStringLiteral("storeDish"));
    clear_ = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-clear")), text_of("Очистить"), right);
    clear_->setObjectName(QStringLiteral("clearDish"));
    // In a dialog, an auto-default button can be pressed by Enter from another field; these two
    // act only when pressed themselves.
    for (QPushButton* button : {store_, clear_}) button->setAutoDefault(false);

    // The buddy ties the caption to its field. The text is read as UTF-8 because the captions are
    // Cyrillic literals.
    auto caption = [right](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text), right);
        label->setBuddy(buddy);
        // A caption is never cut: the editor, and the window with it, is at least this wide.
        label->setMinimumWidth(label->sizeHint().width());
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return label;
    };
    // Three rows: the name; the figures of a portion; the section text, the recipe number and
    // the buttons.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->addWidget(caption("Наименование", name_), 0, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(name_, 0, 1, 1, 11);
    // The order here is the order on screen from left to right, since the index picks the columns.
    const std::array<std::pair<const char*, QLineEdit*>, 6> figures_of_portion = {
        {{"Кол-во порций", portions_},
         {"Выход", yield_},
         {"Калорийность", calories_},
         {"Б:", proteins_},
         {"Ж:", fats_},
         {"У:", carbohydrates_}}};
    for (std::size_t i = 0; i < figures_of_portion.size(); ++i) {
        // Each pair takes two neighbouring columns, caption first. The third pair, i = 2, lands in
        // columns 4 and 5; six pairs fill columns 0 to 11, which is why the other rows span 11
        // columns from column 1.
        const int col = 2 * static_cast<int>(i);
        fields->addWidget(caption(figures_of_portion[i].first, figures_of_portion[i].second), 1, col,
                          col == 0 ? Qt::AlignRight : Qt::AlignLeft);
        fields->addWidget(figures_of_portion[i].second, 1, col + 1);
    }
    auto* last_row = new QHBoxLayout;
    last_row->addWidget(section_, 2);
    last_row->addWidget(caption("Номер блюда по сборнику рецептур, ТТК, СТП", recipe_));
    last_row->addWidget(recipe_, 1);
    last_row->addSpacing(12);
    last_row->addWidget(store_);
    last_row->addWidget(clear_);
    fields->addWidget(caption("Раздел", section_), 2, 0, Qt::AlignRight);
    fields->addLayout(last_row, 2, 1, 1, 11);
    // Odd columns hold the fields, even ones the captions, so only the fields share out spare
    // width.
    for (int col = 1; col < 12; col += 2) fields->setColumnStretch(col, 1);

    grid_ = new CompositionView(right);
    grid_->setObjectName(QStringLiteral("dishComposition"));
    grid_->setModel(composition_model_);
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setMinimumSectionSize(40);
    columns->setSectionResizeMode(app::kDishGridProduct, QHeaderView::Stretch);
    // Each figure column fits its own title but is never set below 90: a title 100 wide gives 116,
    // while one 60 wide gives 76 and so 90. This relies on the figure columns running without a
    // gap from `kDishGridPrice` to `kDishGridCols`.
    for (int col = app::kDishGridPrice; col < app::kDishGridCols; ++col) {
        const QString title = composition_model_->headerData(col, Qt::Horizontal).toString();
        columns->resizeSection(col, std::max(90, columns->fontMetrics().horizontalAdvance(title) + 16));
    }
    // The product's name keeps room for a word or two beside the figures.
    int figure_columns = 0;
    // Summed only after the columns have been resized, since it reads their actual widths.
    for (int col = app::kDishGridPrice; col < app::kDishGridCols; ++col)
        figure_columns += columns->sectionSize(col);
    grid_->setMinimumWidth(figure_columns +
                           columns->fontMetrics().horizontalAdvance(QStringLiteral("Молоко сгущённое")) + 40);
    // One fixed height for every row, taken from the font but at least 20, so rows can't be
    // dragged taller.
    grid_->verticalHeader()->setDefaultSectionSize(std::max(20, grid_->fontMetrics().height() + 6));
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // A recipe of six products among sixty is easier to read without the other fifty-four.
    only_composition_ = new QCheckBox(QStringLiteral("Только состав блюда"), right);
    only_composition_->setObjectName(QStringLiteral("onlyComposition"));
    only_composition_->setToolTip(QStringLiteral("Показывать только продукты, у которых в блюде есть норма"));
    // The box changes only which rows are shown, so it goes straight to the view and not through
    // `command()`.
    connect(only_composition_, &QCheckBox::toggled, this, [this] { show_composition_rows(); });

    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->addLayout(fields);
    right_layout->addWidget(only_composition_);
    right_layout->addWidget(grid_, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The stretch factors share out later changes of width as 2 to 3; `setSizes` below gives the
    // starting proportions.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({460, 840});
    splitter->setChildrenCollapsible(false);
    // The splitter shares out a narrow window by its stretch, not by what each side needs: each
    // side is held at what its captions and fields need.
    for (QWidget* side : {left, right}) side->setMinimumWidth(side->minimumSizeHint().width());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // Each call links one pair, so the calls form a chain and a new field has to be inserted
    // between its neighbours. The buttons come after the grid although they are placed above it.
    setTabOrder(search_, list_);
    setTabOrder(list_, name_);
    setTabOrder(name_, portions_);
    setTabOrder(portions_, yield_);
    setTabOrder(yield_, calories_);
    setTabOrder(calories_, proteins_);
    setTabOrder(proteins_, fats_);
    setTabOrder(fats_, carbohydrates_);
    setTabOrder(carbohydrates_, section_);
    setTabOrder(section_, recipe_);
    setTabOrder(recipe_, grid_);
    setTabOrder(grid_, store_);
    setTabOrder(store_, clear_);

    // The context menus.
    list_menu_ = new QMenu(this);
    // Both menus start empty and are filled again each time they are asked for.
    grid_menu_ = new QMenu(this);
}

// Rebuilds the menu on each request, so what is enabled matches the list at that moment. The
// actions read the dish page again when triggered; they keep no dish from the time the menu was
// opened.
QMenu* DishBasePage::list_menu()
{
    list_menu_->clear();
    app::DishPage& dishes = editor_.dishes();
    // An empty list disables choosing, unchoosing and the whole card submenu. The card of the
    // selected dish and deleting further need a selected item.
    const bool any = !dishes.state().list.items.empty();
    QAction* unchoose = list_menu_->addAction(
        text_of("Снять выбор блюд"), this, [this] { command([this] { editor_.dishes().unchoose_all(); }); });
    QAction* choose = list_menu_->addAction(text_of("Выбрать все блюда"), this,
                                            [this] { command([this] { editor_.dishes().choose_all(); }); });
    QMenu* cards = list_menu_->addMenu(text_of("Калькуляционная карточка"));
    QAction* one = cards->addAction(text_of("Выделенного блюда"), this,
                                    [this] { command([this] { editor_.dishes().card_of_selected(); }); });
    cards->addAction(text_of("Всех отмеченных"), this,
                     [this] { command([this] { editor_.dishes().cards_of_ticked(); }); });
    cards->addAction(text_of("Всех блюд"), this,
                     [this] { command([this] { editor_.dishes().cards_of_all(); }); });
    list_menu_->addSeparator();
    QAction* remove =
        list_menu_->addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), text_of("Удалить"), this,
                              [this] { command([this] { editor_.dishes().delete_selected_dish(); }); });
    unchoose->setEnabled(any);
    choose->setEnabled(any);
    cards->setEnabled(any);
    one->setEnabled(dishes.state().list.selected_item() != nullptr);
    remove->setEnabled(dishes.state().list.selected_item() != nullptr);
    return list_menu_;
}

QMenu* DishBasePage::grid_menu()
{
    grid_menu_->clear();
    QAction* fit = grid_menu_->addAction(text_of("Целое кол-во продуктов"), this, [this] {
        command([this] { editor_.dishes().fit_norm_to_whole_quantity(); });
    });
    // Reads the row set by `point_at_row`, so a caller that opens the menu for a given row has to
    // point at it first.
    fit->setEnabled(editor_.dishes().state().pointer_row >= 0);
    return grid_menu_;
}

void DishBasePage::connect_fields()
{
    // The list: choosing a dish shows it; ticks go through the model; drops reorder.
    // A click shows the dish even when it is already selected; the keyboard shows the dish it
    // moves to.
    const auto show = [this](const QModelIndex& item) {
        // An invalid index arrives when the selection is cleared, and there is no dish to show for
        // it. The flag stops a selection placed by `sync_list_selection()` from being sent back as
        // a choice.
        if (syncing_ || !item.isValid()) return;
        const int row = item.row();
        command([this, row] { editor_.dishes().select_dish(row); });
    };
    connect(list_, &QAbstractItemView::clicked, this, show);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [show](const QModelIndex& current) {
                // A mouse press already moves the current row, and `clicked` follows on release.
                // Skipping the move while the left button is down means a click selects the dish
                // once, and starting a drag doesn't switch the editor to the dragged dish.
                if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) show(current);
            });
    connect(list_, &DishListView::dishDropped, this,
            [this](int row) { command([this, row] { editor_.dishes().drop_on(row); }); });
    connect(list_, &DishListView::deletePressed, this,
            [this] { command([this] { editor_.dishes().delete_selected_dish(); }); });
    // A scroll area reports this position in its viewport's coordinates, so the viewport does the
    // mapping; mapping through the list itself would be off by the header's height.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { list_menu()->popup(list_->viewport()->mapToGlobal(at)); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // `textChanged` also fires when `sync_fields()` sets the text, so unlike the `textEdited`
        // handlers below this one needs the guard.
        if (syncing_) return;
        command([this, text] { editor_.dishes().type_search(utf8_of(text)); });
    });

    // The editor's fields hold what is typed, as the editor's state; a figure is checked when
    // its field is left.
    const auto take = [this](QLineEdit* edit, app::DishField field) {
        // `textEdited` comes only from a person's editing, never from `setText`, so no guard is
        // needed.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { editor_.dishes().type_field(field, utf8_of(text)); });
        // Fires on Enter as well as on leaving the field. It can also come up while the page is
        // copying state, hence the guard.
        connect(edit, &QLineEdit::editingFinished, this, [this, field] {
            if (!syncing_) command([this, field] { editor_.dishes().check_typed_field(field); });
        });
    };
    take(yield_, app::DishField::yield);
    take(calories_, app::DishField::calories);
    take(section_, app::DishField::section);
    take(recipe_, app::DishField::recipe);
    take(proteins_, app::DishField::proteins);
    take(fats_, app::DishField::fats);
    take(carbohydrates_, app::DishField::carbohydrates);
    // Portions differ from the other figures: each keystroke already goes through `command()`, not
    // just the check at the end.
    connect(portions_, &QLineEdit::textEdited, this, [this](const QString& text) {
        command([this, text] { editor_.dishes().type_portions(utf8_of(text)); });
    });
    connect(portions_, &QLineEdit::editingFinished, this, [this] {
        if (!syncing_) command([this] { editor_.dishes().check_typed_portions(); });
    });
    // The plain text editor has no signal for a person's edits alone, so `setPlainText` in
    // `sync_fields()` lands here too and is held off by the flag. The name has no check on leaving
    // the field.
    connect(name_, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_)
            editor_.dishes().type_field(app::DishField::name, name_from_field(name_->toPlainText()));
    });
    connect(store_, &QPushButton::clicked, this,
            [this] { command([this] { editor_.dishes().store_dish(); }); });
    connect(clear_, &QPushButton::clicked, this,
            [this] { command([this] { editor_.dishes().clear_editor(); }); });

    // The grid: norms typed in place, Enter, Delete, the pointer and the fitting menu.
    connect(grid_->norm_delegate(), &NormDelegate::normTyped, this, [this](int row, const QString& text) {
        // The row and text are captured by value, so the command doesn't depend on the signal's
        // arguments still being there.
        command([this, row, text] { editor_.dishes().edit_norm(row, utf8_of(text)); });
    });
    // Tells the dish page where the cursor is, the counterpart of `sync_grid_cursor()`. Note the
    // order of the arguments: column first, then row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid())
                    editor_.dishes().select_norm_cell(current.column(), current.row());
            });
    connect(grid_, &CompositionView::enterPressed, this,
            [this] { command([this] { editor_.dishes().press_key(app::DishPage::Key::enter); }); });
    connect(grid_, &CompositionView::deletePressed, this,
            [this] { command([this] { editor_.dishes().commit_norm(app::DishPage::Key::del); }); });
    connect(grid_, &CompositionView::pointerMoved, this, [this](int row) {
        app::DishPage& page = editor_.dishes();
        page.point_at_row(row);  // may send the focus to the name field
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The fitting works on the row under the pointer, or the current row from the keyboard.
        editor_.dishes().point_at_row(grid_->rowAt(at.y()));
        // `grid_menu()` comes after the pointing because it reads `pointer_row` to decide whether
        // fitting is offered.
        grid_menu()->popup(grid_->viewport()->mapToGlobal(at));
    });
}

// --- showing the editor's state -----------------------------------------------------------------

void DishBasePage::follow_the_page()
{
    // Each part of the page is tied to the narrowest refresh that covers it, so a new price, for
    // instance, doesn't rewrite the fields or move the selection.
    const app::DishPage::Parts& page = editor_.dishes().parts();
    const auto follow = [this](const app::PagePart& part, app::PagePart::ChangeView on_change,
                               app::PagePart::EventView on_event = {}) {
        // What `follow` returns is stored in the page, so the followings are held together with
        // the widgets they refresh.
        followings_.push_back(part.follow(std::move(on_change), std::move(on_event)));
    };
    follow(page.dish_list, [this](const app::Change& change) { list_changed(change); });
    follow(page.dish_grid, [this](const app::Change& change) { grid_changed(change); });
    follow(page.dish_labels, [this](const app::Change&) { labels_changed(); });
    follow(page.dish_nutrition, [this](const app::Change&) { nutrition_changed(); });
    // The one part here followed for events as well as changes: moving the focus is a one-time
    // request, not state that could be copied.
    follow(
        page.dish_editor, [this](const app::Change&) { fields_changed(); },
        [this](const app::Event& event) {
            if (event.kind == app::Event::Kind::focus_dish_name) focus_name();
        });
    follow(page.dish_price, [this](const app::Change&) { price_changed(); });
    follow(editor_.parts().colours, [this](const app::Change&) { colours_changed(); });
}

void DishBasePage::list_changed(const app::Change& change)
{
    // The old value is put back at the end rather than false, so a refresh that happens inside
    // another one leaves the flag raised for the outer one. The other refresh methods do the same.
    const bool was = std::exchange(syncing_, true);
    // The model goes first, because the selection is placed by a row number checked against the
    // model's row count.
    list_model_->changed(change);
    sync_list_selection();
    syncing_ = was;
}

// Refreshes the model before the cursor for the same reason as the list. With the box ticked,
// hiding a row as soon as its norm is emptied would take away the cell being typed in.
void DishBasePage::grid_changed(const app::Change& change)
{
    const bool was = std::exchange(syncing_, true);
    composition_model_->changed(change);
    sync_grid_cursor();
    // A norm being typed keeps its row, even emptied; the rows follow once the dish changes.
    if (!grid_->editing()) show_composition_rows();
    syncing_ = was;
}

// Brings the hidden rows in line with the checkbox. With norms "50", "" and "10" and the box
// ticked, row 1 is hidden; unticking shows it again, as `hidden` is then false for each row.
void DishBasePage::show_composition_rows()
{
    if (!only_composition_ || !grid_) return;  // not built yet
    const app::TextGrid& grid = editor_.dishes().state().grid;
    const bool only = only_composition_->isChecked();
    for (int row = 0; row < composition_model_->rowCount(); ++row) {
        // The test against `grid.rows()` comes before `at()`, so a model row beyond the state's
        // grid is never looked up and stays visible.
        const bool hidden = only && row < grid.rows() && grid.at(app::kDishGridNorm, row).empty();
        // Only rows whose visibility really changes are touched, which spares the view needless
        // layout work.
        if (grid_->isRowHidden(row) != hidden) grid_->setRowHidden(row, hidden);
    }
}

void DishBasePage::labels_changed()
{
    const bool was = std::exchange(syncing_, true);
    sync_labels();
    syncing_ = was;
}

void DishBasePage::nutrition_changed()
{
    const bool was = std::exchange(syncing_, true);
    nutrition_->show_state(editor_.dishes().state());
    syncing_ = was;
}

// The row filter is applied again too, since a change of the editor may mean another dish with
// other norms.
void DishBasePage::fields_changed()
{
    const bool was = std::exchange(syncing_, true);
    sync_fields();
    show_composition_rows();
    syncing_ = was;
}

void DishBasePage::price_changed()
{
    const bool was = std::exchange(syncing_, true);
    composition_model_->price_changed();
    syncing_ = was;
}

// Colours don't alter any text, so the list is told that its whole range of rows changed and the
// grid is merely repainted.
void DishBasePage::colours_changed()
{
    const bool was = std::exchange(syncing_, true);
    sync_colours();
    list_model_->rows_changed(0, app::kEnd);
    grid_->viewport()->update();
    syncing_ = was;
}

void DishBasePage::focus_name()
{
    name_->setFocus(Qt::OtherFocusReason);
}

// Copies the whole state at once. Both models are brought up to date before the selection, the
// cursor and the hidden rows, all of which address rows by number.
void DishBasePage::sync()
{
    const bool was = std::exchange(syncing_, true);
    list_model_->sync();
    composition_model_->sync();
    composition_model_->price_changed();
    sync_fields();
    sync_labels();
    sync_list_selection();
    sync_grid_cursor();
    sync_colours();
    show_composition_rows();
    syncing_ = was;
}

void DishBasePage::sync_fields()
{
    const app::DishPageState& state = editor_.dishes().state();
    const app::DishEditorState& typed = state.editor;
    // Compared in the stored CR LF form. After a keystroke the state already equals the field, so
    // nothing is written and the caret and undo history survive.
    if (name_from_field(name_->toPlainText()) != typed.name) name_->setPlainText(name_for_field(typed.name));
    set_if_changed(portions_, typed.portions);
    set_if_changed(yield_, typed.yield);
    set_if_changed(calories_, typed.calories);
    set_if_changed(section_, typed.section);
    set_if_changed(recipe_, typed.recipe);
    set_if_changed(proteins_, typed.proteins);
    set_if_changed(fats_, typed.fats);
    set_if_changed(carbohydrates_, typed.carbohydrates);
    // The search text belongs to the page's state too, so a search changed from elsewhere shows up
    // here. The raised flag keeps `setText` from starting a new search.
    if (utf8_of(search_->text()) != state.search) search_->setText(text_of(state.search));
}

void DishBasePage::sync_labels()
{
    const app::DishPageState& state = editor_.dishes().state();
    count_->setText(text_of(state.count));
    day_cost_->setText(text_of(state.day_cost));
    deviation_->setText(text_of(state.deviation));
    // The hint is set on the caption as well, so it appears over either half of the row.
    deviation_->setToolTip(text_of(state.deviation_hint));
    deviation_caption_->setToolTip(text_of(state.deviation_hint));
}

void DishBasePage::sync_list_selection()
{
    const int selected = editor_.dishes().state().list.selected;
    QItemSelectionModel* selection = list_->selectionModel();
    // A selected row outside the model counts as no selection. With 10 rows, 0 to 9 are selected,
    // while -1 or 10 falls through to clearing.
    if (selected >= 0 && selected < list_model_->rowCount()) {
        const QModelIndex item = list_model_->index(selected, 0);
        if (selection->currentIndex() != item)
            selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (selection->hasSelection() || selection->currentIndex().isValid()) {
        // Clears only when there is something to clear, so an already empty selection sends no
        // signals.
        selection->clear();
    }
}

void DishBasePage::sync_grid_cursor()
{
    const app::DishPageState& state = editor_.dishes().state();
    // A position outside the grid leaves the cursor where it is; unlike the list, nothing is
    // cleared.
    if (state.grid_row < 0 || state.grid_row >= composition_model_->rowCount()) return;
    const QModelIndex cell = composition_model_->index(state.grid_row, state.grid_col);
    // While a norm is being typed the cursor stays put, since moving the current cell would take
    // the person out of the open cell editor.
    if (grid_->currentIndex() != cell && !grid_->editing()) grid_->setCurrentIndex(cell);
}

// The views hold copies of these colours, so they have to be handed over again after each change
// of the settings' colours and before the repaint.
void DishBasePage::sync_colours()
{
    const app::ColourState& colours = editor_.settings_state().colours;
    grid_->norm_delegate()->set_frame_colour(colour_of(colours.frame_colour));
    list_->set_drag_colours(colour_of(colours.chosen_row_colour), colour_of(colours.chosen_text_colour));
}

}  // namespace menu::ui
