// «Ведомость за период…» and «Контроль рациона за период…»: the first and the last day and the
// menu kind of a statement. The window opens it with what the editor proposes and hands
// «Составить» to the statement's command; it decides nothing itself.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/commands/statement_commands.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace menu::ui {

class StatementDialog final : public QDialog
{
    Q_OBJECT

  public:
    // Which statement the dialog asks for: its caption and what it says of the statement.
    enum class Statement
    {
        cumulative,
        ration,
    };
    explicit StatementDialog(QWidget* parent, Statement statement = Statement::cumulative);

    // Fills the fields: the period and the kind proposed, the kinds to choose from.
    void propose(const app::StatementRequest& request, const std::vector<std::string>& kinds);
    // What the fields hold now.
    app::StatementRequest request() const;

    QDateEdit* from() const { return from_; }
    QDateEdit* to() const { return to_; }
    QComboBox* kind() const { return kind_; }
    QPushButton* make_button() const { return make_; }

  signals:
    // «Составить» was pressed.
    void make_requested();

  private:
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPushButton* make_ = nullptr;
};

}  // namespace menu::ui
