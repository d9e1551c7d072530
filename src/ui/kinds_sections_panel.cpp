/*
 * Builds a settings group of three lists with their name fields, choice boxes and command buttons,
 * and keeps it in step with the state held by the editor session. What a person does travels one
 * way: a widget signal becomes a call on the session or its kinds page. The result travels back
 * when changed(), show_everything() or one of the narrower show methods copies the session's state
 * into the widgets. The flag showing_ separates the two directions: while it is up, a change of
 * the current row is taken as the program's own and is not forwarded as a choice.
 */
#include "ui/kinds_sections_panel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/session.h"
#include "ui/list_state_model.h"
#include "ui/norms_dialog.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A button that keeps its place in the layout while hidden, so the page does not jump.
QPushButton* steady_button(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    return button;
}

QAction* list_action(const QString& caption, const QKeySequence& key, QTreeView* view)
{
    auto* action = new QAction(caption, view);
    action->setShortcut(key);
    // Two lists carry the same keys, F2 and Delete, so each shortcut answers only while its own
    // list has the focus. With a wider context the keys would be ambiguous between the lists.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Being among the view's actions serves twice: the shortcut works on the view, and the action
    // appears in its context menu, which make_list() has built from the actions.
    view->addAction(action);
    return action;
}

// Setting the text from code emits textChanged but not textEdited, so filling a field from the
// state does not come back as typing.
void set_text_kept(QLineEdit* field, const std::string& utf8)
{
    const QString shown = text(utf8);
    if (field->text() != shown) field->setText(shown);  // a field being typed in keeps its cursor
}

}  // namespace

QLabel* make_refusal_label(QWidget* parent)
{
    auto* label = show_as_plain_text(new QLabel(parent));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    QSizePolicy policy = label->sizePolicy();
    // The hidden label still takes up its row, so the buttons under it do not move when a refusal
    // appears or goes.
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    return label;
}

KindsSectionsPanel::KindsSectionsPanel(app::Session& editor, QWidget* parent)
    : QGroupBox(QStringLiteral("Виды меню"), parent), editor_(editor)
{
    // The three models are built on references to lists inside this state, so the state object has
    // to stay in place for as long as the models live.
    const app::SettingsState& state = editor_.settings_state();
    // Qt owns every widget, model and action below through its parent.
    kinds_model_ = new ListStateModel(state.kinds, QStringLiteral("вид меню"), this);
    sections_model_ = new ListStateModel(state.sections, QStringLiteral("раздел меню"), this);
    copy_targets_model_ = new ListStateModel(state.copy_targets, QStringLiteral("вид меню"), this);
    kinds_view_ = make_list(kinds_model_, QStringLiteral("kinds"));
    sections_view_ = make_list(sections_model_, QStringLiteral("sections"));
    copy_targets_view_ = make_list(copy_targets_model_, QStringLiteral("copy_targets"));

    rename_kind_ = list_action(QStringLiteral("Переименовать"), Qt::Key_F2, kinds_view_);
    delete_kind_ = list_action(QStringLiteral("Удалить"), QKeySequence::Delete, kinds_view_);
    rename_section_ = list_action(QStringLiteral("Переименовать"), Qt::Key_F2, sections_view_);
    delete_section_ = list_action(QStringLiteral("Удалить"), QKeySequence::Delete, sections_view_);

    new_kind_ = new QLineEdit(this);
    new_kind_->setPlaceholderText(QStringLiteral("новый вид меню"));
    new_kind_refusal_ = make_refusal_label(this);
    add_kind_ = new QPushButton(QStringLiteral("Добавить вид меню"), this);
    new_section_ = new QLineEdit(this);
    new_section_->setPlaceholderText(QStringLiteral("новый раздел меню"));
    new_section_refusal_ = make_refusal_label(this);
    add_section_ = new QPushButton(QStringLiteral("Добавить раздел меню"), this);
    move_up_ = steady_button(QStringLiteral("Поднять вверх"), this);
    move_down_ = steady_button(QStringLiteral("Спустить вниз"), this);
    copy_ = new QPushButton(QStringLiteral("Копировать в ..."), this);
    // Who eats the selected kind and section, for the nutrition check of the dish page.
    age_group_ = new QComboBox(this);
    age_group_->setToolTip(
        QStringLiteral("Возраст детей, для которых этот вид меню: по нему берутся нормы питания"));
    // "None" is added apart from the loop and comes first, which gives an unset group a row of its
    // own. Each row carries its enum value as item data; code that reads or sets a choice goes
    // through that data, so the order of the rows is free to change.
    age_group_->addItem(text_of(std::string(catalogue::age_group_name(catalogue::AgeGroup::none))),
                        static_cast<int>(catalogue::AgeGroup::none));
    for (const catalogue::AgeGroup group : catalogue::kAgeGroups)
        age_group_->addItem(text_of(std::string(catalogue::age_group_name(group))), static_cast<int>(group));
    meal_ = new QComboBox(this);
    meal_->setToolTip(QStringLiteral("Приём пищи этого раздела: его доля суточной нормы"));
    meal_->addItem(text_of(std::string(catalogue::meal_name(catalogue::Meal::none))),
                   static_cast<int>(catalogue::Meal::none));
    for (const catalogue::Meal meal : catalogue::kMeals)
        meal_->addItem(text_of(std::string(catalogue::meal_name(meal))), static_cast<int>(meal));
    for (QComboBox* combo : {age_group_, meal_}) {
        // As narrow as the lists above them: the longest entry is read in the open list.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(3);
        combo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    norms_ = new QPushButton(QStringLiteral("Нормы…"), this);
    norms_->setToolTip(
        QStringLiteral("Нормы питания: суточная потребность, доли приёмов пищи, масса порций"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(kinds_view_, 0, 0);
    layout->addWidget(sections_view_, 0, 1);
    layout->addWidget(copy_targets_view_, 0, 2);
    layout->addWidget(new_kind_, 1, 0);
    layout->addWidget(new_section_, 1, 1);
    layout->addWidget(new_kind_refusal_, 2, 0);
    layout->addWidget(new_section_refusal_, 2, 1);
    layout->addWidget(add_kind_, 3, 0);
    layout->addWidget(add_section_, 3, 1);
    layout->addWidget(copy_, 3, 2);
    auto* moves = new QHBoxLayout;
    moves->addWidget(move_up_);
    moves->addWidget(move_down_);
    layout->addLayout(moves, 4, 1);
    const auto labelled = [this](const QString& caption, QWidget* field) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(caption, this);
        // The buddy is what makes the "&" letter of the caption work: Alt with that letter moves
        // the focus to the field.
        label->setBuddy(field);
        column->addWidget(label);
        column->addWidget(field);
        return column;
    };
    // In the free places of the rows there are: the page fits a laptop's screen without scrolling.
    auto* age_row = new QHBoxLayout;
    auto* age_label = new QLabel(QStringLiteral("&Возраст:"), this);
    age_label->setBuddy(age_group_);
    age_row->addWidget(age_label);
    age_row->addWidget(age_group_, 1);
    layout->addLayout(age_row, 4, 0);
    // Row 1, column 2, spanning two rows and one column: the caption and its box stand beside both
    // the name fields (row 1) and the refusal lines (row 2).
    layout->addLayout(labelled(QStringLiteral("&Приём пищи:"), meal_), 1, 2, 2, 1);
    layout->addWidget(norms_, 4, 2);
    // Equal stretch shares out the width evenly among the three columns, and row 0 alone takes
    // spare height, so the lists grow and the controls do not.
    for (int col = 0; col < 3; ++col) layout->setColumnStretch(col, 1);
    layout->setRowStretch(0, 1);

    const QList<QWidget*> chain = tab_chain();
    // Links each widget to the one before it, hence the start at 1: 13 widgets make 12 pairs.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    // The lambdas below capture this reference, which stands for the page object itself and not
    // for the local name. They stay valid after the constructor returns as long as the session
    // keeps the same page object.
    app::KindsPage& kinds = editor_.kinds();
    // A choice of kind goes through the session, while the other two lists speak to the kinds page
    // directly.
    forward_selection(kinds_view_, [this](int row) { editor_.choose_settings_kind(row); });
    forward_selection(sections_view_, [&kinds](int row) { kinds.select_section(row); });
    forward_selection(copy_targets_view_, [&kinds](int row) { kinds.select_copy_target(row); });

    // textEdited comes from the person's typing only, so no check of showing_ is needed. Each
    // keystroke goes straight to the page, without run(), and only the refusal lines are
    // refreshed.
    connect(new_kind_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        editor_.kinds().type_new_kind(utf8_of(typed));
        show_refusals();
    });
    connect(new_section_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        editor_.kinds().type_new_section(utf8_of(typed));
        show_refusals();
    });
    // Enter presses the button instead of repeating its command, so both ways share one path,
    // including the return of the focus to the field.
    connect(new_kind_, &QLineEdit::returnPressed, add_kind_, &QPushButton::click);
    connect(new_section_, &QLineEdit::returnPressed, add_section_, &QPushButton::click);
    connect(add_kind_, &QPushButton::clicked, this, [this] {
        run([this] { editor_.add_settings_kind(); });
        new_kind_->setFocus();  // the next kind is typed at once
    });
    connect(add_section_, &QPushButton::clicked, this, [this, &kinds] {
        run([&kinds] { kinds.add_section(); });
        new_section_->setFocus();
    });
    connect(move_up_, &QPushButton::clicked, this,
            [this, &kinds] { run([&kinds] { kinds.move_section_up(); }); });
    connect(move_down_, &QPushButton::clicked, this,
            [this, &kinds] { run([&kinds] { kinds.move_section_down(); }); });
    connect(copy_, &QPushButton::clicked, this,
            [this, &kinds] { run([&kinds] { kinds.copy_sections_to(); }); });
    // activated is emitted for a person's choice and not for setCurrentIndex(), so show_eaters()
    // can set the boxes without starting a command.
    connect(age_group_, &QComboBox::activated, this, [this, &kinds](int index) {
        const auto group = static_cast<catalogue::AgeGroup>(age_group_->itemData(index).toInt());
        run([&kinds, group] { kinds.set_age_group(group); });
    });
    connect(meal_, &QComboBox::activated, this, [this, &kinds](int index) {
        const auto meal = static_cast<catalogue::Meal>(meal_->itemData(index).toInt());
        run([&kinds, meal] { kinds.set_meal(meal); });
    });
    connect(norms_, &QPushButton::clicked, this, &KindsSectionsPanel::open_norms_dialog);
    connect(rename_kind_, &QAction::triggered, this,
            [this, &kinds] { run([&kinds] { kinds.rename_selected_kind(); }); });
    connect(delete_kind_, &QAction::triggered, this,
            [this, &kinds] { run([&kinds] { kinds.delete_selected_kind(); }); });
    connect(rename_section_, &QAction::triggered, this,
            [this, &kinds] { run([&kinds] { kinds.rename_selected_section(); }); });
    connect(delete_section_, &QAction::triggered, this,
            [this, &kinds] { run([&kinds] { kinds.delete_selected_section(); }); });

    // Comes last because it touches the models, views, fields and boxes made above.
    show_everything();
}

// Goes down the kinds column, then the sections, then the copy targets. The age box comes after
// them although it stands in the first column.
QList<QWidget*> KindsSectionsPanel::tab_chain() const
{
    return {kinds_view_, new_kind_,          add_kind_, sections_view_, new_section_, add_section_, move_up_,
            move_down_,  copy_targets_view_, copy_,     age_group_,     meal_,        norms_};
}

QTreeView* KindsSectionsPanel::make_list(ListStateModel* model, const QString& name)
{
    auto* view = new QTreeView(this);
    view->setObjectName(name);
    // Setting the model also gives the view its selection model, to which forward_selection()
    // connects. Setting another model later would replace it and leave that connection behind.
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Captions are not edited in place: F2 belongs to the rename action.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->header()->setStretchLastSection(true);
    view->header()->setSectionsClickable(false);
    view->setMinimumHeight(120);
    view->setMinimumWidth(120);
    return view;
}

// The callback is captured by value, since the argument is usually a temporary that is gone before
// the first click.
void KindsSectionsPanel::forward_selection(QTreeView* view, const std::function<void(int)>& select)
{
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, select](const QModelIndex& current) {
                if (showing_) return;
                // No current row is passed on as -1; the third row is passed on as 2.
                run([&] { select(current.isValid() ? current.row() : -1); });
                // A click selects its row after the current one changed, so a choice the editor
                // kept back («Отмена») is shown again once the click is done.
                QTimer::singleShot(0, this, [this] { show_selection(); });
            });
}

// Drops the success flag that the session's run returns. Callers that must know whether the
// command went through, such as the norms dialog's handlers, call the session directly.
void KindsSectionsPanel::run(const std::function<void()>& command)
{
    editor_.run(command);
}

void KindsSectionsPanel::show_everything()
{
    showing_ = true;
    kinds_model_->reset();
    sections_model_->reset();
    copy_targets_model_->reset();
    // Lowered before show_selection(), which raises and lowers the same flag itself. It is a plain
    // bool and not a count, so a nested call would lower it too early for the outer one.
    showing_ = false;
    show_selection();
    show_fields();
}

// Brings the one model's rows up to date first and the selection after them, because the selected
// index must point into rows the model already has. The selections of all three lists and the
// fields are then refreshed, whichever list changed.
void KindsSectionsPanel::changed(ListStateModel* model, const app::Change& change)
{
    showing_ = true;
    switch (change.kind) {
        case app::Change::Kind::reset:
            model->reset();
            break;
        case app::Change::Kind::cells:
            model->rows_changed(change.first_row, change.last_row);
            break;
        case app::Change::Kind::inserted:
            model->rows_inserted(change.first_row, change.last_row);
            break;
        case app::Change::Kind::removed:
            model->rows_removed(change.first_row, change.last_row);
            break;
        // The rows stay as they are; the calls after the switch move the selection.
        case app::Change::Kind::current:
            break;
    }
    showing_ = false;
    show_selection();
    show_fields();
}

void KindsSectionsPanel::set_current(QTreeView* view, ListStateModel* model)
{
    const QModelIndex selected = model->selected();
    // Being current and being selected are separate in Qt: a row can be current yet not
    // highlighted. With row 2 current but unselected, the test fails and the row is selected
    // again; when neither side has a row, nothing is done.
    if (view->currentIndex() == selected &&
        (!selected.isValid() || view->selectionModel()->isSelected(selected)))
        return;
    if (selected.isValid())
        view->selectionModel()->setCurrentIndex(
            selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        view->selectionModel()->clear();
}

void KindsSectionsPanel::show_selection()
{
    // Without the flag, each row set here would come back through forward_selection() as a new
    // choice and start a command.
    showing_ = true;
    set_current(kinds_view_, kinds_model_);
    set_current(sections_view_, sections_model_);
    set_current(copy_targets_view_, copy_targets_model_);
    showing_ = false;
}

void KindsSectionsPanel::show_fields()
{
    const app::SettingsState& state = editor_.settings_state();
    set_text_kept(new_kind_, state.new_kind);
    set_text_kept(new_section_, state.new_section);
    move_up_->setVisible(state.move_up_visible);
    move_down_->setVisible(state.move_down_visible);
    show_refusals();
    show_eaters();
}

void KindsSectionsPanel::show_eaters()
{
    const app::KindsPage& kinds = editor_.kinds();
    const app::SettingsState& state = editor_.settings_state();
    // A negative row means nothing is selected. The meal needs both a kind and a section: with
    // kind 0 and section -1 the age box is enabled and the meal box is not.
    age_group_->setEnabled(state.kinds.selected >= 0);
    meal_->setEnabled(state.kinds.selected >= 0 && state.sections.selected >= 0);
    // A value that is not in the list gives -1 from findData(), which leaves the box showing no
    // choice.
    age_group_->setCurrentIndex(age_group_->findData(static_cast<int>(kinds.selected_age_group())));
    meal_->setCurrentIndex(meal_->findData(static_cast<int>(kinds.selected_meal())));
}

void KindsSectionsPanel::open_norms_dialog()
{
    // The dialog is made on first use and kept. Its signals are connected in this branch so that
    // they are connected once; connecting at each opening would run a save several times.
    if (!norms_dialog_) {
        norms_dialog_ = new NormsDialog(this);  // Qt owns it through its parent, the panel
        connect(norms_dialog_, &NormsDialog::save_requested, this, [this] {
            const app::NormsTexts texts = norms_dialog_->texts();
            // Closes only when the command succeeded; otherwise the dialog stays open with the
            // typed texts.
            if (editor_.run([this, &texts] { editor_.kinds().set_norms(texts); })) norms_dialog_->accept();
        });
        connect(norms_dialog_, &NormsDialog::defaults_requested, this, [this] {
            // The fields are filled again from the session's norms once the defaults are restored,
            // and the dialog stays open.
            if (editor_.run([this] { editor_.kinds().restore_default_norms(); }))
                norms_dialog_->show_texts(
                    app::norms_texts(editor_.nutrition().norms, editor_.nutrition().daily_set));
        });
    }
    // Filled at each opening, so texts left unsaved from an earlier one are replaced by the
    // session's current norms.
    norms_dialog_->show_texts(app::norms_texts(editor_.nutrition().norms, editor_.nutrition().daily_set));
    norms_dialog_->show();
    norms_dialog_->raise();
}

// An empty refusal means there is nothing to say and hides the label.
void KindsSectionsPanel::show_refusals()
{
    const auto show = [](QLabel* label, const std::string& refusal) {
        label->setText(text(refusal));
        label->setVisible(!refusal.empty());
    };
    show(new_kind_refusal_, editor_.kinds().new_kind_refusal());
    show(new_section_refusal_, editor_.kinds().new_section_refusal());
}

}  // namespace menu::ui
