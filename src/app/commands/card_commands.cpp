#include "app/commands/card_commands.h"

#include <ctime>
#include <map>
#include <optional>
#include <vector>

#include "app/commands/print_commands.h"
#include "app/workplace.h"
#include "base/base_tables.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/calculation_card.h"
#include "documents/document_file.h"

namespace menu::app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoFiguresMessage =
    "У выбранного блюда отсутствует цена за 1п или не указано количество порций";
constexpr std::string_view kNoDishMessage = "Вы не выбрали блюдо";
constexpr std::string_view kDoneMessage = "Калькуляционная карточка сфорирована";
constexpr std::string_view kSkippedMessage =
    "Калькуляционная карточка сфорирована\r\nТе блюда, у которых отсутствует цена за 1п или не указано "
    "количество порций, не были расчитаны";

// The list shows the price of one portion in sub-item 0 and the portions in sub-item 1; a card
// needs both.
bool lacks_figures(const ListItem& item)
{
    return item.sub_items.size() < 2 || item.sub_items[0].empty() || item.sub_items[1].empty();
}

// A kind or section name becomes a folder of the output tree; one that would lead elsewhere is
// refused before anything is created.
void check_folder_name(std::string_view what, std::string_view name)
{
    if (!documents::file_name_problem(name).empty())
        throw Error("Калькуляционная карточка не записана: " + std::string(what) + " «" + std::string(name) +
                    "» не может быть именем папки");
}

}  // namespace

std::string CardCommands::time_text(int hours, int minutes, int seconds)
{
    const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds);
}

fs::path CardCommands::card_folder() const
{
    return documents::section_folder(work_.data_folder(), date_text(work_.day()), work_.chosen_kind(),
                                     work_.chosen_section());
}

// What every card of one command shares, found once: the section's sheet, its folder and the
// texts of the settings.
struct CardCommands::Cards
{
    const Sheet& menu;
    documents::CardSource source;
    documents::DocumentFolder folder;
    std::map<int, std::string> file_names;  // by slot column, for every dish of the section
};

namespace {

// Every dish of the section is given its file name, in the order of the slots, whichever cards
// a command writes: a dish keeps its card's name from one command to the next, and no two dishes
// share one.
std::map<int, std::string> card_file_names(const Sheet& menu)
{
    std::vector<int> slots;
    std::vector<std::string> names;
    for (int d = base::kFirstSlotCol; d <= base::kLastSlotCol; d += 2) {
        const std::string_view name = menu.cell_text(d, base::kSlotNameRow);
        if (name.empty()) continue;
        slots.push_back(d);
        names.emplace_back(name);
    }
    const std::vector<std::string> files = documents::card_file_names(names);
    std::map<int, std::string> by_slot;
    for (std::size_t i = 0; i < slots.size(); ++i) by_slot[slots[i]] = files[i];
    return by_slot;
}

}  // namespace

CardCommands::Cards CardCommands::open_cards() const
{
    const std::string kind = work_.chosen_kind();
    const std::string section = work_.chosen_section();
    const int k = work_.canteen().kinds.chosen;
    const Workbook& book = work_.document().book();
    const int sheet_index = base::find_menu_sheet(book, kind, section);
    const Sheet* menu = book.sheets.sheet(sheet_index);
    if (sheet_index < base::kFirstMenuSheet || !menu)
        throw Error("Калькуляционная карточка не записана: в базе нет таблицы раздела «" + section + "»");
    check_folder_name("вид меню", kind);
    check_folder_name("раздел", section);

    const fs::path folder = card_folder();
    documents::create_document_folder(work_.data_folder(), folder);

    const documents::DocumentSettings settings = document_settings(work_.document(), work_.data_folder());
    documents::CardSource source;
    source.organisation = settings.organisation;
    source.okud = settings.okud_card;
    source.okpo = settings.okpo;
    const Sheet& settings_sheet = *book.sheets.sheet(base::kSettingsSheet);
    for (int n = 1; n <= base::kSignatureFields; ++n)
        source.signatures[static_cast<std::size_t>(n - 1)] =
            k >= 0 ? settings_sheet.cell_text(base::kFirstSignatureCol + n - 1, base::kFirstSignatureRow + k)
                   : std::string();
    source.date = date_text(work_.day());
    source.product_count = work_.document().product_rows();
    return Cards{*menu, std::move(source), documents::DocumentFolder(folder), card_file_names(*menu)};
}

fs::path CardCommands::write_card(Cards& cards, int num) const
{
    // Each card is numbered by the moment it is written.
    const std::time_t now = std::chrono::system_clock::to_time_t(work_.clock().now());
    std::tm local{};
    localtime_r(&now, &local);
    cards.source.document_number = documents::strip_dots_and_colons(
        cards.source.date + time_text(local.tm_hour, local.tm_min, local.tm_sec));
    const auto file = cards.file_names.find(num);
    const std::string name = file != cards.file_names.end()
                                 ? file->second
                                 : documents::card_file_name(cards.menu.cell_text(num, base::kSlotNameRow));
    cards.folder.write(path_from_text(name), documents::card_bytes(cards.menu, num, cards.source));
    return path_from_text(name);
}

fs::path CardCommands::write_card_of_slot(int num)
{
    Cards cards = open_cards();
    const fs::path name = write_card(cards, num);
    cards.folder.finish();
    return card_folder() / name;
}

void CardCommands::card_of_selected(const ListItem* item)
{
    if (!item) return;
    if (lacks_figures(*item)) {
        work_.link().ui().inform(std::string(kNoFiguresMessage));
        return;
    }
    const int slot =
        base::find_dish_slot(work_.document().book(), work_.selection().menu_sheet_index, item->caption);
    if (slot < 0) {
        work_.link().ui().inform(std::string(kNoDishMessage));
        return;
    }
    const fs::path card = write_card_of_slot(slot);
    // Where it went, so the card can be found without a file manager too.
    work_.link().ui().inform(std::string(kDoneMessage) + "\r\nФайл «" + path_text(card.filename()) +
                             "» в папке «" + path_text(card.parent_path()) + "».");
}

void CardCommands::cards_of_ticked(const std::vector<ListItem>& items)
{
    cards_of_list(items, true);
}

void CardCommands::cards_of_all(const std::vector<ListItem>& items)
{
    cards_of_list(items, false);
}

void CardCommands::cards_of_list(const std::vector<ListItem>& listed, bool ticked_only)
{
    bool skipped = false;
    int written = 0;
    {
        // Many cards take a moment: the window shows that it is busy meanwhile.
        BusyScope busy(work_.link());
        // A copy: the list is the one the command started from.
        const std::vector<ListItem> items = listed;
        std::optional<Cards> cards;  // opened at the first card, so a list without one writes nothing
        for (const ListItem& item : items) {
            if (ticked_only && !item.checked) continue;
            if (lacks_figures(item)) {
                skipped = true;
                continue;
            }
            const int slot = base::find_dish_slot(work_.document().book(), work_.selection().menu_sheet_index,
                                                  item.caption);
            if (slot < 0) continue;
            if (!cards) cards.emplace(open_cards());
            write_card(*cards, slot);
            ++written;
            work_.link().ui().pump();
        }
        // Every card is whole on disk already; one sync of the folder keeps their names too.
        if (cards) cards->folder.finish();
    }
    // What was written and where; or why nothing was.
    std::string told = skipped ? std::string(kSkippedMessage) + "\r\n" : std::string();
    if (written > 0)
        told +=
            "Карточек записано: " + std::to_string(written) + ", в папку «" + path_text(card_folder()) + "».";
    else if (!skipped)
        told += ticked_only ? "Не отмечено ни одного блюда: карточки не записаны."
                            : "В списке нет блюд: карточки не записаны.";
    else
        told += "Ни одной карточки не записано.";
    work_.link().ui().inform(told);
}

}  // namespace menu::app
