// Menu kinds and sections on the settings page: the kinds list, the sections of the selected
// kind, the copy-target list, and the commands that add, rename, delete, reorder and copy them.
// They change only the workbook in memory; the save commands write it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/nutrition_settings.h"
#include "app/page_state.h"
#include "base/base_tables.h"
#include "catalogue/nutrition.h"

namespace menu::app {

class Workplace;

class KindsPage
{
  public:
    explicit KindsPage(Workplace& work) : work_(work) {}
    KindsPage(const KindsPage&) = delete;
    KindsPage& operator=(const KindsPage&) = delete;

    // Adds the kinds of settings rows 2–21 to the kinds list and the copy-target list (a base is loading).
    void fill_lists_from_sheet();
    // Refills the kinds list and the copy-target list from the settings sheet and shows the first kind.
    void refill_kind_lists();

    // Clicks on the lists; -1 (a click beside the items) selects nothing.
    void select_kind(int index);         // a click in the kinds list
    void select_section(int index);      // update_move_buttons
    void select_copy_target(int index);  // the copy-target list
    // Shows the selected kind's sections and signatures.
    void show_selected_kind();
    // Shows "Поднять вверх" and "Спустить вниз" only where they can apply.
    void update_move_buttons();

    // "Добавить вид меню" with the text of the kind input field. The new kind becomes the one
    // shown; `may_switch` is asked first, once the name is taken, and false keeps the kind shown.
    void add_kind(const std::function<bool()>& may_switch = {});
    void add_section();  // "Добавить раздел меню" with the text of the section input field
    void rename_selected_kind();  // "Переименовать" on the kinds list: opens the rename dialog
    void rename_selected_section();  // "Переименовать" on the sections list: opens the rename dialog
    // "Переименовать" in the rename dialog: checks the new name in the dialog's field and applies
    // it to what the dialog's mode names; a refused name keeps the dialog open. The product mode
    // hands the name to the requisition page.
    // A product's new name is the requisition page's (Session::apply_rename).
    void apply_rename();
    // What is typed into the rename dialog's field and the two input fields of the lists.
    void type_rename(std::string text);
    void type_new_kind(std::string text);
    void type_new_section(std::string text);
    // The person closed the rename dialog without renaming.
    void rename_dialog_closed();
    void delete_selected_kind();     // "Удалить" on the kinds list
    void delete_selected_section();  // "Удалить" on the sections list
    // Moves the selected section up (-1) or down (+1).
    void move_section(int i);
    void move_section_up() { move_section(-1); }    // "Поднять вверх"
    void move_section_down() { move_section(+1); }  // "Спустить вниз"
    void copy_sections_to();                        // "Копировать в ..."

    // Why the name typed so far would be refused, so the window can say it while the person
    // types; empty when it would be taken or nothing is typed yet.
    std::string new_kind_refusal() const;     // the kind input field
    std::string new_section_refusal() const;  // the section input field of the selected kind
    std::string rename_refusal() const;       // the rename dialog's field, in the dialog's mode

    // Who eats the selected kind and the selected section; none when nothing is selected. Kept
    // beside the base at once (see nutrition_settings.h), so the dish page checks with them.
    catalogue::AgeGroup selected_age_group() const;
    catalogue::Meal selected_meal() const;
    void set_age_group(catalogue::AgeGroup group);
    void set_meal(catalogue::Meal meal);
    // «Сохранить» of the norms dialog: the norms as typed, kept beside the base; a figure that is
    // not one is refused by name and nothing changes. «По умолчанию» puts the rules' norms back.
    void set_norms(const NormsTexts& texts);
    void restore_default_norms();

  private:
    // Shows why a kind or section name cannot become part of a file name; false when it can.
    bool refuse_file_name(const std::string& name);
    // Shows that a changed pair of kind and section would share its table's title with one of
    // `others`, naming both; false when none does.
    bool refuse_same_title(const std::vector<base::KindSection>& others,
                           const std::vector<base::KindSection>& changed);
    void open_rename_dialog(RenameTarget target, const std::string& name);
    void close_rename_dialog();
    void rename_kind(const std::string& name);
    void rename_section(const std::string& name);

    Workplace& work_;
};

}  // namespace menu::app
