// The calculation cards of the dish list's context menu "Калькуляционная карточка": one HTML card
// per dish, written into the section's folder below the day's output folder. Cards only read the
// base as it stands; nothing of it changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/page_state.h"

namespace menu::app {

class Workplace;

class CardCommands
{
  public:
    explicit CardCommands(Workplace& work) : work_(work) {}
    CardCommands(const CardCommands&) = delete;
    CardCommands& operator=(const CardCommands&) = delete;

    // "Выделенного блюда": the card of the dish selected in the dish list (none: nothing).
    void card_of_selected(const ListItem* item);
    // "Всех отмеченных": the cards of the ticked dishes of the list.
    void cards_of_ticked(const std::vector<ListItem>& items);
    // "Всех блюд": the cards of every dish of the list.
    void cards_of_all(const std::vector<ListItem>& items);
    // Writes the card of the dish in slot column `num` of the current menu sheet; returns its
    // file. Throws menu::Error when its folder or file cannot be written.
    std::filesystem::path write_card_of_slot(int num);

    // The folder the cards of the chosen kind and section go to.
    std::filesystem::path card_folder() const;
    // The time of day as the cards number their documents, "H:mm:ss" as Russian settings show it.
    static std::string time_text(int hours, int minutes, int seconds);

  private:
    struct Cards;

    // Finds the section's sheet, makes the folder and gathers the settings' texts. Throws
    // menu::Error when there is no sheet or a name cannot be a folder.
    Cards open_cards() const;
    // Returns the card's file name.
    std::filesystem::path write_card(Cards& cards, int num) const;
    // The cards of the list's dishes, of the ticked ones only when `ticked_only`.
    void cards_of_list(const std::vector<ListItem>& items, bool ticked_only);

    Workplace& work_;
};

}  // namespace menu::app
