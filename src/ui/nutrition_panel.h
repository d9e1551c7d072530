// The nutrition check under the dish list: a line per meal of the chosen kind and one for the day,
// each sum green within its range and red outside it, the range in its tooltip; below them what
// is not counted, or why there is nothing to check. It only shows the dish page's state.
#pragma once

#include <QWidget>
#include <vector>

#include "app/pages/dish_page.h"

class QGridLayout;
class QLabel;

namespace menu::ui {

class NutritionPanel final : public QWidget
{
    Q_OBJECT

  public:
    explicit NutritionPanel(QWidget* parent = nullptr);

    void show_state(const app::DishPageState& state);
    // The label of figure `figure` of line `line`, for the tests; nullptr when there is none.
    QLabel* figure(int line, int figure) const;
    QLabel* note() const { return note_; }

  private:
    QGridLayout* grid_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<std::vector<QLabel*>> lines_;  // caption, then the figures
};

}  // namespace menu::ui
