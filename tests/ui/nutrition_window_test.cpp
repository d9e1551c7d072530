// The nutrition check under the dish list, as a cook sees it: the breakfast's calories red while
// it is below its range, green once the tea and the sandwich are ticked in the list.
#include <QLabel>
#include <QtTest>

#include "../documents/nutrition_day.h"
#include "app/session.h"
#include "ui/dish_base_page.h"
#include "ui/dish_list_model.h"
#include "ui/main_window.h"
#include "ui/nutrition_panel.h"
#include "ui/program.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::MainWindow;
using menu::ui::NutritionPanel;
using menu::ui::Program;

// The breakfast is 320 ккал at first, under the 470 of its range; ticking two dishes adds 210 and
// brings it to 530, which lies between 470 and 587,5. One label is read before and after to see
// the change.
class NutritionWindowTest : public QObject
{
    Q_OBJECT

  private slots:
    void aTickTurnsTheBreakfastFromRedToGreen()
    {
        DataFolder data;
        // The day has to be on disk before Program is built over the same folder and key file; the
        // check of the chosen kind below relies on it.
        menu::documents::testing::nutrition_day(/*breakfast_below*/ true).save(data.path(), data.key_file());
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        menu::app::Session& editor = program.editor();
        QCOMPARE(editor.chosen_kind(), std::string(menu::documents::testing::kNutritionKind));
        QVERIFY(editor.run([&] { editor.show_sub_page(menu::app::SubPage::dishes); }));

        auto* panel = window.dish_base()->findChild<NutritionPanel*>();
        QVERIFY(panel);
        QLabel* calories = panel->figure(0, 0);
        QVERIFY(calories);
        QCOMPARE(calories->text(), QStringLiteral("320 ккал"));
        QCOMPARE(calories->property("within").toBool(), false);
        QCOMPARE(calories->toolTip(), QStringLiteral("Норма 470–587,5 ккал (7–11 лет)"));

        menu::ui::DishListModel* list = window.dish_base()->list_model();
        // setData with CheckStateRole does through the model what a click on the check box does in
        // the list. Rows 1 and 2 are the tea and the sandwich.
        for (const int row : {1, 2})
            QVERIFY(list->setData(list->index(row, menu::ui::DishListModel::name), Qt::Checked,
                                  Qt::CheckStateRole));

        // Asked for anew, so the test does not depend on the panel keeping the same QLabel after a
        // recount.
        calories = panel->figure(0, 0);
        QCOMPARE(calories->text(), QStringLiteral("530 ккал"));
        // The dynamic property "within" is checked in place of the colour: false at 320, true at
        // 530.
        QCOMPARE(calories->property("within").toBool(), true);
        // The sandwich's 50 g is marked in the list, with why in its tooltip.
        const QModelIndex sandwich = list->index(2, menu::ui::DishListModel::yield);
        QVERIFY(!list->data(sandwich, Qt::DecorationRole).isNull());
        QVERIFY(list->data(list->index(2, menu::ui::DishListModel::name), Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("Выход 50 г при норме 60–100 г")));
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(NutritionWindowTest)
#include "nutrition_window_test.moc"
