// «Нормы питания…» of the settings page: the daily need of each age group, each meal's share of
// it, the daily food set by group of products with the deviation the ration statement allows,
// the portion mass of each course and the words that tell a dish's course, as tables of
// figures the canteen may change, with «По умолчанию» to go back to the rules' figures. The
// dialog only shows texts; the kinds page reads and keeps them.
#pragma once

#include <QDialog>

#include "app/nutrition_settings.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace menu::ui {

class NormsDialog final : public QDialog
{
    Q_OBJECT

  public:
    explicit NormsDialog(QWidget* parent);

    void show_texts(const app::NormsTexts& texts);
    app::NormsTexts texts() const;

    QTableWidget* need() const { return need_; }
    QTableWidget* share() const { return share_; }
    QTableWidget* daily_set() const { return daily_set_; }
    QLineEdit* allowed_deviation() const { return deviation_; }
    QTableWidget* mass() const { return mass_; }
    QTableWidget* words() const { return words_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* defaults_button() const { return defaults_; }

  signals:
    void save_requested();
    void defaults_requested();

  private:
    QTableWidget* need_ = nullptr;
    QTableWidget* share_ = nullptr;
    QTableWidget* daily_set_ = nullptr;
    QLineEdit* deviation_ = nullptr;
    QTableWidget* mass_ = nullptr;
    QTableWidget* words_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* defaults_ = nullptr;
};

}  // namespace menu::ui
