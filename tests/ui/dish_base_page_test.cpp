// The dish base page driven as a person would: ticking, typing norms, storing, reordering.
#include "ui/dish_base_page.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include "ui/composition_model.h"
#include "ui/composition_view.h"
#include "ui/dish_list_model.h"
#include "ui/dish_list_view.h"
#include "ui/qt_text.h"
#include "window_fixture.h"

using namespace menu::ui;
using namespace menu::fixtures;

namespace {

// Drives the dish base page with synthetic mouse, keyboard and drag events, then checks what its
// two models, labels, document and dialogs show. Every test builds its own Page: a session from
// products and dishes, then the page over that session's editor, so tests share no state beyond
// these read-only products. Questions are answered by answers queued in session.ui before the
// event that raises them, and its log is compared afterwards. The expected sums rest on these
// prices: 50 plus 10% makes 55,00 for the first product, 100,00 for the second, none for the
// third.
const std::vector<Product> kProducts = {{"Картофель", "50", "10"}, {"Морковь", "100", ""}, {"Соль", "", ""}};

// The page over a session, shown, with its models under test and the dish sub-page chosen. The
// page follows the editor's dish page itself.
struct Page
{
    // The order matters: the page needs the session's editor, the testers need the page's models,
    // and the sub-page is chosen only once the page exists to follow it.
    Page(const std::vector<Product>& products, const std::vector<Dish>& dishes) : session(products, dishes)
    {
        page = std::make_unique<DishBasePage>(*session.editor);
        // The testers watch the models for the whole life of the Page and check them for
        // consistency as they change, so a wrong signal or index fails whichever test caused it,
        // even one that compares something else.
        list_tester = std::make_unique<QAbstractItemModelTester>(
            page->list_model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid_tester = std::make_unique<QAbstractItemModelTester>(
            page->composition_model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        session.editor->show_sub_page(menu::app::SubPage::dishes);
        page->resize(1300, 700);
        page->show();
        // Only a warning: a window that is never exposed does not stop the test here, but later
        // clicks and focus checks may then fail, and this line in the output tells why.
        if (!QTest::qWaitForWindowExposed(page.get())) qWarning("the page was not shown");
        page->activateWindow();
        // Whatever building and showing the page logged is dropped, so each test compares only the
        // questions and messages it caused itself.
        session.ui.clear_log();
    }
    ~Page()
    {
        // This body runs before any member is destroyed, so session.ui holds no listeners by the
        // time the page, and after it the session, is taken down.
        session.ui.listener = nullptr;
        session.ui.event_listener = nullptr;
    }

    DishListView* list() const { return page->list_view(); }
    CompositionView* grid() const { return page->composition_view(); }
    QString list_text(int row, int col) const
    {
        return page->list_model()->index(row, col).data().toString();
    }
    QStringList names() const
    {
        QStringList names;
        for (int row = 0; row < page->list_model()->rowCount(); ++row) names << list_text(row, 0);
        return names;
    }
    QString cell(int row, int col) const
    {
        return page->composition_model()->index(row, col).data().toString();
    }
    QString label(const char* name) const
    {
        // The name must be that of an existing label, since the result is used at once; field()
        // below hands back a null pointer for an unknown name instead.
        return page->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    template <class Widget>
    Widget* field(const char* name) const
    {
        return page->findChild<Widget*>(QString::fromLatin1(name));
    }
    QRect row_rect(int row) const { return list()->visualRect(page->list_model()->index(row, 0)); }

    void click_row(int row) const
    {
        // The event goes to the viewport, which receives the mouse in an item view, and the row's
        // rectangle is in the viewport's coordinates too. The middle of the name cell is meant to
        // select the dish, not to tick it.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row_rect(row).center());
    }
    void click_check_box(int row) const
    {
        QStyleOptionViewItem option;
        // initFrom also sets the option's rectangle, to that of the whole list, so the row's
        // rectangle has to be assigned after it.
        option.initFrom(list());
        option.rect = row_rect(row);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        // The style is asked where it draws the check box, so the click lands on it under any
        // style or font. The indicator feature set above is what makes the style reserve a place
        // for it.
        const QRect box =
            list()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    }
    // Types into whatever has the focus, key by key, Cyrillic included.
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            // Looked up again for each character, because the first key typed on a grid cell opens
            // an editor that takes the focus; the remaining keys must go there and not to the
            // grid.
            QWidget* target = QApplication::focusWidget();
            // The character travels in the event's text, so letters without a key code of their
            // own, such as Cyrillic ones, need only Key_unknown. A line break is sent as the
            // Return key.
            const int key = c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
    void type_norm(int row, const QString& text) const
    {
        // The text replaces the norm the cell had, as the first key starts a fresh edit. The
        // editor is left open with the focus in it: a test that wants the norm committed sends
        // Return to norm_editor().
        grid()->setFocus();
        grid()->setCurrentIndex(page->composition_model()->index(row, menu::app::kDishGridNorm));
        type(text);
    }
    // Null when the focus is not in a line edit. It does not check that the line edit belongs to
    // the grid, so call it straight after type_norm().
    QLineEdit* norm_editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    QAction* action(QMenu* menu, const QString& text) const
    {
        // Depth first: a submenu is searched before the entries that follow it, and the first
        // exact match of the caption wins. Null when no entry at any depth has the caption.
        for (QAction* a : menu->actions()) {
            if (a->text() == text) return a;
            if (a->menu())
                if (QAction* inner = action(a->menu(), text)) return inner;
        }
        return nullptr;
    }
    // Drops the selected dish on `row` as a drag from the list would.
    void drop_on(int row) const
    {
        QMimeData mime;
        // The payload is the same whichever row is dragged; the dish that moves is the selected
        // one. A test therefore calls click_row() first, and the drop of row 1 onto itself also
        // works with this "0".
        mime.setData(QString::fromLatin1(DishListView::kDragFormat), "0");
        const QPoint at = row_rect(row).center();
        // Enter, move and drop are sent in the order a real drag has them, all at the middle of
        // the target row.
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &move);
        // A refused move ends the drag without a drop event, as for a person letting go where the
        // cursor forbids it. Dropping on a forbidden row thus shows as an unchanged order of
        // names.
        if (!move.isAccepted()) return;
        QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(list()->viewport(), &drop);
    }

    // Members are destroyed from the last to the first: the testers go before the models they
    // watch, and the page before the session whose editor it uses. Keep this order when adding
    // members.
    TestSession session;
    std::unique_ptr<DishBasePage> page;
    std::unique_ptr<QAbstractItemModelTester> list_tester;
    std::unique_ptr<QAbstractItemModelTester> grid_tester;
};

}  // namespace

// Each private slot is run by Qt Test as a test of its own. A failed QVERIFY or QCOMPARE returns
// from its slot at once, so later lines may rely on what was verified above them.
class DishBasePageTest : public QObject
{
    Q_OBJECT

  private slots:
    void showsTheListTheGridAndTheCaptions()
    {
        // The last value of the first dish ticks it for the day; the second is left unticked and
        // must add nothing to the day's cost.
        Page p(kProducts, {{"Суп", "25", {"0,2"}, true}, {"Рагу", "30", {"", "0,01234"}}});
        QCOMPARE(p.names(), (QStringList{"Суп", "Рагу"}));
        // 0,2 of a product at 55,00 makes 11,00 a portion.
        QCOMPARE(p.list_text(0, 1), QStringLiteral("11,00"));
        QCOMPARE(p.list_text(1, 2), QStringLiteral("30"));
        QCOMPARE(p.page->list_model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Checked);
        QStringList headers;
        for (int col = 0; col < DishListModel::column_count; ++col)
            headers << p.page->list_model()->headerData(col, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"блюдо", "1 п", "порц.", "вых."}));
        QCOMPARE(p.page->composition_model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Продукт"));
        QCOMPARE(p.page->composition_model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Цена"));
        QCOMPARE(p.page->composition_model()
                     ->headerData(4, Qt::Horizontal, CompositionModel::GroupRole)
                     .toString(),
                 QStringLiteral("Итого"));
        QCOMPARE(p.cell(0, 0), QStringLiteral("Картофель"));
        QCOMPARE(p.cell(0, 1), QStringLiteral("55,00"));
        // 25 portions of 0,2 make 5,000. At 55,00 that is the 275,00 of the day below, equal to 25
        // portions at 11,00, hence no deviation.
        QCOMPARE(p.cell(0, 4), QStringLiteral("5,000"));
        QCOMPARE(p.label("dishCount"), QStringLiteral("2"));
        QCOMPARE(p.label("dayCost"), QStringLiteral("275,00 руб."));
        QCOMPARE(p.label("deviation"), QStringLiteral("0 руб."));
        QCOMPARE(p.page->findChild<QLabel*>("deviation")->toolTip(),
                 QStringLiteral("Граммовка продуктов в норме"));
        // Only a norm can be typed; the other cells are framed.
        QVERIFY(p.page->composition_model()->flags(p.page->composition_model()->index(0, 2)) &
                Qt::ItemIsEditable);
        QVERIFY(!(p.page->composition_model()->flags(p.page->composition_model()->index(0, 1)) &
                  Qt::ItemIsEditable));
        QVERIFY(p.page->composition_model()->index(0, 3).data(CompositionModel::FramedRole).toBool());
        QVERIFY(!p.page->composition_model()->index(0, 2).data(CompositionModel::FramedRole).toBool());
    }

    void tickingADishShowsTheFiguresOfTheSection()
    {
        Page p(kProducts, {{"Суп", "25", {"0,2"}}, {"Рагу", "30", {"", "0,01234"}}});
        QCOMPARE(p.label("dayCost"), QStringLiteral("0 руб."));

        // The spies are set up after the page has been filled, so they record only what the tick
        // causes.
        QSignalSpy list_changes(p.page->list_model(), &QAbstractItemModel::dataChanged);
        QSignalSpy grid_changes(p.page->composition_model(), &QAbstractItemModel::dataChanged);
        QSignalSpy list_resets(p.page->list_model(), &QAbstractItemModel::modelReset);
        QSignalSpy grid_resets(p.page->composition_model(), &QAbstractItemModel::modelReset);

        p.click_check_box(1);

        // Only the ticked row, the dish shown by the click and the totals are told to the views;
        // the products and their prices stay as they are drawn.
        QCOMPARE(list_resets.size() + grid_resets.size(), 0);
        // Checked before the loops, which would pass without comparing anything if no change had
        // been signalled.
        QVERIFY(!list_changes.isEmpty() && !grid_changes.isEmpty());
        for (const QList<QVariant>& change : list_changes) {
            QCOMPARE(change[0].toModelIndex().row(), 1);
            QCOMPARE(change[1].toModelIndex().row(), 1);
        }
        for (const QList<QVariant>& change : grid_changes) {
            QVERIFY(change[0].toModelIndex().column() >= menu::app::kDishGridNorm);
        }

        QCOMPARE(p.page->list_model()->index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Checked);
        // 30 × 0,01234 = 0,3702, shown as 0,370; at 100,00 that costs 37,00.
        QCOMPARE(p.cell(1, 4), QStringLiteral("0,370"));
        QCOMPARE(p.cell(1, 5), QStringLiteral("37,00"));
        QCOMPARE(p.label("dayCost"), QStringLiteral("37,00 руб."));
        // A portion costs 1,234, shown as 1,23. Thirty portions at 1,23 bring in 36,90 against
        // 37,00 spent: 0,10 short, which is 0,270% of 37,00.
        QCOMPARE(p.label("deviation"), QStringLiteral("-0,10 руб. (0,270%)"));
        QCOMPARE(p.page->findChild<QLabel*>("deviation")->toolTip(),
                 QStringLiteral("Уменьшите граммовку какого-нибудь продукта без изменения цены за порцию"));
        // The tick has to reach the document itself, not only the model that draws it.
        QCOMPARE(p.session.editor->document().sheet(menu::base::kFirstMenuSheet).cell_text(7, 0),
                 std::string("1"));
        QVERIFY(!p.session.ui.busy_now());
        // A chosen row is drawn in the scheme's colours.
        const auto& colours = p.session.editor->settings_state().colours;
        QCOMPARE(p.page->list_model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 colour_of(colours.chosen_row_colour));
        QCOMPARE(p.page->list_model()->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
                 colour_of(colours.chosen_text_colour));
        // An unticked row gives no colour at all, which leaves the drawing to the view's own
        // palette.
        QVERIFY(!p.page->list_model()->index(0, 0).data(Qt::BackgroundRole).isValid());

        // The space bar ticks the current row too.
        // The space bar ticks the selected row.
        p.click_row(0);
        QCOMPARE(p.field<QPlainTextEdit>("dishName")->toPlainText(), QStringLiteral("Суп"));
        p.list()->setFocus();
        QTest::keyClick(p.list(), Qt::Key_Space);
        // The dish ticked by mouse stays ticked: 37,00 + 275,00 = 312,00.
        QCOMPARE(p.label("dayCost"), QStringLiteral("312,00 руб."));
    }

    void typingANormShowsTheLivePriceAndKeepsTheTyping()
    {
        Page p(kProducts, {{"Рагу", "3", {"", "0,01234"}}});
        p.click_row(0);
        QCOMPARE(p.field<QPlainTextEdit>("dishName")->toPlainText(), QStringLiteral("Рагу"));
        QCOMPARE(p.field<QLineEdit>("dishPortions")->text(), QStringLiteral("3"));
        QCOMPARE(p.cell(1, 2), QStringLiteral("0,01234"));

        p.type_norm(0, QStringLiteral("0,0125"));

        // Each key reaches the editor while the cell is still being typed in.
        QVERIFY(p.grid()->editing());
        QLineEdit* editor = p.norm_editor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("0,0125"));
        // The model already returns the unfinished text, before Enter or a change of focus commits
        // it.
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,0125"));
        // 3 × 0,0125 = 0,0375, rounded up to 0,038 while typing. The same column is cut, not
        // rounded, once the portions are entered further down.
        QCOMPARE(p.cell(0, 3), QStringLiteral("0,038"));
        // 55,00 × 0,0125 + 100,00 × 0,01234 = 1,921…
        const QString price = p.page->composition_model()
                                  ->headerData(2, Qt::Horizontal, CompositionModel::GroupRole)
                                  .toString();
        QCOMPARE(price, QStringLiteral("1,92"));
        QVERIFY(editor->palette().color(QPalette::Text) != QColor(Qt::red));

        Page::type(QStringLiteral("6"));  // 0,01256: five decimals, still black
        QVERIFY(!p.page->composition_model()->index(0, 2).data(Qt::ForegroundRole).isValid());
        Page::type(QStringLiteral("7"));  // six
        // The sixth decimal is marked but not refused: the text stays whole, and both the cell and
        // the open editor turn red.
        QCOMPARE(editor->text(), QStringLiteral("0,012567"));
        QCOMPARE(p.page->composition_model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::red));

        // Enter keeps the norm and goes one row down.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!p.grid()->editing());
        QCOMPARE(p.grid()->currentIndex().row(), 1);
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,012567"));
        // The portions follow, cut rather than rounded.
        p.field<QLineEdit>("dishPortions")->setFocus();
        // Selecting everything makes the typed 3 replace the old 3 instead of making 33. The
        // number stays the same, but the quantities are worked out anew: 3 × 0,012567 = 0,037701,
        // which rounding would show as 0,038.
        p.field<QLineEdit>("dishPortions")->selectAll();
        Page::type(QStringLiteral("3"));
        QCOMPARE(p.cell(0, 3), QStringLiteral("0,037"));
        // Delete empties the norm under the cursor.
        p.grid()->setFocus();
        // The cursor is still on the second row, where Enter left it, so that row's norm goes, and
        // the quantity worked out from it goes too.
        QTest::keyClick(p.grid(), Qt::Key_Delete);
        QCOMPARE(p.cell(1, 2), QString());
        QCOMPARE(p.cell(1, 3), QString());
    }

    void storingADishListsItAndAsksBeforeChangingOne()
    {
        Page p(kProducts, {{"Рагу", "30", {"", "0,01234"}}});
        p.field<QPlainTextEdit>("dishName")->setFocus();
        // The line break and the trailing spaces are typed on purpose: the dish is listed below on
        // one line, with a single space between the words and nothing after them.
        Page::type(QStringLiteral("Суп\nгороховый  "));
        p.field<QLineEdit>("dishPortions")->setFocus();
        Page::type(QStringLiteral("25"));
        p.type_norm(0, QStringLiteral("0,2"));
        // The norm is still in its open editor when the button is pressed, and it must be stored
        // all the same; the price of 11,00 below depends on it.
        QTest::mouseClick(p.field<QPushButton>("storeDish"), Qt::LeftButton);

        QCOMPARE(p.names(), (QStringList{"Рагу", "Суп гороховый"}));
        QCOMPARE(p.list_text(1, 1), QStringLiteral("11,00"));
        QCOMPARE(p.label("dishCount"), QStringLiteral("2"));
        QCOMPARE(p.field<QPlainTextEdit>("dishName")->toPlainText(), QString());
        QCOMPARE(p.cell(0, 2), QString());
        QVERIFY(p.session.ui.questions().empty());

        // The same name again: asked, answered No, nothing stored, the editor emptied.
        p.click_row(1);
        p.type_norm(0, QStringLiteral("0,3"));
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        p.session.ui.answer({false});
        QTest::mouseClick(p.field<QPushButton>("storeDish"), Qt::LeftButton);
        QCOMPARE(p.session.ui.questions(), (Texts{"Такое блюдо уже есть. Внести изменения?"}));
        p.click_row(1);
        // The stored norm is back, not the 0,3 typed over it. A norm read from the base has five
        // decimals, while one being typed is shown as typed, so the format also tells the two
        // apart.
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,20000"));

        // A dish without a name is refused with the editor's message.
        QTest::mouseClick(p.page->findChild<QPushButton*>("clearDish"), Qt::LeftButton);
        QTest::mouseClick(p.field<QPushButton>("storeDish"), Qt::LeftButton);
        QCOMPARE(p.session.ui.messages(),
                 (Texts{"Зачем вам блюдо без названия? Я не буду вносить такие данные."}));
    }

    void leavingAChangedDishAsksAndCancelKeepsThePersonOnIt()
    {
        Page p(kProducts, {{"Суп", "25", {"0,2"}}, {"Рагу", "30", {"", "0,01234"}}});
        p.click_row(0);
        p.type_norm(0, QStringLiteral("0,3"));
        QTest::keyClick(p.norm_editor(), Qt::Key_Return);

        p.session.ui.answer_save({menu::app::SaveAnswer::cancel});
        p.click_row(1);
        QCOMPARE(p.session.ui.questions(), (Texts{"Сохранить изменения блюда «Суп»?"}));
        QCOMPARE(p.field<QPlainTextEdit>("dishName")->toPlainText(), QStringLiteral("Суп"));
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,3"));
        // The click had already aimed at the other row, so cancelling must bring back both the
        // current row and the selection, or the list would point at one dish while the editor
        // shows another.
        QCOMPARE(p.list()->currentIndex().row(), 0);
        QVERIFY(p.list()->selectionModel()->isRowSelected(0));

        // «Сохранить» stores it without asking about a dish of the same name, then shows the other.
        p.session.ui.clear_log();
        p.session.ui.answer_save({menu::app::SaveAnswer::save});
        p.click_row(1);
        QCOMPARE(p.session.ui.questions(), (Texts{"Сохранить изменения блюда «Суп»?"}));
        QCOMPARE(p.field<QPlainTextEdit>("dishName")->toPlainText(), QStringLiteral("Рагу"));
        QCOMPARE(p.list()->currentIndex().row(), 1);
        // The new norm is priced in the list: 0,3 × 55,00 = 16,50.
        QCOMPARE(p.list_text(0, 1), QStringLiteral("16,50"));
        p.click_row(0);
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,30000"));
        // Still the one question from before: a dish that was just stored or only looked at does
        // not count as changed, so going back to the first row asks nothing.
        QCOMPARE(p.session.ui.questions().size(), std::size_t{1});
    }

    void figuresThatAreNoNumbersAreRefusedWhereTheyAreTyped()
    {
        Page p(kProducts, {{"Суп", "25", {"0,2"}}});
        p.click_row(0);
        // Remembered before the bad norm is typed, to compare with the price after the refusal.
        const QString price = p.page->composition_model()
                                  ->headerData(2, Qt::Horizontal, CompositionModel::GroupRole)
                                  .toString();

        // A negative norm: refused when the cell is left with Enter, the old norm and price back.
        p.type_norm(0, QStringLiteral("-0,05"));
        QTest::keyClick(p.norm_editor(), Qt::Key_Return);
        QCOMPARE(p.session.ui.messages().size(), std::size_t{1});
        QVERIFY(p.session.ui.messages()[0].starts_with("Норма «-0,05» — отрицательное число"));
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,20000"));
        QCOMPARE(p.page->composition_model()
                     ->headerData(2, Qt::Horizontal, CompositionModel::GroupRole)
                     .toString(),
                 price);

        // A word for the calories: refused when the field is left, the field empty again.
        p.session.ui.clear_log();
        auto* calories = p.field<QLineEdit>("dishCalories");
        calories->setFocus();
        Page::type(QStringLiteral("много"));
        // Moving the focus is what triggers the check; while the word was being typed nothing was
        // said.
        p.field<QLineEdit>("dishFats")->setFocus();
        QCOMPARE(p.session.ui.messages().size(), std::size_t{1});
        QVERIFY(p.session.ui.messages()[0].starts_with("Калорийность «много» — не число"));
        QCOMPARE(calories->text(), QString());

        // A number typed with a point stays as typed.
        p.session.ui.clear_log();
        calories->setFocus();
        Page::type(QStringLiteral("120.5"));
        p.field<QLineEdit>("dishFats")->setFocus();
        QVERIFY(p.session.ui.messages().empty());
        // The point is accepted as a decimal sign and is not rewritten as a comma.
        QCOMPARE(calories->text(), QStringLiteral("120.5"));
    }

    void draggingADishOntoAnotherExchangesTheirPlaces()
    {
        Page p(kProducts, {{"1", "1", {}}, {"2", "1", {}}, {"3", "1", {}}, {"4", "1", {}}, {"5", "1", {}}});
        p.click_row(0);
        p.drop_on(3);
        // The two dishes swap places, the first with the fourth; those between them do not shift,
        // as they would if the dish were inserted.
        QCOMPARE(p.names(), (QStringList{"4", "2", "3", "1", "5"}));
        // The new order is in the document too, so it is not just a matter of how the list is
        // drawn.
        QCOMPARE(p.session.editor->document()
                     .sheet(menu::base::kFirstMenuSheet)
                     .cell_text(0, menu::base::kDishListRow),
                 std::string("4"));

        // Not onto the dragged dish itself, nor onto empty space.
        p.click_row(1);
        p.drop_on(1);
        // Row 1 was both the selected dish and the target, so the move is refused and nothing
        // changes.
        QCOMPARE(p.names(), (QStringList{"4", "2", "3", "1", "5"}));

        // The drag image: the item's bounds in the colours of chosen rows.
        const auto& colours = p.session.editor->settings_state().colours;
        const QImage image = p.list()->drag_image(0).toImage();
        // The image is measured in device pixels and the row in logical ones, hence the ratio: on
        // a screen with a ratio of 2 the image is twice as high as the row.
        QCOMPARE(image.height(), p.row_rect(0).height() * static_cast<int>(p.list()->devicePixelRatioF()));
        QVERIFY(image.width() > 285);
        QCOMPARE(image.pixelColor(1, 1), colour_of(colours.chosen_row_colour));
    }

    void searchMarksTheMatchesInRed()
    {
        Page p(kProducts, {{"Суп гороховый", "1", {}}, {"Каша", "1", {}}, {"Борщ (суп)", "1", {}}});
        p.field<QLineEdit>("dishSearch")->setFocus();
        // Typed in capitals while the dishes have small letters or a mixture: case is ignored, and
        // the match may stand anywhere in the name, as in the third dish.
        Page::type(QStringLiteral("СУП"));
        QList<bool> red;
        // A row without a mark may return no colour at all; the empty brush this turns into is
        // black, so it counts as not red.
        for (int row = 0; row < 3; ++row)
            red << (p.page->list_model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color() ==
                    QColor(Qt::red));
        QCOMPARE(red, (QList<bool>{true, false, true}));
        QCOMPARE(p.names().size(), 3);  // marked, not filtered
    }

    // «Только состав блюда» shows the dish's own products only; the base's order stays.
    void theCompositionSwitchShowsOnlyTheProductsOfTheDish()
    {
        Page p(kProducts, {{"Суп", "10", {"", "0,2"}}, {"Каша", "10", {"0,1", "", "0,005"}}});
        QCheckBox* only = p.page->only_composition();
        QVERIFY(only && !only->isChecked());
        p.click_row(0);
        // Asks the view and not the model: the switch hides rows in the grid, while the model
        // keeps a row for every product.
        const auto hidden = [&] {
            QList<int> rows;
            for (int row = 0; row < p.page->composition_model()->rowCount(); ++row)
                if (p.grid()->isRowHidden(row)) rows << row;
            return rows;
        };
        QCOMPARE(hidden(), QList<int>{});
        only->setChecked(true);
        // The soup has a norm only for the second product, so the first and third rows go.
        QCOMPARE(hidden(), (QList<int>{0, 2}));
        QCOMPARE(p.cell(1, 0), QStringLiteral("Морковь"));  // the rows are the base's, in its order
        p.click_row(1);
        // The hidden rows follow the chosen dish while the switch stays on: this one uses the
        // first and third products, so those return and the second goes.
        QCOMPARE(hidden(), (QList<int>{1}));
        // A norm typed into a shown row is taken as ever.
        p.type_norm(2, QStringLiteral("0,01"));
        QCOMPARE(p.cell(2, menu::app::kDishGridNorm), QStringLiteral("0,01"));
        only->setChecked(false);
        QCOMPARE(hidden(), QList<int>{});
    }

    void theContextMenusRunTheirCommands()
    {
        Page p(kProducts,
               {{"Суп", "25", {"0,2"}}, {"Рагу", "30", {"", "0,01234"}}, {"Каша", "150", {"0,0125"}}});
        QMenu* menu = p.page->list_menu();
        QStringList captions;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) captions << a->text();
        // Only the entries of the top level are listed here; the three choices of the card's
        // submenu are found below by action(), which goes into submenus.
        QCOMPARE(captions, (QStringList{"Снять выбор блюд", "Выбрать все блюда", "Калькуляционная карточка",
                                        "Удалить"}));
        QVERIFY(p.action(menu, "Выделенного блюда") && p.action(menu, "Всех отмеченных") &&
                p.action(menu, "Всех блюд"));
        QVERIFY(!p.action(menu, "Удалить")->isEnabled());  // nothing selected

        p.action(menu, "Выбрать все блюда")->trigger();
        // 275,00 + 37,00 + 103,13 = 415,13. The last is 150 × 0,0125 = 1,875 at 55,00, that is
        // 103,125 rounded up.
        QCOMPARE(p.label("dayCost"), QStringLiteral("415,13 руб."));
        p.action(p.page->list_menu(), "Снять выбор блюд")->trigger();
        QCOMPARE(p.label("dayCost"), QStringLiteral("0 руб."));

        // The cards of every dish go into the section's folder.
        p.action(p.page->list_menu(), "Всех блюд")->trigger();
        int cards = 0;
        // Searched through all levels, because the cards are written somewhere below the data
        // folder and not directly in it.
        for (const auto& file : std::filesystem::recursive_directory_iterator(p.session.folder.path()))
            cards += file.path().extension() == ".html";
        QCOMPARE(cards, 3);
        QCOMPARE(p.session.ui.messages().size(), 1u);
        QVERIFY(p.session.ui.messages()[0].starts_with("Карточек записано: 3, в папку «"));
        p.session.ui.clear_log();

        p.click_row(1);
        p.session.ui.answer({true});
        p.action(p.page->list_menu(), "Удалить")->trigger();
        QCOMPARE(p.session.ui.questions(), (Texts{"Вы действительно хотите удалить \r\nРагу"}));
        QCOMPARE(p.names(), (QStringList{"Суп", "Каша"}));
        // The count follows the deletion. The third dish has moved up to row 1, which is the row
        // clicked next.
        QCOMPARE(p.label("dishCount"), QStringLiteral("2"));

        // Fitting the norm under the pointer: 150 portions of 0,0125 make 1,875, fitted to 1,000.
        p.click_row(1);
        // Taken in the viewport's coordinates, as the mouse is moved over the viewport. The
        // command works on the row under the pointer, so the pointer has to be there before the
        // menu is asked for.
        const QPoint over_first_row = p.grid()->visualRect(p.page->composition_model()->index(0, 0)).center();
        QTest::mouseMove(p.grid()->viewport(), over_first_row);
        QMenu* grid_menu = p.page->grid_menu();
        QCOMPARE(grid_menu->actions().size(), 1);
        QCOMPARE(grid_menu->actions().front()->text(), QStringLiteral("Целое кол-во продуктов"));
        grid_menu->actions().front()->trigger();
        // One whole unit over 150 portions is 0,006666…, kept to five decimals as 0,00667.
        // Multiplied back, 150 × 0,00667 = 1,0005, which shows as 1,000.
        QCOMPARE(p.cell(0, 2), QStringLiteral("0,00667"));
        QCOMPARE(p.cell(0, 3), QStringLiteral("1,000"));
        QVERIFY(p.session.ui.messages().empty());
        // Over no row, there is nothing to fit.
        QTest::mouseMove(p.grid()->viewport(), QPoint(5, p.grid()->viewport()->height() - 2));
        // The menu is asked for again after the pointer has moved, since whether its command is
        // enabled depends on where the pointer is.
        QVERIFY(!p.page->grid_menu()->actions().front()->isEnabled());
    }
};

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, not in a header, so the moc output is included after it.
QTEST_MAIN(DishBasePageTest)
#include "dish_base_page_test.moc"
