// The person at the other end of menu-tool: questions get a fixed answer, and every question
// and message is printed, so a batch run leaves a readable record of what the editor said.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/ports.h"

namespace menu::tool {

class ConsoleUi final : public app::Ui
{
  public:
    // `answer` is given to every question until set_answer changes it.
    explicit ConsoleUi(std::ostream& out, bool answer = true) : out_(out), answer_(answer) {}

    void set_answer(bool answer) { answer_ = answer; }
    // The messages shown so far, in order.
    const std::vector<std::string>& messages() const { return messages_; }

    // Prints the question and the answer given: "> Да" or "> Нет".
    bool confirm(const std::string& text) override;
    void inform(const std::string& text) override;
    // Yes saves, No stays where it is (a batch never drops what it has changed); printed as
    // "> Сохранить" or "> Отмена".
    app::SaveAnswer ask_to_save(const std::string& text) override;
    void busy(bool) override {}
    void pump() override {}
    // Nobody can pick a file or a colour here: both are cancelled.
    std::optional<std::filesystem::path> choose_file(const std::vector<std::string>& patterns) override;
    std::optional<app::Rgb> choose_color(app::Rgb initial) override;
    // Folders and documents are named instead of shown.
    void open_folder(const std::filesystem::path& folder) override;
    void preview(const std::filesystem::path& document) override;
    // Nothing is shown, so nothing needs to follow the state.
    void changed(const app::Change&) override {}
    void happened(const app::Event&) override {}

  private:
    std::ostream& out_;
    bool answer_;
    std::vector<std::string> messages_;
};

}  // namespace menu::tool
