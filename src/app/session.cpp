#include "app/session.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

#include "app/commands/food_commands.h"
#include "app/commands/old_base.h"
#include "app/document/dishes.h"
#include "app/eaters.h"
#include "app/organisation.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/shared_folder.h"
#include "catalogue/day_choices.h"
#include "catalogue/figure_bounds.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstRunMessage =
    "По всей видимости это первый запуск программы.\r\n"
    "Вам необходимо создать разделы и подразделы меню для дальнейшей работы";

}  // namespace

Session::Session(fs::path data_folder, Ui& ui, const Clock& clock, fs::path key_file, Start start)
    : data_folder_(std::move(data_folder)),
      clock_(clock),
      link_(ui, clock),
      secrets_(std::make_unique<base::SecretBox>(
          key_file.empty() ? base::default_key_file(base::process_environment()) : std::move(key_file)))
{
    document_.observe(*this);
    // The cook greets the end of every long command on the requisition page.
    link_.when_idle([this] {
        if (page_ == Page::canteen && sub_page_ == SubPage::requisition)
            link_.notify(Event::of(requisition_.parts().requisition_labels, Event::Kind::start_cook));
    });
    canteen_.day = add_days(clock_.today(), 1);
    settings_state_.organisation = read_organisation(data_folder_);
    settings_state_.branch = read_food_choice(data_folder_).branch;
    NutritionReading nutrition = read_nutrition_file(data_folder_);
    nutrition_ = std::move(nutrition.settings);
    set_mode(Mode::general);
    if (start == Start::bare) return;
    try {
        base::create_folders(data_folder_ / "menu");  // the output folder of the documents
    } catch (const Error&) {
        // Told when the first document is written.
    }

    const fs::path general = base::base_folder(data_folder_);
    // A fresh base is written at once, but only after a load that went through: an old base whose
    // conversion failed must not be hidden behind an empty data.mnx.
    const bool loaded = run([&] { load_base(general); });
    if (loaded && !fs::exists(general / base::kBaseFileName)) run([&] { save_base_to(general, false); });
    // A hand-edited file of norms says once what of it was not taken.
    if (const std::string report = refused_lines_report(data_folder_, nutrition.refused); !report.empty())
        link_.ui().inform(report);
}

Session::~Session()
{
    document_.forget(*this);
}

void Session::base_changed(const BaseEvent& event)
{
    // The caption's «*»; the pages follow the rest themselves, and the window reads what can be
    // undone after every notice.
    if (event.kind == BaseEvent::Kind::unsaved) link_.notify(Change::whole(parts_.mode));
}

void Session::undo()
{
    if (!document_.can_undo()) return;
    // The dish in the editor is offered to be saved first, as before it is left; a dish stored
    // so is the step just done, and stays.
    const std::size_t pushed = document_.pushed();
    if (!dishes_.settle_editor() || document_.pushed() != pushed) return;
    // A price held in its cell that is no figure is refused first, as when the cell is left.
    settle_typed_cell();
    BusyScope busy(link_);
    document_.undo();
    show_base_again();
}

void Session::settle_typed_cell()
{
    const RequisitionState& state = requisition_.state();
    requisition_.leave_cell(state.selected_col, state.selected_row);
}

void Session::redo()
{
    if (!document_.can_redo()) return;
    const std::size_t pushed = document_.pushed();
    if (!dishes_.settle_editor() || document_.pushed() != pushed) return;
    settle_typed_cell();
    BusyScope busy(link_);
    document_.redo();
    show_base_again();
}

void Session::set_nutrition(NutritionSettings settings, std::string step)
{
    write_nutrition_settings(data_folder_, settings);
    auto other = std::make_shared<NutritionSettings>(std::exchange(nutrition_, std::move(settings)));
    dishes_.show_nutrition();
    // Taken back or done again, the settings kept in the file go first: a file that cannot be
    // written leaves everything as it is.
    document_.record_outside(std::move(step), [this, other] {
        write_nutrition_settings(data_folder_, *other);
        std::swap(nutrition_, *other);
    });
}

void Session::use_timer(Timer& timer)
{
    if (&timer == timer_) return;
    // The window gives its timer at start; an exchange under the old one would never be polled.
    publication_.disconnect();
    timer_ = &timer;
}

void Session::set_day(Date day)
{
    // The date field is locked while a day is edited: a new date there would take the day's
    // workbook into the general mode, where a save writes it over the general base.
    if (!canteen_.date_enabled) return;
    canteen_.day = day;
    set_mode(Mode::general);
}

void Session::set_day(std::string_view text)
{
    const auto day = parse_date_text(text);
    if (!day) throw Error("Неверная дата: " + std::string(text));
    set_day(*day);
}

fs::path Session::day_folder(Date day) const
{
    return base::base_folder(data_folder_, date_text(day));
}

bool Session::day_exists(Date day) const
{
    return base::holds_base(day_folder(day));
}

std::string Session::caption() const
{
    // While a day is open the caption says which, so the cook always knows where the edits go.
    const std::string day = editing() ? " — меню на " + date_text(canteen_.day) : std::string();
    return std::string(kCaption) + " - " + settings_state_.organisation + day +
           (document_.unsaved() ? "*" : "");
}

bool Session::settle_unsaved(std::string_view what_next)
{
    if (!document_.unsaved()) return true;
    const std::string changed = editing() ? "Меню на " + date_text(day()) + " изменено и не сохранено."
                                          : std::string("Общая база изменена и не сохранена.");
    switch (link_.ui().ask_to_save(changed + "\r\nСохранить изменения " + std::string(what_next) + "?")) {
        case SaveAnswer::save: {
            bool saved = false;
            return run([&] { saved = save_where_it_belongs(); }) && saved;
        }
        case SaveAnswer::discard:
            return true;
        case SaveAnswer::cancel:
            return false;
    }
    return false;
}

std::string Session::chosen_kind() const
{
    return canteen_.kinds.chosen_name();
}

std::string Session::chosen_section() const
{
    return canteen_.sections.chosen_name();
}

std::vector<const PagePart*> Session::every_part() const
{
    const RequisitionPage::Parts& requisition = requisition_.parts();
    const DishPage::Parts& dishes = dishes_.parts();
    return {&parts_.mode,
            &parts_.selectors,
            &parts_.page,
            &requisition.requisition_labels,
            &dishes.dish_labels,
            &dishes.dish_nutrition,
            &dishes.dish_editor,
            &dishes.dish_price,
            &parts_.settings_fields,
            &parts_.colours,
            &parts_.rename_dialog,
            &parts_.copy_dialog,
            &requisition.requisition_grid,
            &requisition.unused_products,
            &dishes.dish_list,
            &dishes.dish_grid,
            &parts_.settings_kinds,
            &parts_.settings_sections,
            &parts_.settings_copy_targets};
}

void Session::notify_everything()
{
    for (const PagePart* part : every_part()) link_.notify(Change::whole(*part));
}

void Session::set_mode(Mode mode)
{
    mode_ = mode;
    canteen_.weekday = weekday_name(canteen_.day);
    const bool exists = canteen_.date_enabled && day_exists(canteen_.day);
    std::vector<Command>& toolbar = canteen_.toolbar;
    toolbar.clear();
    if (mode == Mode::general) {
        toolbar.push_back(Command::new_day);
        toolbar.push_back(Command::copy_day);
        toolbar.push_back(Command::fill_period);
        if (exists) toolbar.push_back(Command::edit_day);
        toolbar.push_back(Command::print);  // the period statement: its one entry in this mode
        toolbar.push_back(Command::save);
    } else {
        toolbar.push_back(Command::make_forms);
        toolbar.push_back(Command::print);
        if (settings_state_.use_server) {
            toolbar.push_back(Command::publish);
            toolbar.push_back(Command::withdraw);
        }
        toolbar.push_back(Command::save);
        toolbar.push_back(Command::leave);
    }
    canteen_.save_enabled = true;
    const std::string eaters = canteen_.eaters;
    const bool eaters_enabled = canteen_.eaters_enabled;
    show_eaters();
    link_.notify(Change::whole(parts_.mode));
    // The field of the eaters is there only in a day.
    if (canteen_.eaters != eaters || canteen_.eaters_enabled != eaters_enabled)
        link_.notify(Change::whole(parts_.selectors));
}

void Session::fill_kind_selector()
{
    const Sheet& settings = document_.settings_sheet();
    canteen_.kinds.clear();
    canteen_.kinds.items = base::kind_names(settings);
    if (!canteen_.kinds.items.empty()) {
        canteen_.kinds.chosen = 0;
        canteen_.work_area_visible = true;
    } else {
        canteen_.sections.clear();
        canteen_.work_area_visible = false;
    }
    link_.notify(Change::whole(parts_.selectors));
}

void Session::fill_section_selector()
{
    if (!canteen_.kinds.items.empty()) {
        const Sheet& settings = document_.settings_sheet();
        canteen_.sections.clear();
        canteen_.print_menu.clear();
        canteen_.sections.items = base::section_names(settings, std::max(canteen_.kinds.chosen, 0));
        for (const std::string& name : canteen_.sections.items)
            canteen_.print_menu.push_back({PrintEntry::Document::section, name});
        if (!canteen_.sections.items.empty()) {
            canteen_.print_menu.push_back({PrintEntry::Document::requisition, "Требование-накладная"});
            canteen_.print_menu.push_back({PrintEntry::Document::menu, "Меню"});
            canteen_.sections.chosen = 0;
            canteen_.work_area_visible = true;
            canteen_.toolbar_visible = true;
        } else {
            canteen_.work_area_visible = false;
        }
    }
    show_eaters();
    link_.notify(Change::whole(parts_.selectors));
}

namespace {

// «1 порцию», «4 порции», «112 порций».
std::string portions_text(int count)
{
    const int last = count % 10;
    const int tens = count % 100;
    const char* word = last == 1 && tens != 11                              ? "порцию"
                       : last >= 2 && last <= 4 && (tens < 12 || tens > 14) ? "порции"
                                                                            : "порций";
    return std::to_string(count) + " " + word;
}

}  // namespace

void Session::show_eaters()
{
    canteen_.eaters.clear();
    canteen_.eaters_enabled = editing() && !chosen_kind().empty();
    if (!canteen_.eaters_enabled) return;
    const DayEaters eaters = read_day_eaters(data_folder_, day());
    if (const auto found = eaters.find(chosen_kind()); found != eaters.end())
        canteen_.eaters = std::to_string(found->second);
}

void Session::set_eaters(std::string_view typed)
{
    const std::string kind = chosen_kind();
    if (!editing() || kind.empty()) return;
    const Date edited = day();
    const DayEaters before = read_day_eaters(data_folder_, edited);
    DayEaters after = before;
    std::optional<int> count;
    try {
        if (!typed.empty()) count = eaters_from_text(typed);
    } catch (const std::exception& error) {
        link_.ui().inform(error_text(error));
        show_eaters();
        link_.notify(Change::whole(parts_.selectors));
        return;
    }
    if (count)
        after[kind] = *count;
    else
        after.erase(kind);
    if (after == before) return;
    bool any_chosen = false;
    for (const catalogue::ChosenDish& dish : catalogue::chosen_dishes(document_.book()))
        any_chosen = any_chosen || dish.kind == kind;
    const bool portions =
        count && any_chosen &&
        link_.ui().confirm("Поставить " + portions_text(*count) + " всем выбранным блюдам «" + kind + "»?");
    BusyScope busy(link_);
    try {
        write_day_eaters(data_folder_, edited, after);
    } catch (const std::exception& error) {
        link_.ui().inform(error_text(error));
        show_eaters();
        link_.notify(Change::whole(parts_.selectors));
        return;
    }
    {
        MenuDocument::Edit edit(document_, "питающиеся «" + kind + "»");
        // Taken back or done again, the other eaters go into the file and the present ones are kept.
        edit.outside([this, edited, other = std::make_shared<DayEaters>(before)] {
            DayEaters now = read_day_eaters(data_folder_, edited);
            write_day_eaters(data_folder_, edited, *other);
            *other = std::move(now);
        });
        if (portions) set_portions_of_kind(document_, kind, *count, [this] { link_.ui().pump(); });
    }
    show_eaters();
    link_.notify(Change::whole(parts_.selectors));
    refresh_sub_page();
}

void Session::refresh_sub_page()
{
    if (sub_page_ == SubPage::requisition)
        requisition_.refresh();
    else
        dishes_.refresh();
    // The toolbar is rebuilt in the mode it shows, so it follows a server switch or a day folder
    // that changed since it was last built.
    if (canteen_.date_enabled && mode_ == Mode::general) set_mode(Mode::general);
    if (!canteen_.date_enabled && mode_ == Mode::editing) set_mode(Mode::editing);
}

void Session::show_canteen_page()
{
    BusyScope busy(link_);
    fill_kind_selector();
    fill_section_selector();
    const std::string kind = chosen_kind();
    if (!kind.empty()) selection_.kind_block_col = base::find_kind_block(document_.book(), kind);
    const std::string section = chosen_section();
    if (!kind.empty() && !section.empty()) {
        selection_.menu_sheet_index = base::find_menu_sheet(document_.book(), kind, section);
        sub_page_ = SubPage::requisition;
        link_.notify(Change::whole(parts_.page));
        refresh_sub_page();
    }
}

void Session::choose_kind(int kind_index)
{
    if (kind_index < 0 || kind_index >= static_cast<int>(canteen_.kinds.items.size())) return;
    if (!dishes_.settle_editor()) {
        link_.notify(Change::whole(parts_.selectors));  // the selector shows the kind still chosen
        return;
    }
    BusyScope busy(link_);
    canteen_.kinds.chosen = kind_index;
    fill_section_selector();
    const std::string kind = chosen_kind();
    if (!kind.empty()) selection_.kind_block_col = base::find_kind_block(document_.book(), kind);
    const std::string section = chosen_section();
    if (!section.empty()) {
        selection_.menu_sheet_index = base::find_menu_sheet(document_.book(), kind, section);
        refresh_sub_page();
    }
}

void Session::choose_section(int section_index)
{
    if (section_index < 0 || section_index >= static_cast<int>(canteen_.sections.items.size())) return;
    if (!dishes_.settle_editor()) {
        link_.notify(Change::whole(parts_.selectors));
        return;
    }
    BusyScope busy(link_);
    canteen_.sections.chosen = section_index;
    selection_.menu_sheet_index = base::find_menu_sheet(document_.book(), chosen_kind(), chosen_section());
    refresh_sub_page();
}

void Session::show_sub_page(SubPage to)
{
    if (sub_page_ == SubPage::dishes && to != SubPage::dishes && !leave_dish_editor()) {
        link_.notify(Change::whole(parts_.page));  // the dish page stays in front
        return;
    }
    BusyScope busy(link_);
    sub_page_ = to;
    link_.notify(Change::whole(parts_.page));
    refresh_sub_page();
}

bool Session::request_page(Page to)
{
    if (to == page_) return true;
    if (page_ == Page::settings) {
        show_canteen_page();
        page_ = to;
        link_.notify(Change::whole(parts_.page));
        return true;
    }
    if (!leave_dish_editor() || !settle_unsaved("перед переходом в Настройки")) {
        link_.notify(Change::whole(parts_.page));
        return false;
    }
    page_ = to;
    if (!settings_state_.kinds.items.empty()) {
        settings_state_.kinds.selected = 0;
        kinds_.show_selected_kind();
    }
    link_.notify(Change::whole(parts_.page));
    return true;
}

bool Session::settle_before_making_days(std::string_view what_next)
{
    if (editing()) return true;  // a day's base is no general base: days are made from the file
    return dishes_.settle_editor() && settle_unsaved(what_next);
}

void Session::choose_settings_kind(int index)
{
    if (index != settings_state_.kinds.selected && !settings_.settle_signatures()) {
        link_.notify(Change::current(parts_.settings_kinds));
        return;
    }
    kinds_.select_kind(index);
}

void Session::add_settings_kind()
{
    kinds_.add_kind([this] { return settings_.settle_signatures(); });
}

bool Session::confirm_close()
{
    // The window asks outside any command, so a failure on the way is shown here, and the
    // program stays open.
    bool go_on = false;
    run([&] { go_on = dishes_.settle_editor() && settle_unsaved("перед закрытием программы"); });
    if (!go_on) return false;
    closed_ = true;
    return true;
}

void Session::apply_rename()
{
    if (rename_dialog_.target == RenameTarget::product)
        requisition_.rename_product(rename_dialog_.product_row, rename_dialog_.field);
    else
        kinds_.apply_rename();
}

bool Session::leave_dish_editor()
{
    if (!dishes_.settle_editor()) return false;
    // What stays in the editor is shown unchanged; it goes, so products added or deleted
    // elsewhere never pass for changes of its norms.
    dishes_.clear_editor_fields();
    return true;
}

void Session::reset_window()
{
    dishes_.reset();
    settings_state_.kinds.clear();
    settings_state_.sections.clear();
    settings_state_.copy_targets.clear();
    settings_state_.move_up_visible = false;
    settings_state_.move_down_visible = false;
    page_ = Page::canteen;
    sub_page_ = SubPage::requisition;
    settings_.reset_colours();
    requisition_.reset();
}

void Session::load_base(const fs::path& folder)
{
    BusyScope busy(link_);
    reset_window();
    forget_selection();
    const MenuDocument::Loaded loaded = document_.load(folder, *secrets_, link_.pumper());
    if (loaded.from_container) offer_recovery(folder);
    if (loaded.from_container) {
        settings_.apply_stored_scheme();
        kinds_.fill_lists_from_sheet();
        settings_.fill_fields_from_sheet();
        page_ = settings_state_.kinds.items.empty() ? Page::settings : Page::canteen;
    } else if (loaded.old_base) {
        document_.settings_sheet().set_cell_text(base::kSchemeCol, base::kSchemeRow,
                                                 base::scheme_text(base::ColourScheme::blue));
        convert_old_base(folder);
    }
    show_loaded_base();

    const base::StoredPassword& password = document_.stored_password();
    if (!password.problem.empty() && password.problem != told_password_problem_) {
        told_password_problem_ = password.problem;
        link_.ui().inform(password_problem_notice(password));
    }
    if (password.in_clear && !told_password_in_clear_) {
        told_password_in_clear_ = true;
        link_.ui().inform(std::string(base::kPasswordInClearNotice));
    }
    if (const std::string report =
            catalogue::figures_beyond_bounds_report(document_.book(), document_.file().string());
        !report.empty())
        link_.ui().inform(report);
}

namespace {

// When a file was last written, as the person reads it: «04.01.2027 17:30».
std::string written_at(const fs::path& file)
{
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(file));
    const std::time_t time = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(written));
    std::tm local{};
    localtime_r(&time, &local);
    char text[80];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
    return text;
}

}  // namespace

void Session::offer_recovery(const fs::path& folder)
{
    const fs::path recovery = folder / base::kRecoveryFileName;
    std::error_code error;
    if (!fs::is_regular_file(recovery, error)) return;
    if (link_.ui().confirm("Восстановить несохранённые изменения от " + written_at(recovery) + "?")) {
        document_.take_copy(recovery, *secrets_);
        fs::remove(recovery, error);  // the changes are in the window now, unsaved
        return;
    }
    // Kept aside, not deleted: the person may still want them.
    const fs::path aside = folder / base::kSetAsideRecoveryFileName;
    fs::rename(recovery, aside, error);
    if (error) throw Error("Файл «" + recovery.string() + "» не удалось отложить: " + system_reason(error));
    link_.ui().inform("Несохранённые изменения не восстановлены; они отложены в файл «" + aside.string() +
                      "».");
}

bool Session::write_recovery(std::string* why)
{
    if (!document_.unsaved() || !document_.failed_load().empty()) return false;
    const fs::path folder = base::base_folder(data_folder_, editing() ? date_text(day()) : std::string());
    try {
        document_.write_copy(folder / base::kRecoveryFileName, *secrets_);
        return true;
    } catch (const std::exception& error) {
        if (why) *why = error.what();
        return false;
    }
}

void Session::show_loaded_base()
{
    if (settings_state_.kinds.items.empty()) {
        document_.settings_sheet().set_cell_text(base::kSchemeCol, base::kSchemeRow,
                                                 base::scheme_text(base::ColourScheme::blue));
        page_ = Page::settings;
        notify_everything();
        link_.ui().inform(std::string(kFirstRunMessage));
    } else {
        const int rows = document_.product_rows();
        requisition_.set_rows(rows);
        dishes_.set_rows(rows);
        show_canteen_page();
    }
    settings_.apply_colours();
    notify_everything();
}

void Session::show_base_again()
{
    // The kinds, sections, settings and products may all be other than they were: every page is
    // filled again from the base, on the page and with the kind and section chosen before.
    const Page page = page_;
    const SubPage sub_page = sub_page_;
    const std::string kind = chosen_kind();
    const std::string section = chosen_section();
    // What is typed into the product entry and the dish search is the person's, not the base's.
    const std::string entry = requisition_.state().product_entry;
    const std::string search = dishes_.state().search;
    dishes_.reset();
    requisition_.reset();
    requisition_.type_product_entry(entry);
    dishes_.state().search = search;
    forget_selection();
    settings_state_.kinds.clear();
    settings_state_.sections.clear();
    settings_state_.copy_targets.clear();
    settings_.apply_stored_scheme();
    kinds_.fill_lists_from_sheet();
    settings_.fill_fields_from_sheet();
    const int rows = document_.product_rows();
    requisition_.set_rows(rows);
    dishes_.set_rows(rows);
    fill_kind_selector();
    const auto& kinds = canteen_.kinds.items;
    if (const auto found = std::find(kinds.begin(), kinds.end(), kind); found != kinds.end())
        canteen_.kinds.chosen = static_cast<int>(found - kinds.begin());
    fill_section_selector();
    const auto& sections = canteen_.sections.items;
    if (const auto found = std::find(sections.begin(), sections.end(), section); found != sections.end())
        canteen_.sections.chosen = static_cast<int>(found - sections.begin());
    if (const std::string chosen = chosen_kind(); !chosen.empty()) {
        selection_.kind_block_col = base::find_kind_block(document_.book(), chosen);
        if (const std::string in = chosen_section(); !in.empty())
            selection_.menu_sheet_index = base::find_menu_sheet(document_.book(), chosen, in);
    }
    page_ = settings_state_.kinds.items.empty() ? Page::settings : page;
    sub_page_ = sub_page;
    // Every figure came back with the rows of the base: the page shows them, and makes none anew.
    if (page_ == Page::canteen && !chosen_section().empty()) {
        if (sub_page_ == SubPage::requisition)
            requisition_.show_stored();
        else
            dishes_.refresh();
    }
    if (page_ == Page::settings && !settings_state_.kinds.items.empty()) {
        settings_state_.kinds.selected = 0;
        kinds_.show_selected_kind();
    }
    settings_.apply_colours();
    notify_everything();
}

bool Session::write_base(const fs::path& folder)
{
    // A figure typed half way is stored or refused before the base goes to its file.
    settle_typed_cell();
    base::create_folders(folder);
    const fs::path file = base::base_file_target(folder / base::kBaseFileName);
    // Another window on the same base (a linked one, a copy of the program elsewhere) may have
    // saved it since: its work would go without a word.
    if (document_.changed_elsewhere(file) &&
        !link_.ui().confirm_no_by_default(
            "Файл базы «" + file.string() +
            "» изменился после того, как был открыт здесь: его сохранила другая копия программы "
            "или другой человек.\r\nЗаписать ваши данные поверх него? Всё, что сохранено в нём "
            "с тех пор, будет потеряно.\r\n«Нет» — ничего не сохранять.")) {
        link_.ui().inform("Данные не сохранены: файл «" + file.string() +
                          "» оставлен как есть. Чтобы увидеть его изменения, откройте базу заново.");
        return false;
    }
    document_.save(file, *secrets_, link_.pumper());
    return true;
}

void Session::save_base_to(const fs::path& folder, bool report)
{
    document_.check_savable();
    if (write_base(folder) && report) link_.ui().inform("Данные успешно сохранены");
}

void Session::save_current_base()
{
    document_.check_savable();
    BusyScope busy(link_);
    if (save_where_it_belongs()) link_.ui().inform("Данные успешно сохранены");
}

bool Session::save_where_it_belongs()
{
    document_.check_savable();
    BusyScope busy(link_);
    return write_base(base::base_folder(data_folder_, editing() ? date_text(day()) : std::string()));
}

void Session::report_failure(const std::string& message)
{
    // The busy scopes of the failed command have already unwound.
    link_.ui().inform(message);
    notify_everything();
}

// The conversion of a base kept by the previous version: its text files become the workbook,
// which is saved as data.mnx in the same folder at once; the old files can go afterwards.
void Session::convert_old_base(const fs::path& folder)
{
    BusyScope busy(link_);
    const ImportedOldBase imported = import_old_base(document_, data_folder_, folder, link_.pumper());
    forget_selection();
    if (imported.organisation) settings_state_.organisation = *imported.organisation;
    settings_state_.kinds.clear();
    settings_state_.sections.clear();
    settings_state_.copy_targets.clear();
    kinds_.fill_lists_from_sheet();
    settings_.fill_fields_from_sheet();
    requisition_.set_rows(imported.products);
    dishes_.set_rows(imported.products);
    link_.notify(Change::whole(parts_.settings_fields));
    link_.notify(Change::whole(parts_.settings_kinds));
    link_.notify(Change::whole(parts_.settings_sections));
    link_.notify(Change::whole(parts_.settings_copy_targets));

    show_canteen_page();
    save_base_to(folder, true);
    offer_to_delete_old_files(folder, link_.ui());
}

}  // namespace menu::app
