/*
 * Carries what is done on the settings page into the shared settings state, the settings sheet and
 * files of the data folder. Typing and switching alter only the state; the saving methods check
 * it, write it through the document, save the base and then offer the new values to the days
 * already created. Colours move in two stages: choosing a scheme or a swatch changes the swatches,
 * and applying copies them into the colours in use and then into the sheet. Loading runs the other
 * way, from sheet to state, and putting a loaded scheme into use takes a separate call of
 * apply_colours.
 */
#include "app/pages/settings_page.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/colour_text.h"
#include "app/commands/day_files.h"
#include "app/commands/food_commands.h"
#include "app/document/settings.h"
#include "app/logo.h"
#include "app/organisation.h"
#include "app/workplace.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "common/error.h"

namespace menu::app {

namespace {

namespace fs = std::filesystem;

using base::kAddressCol;
using base::kColourRow;
using base::kFieldsRow;
using base::kFirstColourCol;
using base::kFirstSignatureCol;
using base::kLoginCol;
using base::kLogoInMenuCol;
using base::kOkpoCol;
using base::kOkudCardCol;
using base::kOkudRequisitionCol;
using base::kPasswordCol;
using base::kPortCol;
using base::kSchemeCol;
using base::kSchemeRow;
using base::kUseServerCol;

}  // namespace

// Touches only the swatches and the choice of scheme, and notifies no view; the applied colours
// stay as they are until apply_colours runs.
void SettingsPage::reset_colours()
{
    ColourState& colours = work_.settings_state().colours;
    colours.scheme = Scheme::blue;
    colours.swatches = kBlueScheme;
    colours.custom_panel_visible = false;
}

void SettingsPage::apply_stored_scheme()
{
    const Sheet& settings = work_.document().settings_sheet();
    const Scheme scheme = base::read_scheme(settings.cell_text(kSchemeCol, kSchemeRow));
    // The blue defaults go in first, so a blue scheme needs no branch below, and a stored colour
    // that cannot be read throws with the blue swatches in place.
    reset_colours();
    if (scheme == Scheme::grey) {
        choose_scheme(Scheme::grey);
    } else if (scheme == Scheme::custom) {
        // The colours are gathered in a local set and copied only when all of them were read, so a
        // bad text in the middle never leaves a half-loaded mixture in the swatches.
        ColourSet stored{};
        for (int role = 0; role < kColourRoles; ++role) {
            // The role is the offset from the first colour column: role 0 reads kFirstColourCol
            // itself, and the last of the seven, role 6, reads six columns further on.
            const std::string text(settings.cell_text(kFirstColourCol + role, kColourRow));
            const auto colour = read_colour_text(text);
            if (!colour) throw Error("В настройках базы записан неверный цвет: «" + text + "»");
            stored[static_cast<std::size_t>(role)] = *colour;
        }
        ColourState& colours = work_.settings_state().colours;
        colours.swatches = stored;
        // For the custom scheme choose_scheme leaves the swatches alone, so they are set before
        // it, and its notification already finds the loaded colours.
        choose_scheme(Scheme::custom);
    }
}

// The organisation and the branch are not filled here, as they are kept in files outside the
// sheet. A switch is on only for the exact text "1", so an empty cell reads as off, and each
// group's enabled flag is set from its switch. No view is notified.
void fill_settings_fields(const Sheet& settings, SettingsState& state)
{
    state.okud_requisition = settings.cell_text(kOkudRequisitionCol, kFieldsRow);
    state.okud_card = settings.cell_text(kOkudCardCol, kFieldsRow);
    state.okpo = settings.cell_text(kOkpoCol, kFieldsRow);
    state.use_server = settings.cell_text(kUseServerCol, kFieldsRow) == "1";
    state.server_group_enabled = state.use_server;
    state.address = settings.cell_text(kAddressCol, kFieldsRow);
    state.port = settings.cell_text(kPortCol, kFieldsRow);
    state.login = settings.cell_text(kLoginCol, kFieldsRow);
    state.password = settings.cell_text(kPasswordCol, kFieldsRow);
    state.logo_in_menu = settings.cell_text(kLogoInMenuCol, kFieldsRow) == "1";
    state.logo_group_enabled = state.logo_in_menu;
}

void SettingsPage::fill_fields_from_sheet()
{
    fill_settings_fields(work_.document().settings_sheet(), work_.settings_state());
}

void SettingsPage::apply_colours()
{
    ColourState& colours = work_.settings_state().colours;
    const auto colour = [&](ColourRole role) { return colours.swatches[static_cast<std::size_t>(role)]; };
    colours.applied = colours.swatches;
    colours.applied_scheme = colours.scheme;
    // A custom scheme with a white header gets raised headers too. With the built-in colours, grey
    // gives raised headers and the frame 0xA0A0A0, while blue, whose header is 0x0061B0, gives
    // flat ones and the frame 0x0061B0.
    colours.raised_list_headers = colours.scheme == Scheme::grey || colour(kHeaderColour) == Rgb{0xFFFFFF};
    // The grey scheme frames the non-editable columns in its separator colour.
    colours.frame_colour =
        colours.scheme == Scheme::grey ? colour(kHeaderLineColour) : colour(kNonEditableColour);
    colours.chosen_row_colour = colour(kChosenRowColour);
    colours.chosen_text_colour = colour(kChosenTextColour);
    work_.link().notify(Change::whole(work_.parts().colours));
}

namespace {

// What of the settings the days keep a copy of: the codes, the server, the logo switch and every
// kind's signatures.
std::vector<std::string> carried_settings(const Sheet& settings)
{
    // The cells are put in a fixed order and empty ones are kept, so every snapshot has the same
    // length and comparing two of them compares cell with cell.
    std::vector<std::string> texts;
    for (int col = 0; col < base::kSettingsCols; ++col)
        texts.emplace_back(settings.cell_text(col, kFieldsRow));
    // All kMaxKinds rows are read, whether or not a kind uses them. The inner bound is inclusive,
    // so each row gives kSignatureFields + 1 cells.
    for (int row = base::kFirstSignatureRow; row < base::kFirstSignatureRow + base::kMaxKinds; ++row)
        for (int col = 0; col <= base::kSignatureFields; ++col)
            texts.emplace_back(settings.cell_text(col, row));
    return texts;
}

}  // namespace

// The caller takes `before` ahead of its write and calls this after saving, because the sheet is
// read again here and compared with it. Settings saved without a change therefore ask nothing.
void SettingsPage::offer_to_carry_settings(const std::vector<std::string>& before)
{
    if (work_.editing() || carried_settings(work_.document().settings_sheet()) == before) return;
    const std::vector<Date> days = days_from(work_.data_folder(), work_.clock().today());
    if (days.empty()) return;
    // A single day is shown as its date alone, several as a range from the first to the last
    // element, which relies on days_from returning them in date order.
    const std::string span = days.size() == 1
                                 ? date_text(days.front())
                                 : "с " + date_text(days.front()) + " по " + date_text(days.back());
    if (!work_.link().ui().confirm(
            "Меню дней с сегодняшнего уже созданы с прежними настройками: " + std::to_string(days.size()) +
            " (" + span +
            ").\r\nПеренести в них новые коды, данные сервера и подписи? Меню, продукты "
            "и цены дней не изменятся."))
        return;
    // Collects one line per day that failed; staying empty is also what marks full success in the
    // report below.
    std::string failed;
    {
        // The inner block ends the busy state before the report is shown.
        BusyScope busy(work_.link());
        for (const Date day : days) {
            // Errors are caught day by day, so one day that cannot be written does not keep the
            // later ones from getting the settings.
            try {
                carry_settings_to_day(work_.document().book(), work_.data_folder(), day, work_.secrets());
            } catch (const std::exception& error) {
                failed += "\r\n" + date_text(day) + ": " + error.what();
            }
            work_.link().pump();
        }
    }
    work_.link().ui().inform(failed.empty()
                                 ? "Настройки перенесены в меню дней: " + std::to_string(days.size()) + "."
                                 : "Настройки перенесены не во все дни:" + failed);
}

void SettingsPage::save_settings()
{
    work_.document().check_savable();  // nothing of the settings is written when the base cannot be
    SettingsState& state = work_.settings_state();
    // Must be read before set_canteen_fields changes the sheet; taken later it would equal the new
    // settings and the days would never be offered them.
    const std::vector<std::string> before = carried_settings(work_.document().settings_sheet());
    // The fields are single-line: a pasted line break is stored as a space, and the fields show
    // what was stored.
    for (std::string* field : {&state.organisation, &state.okud_requisition, &state.okud_card, &state.okpo,
                               &state.branch, &state.address, &state.port, &state.login, &state.password})
        *field = base::single_line(*field);
    // An empty refusal means that every field can be stored. The check comes before the edit is
    // opened, so a refused text leaves the files and the sheet untouched.
    if (const std::string refusal =
            unstorable_field_refusal({{"Организация", state.organisation},
                                      {"ОКУД (требование-накладная)", state.okud_requisition},
                                      {"ОКУД (калькуляция)", state.okud_card},
                                      {"ОКПО", state.okpo},
                                      {"Отд./корп", state.branch},
                                      {"Адрес", state.address},
                                      {"Порт", state.port},
                                      {"Логин", state.login},
                                      {"Пароль", state.password}});
        !refusal.empty()) {
        work_.link().ui().inform(refusal + "\r\nНастройки не сохранены.");
        return;
    }
    {
        // The edit lives in a block of its own, so it is closed before the base is saved.
        MenuDocument::Edit edit(work_.document(), "настройки организации");
        // The organisation's name is kept in a file of its own; it is part of the step.
        auto other = std::make_shared<std::string>(read_organisation(work_.data_folder()));
        // The old name has to be read before this write, since it is what the step gives back.
        write_organisation(work_.data_folder(), state.organisation);
        if (*other != state.organisation)
            edit.outside([this, other] {
                // Each call swaps the name in the file with the one held, so the same function
                // serves both directions. When "A" was saved as "B", the first call writes "A" and
                // holds "B", and the next writes "B" and holds "A". The shared pointer keeps the
                // held name alive between calls.
                const std::string shown = read_organisation(work_.data_folder());
                write_organisation(work_.data_folder(), *other);
                work_.settings_state().organisation = *other;
                *other = shown;
            });
        // So is the branch, kept with the site file's choices.
        auto branch = std::make_shared<std::string>(read_food_choice(work_.data_folder()).branch);
        if (*branch != state.branch) {
            // The whole choice is read and written back with only the branch replaced, so the
            // other choices in that file are kept.
            FoodChoice choice = read_food_choice(work_.data_folder());
            choice.branch = state.branch;
            write_food_choice(work_.data_folder(), choice);
            edit.outside([this, branch] {
                // The file is read anew instead of restoring an earlier copy, so other choices
                // made since the save survive the swap.
                FoodChoice kept = read_food_choice(work_.data_folder());
                std::swap(kept.branch, *branch);
                write_food_choice(work_.data_folder(), kept);
                work_.settings_state().branch = kept.branch;
            });
        }
        work_.link().notify(Change::whole(work_.parts().mode));  // the caption carries the organisation
        work_.link().notify(Change::whole(work_.parts().settings_fields));
        // The values are matched by position and nearly all are texts, so two exchanged by mistake
        // would still compile.
        set_canteen_fields(work_.document(),
                           {state.okud_requisition, state.okud_card, state.okpo, state.use_server,
                            state.address, state.port, state.login, state.password, state.logo_in_menu});
    }
    // Saving comes before the offer: if it throws, no day is given settings that the base itself
    // failed to keep.
    work_.save_current_base();
    offer_to_carry_settings(before);
}

bool SettingsPage::signatures_typed() const
{
    const SettingsState& state = work_.settings_state();
    // Without a selected kind there is no row to compare with, so texts typed then do not count as
    // typed.
    if (!state.kinds.selected_item()) return false;
    const Sheet& settings = work_.document().settings_sheet();
    // Compares contents and keeps no record of keystrokes, so a signature changed and then typed
    // back counts as unchanged. Field 3 of kind 2 is compared with the cell three columns after
    // kFirstSignatureCol and two rows below kFirstSignatureRow.
    for (std::size_t i = 0; i < state.signatures.size(); ++i)
        if (state.signatures[i] != settings.cell_text(kFirstSignatureCol + static_cast<int>(i),
                                                      base::kFirstSignatureRow + state.kinds.selected))
            return true;
    return false;
}

// Has to run while the kind being left is still the selected one, because both the comparison and
// the storing use the current selection.
bool SettingsPage::settle_signatures()
{
    if (!signatures_typed()) return true;
    // selected_item() holds a kind here, since signatures_typed returns true only when one is
    // selected.
    const std::string kind = work_.settings_state().kinds.selected_item()->caption;
    switch (work_.link().ui().ask_to_save("Подписи вида меню «" + kind +
                                          "» изменены и не добавлены.\r\nСохранить их?")) {
        case SaveAnswer::save:
            // A refused text returns false as well, so the person stays with the kind and can
            // correct it.
            return store_signatures();  // a save that fails throws, and the kind stays
        case SaveAnswer::discard:
            // Nothing is written, and the typed texts remain in the state until something else
            // fills the fields.
            return true;
        case SaveAnswer::cancel:
            return false;
    }
    return false;
}

bool SettingsPage::store_signatures()
{
    SettingsState& state = work_.settings_state();
    if (!state.kinds.selected_item()) {
        work_.link().ui().inform("Для начала выберите вид меню из списка");
        return false;
    }
    std::vector<TypedField> typed;
    // Captions and signatures are paired by index, so both must keep the same order for a refusal
    // to name the right field.
    for (std::size_t i = 0; i < state.signatures.size(); ++i)
        typed.push_back({kSignatureCaptions[i], state.signatures[i]});
    if (const std::string refusal = unstorable_field_refusal(typed); !refusal.empty()) {
        work_.link().ui().inform(refusal + "\r\nПодписи не сохранены.");
        return false;
    }
    // The fields keep showing what was added: the kind's signatures as the base now holds them.
    const std::vector<std::string> before = carried_settings(work_.document().settings_sheet());
    set_signatures(work_.document(), state.kinds.selected, state.signatures);
    work_.link().notify(Change::whole(work_.parts().settings_fields));
    work_.save_current_base();
    offer_to_carry_settings(before);
    return true;
}

// Cancelling the file dialog changes nothing.
void SettingsPage::choose_logo()
{
    const auto chosen = work_.link().ui().choose_file({"*.jpg", "*.jpeg"});
    if (!chosen) return;
    const fs::path logo = work_.data_folder() / kLogoFileName;
    std::error_code ignored;
    // Compares the files themselves, so another spelling of the same path is recognised and the
    // logo is not used as its own source. With the error code passed, a logo that does not exist
    // yet gives false instead of an exception, and the first picture can be stored.
    if (fs::equivalent(*chosen, logo, ignored)) {
        work_.link().ui().inform("Этот файл уже используется");
        return;
    }
    BusyScope busy(work_.link());
    store_logo(*chosen, logo);
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

// Does not flip the switch: it brings the group in line with the value logo_in_menu already has,
// so the switch must be set first.
void SettingsPage::toggle_logo_in_menu()
{
    SettingsState& state = work_.settings_state();
    state.logo_group_enabled = state.logo_in_menu;
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

// Changes the state only; nothing is checked, stored or notified until the settings are saved.
void SettingsPage::type_field(SettingsField field, std::string text)
{
    SettingsState& state = work_.settings_state();
    std::string* target = nullptr;
    switch (field) {
        case SettingsField::organisation:
            target = &state.organisation;
            break;
        case SettingsField::okud_requisition:
            target = &state.okud_requisition;
            break;
        case SettingsField::okud_card:
            target = &state.okud_card;
            break;
        case SettingsField::okpo:
            target = &state.okpo;
            break;
        case SettingsField::branch:
            target = &state.branch;
            break;
        case SettingsField::address:
            target = &state.address;
            break;
        case SettingsField::port:
            target = &state.port;
            break;
        case SettingsField::login:
            target = &state.login;
            break;
        case SettingsField::password:
            target = &state.password;
            break;
    }
    // The pointer stays null for a value outside the enumeration, and the text is then dropped.
    if (target) *target = std::move(text);
}

void SettingsPage::type_signature(std::size_t index, std::string text)
{
    SettingsState& state = work_.settings_state();
    // An index past the last signature is ignored.
    if (index < state.signatures.size()) state.signatures[index] = std::move(text);
}

void SettingsPage::set_use_server(bool on)
{
    work_.settings_state().use_server = on;
    toggle_use_server();
}

void SettingsPage::set_logo_in_menu(bool on)
{
    work_.settings_state().logo_in_menu = on;
    toggle_logo_in_menu();
}

// Like the logo switch, this follows use_server as already set and does not invert it.
void SettingsPage::toggle_use_server()
{
    SettingsState& state = work_.settings_state();
    state.server_group_enabled = state.use_server;
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

// Only the flag changes; the password text in the state is left alone.
void SettingsPage::show_password()
{
    work_.settings_state().password_shown = true;
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

void SettingsPage::hide_password()
{
    work_.settings_state().password_shown = false;
    work_.link().notify(Change::whole(work_.parts().settings_fields));
}

// Alters the swatches on the page and not the colours in use. Custom takes over whatever the
// swatches held, so choosing it after grey starts from the grey colours, with the header at
// 0xFFFFFF.
void SettingsPage::choose_scheme(Scheme scheme)
{
    ColourState& colours = work_.settings_state().colours;
    colours.scheme = scheme;
    if (scheme == Scheme::blue) colours.swatches = kBlueScheme;
    if (scheme == Scheme::grey) colours.swatches = kGreyScheme;
    colours.custom_panel_visible = scheme == Scheme::custom;
    work_.link().notify(Change::whole(work_.parts().colours));
}

void SettingsPage::pick_swatch_colour(int role)
{
    // The role arrives as a plain number and indexes the swatches, so anything outside 0 to
    // kColourRoles - 1 is turned away first.
    if (role < 0 || role >= kColourRoles) return;
    ColourState& colours = work_.settings_state().colours;
    Rgb& swatch = colours.swatches[static_cast<std::size_t>(role)];
    const auto chosen = work_.link().ui().choose_color(swatch);
    if (!chosen) return;
    swatch = *chosen;
    work_.link().notify(Change::whole(work_.parts().colours));
}

// The window takes the colours first, then the document stores the same scheme and swatches.
// Unlike save_settings, this makes no call to save_current_base.
void SettingsPage::apply_scheme()
{
    apply_colours();
    const ColourState& colours = work_.settings_state().colours;
    set_colours(work_.document(), colours.scheme, colours.swatches);
}

}  // namespace menu::app
